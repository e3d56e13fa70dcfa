#include "language.h"

#include <string>

#include "../rules/languages.h"
#include "../rules/messages.h"
#include "hooks.h"

namespace {

const auto kStringTable = MAKEINTRESOURCEW(6);  // RT_STRING

HINSTANCE module;
LANGID chosen;

// String `number` of the chosen table, as UTF-8 in `text` (capacity `size`); its length, 0 when
// the table has none.
int FindString(unsigned number, char* text, int size)
{
    HRSRC found = FindResourceExW(module, kStringTable, MAKEINTRESOURCEW(number / 16 + 1), chosen);
    const wchar_t* p =
        found ? static_cast<const wchar_t*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!p)
        return 0;
    // A block holds 16 strings, each its length then its units.
    for (unsigned i = number % 16; i; --i)
        p += 1 + *p;
    return WideCharToMultiByte(CP_UTF8, 0, p + 1, *p, text, size, nullptr, nullptr);
}

std::string TranslatedKitError(int code)
{
    char text[1024];
    return std::string(text, chosen ? FindString(kKitErrorStrings + code, text, sizeof text) : 0);
}

}  // namespace

void ChooseLanguage(HINSTANCE instance, const char* forced)
{
    module = instance;
    LANGID ui = GetUserDefaultUILanguage();
    const LANGID candidates[] = {forced[0] ? LanguageId(forced) : ui,
                                 LANGID(forced[0] ? 0 : MAKELANGID(PRIMARYLANGID(ui), SUBLANG_DEFAULT))};
    chosen = 0;
    for (LANGID language : candidates)
        if (!chosen && language && FindResourceExW(instance, kStringTable, MAKEINTRESOURCEW(1), language))
            chosen = language;
    // Every text of a language, each ended by its NUL.
    static char texts[32 * 1024];
    static const char* chosenTexts[kMessageCount];
    int used = 0;
    for (unsigned i = 0; i < kMessageCount; ++i) {
        int length = chosen ? FindString(i, texts + used, sizeof texts - 1 - used) : 0;
        chosenTexts[i] = length ? texts + used : nullptr;
        texts[used += length] = '\0';
        used += length > 0;
    }
    UseMessages(chosenTexts);
    ZipHooks hooks = GetZipHooks();
    hooks.errorText = TranslatedKitError;
    SetZipHooks(hooks);
}
