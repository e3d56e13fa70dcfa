#include "options.h"

#include <windows.h>

#include <string.h>

#include "../zip/platform/win32/wide_text.h"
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

void ReadOptions(const wchar_t* path)
{
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionKey& option = kOptionKeys[i];
        char* field = extractor.options[i];
        // A missing key gives the default, or keeps the field's value.
        wchar_t fallback[256];
        Widen(option.defaultValue ? option.defaultValue : field, fallback, 256);
        wchar_t value[400];
        GetPrivateProfileStringW(L"Options", Wide<16>(option.key), fallback, value, option.size, path);
        // The reader cuts to size - 1 units; a character of two is not cut in half.
        size_t length = wcslen(value);
        if (length && value[length - 1] >= 0xD800 && value[length - 1] < 0xDC00)
            value[length - 1] = L'\0';
        Narrow(value, field, kOptionCapacity);
    }
    DeleteFileW(path);
}

void SettleOptions()
{
    const char* values[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        values[i] = extractor.options[i];
    extractor.settings = InterpretOptions(values);
}
