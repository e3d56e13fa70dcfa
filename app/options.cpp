#include "options.h"

#include <windows.h>

#include <string.h>

#include "../zip/platform/win32/wide_text.h"
#include "../rules/messages.h"
#include "../rules/options_file.h"
#include "extractor_state.h"
#include "language.h"

// ReadOptions narrows each value into a field of kOptionCapacity bytes, so a key whose size needs
// more stops the build here.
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

std::string TextOfFile(const std::string& bytes)
{
    OptionsText file = DecodeOptionsFile(bytes);
    if (file.encoding != OptionsEncoding::kAnsi)
        return file.text;
    // A code page's byte is at most one unit.
    unsigned size = static_cast<unsigned>(file.text.size());
    wchar_t* wide = new wchar_t[size + 1u];
    std::string text = Utf8FromWide(wide, MultiByteToWideChar(CP_ACP, 0, file.text.data(), size, wide, size));
    delete[] wide;
    return text;
}

void ReadOptions(const std::string& bytes)
{
    std::string text = TextOfFile(bytes);
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionKey& option = kOptionKeys[i];
        char* field = extractor.options[i];
        // A missing key gives the default, or keeps the field's value.
        const char* value;
        size_t length;
        if (!FindProfileValue(text.data(), text.size(), "Options", option.key, &value, &length)) {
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

// A text left to the stub, or given as its English, speaks the language in use.
static void TranslateDefaults()
{
    static const struct {
        OptionSlot slot;
        Message text;
    } kOwnTexts[] = {{kTitle, Message::kDefaultTitle},
                     {kCaption, Message::kDefaultCaption},
                     {kOK, Message::kOkButton},
                     {kCancel, Message::kCancelButton}};
    for (const auto& own : kOwnTexts) {
        char* field = extractor.options[own.slot];
        if (strcmp(field, EnglishText(own.text)) == 0) {
            // As much as the field keeps of a value read from sfx.ini.
            const char* text = Text(own.text);
            size_t length = Utf8CutLength(text, kOptionKeys[own.slot].size);
            memcpy(field, text, length);
            field[length] = '\0';
        }
    }
}

void SettleOptions()
{
    if (extractor.Option(kLanguage)[0])
        ChooseLanguage(extractor.Option(kLanguage));
    TranslateDefaults();
    const char* values[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        values[i] = extractor.options[i];
    extractor.settings = InterpretOptions(values);
}
