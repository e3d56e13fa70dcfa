// Probing a file's PE headers for the certificate table.
#include "certificate_table.h"

#include "format.h"

using namespace zipfmt;

ZipCertificateTable FindCertificateTable(ZipFile& file)
{
    // The DOS header names the PE header: its signature, the file header, then the optional
    // header up to the security directory (the fifth), which is 112 + 40 bytes in for PE32+.
    uint8_t dos[64];
    uint8_t pe[24 + 152];
    if (!file.ReadAt(0, dos, sizeof dos) || Le16(dos) != 0x5A4D)
        return {};
    uint64_t at = Le32(dos + 60);
    if (!file.ReadAt(at, pe, sizeof pe) || Le32(pe) != 0x00004550)
        return {};
    const uint8_t* optional = pe + 24;
    size_t directories = Le16(optional) == 0x20B ? 112 : Le16(optional) == 0x10B ? 96 : 0;
    if (directories == 0 || Le16(pe + 20) < directories + 40 || Le32(optional + directories - 4) < 5)
        return {};
    uint64_t start = Le32(optional + directories + 32), size = Le32(optional + directories + 36);
    uint64_t fileSize = file.Size();
    if (size == 0 || start < at + sizeof pe || start > fileSize || fileSize - start != size)
        return {};
    return {start, size};
}
