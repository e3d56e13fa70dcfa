#include "options.h"

#include <windows.h>

#include <string.h>

#include "../zip/platform/win32/wide_text.h"
#include "../rules/options_file.h"
#include "extractor_state.h"

static_assert(
    [] {
        for (const OptionKey& option : kOptionKeys)
            if (Utf8Capacity(option.size - 1) > kOptionCapacity)
                return false;
        return true;
    }(),
    "the reader would overrun a field");

void ApplyBuiltInOptions()
{
    for (int i = 0; i < kOptionCount; ++i)
        strcpy(extractor.options[i], kOptionKeys[i].builtIn);
}

// Text in the machine's ANSI code page, as UTF-8.
// A code page's byte is at most one unit, and the file at most kOptionsFileLimit bytes.
static std::string Utf8FromAnsi(const std::string& bytes)
{
    static wchar_t wide[kOptionsFileLimit];
    int size = static_cast<int>(bytes.size());
    return Utf8FromWide(wide, MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide, size));
}

void ReadOptions(const std::string& bytes)
{
    OptionsText file = DecodeOptionsFile(bytes);
    if (file.encoding == OptionsEncoding::kAnsi)
        file.text = Utf8FromAnsi(file.text);
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionKey& option = kOptionKeys[i];
        char* field = extractor.options[i];
        // A missing key gives the default, or keeps the field's value.
        const char* value;
        size_t length;
        if (!FindProfileValue(file.text.data(), file.text.size(), "Options", option.key, &value, &length)) {
            if (option.defaultValue)
                strcpy(field, option.defaultValue);
            continue;
        }
        // Whole characters of what the field holds: more bytes than its units can take.
        length = length < kOptionCapacity - 1 ? length : kOptionCapacity - 1;
        memcpy(field, value, length);
        field[length] = '\0';
        field[Utf8CutLength(field, option.size)] = '\0';
    }
}

void SettleOptions()
{
    const char* values[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        values[i] = extractor.options[i];
    extractor.settings = InterpretOptions(values);
}
