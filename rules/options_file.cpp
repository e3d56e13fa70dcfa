#include "options_file.h"

#include <string.h>

#include "../zip/base/utf8.h"

namespace {

// [begin, end) less its blanks at both ends.
void Trim(const char*& begin, const char*& end)
{
    while (begin < end && IsProfileBlank(*begin))
        ++begin;
    while (end > begin && IsProfileBlank(end[-1]))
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

}  // namespace

OptionsText DecodeOptionsFile(const std::string& bytes)
{
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
        OptionsText file{OptionsEncoding::kUtf16, ""};
        Utf8FromUtf16(bytes, false, false, &file.text);
        return file;
    }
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
    bool inSection = false;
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
            inSection = IsName(nameBegin, nameEnd, section);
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
        if (IsQuotedValue(begin, static_cast<size_t>(stop - begin))) {
            ++begin;
            --stop;
        }
        *value = begin;
        *length = static_cast<size_t>(stop - begin);
        return true;
    }
    return false;
}
