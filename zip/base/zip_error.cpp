// The texts shown for the kit's condition codes.
#include <cerrno>
#include <cstring>

#include "hooks.h"
#include "zip_error.h"

namespace {

// The texts, each ended by its NUL, in the order of kCodes: one block rather than a table of
// pointers, which would cost the stub a relocation each.
constexpr short kCodes[] = {
    1,   2,   4,   5,   6,   9,   12,  13,  14,  17,  18,  19,  20,  21,  22,  23,  24,  27,  28,  29,
    30,  101, 102, 103, 113, 120, 121, 123, 503, 504, 505, 506, 507, 600, 601, 602, 603, 604, 605, 606,
    607, 608, 609, 703, 705, 706, 707, 708, 709, 710, 711, 800, 801, 802, 803, 804, 805, 900,
};

constexpr char kTexts[] =
    "Not super-user.\0"
    "No such file or directory.\0"
    "Interrupted system call.\0"
    "I/O error.\0"
    "No such device or address.\0"
    "Bad file number.\0"
    "Not enough space.\0"
    "Permission denied.\0"
    "Bad address.\0"
    "File exists.\0"
    "Cross-device link.\0"
    "No such device.\0"
    "Not a directory.\0"
    "Is a directory.\0"
    "Invalid argument.\0"
    "File table overflow.\0"
    "Too many open files.\0"
    "File too large.\0"
    "No space left on device.\0"
    "Illegal seek.\0"
    "Read-only file system.\0"
    "Damaged or not a zip file.\0"
    "Crc is mismatched.\0"
    "There is no spanned archive callback object set.\0"
    "An incorrect password set for the file being decrypted.\0"
    "The central directory was not found in the archive (or you were trying to open not the last "
    "volume of a segmented archive).\0"
    "The Zip64 central directory signature was not found in the archive where expected.\0"
    "Mismatched authentication code in WinZip AEC decrypted data.\0"
    "Zlib library error (stream error).\0"
    "Zlib library error (data error).\0"
    "Not enough memory.\0"
    "Zlib library error (buffer error).\0"
    "Zlib library error (version error).\0"
    "Bzlib library sequence error.\0"
    "Bzlib library parameters error.\0"
    "Bzlib library memory error.\0"
    "Bzlib library data error.\0"
    "Bzlib library error (invalid magic value).\0"
    "Bzlib library IO error.\0"
    "Bzlib library error (unexpected EOF).\0"
    "Bzlib library error (buffer full).\0"
    "Bzlib library configuration error.\0"
    "Bzlib library internal error.\0"
    "Lzma library error (unsupported integrity check).\0"
    "Lzma library memory error.\0"
    "Lzma library error (memory usage limit reached).\0"
    "Lzma library error (file format not recognized).\0"
    "Lzma library error (invalid or unsupported options).\0"
    "Lzma library data error.\0"
    "Lzma library error (unexpected end of input).\0"
    "Lzma library programming error.\0"
    "Zstd library error (unknown frame format).\0"
    "Zstd library error (window too large).\0"
    "Zstd library data error.\0"
    "Zstd library error (checksum mismatch).\0"
    "Zstd library memory error.\0"
    "Zstd library error (dictionary needed).\0"
    "Deflate64 data error.\0";

constexpr size_t CountTexts(const char* text, size_t size)
{
    size_t count = 0;
    for (size_t i = 0; i + 1 < size; i++)
        count += text[i] == '\0';
    return count;
}
static_assert(CountTexts(kTexts, sizeof kTexts) == sizeof kCodes / sizeof kCodes[0],
              "one text for each code");

}  // namespace

const char* ZipErrorTableText(int code)
{
    const char* text = kTexts;
    for (short known : kCodes) {
        if (known == code)
            return text;
        text += strlen(text) + 1;
    }
    return nullptr;
}

ZipError::ZipError(int code) : code_(code)
{
    if (ZipErrorTableText(code))
        return;
    // errno first: the hook may disturb it.
    runtimeError_ = errno;
    const ZipHooks& hooks = GetZipHooks();
    if (hooks.systemErrorText)
        systemText_ = hooks.systemErrorText();
}

// The table's text for code in the program's language, or null.
static std::string TableText(int code)
{
    const char* text = ZipErrorTableText(code);
    if (!text)
        return {};
    auto errorText = GetZipHooks().errorText;
    std::string translated = errorText ? errorText(code) : std::string();
    return translated.empty() ? text : translated;
}

std::string ZipError::Description() const
{
    std::string text = TableText(code_);
    if (text.empty())
        text = systemText_;
    if (text.empty())
        text = TableText(runtimeError_ != 0 ? runtimeError_ : 100);
    return text.empty() ? "Unspecified error" : text;
}
