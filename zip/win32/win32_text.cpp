// Text from Windows into UTF-8: names in the OEM code page, the system's error messages.
#include <windows.h>

#include "win32_internal.h"

namespace {

// Turns Windows text into UTF-8 with UTF-16 as the middle step: OEM names are widened first, while
// system messages already arrive wide. Both end in WideToUtf8, which measures with one call and
// fills with a second.
std::string WideToUtf8(const wchar_t* wide, int wideLen)
{
    int len = WideCharToMultiByte(CP_UTF8, 0, wide, wideLen, nullptr, 0, nullptr, nullptr);
    if (len <= 0)
        return std::string();
    std::string utf8(size_t(len), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, wideLen, &utf8[0], len, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::string OemNameToUtf8(const std::string& text)
{
    int wideLen = MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), nullptr, 0);
    // Empty input also ends here and comes back unchanged.
    if (wideLen <= 0)
        return text;
    std::wstring wide(size_t(wideLen), L'\0');
    MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), &wide[0], wideLen);
    return WideToUtf8(wide.data(), wideLen);
}

std::string LastErrorText()
{
    // Read first, because later API calls may overwrite the thread's last error.
    DWORD error = GetLastError();
    if (error == 0)
        return std::string();
    wchar_t text[512];
    // No arguments are passed, so inserts must stay unexpanded.
    DWORD len = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text / sizeof text[0],
                               nullptr);
    return len ? WideToUtf8(text, int(len)) : std::string();
}
