/*
 * Converts between UTF-8 and UTF-16, into a caller's fixed buffer or into memory sized by a first
 * measuring call.
 */
#include "wide_text.h"

#include <windows.h>

bool Widen(const char* utf8, wchar_t* wide, unsigned size)
{
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, static_cast<int>(size)) > 0)
        return true;
    // A failed call may leave a part of the text without its NUL, so the result is cut to empty;
    // size must be at least 1.
    wide[0] = L'\0';
    return false;
}

bool Narrow(const wchar_t* wide, char* utf8, unsigned size)
{
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, static_cast<int>(size), nullptr, nullptr) > 0)
        return true;
    utf8[0] = '\0';
    return false;
}

wchar_t* NewWide(const char* utf8)
{
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // If measuring fails, one unit is still allocated to hold the terminator.
    unsigned size = units < 1 ? 1u : static_cast<unsigned>(units);
    wchar_t* wide = new wchar_t[size];
    Widen(utf8, wide, size);
    return wide;
}

std::string Utf8FromWide(const wchar_t* wide, int length)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, &utf8[0], size, nullptr, nullptr);
    // With length -1 the size counts the NUL: "abc" measures 4 and returns 3 bytes.
    if (length < 0)
        utf8.pop_back();  // the NUL
    return utf8;
}
