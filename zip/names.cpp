// Entry names: OEM text from MS-DOS and Windows hosts, UTF-8 when the entry says so.
#include "codec.h"

#include "entry_fields.h"
#include "format.h"
#include "hooks.h"

namespace {

bool IsOemHost(uint8_t host) {
    return host == 0 || host == 6 || host == 10 || host == 14; // MS-DOS, OS/2 HPFS, NTFS, VFAT
}

// The Info-ZIP Unicode Path field counts only while its CRC matches the stored name:
// a tool that renamed the entry without knowing the field leaves it stale.
bool UnicodePath(const uint8_t* name, size_t nameLen, const uint8_t* extra, size_t extraLen,
                 std::string* out) {
    const uint8_t* field;
    size_t size;
    if (!zipfmt::FindExtra(extra, extraLen, zipfmt::kExtraUnicodePath, &field, &size)) return false;
    if (size < 5 || field[0] != 1) return false;
    if (zipfmt::Le32(field + 1) != ZipCrc32(0, name, nameLen)) return false;
    out->assign(reinterpret_cast<const char*>(field + 5), size - 5);
    return true;
}

} // namespace

std::string ZipEntryName(const uint8_t* name, size_t nameLen, uint16_t flags, uint8_t host,
                         const uint8_t* extra, size_t extraLen) {
    const ZipHooks& hooks = GetZipHooks();
    std::string text;
    if (flags & zipfmt::kFlagUtf8) {
        text.assign(reinterpret_cast<const char*>(name), nameLen);
        if (hooks.utf8ToAnsi) text = hooks.utf8ToAnsi(text);
    } else if (UnicodePath(name, nameLen, extra, extraLen, &text)) {
        if (hooks.utf8ToAnsi) text = hooks.utf8ToAnsi(text);
    } else {
        text.assign(reinterpret_cast<const char*>(name), nameLen);
        if (IsOemHost(host) && hooks.oemToAnsi) text = hooks.oemToAnsi(text);
    }
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}
