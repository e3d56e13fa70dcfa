// Text is UTF-8 inside the program and UTF-16 at the Windows calls; these convert at the border.
#pragma once

#include <wchar.h>

#include <string>

// Converts UTF-8 into wide of capacity size units (NUL included); invalid bytes become U+FFFD.
// False, with wide empty, when it does not fit.
bool Widen(const char* utf8, wchar_t* wide, unsigned size);
// Converts UTF-16 into utf8 of capacity size bytes (NUL included); a lone surrogate becomes
// U+FFFD. False, with utf8 empty, when it does not fit.
bool Narrow(const wchar_t* wide, char* utf8, unsigned size);

// UTF-8 text widened whole, whatever its length (a buffer too small would leave it empty), in a
// buffer of its own to delete[].
wchar_t* NewWide(const char* utf8);

// UTF-16 text of `length` units (-1: up to its NUL) in UTF-8, of any length.
std::string Utf8FromWide(const wchar_t* wide, int length);

// The system's message for a Windows error code, in UTF-8, as the system words it (with its final
// line break); empty when it has none.
std::string SystemErrorText(unsigned long error);

// A UTF-8 text widened for one call: SetWindowTextW(window, Wide<256>(text)).
template <unsigned size> struct Wide {
    explicit Wide(const char* utf8) { Widen(utf8, text, size); }
    operator const wchar_t*() const { return text; }
    wchar_t text[size];
};

// The bytes UTF-8 text of `units` UTF-16 units may take, with the NUL: a unit stands for at most
// three bytes (a surrogate pair, two units, for four).
constexpr unsigned Utf8Capacity(unsigned units)
{
    return 3 * units + 1;
}
