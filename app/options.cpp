#include "options.h"

#include <windows.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "../extract/wide_text.h"
#include "../rules/option_keys.h"
#include "extractor_state.h"

// Bytes that text takes with its terminating NUL.
static constexpr size_t TextSize(const char* text)
{
    size_t size = 1;
    while (*text++)
        ++size;
    return size;
}

// A slot's field, which must hold all that the reader may write there and the built-in value.
template <OptionSlot slot, size_t size> static char* Checked(char (&field)[size])
{
    static_assert(size >= Utf8Capacity(kOptionKeys[slot].size - 1), "the reader would overrun the field");
    static_assert(size >= TextSize(kOptionKeys[slot].builtIn), "the built-in value does not fit");
    return field;
}

static char* Field(OptionSlot slot)
{
    ExtractorState& s = extractor;
    switch (slot) {
    case kDefaultDir:
        return Checked<kDefaultDir>(s.defaultDir);
    case kPromptDir:
        return Checked<kPromptDir>(s.promptDir);
    case kRunBefore:
        return Checked<kRunBefore>(s.runBefore);
    case kRun:
        return Checked<kRun>(s.run);
    case kExtractAll:
        return Checked<kExtractAll>(s.extractAll);
    case kDoneBox:
        return Checked<kDoneBox>(s.doneBox);
    case kTitle:
        return Checked<kTitle>(s.title);
    case kCaption:
        return Checked<kCaption>(s.caption);
    case kNote:
        return Checked<kNote>(s.note);
    case kOK:
        return Checked<kOK>(s.okText);
    case kCancel:
        return Checked<kCancel>(s.cancelText);
    case kAskOverwrite:
        return Checked<kAskOverwrite>(s.askOverwrite);
    case kSilent:
        return Checked<kSilent>(s.silent);
    case kBanner:
        return Checked<kBanner>(s.banner);
    case kWait:
        return Checked<kWait>(s.wait);
    case kCleanup:
        return Checked<kCleanup>(s.cleanup);
    case kOptionCount:
        break;
    }
    return nullptr;
}

void ApplyBuiltInOptions()
{
    for (int i = 0; i < kOptionCount; ++i)
        strcpy(Field(static_cast<OptionSlot>(i)), kOptionKeys[i].builtIn);
}

void ReadOptions(const wchar_t* path)
{
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionKey& option = kOptionKeys[i];
        char* field = Field(static_cast<OptionSlot>(i));
        // A missing key gives the default, or keeps the field's value.
        wchar_t fallback[256];
        Widen(option.defaultValue ? option.defaultValue : field, fallback, 256);
        wchar_t value[400];
        GetPrivateProfileStringW(L"Options", Wide<16>(option.key), fallback, value, option.size, path);
        // The reader cuts to size - 1 units; a character of two is not cut in half.
        size_t length = wcslen(value);
        if (length && value[length - 1] >= 0xD800 && value[length - 1] < 0xDC00)
            value[length - 1] = L'\0';
        Narrow(value, field, static_cast<unsigned>(Utf8Capacity(option.size - 1)));
    }
    DeleteFileW(path);

    ApplySilentRule(extractor.silent, [](OptionSlot slot) { strcpy(Field(slot), "0"); });
}
