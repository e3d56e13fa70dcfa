// CRC-32 through libdeflate: carry-less multiplication where the processor has it, several
// times faster than zlib's tables, which the stub then need not carry.
#include <libdeflate.h>

#include "codec.h"

uint32_t ZipCrc32(uint32_t crc, const void* data, size_t n) {
    return libdeflate_crc32(crc, data, n);
}
