// The texts shown for the kit's condition codes.
#include <cerrno>

#include "hooks.h"
#include "zip_error.h"

namespace {

// Finds a readable text for an error code by trying sources in turn. Description looks up the code
// in the fixed table, then asks the installed hook for the system's message, then looks up errno
// in the same table, and ends with a generic phrase.
struct CodeText {
    int code;
    const char* text;
};

// Codes 1 to 30 also serve the errno lookup in Description, so removing one changes both uses.
const CodeText kTexts[] = {
    {1, "Not super-user."},
    {2, "No such file or directory."},
    {4, "Interrupted system call."},
    {5, "I/O error."},
    {6, "No such device or address."},
    {9, "Bad file number."},
    {12, "Not enough space."},
    {13, "Permission denied."},
    {14, "Bad address."},
    {17, "File exists."},
    {18, "Cross-device link."},
    {19, "No such device."},
    {20, "Not a directory."},
    {21, "Is a directory."},
    {22, "Invalid argument."},
    {23, "File table overflow."},
    {24, "Too many open files."},
    {27, "File too large."},
    {28, "No space left on device."},
    {29, "Illegal seek."},
    {30, "Read-only file system."},
    {101, "Damaged or not a zip file."},
    {102, "Crc is mismatched."},
    {103, "There is no spanned archive callback object set."},
    {113, "An incorrect password set for the file being decrypted."},
    {120, "The central directory was not found in the archive (or you were trying to open not "
          "the last volume of a segmented archive)."},
    {121, "The Zip64 central directory signature was not found in the archive where expected."},
    {123, "Mismatched authentication code in WinZip AEC decrypted data."},
    {503, "Zlib library error (stream error)."},
    {504, "Zlib library error (data error)."},
    {505, "Not enough memory."},
    {506, "Zlib library error (buffer error)."},
    {507, "Zlib library error (version error)."},
    {600, "Bzlib library sequence error."},
    {601, "Bzlib library parameters error."},
    {602, "Bzlib library memory error."},
    {603, "Bzlib library data error."},
    {604, "Bzlib library error (invalid magic value)."},
    {605, "Bzlib library IO error."},
    {606, "Bzlib library error (unexpected EOF)."},
    {607, "Bzlib library error (buffer full)."},
    {608, "Bzlib library configuration error."},
    {609, "Bzlib library internal error."},
};

} // namespace

// Scans in order, so the first of any duplicate codes would win. Null means no entry, and the
// literals returned need no freeing.
const char* ZipErrorTableText(int code) {
    for (const CodeText& entry : kTexts)
        if (entry.code == code) return entry.text;
    return nullptr;
}

std::string ZipError::Description() const {
    if (const char* text = ZipErrorTableText(code_)) return text;
    // Read errno before the hook can disturb it.
    int runtimeError = errno;
    const ZipHooks& hooks = GetZipHooks();
    // The hook is optional, and an empty string from it means there is nothing to report, as when
    // GetLastError gives 0.
    if (hooks.systemErrorText) {
        std::string system = hooks.systemErrorText();
        if (!system.empty()) return system;
    }
    // 100 has no entry in the table, so an errno of 0 falls through to the generic text, while 13
    // gives "Permission denied."
    if (const char* text = ZipErrorTableText(runtimeError != 0 ? runtimeError : 100)) return text;
    return "Unspecified error";
}
