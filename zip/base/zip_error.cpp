// The texts shown for the kit's condition codes.
#include <cerrno>
#include <cstring>

#include "hooks.h"
#include "zip_error.h"

namespace {

// The texts, one row each: the code and its text. A stub variant compiles this file again with
// the texts of the methods it leaves out (ZIP_DECODE_<NAME> 0) left out too: it never meets them.
#define ZIP_COMMON_TEXTS(T)                                                                                  \
    T(1, "Not super-user.")                                                                                  \
    T(2, "No such file or directory.")                                                                       \
    T(4, "Interrupted system call.")                                                                         \
    T(5, "I/O error.")                                                                                       \
    T(6, "No such device or address.")                                                                       \
    T(9, "Bad file number.")                                                                                 \
    T(12, "Not enough space.")                                                                               \
    T(13, "Permission denied.")                                                                              \
    T(14, "Bad address.")                                                                                    \
    T(17, "File exists.")                                                                                    \
    T(18, "Cross-device link.")                                                                              \
    T(19, "No such device.")                                                                                 \
    T(20, "Not a directory.")                                                                                \
    T(21, "Is a directory.")                                                                                 \
    T(22, "Invalid argument.")                                                                               \
    T(23, "File table overflow.")                                                                            \
    T(24, "Too many open files.")                                                                            \
    T(27, "File too large.")                                                                                 \
    T(28, "No space left on device.")                                                                        \
    T(29, "Illegal seek.")                                                                                   \
    T(30, "Read-only file system.")                                                                          \
    T(101, "Damaged or not a zip file.")                                                                     \
    T(102, "Crc is mismatched.")                                                                             \
    T(103, "There is no spanned archive callback object set.")                                               \
    T(113, "An incorrect password set for the file being decrypted.")                                        \
    T(120, "The central directory was not found in the archive (or you were trying to open not the last "    \
           "volume of a segmented archive).")                                                                \
    T(121, "The Zip64 central directory signature was not found in the archive where expected.")             \
    T(123, "Mismatched authentication code in WinZip AEC decrypted data.")                                   \
    T(503, "Zlib library error (stream error).")                                                             \
    T(504, "Zlib library error (data error).")                                                               \
    T(505, "Not enough memory.")                                                                             \
    T(506, "Zlib library error (buffer error).")                                                             \
    T(507, "Zlib library error (version error).")
#if ZIP_DECODE_BZIP2
// An undefined macro counts as 0 in #if, so a build that forgets to define ZIP_DECODE_BZIP2 loses
// these texts without any compile error.
#define ZIP_BZIP2_TEXTS(T)                                                                                   \
    T(600, "Bzlib library sequence error.")                                                                  \
    T(601, "Bzlib library parameters error.")                                                                \
    T(602, "Bzlib library memory error.")                                                                    \
    T(603, "Bzlib library data error.")                                                                      \
    T(604, "Bzlib library error (invalid magic value).")                                                     \
    T(605, "Bzlib library IO error.")                                                                        \
    T(606, "Bzlib library error (unexpected EOF).")                                                          \
    T(607, "Bzlib library error (buffer full).")                                                             \
    T(608, "Bzlib library configuration error.")                                                             \
    T(609, "Bzlib library internal error.")
#else
// The empty form lets ZIP_TEXTS name this list in every build. It adds neither a code nor a text,
// so the two arrays stay in step.
#define ZIP_BZIP2_TEXTS(T)
#endif
#if ZIP_DECODE_LZMA || ZIP_DECODE_XZ
// Either decoder alone is enough to bring in these rows, as LZMA and XZ share one list.
#define ZIP_LZMA_TEXTS(T)                                                                                    \
    T(703, "Lzma library error (unsupported integrity check).")                                              \
    T(705, "Lzma library memory error.")                                                                     \
    T(706, "Lzma library error (memory usage limit reached).")                                               \
    T(707, "Lzma library error (file format not recognized).")                                               \
    T(708, "Lzma library error (invalid or unsupported options).")                                           \
    T(709, "Lzma library data error.")                                                                       \
    T(710, "Lzma library error (unexpected end of input).")                                                  \
    T(711, "Lzma library programming error.")
#else
#define ZIP_LZMA_TEXTS(T)
#endif
#if ZIP_DECODE_ZSTD
#define ZIP_ZSTD_TEXTS(T)                                                                                    \
    T(800, "Zstd library error (unknown frame format).")                                                     \
    T(801, "Zstd library error (window too large).")                                                         \
    T(802, "Zstd library data error.")                                                                       \
    T(803, "Zstd library error (checksum mismatch).")                                                        \
    T(804, "Zstd library memory error.")                                                                     \
    T(805, "Zstd library error (dictionary needed).")
#else
#define ZIP_ZSTD_TEXTS(T)
#endif
#if ZIP_DECODE_DEFLATE64
#define ZIP_DEFLATE64_TEXTS(T) T(900, "Deflate64 data error.")
#else
#define ZIP_DEFLATE64_TEXTS(T)
#endif

// The one list that both arrays are expanded from, which keeps each code at the same position as
// its text. A new group needs its filled and its empty form above and its name here. A code should
// have one row only, because the lookup stops at the first match.
#define ZIP_TEXTS(T)                                                                                         \
    ZIP_COMMON_TEXTS(T) ZIP_BZIP2_TEXTS(T) ZIP_LZMA_TEXTS(T) ZIP_ZSTD_TEXTS(T) ZIP_DEFLATE64_TEXTS(T)

// The codes, and their texts each ended by its NUL in the same order: one block rather than a
// table of pointers, which would cost the stub a relocation each.
#define ZIP_CODE(code, text) code,
// The added \0 gives each text its own end once the adjacent literals are joined: the first two
// rows become "Not super-user.\0No such file or directory.\0". A NUL inside a text would shift
// every text after it by one place against the codes. Escapes are resolved before literals are
// joined, so a text may start with a digit.
#define ZIP_TEXT(code, text) text "\0"
// A code has to fit in a short: a constant above 32767 would not compile here, since braces forbid
// narrowing.
constexpr short kCodes[] = {ZIP_TEXTS(ZIP_CODE)};
constexpr char kTexts[] = ZIP_TEXTS(ZIP_TEXT);
#undef ZIP_CODE
#undef ZIP_TEXT

}  // namespace

// Finds a code's text by walking the codes and the text block side by side. The result points into
// static storage, so the caller never frees it and it stays valid. Null means that this build has
// no row for the code, which includes the codes of methods it leaves out.
const char* ZipErrorTableText(int code)
{
    const char* text = kTexts;
    for (short known : kCodes) {
        if (known == code)
            return text;
        // Steps over this text and its NUL to the start of the next one. Looking up 4 passes "Not
        // super-user." (15 + 1 bytes) and "No such file or directory." (26 + 1), so its text
        // starts at offset 43.
        text += strlen(text) + 1;
    }
    return nullptr;
}

// Records the system's error state while the error is being made, because errno and the system's
// last error may have changed by the time Description is called. A code with a row in the table
// needs neither and returns early, without calling the hook.
ZipError::ZipError(int code) : code_(code)
{
    if (ZipErrorTableText(code))
        return;
    // errno first: the hook may disturb it.
    runtimeError_ = errno;
    const ZipHooks& hooks = GetZipHooks();
    // The hook is optional. When it is null, as it is before any hooks are installed, Description
    // has the saved errno to go by.
    if (hooks.systemErrorText)
        systemText_ = hooks.systemErrorText();
}

// Takes the first text it finds: the code's own, the system's message, the text of the saved
// errno, then a fixed one. Code 13 gives "Permission denied." whatever errno was. An unlisted code
// such as 999, with no system message and a saved errno of 2, gives "No such file or directory."
std::string ZipError::Description() const
{
    if (const char* text = ZipErrorTableText(code_))
        return text;
    // The constructor asks for this text only when the code has no row, so it cannot hide a text
    // of the table.
    if (!systemText_.empty())
        return systemText_;
    // An errno of 0 means that no error was recorded. It is swapped for 100, which has no row, so
    // the lookup returns null and the fixed text below is used. An errno without a row, such as 3,
    // ends there too.
    if (const char* text = ZipErrorTableText(runtimeError_ != 0 ? runtimeError_ : 100))
        return text;
    return "Unspecified error";
}
