// Text from Windows into UTF-8: names in the OEM code page, the system's error messages.
#include <windows.h>

#include "wide_text.h"
#include "win32_internal.h"

std::string OemNameToUtf8(const std::string& text)
{
    int wideLen = MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), nullptr, 0);
    // Empty text measures 0 too; text that cannot be converted comes back with its bytes
    // unchanged.
    if (wideLen <= 0)
        return text;
    std::wstring wide(size_t(wideLen), L'\0');
    MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), &wide[0], wideLen);
    return Utf8FromWide(wide.data(), wideLen);
}

std::string LastErrorText()
{
    // Fetched first, because a later Windows call on this thread could replace it.
    DWORD error = GetLastError();
    return error ? SystemErrorText(error) : std::string();
}

std::string SystemErrorText(unsigned long error)
{
    wchar_t text[512];
    // Inserts are ignored because no arguments are passed for placeholders such as %1 in a
    // message.
    DWORD len = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text / sizeof text[0],
                               nullptr);
    // len leaves out the NUL; it is 0 when the code has no message or the message does not fit in
    // 512 units.
    return len ? Utf8FromWide(text, int(len)) : std::string();
}
