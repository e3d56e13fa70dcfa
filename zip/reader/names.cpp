// Entry names into UTF-8: OEM text from MS-DOS and Windows hosts, UTF-8 from the others, whenever
// the entry says so, and whenever the bytes are UTF-8 beyond ASCII (minizip and macOS's Finder
// write such names unmarked, "made on MS-DOS").
#include "codec.h"

#include "entry_fields.h"
#include "entry_info.h"
#include "format.h"
#include "hooks.h"
#include "utf8.h"

namespace {

bool IsOemHost(uint8_t host)
{
    return host == 0 || host == 6 || host == 10 || host == 14;  // MS-DOS, OS/2 HPFS, NTFS, VFAT
}

// The Info-ZIP Unicode Path field counts only while its CRC matches the stored name:
// a tool that renamed the entry without knowing the field leaves it stale.
bool UnicodePath(const uint8_t* name, size_t nameLen, const uint8_t* extra, size_t extraLen, std::string* out)
{
    const uint8_t* field;
    size_t size;
    if (!zipfmt::FindExtra(extra, extraLen, zipfmt::kExtraUnicodePath, &field, &size))
        return false;
    if (size < zipfmt::kUnicodePathName || field[zipfmt::kUnicodePathVersion] != 1)
        return false;
    if (zipfmt::Le32(field + zipfmt::kUnicodePathNameCrc) != ZipCrc32(0, name, nameLen))
        return false;
    out->assign(reinterpret_cast<const char*>(field + zipfmt::kUnicodePathName),
                size - zipfmt::kUnicodePathName);
    return true;
}

}  // namespace

std::string ZipEntryName(const uint8_t* name, size_t nameLen, uint16_t flags, uint8_t host,
                         const uint8_t* extra, size_t extraLen, uint8_t* rule)
{
    std::string text(reinterpret_cast<const char*>(name), nameLen);
    const ZipHooks& hooks = GetZipHooks();
    *rule = (flags & zipfmt::kFlagUtf8)                          ? kNameUtf8Flag
            : UnicodePath(name, nameLen, extra, extraLen, &text) ? kNameUnicodePath
            : IsUtf8BeyondAscii(text)                            ? kNameUtf8Bytes
            : IsOemHost(host) && hooks.oemToUtf8                 ? kNameOem
                                                                 : kNameAsStored;
    if (*rule == kNameOem)
        text = hooks.oemToUtf8(text);
    // Whatever the archive or the hook gave: U+FFFD for each invalid sequence, never a byte the
    // program would take for part of a path.
    text = ReplaceInvalidUtf8(text);
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}
