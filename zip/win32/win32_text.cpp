// Name conversion into the ANSI code page, and the system's error messages.
#include <windows.h>

#include "win32_internal.h"

namespace {

std::string ToAnsi(UINT codePage, const std::string& text) {
    if (text.empty()) return text;
    int wideLen = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    if (wideLen <= 0) return text;
    std::wstring wide(size_t(wideLen), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), &wide[0], wideLen);
    int len = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLen, nullptr, 0, nullptr, nullptr);
    if (len <= 0) return text;
    std::string ansi(size_t(len), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLen, &ansi[0], len, nullptr, nullptr);
    return ansi;
}

} // namespace

std::string OemNameToAnsi(const std::string& text) { return ToAnsi(CP_OEMCP, text); }

std::string Utf8NameToAnsi(const std::string& text) { return ToAnsi(CP_UTF8, text); }

std::string LastErrorText() {
    DWORD error = GetLastError();
    if (error == 0) return std::string();
    char text[512];
    DWORD len = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                               sizeof text, nullptr);
    return std::string(text, len);
}
