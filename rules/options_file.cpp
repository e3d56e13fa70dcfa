#include "options_file.h"

#include <string.h>

#include "../zip/base/utf8.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// [begin, end) less its blanks at both ends.
void Trim(const char*& begin, const char*& end)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

// Whether [begin, end) is `name` ignoring ASCII case.
bool IsName(const char* begin, const char* end, const char* name)
{
    for (; begin < end; ++begin, ++name)
        if (!*name || Lower(*begin) != Lower(*name))
            return false;
    return !*name;
}

// UTF-16LE to UTF-8, a surrogate without its pair as U+FFFD.
std::string Utf8FromUtf16(const std::string& bytes, size_t start)
{
    std::string text;
    auto unit = [&bytes](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    for (size_t at = start; at + 1 < bytes.size(); at += 2) {
        unsigned c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace

OptionsText DecodeOptionsFile(const std::string& bytes)
{
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return {OptionsEncoding::kUtf16, Utf8FromUtf16(bytes, 2)};
    if (bytes.compare(0, 3, kUtf8Bom) == 0)
        return {OptionsEncoding::kUtf8, bytes.substr(3)};
    if (IsWellFormedUtf8(bytes))
        return {OptionsEncoding::kUtf8, bytes};
    return {OptionsEncoding::kAnsi, bytes};
}

bool FindProfileValue(const char* text, size_t size, const char* section, const char* key, const char** value,
                      size_t* length)
{
    const char* const end = text + size;
    bool sectionSeen = false, inSection = false;
    for (const char* line = text; line < end;) {
        const char* lineEnd = static_cast<const char*>(memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd)
            lineEnd = end;
        const char *begin = line, *stop = lineEnd;
        line = lineEnd + 1;
        Trim(begin, stop);
        if (begin < stop && *begin == '[') {
            if (inSection)
                return false;  // a later section of the same name is never consulted
            const char* close =
                static_cast<const char*>(memchr(begin, ']', static_cast<size_t>(stop - begin)));
            const char* nameBegin = begin + 1;
            const char* nameEnd = close ? close : stop;
            Trim(nameBegin, nameEnd);
            inSection = !sectionSeen && IsName(nameBegin, nameEnd, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const char* equals = static_cast<const char*>(memchr(begin, '=', static_cast<size_t>(stop - begin)));
        const char* keyEnd = equals ? equals : stop;
        Trim(begin, keyEnd);
        if (!IsName(begin, keyEnd, key))
            continue;
        if (!equals)
            return false;  // the key without a value comes first: missing
        begin = equals + 1;
        Trim(begin, stop);
        if (stop - begin >= 2 && (*begin == '"' || *begin == '\'') && stop[-1] == *begin) {
            ++begin;
            --stop;
        }
        *value = begin;
        *length = static_cast<size_t>(stop - begin);
        return true;
    }
    return false;
}
