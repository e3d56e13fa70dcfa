// Windows file attributes from the attributes of the host system that made the entry.
#include "entry_fields.h"

namespace {

constexpr uint32_t kReadOnly = 0x01;
constexpr uint32_t kDirectory = 0x10;
constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixDirectory = 0040000;
constexpr uint32_t kUnixOwnerWrite = 0200;

}  // namespace

uint32_t ZipWindowsAttributes(uint8_t host, uint32_t external)
{
    switch (host) {
    case 0:   // MS-DOS
    case 10:  // NTFS
    case 14:  // VFAT
        return external & 0xFF;
    case 3:     // Unix
    case 19: {  // macOS
        // Info-ZIP also fills the low byte with DOS attributes; keep them alongside the mode.
        uint32_t attributes = external & 0xFF;
        uint32_t mode = external >> 16;
        if (mode == 0)
            return attributes;
        if ((mode & kUnixTypeMask) == kUnixDirectory)
            attributes |= kDirectory;
        if (!(mode & kUnixOwnerWrite))
            attributes |= kReadOnly;
        return attributes;
    }
    default:
        return 0;
    }
}
