// The options file (sfx.ini) as the stub reads it: its bytes decoded, then its values found the
// way GetPrivateProfileStringW finds them. The stub and mksfx read it through these alone.
#pragma once

#include <stddef.h>

#include <string>

// The byte-order mark that may open a UTF-8 file.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The most an options file may hold; a larger one is refused unread.
inline constexpr unsigned long long kOptionsFileLimit = 64 * 1024;

enum class OptionsEncoding {
    kUtf16,  // UTF-16LE after its byte-order mark
    kUtf8,   // UTF-8 after its byte-order mark (a stray byte stays, shown as U+FFFD), or well-formed
    kAnsi,   // anything else: the machine's ANSI code page, which only the stub knows
};

struct OptionsText {
    OptionsEncoding encoding;
    std::string text;  // UTF-8, the mark left out; for kAnsi the bytes as stored
};

// The file's text from its bytes.
OptionsText DecodeOptionsFile(const std::string& bytes);

// The blanks the reader trims around names and values.
inline bool IsProfileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Whether the reader strips a pair of quotes from a value of `length` bytes: the same quote,
// double or single, at both ends.
inline bool IsQuotedValue(const char* value, size_t length)
{
    return length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0];
}

// Finds the value of `key` in `section` of UTF-8 text (size bytes): true with value and length
// set to it inside text, false when the key is missing. Section and key names ignore ASCII case
// and the blanks around them; the first section of a name counts and the first key of a name in
// it (a line of the name alone, without '=', is that key without a value: missing); a value
// loses its surrounding blanks and then one pair of matching quotes.
bool FindProfileValue(const char* text, size_t size, const char* section, const char* key, const char** value,
                      size_t* length);
