#include "language.h"

#include <windows.h>

#include <string>

#include "../rules/languages.h"
#include "../rules/messages.h"

namespace {

const auto kStringTable = MAKEINTRESOURCEW(6);  // RT_STRING

LANGID chosen;

// String `number` of the chosen table, as UTF-8 in `text` (capacity `size`); its length, 0 when
// the table has none.
int FindString(unsigned number, char* text, int size)
{
    // Language 0 would be Windows' choice among the tables: none is meant then.
    HRSRC found =
        chosen ? FindResourceExW(nullptr, kStringTable, MAKEINTRESOURCEW(number / 16 + 1), chosen) : nullptr;
    const wchar_t* p =
        found ? static_cast<const wchar_t*>(LockResource(LoadResource(nullptr, found))) : nullptr;
    if (!p)
        return 0;
    // A block holds 16 strings, each its length then its units.
    for (unsigned i = number % 16; i; --i)
        p += 1 + *p;
    return WideCharToMultiByte(CP_UTF8, 0, p + 1, *p, text, size, nullptr, nullptr);
}

}  // namespace

std::string ArchiveErrorText(const ZipError& error)
{
    char text[1024];
    int length = FindString(kKitErrorStrings + error.Code(), text, sizeof text);
    return length ? std::string(text, length) : error.Description();
}

void ChooseLanguage(const char* forced)
{
    LANGID ui = GetUserDefaultUILanguage();
    const LANGID candidates[] = {forced[0] ? LanguageId(forced) : ui,
                                 LANGID(forced[0] ? 0 : MAKELANGID(PRIMARYLANGID(ui), SUBLANG_DEFAULT))};
    // Every text of a language, each ended by its NUL.
    static char texts[32 * 1024];
    static const char* chosenTexts[kMessageCount];
    for (LANGID language : candidates) {
        chosen = language;
        if (FindString(0, texts, sizeof texts))
            break;
        chosen = 0;  // not carried: English, unless the next one is
    }
    int used = 0;
    for (unsigned i = 0; i < kMessageCount; ++i) {
        int length = FindString(i, texts + used, sizeof texts - 1 - used);
        chosenTexts[i] = length ? texts + used : nullptr;
        texts[used += length] = '\0';
        used += length > 0;
    }
    UseMessages(chosenTexts);
}
