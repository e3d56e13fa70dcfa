// The stub's texts in the languages besides English: for each, Windows string tables (RT_STRING)
// under its language id, which the stub's own resource lookup finds for the person's language.
// mksfx build writes them; mksfx list reads them back. Errors are thrown as ToolError.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "languages.h"
#include "pe_resources.h"

// A language's strings by their number, in UTF-8.
using StringNumbers = std::map<uint16_t, std::string>;

// What a translation gives the stub: message row N as string N, the kit's error text for code C
// as string kKitErrorStrings + C.
StringNumbers TranslationStrings(const Translation& translation);

// The string table blocks of `strings` under `language`: block N (its resource name) holds
// strings 16 (N - 1) to 16 N - 1, each a UTF-16 length, then as many code units; a block with no
// string is not written. Throws, naming the string, for text that is not UTF-8.
std::vector<Resource> StringTableBlocks(const StringNumbers& strings, uint16_t language);

// The strings of `language`'s blocks among `resources`, as LoadString returns them (an empty
// one is left out). Throws for a block cut short.
std::map<uint16_t, std::u16string> ReadStringTable(const std::vector<Resource>& resources, uint16_t language);

// The languages of the string tables among `resources`, each once, in ascending order.
std::vector<uint16_t> StringTableLanguages(const std::vector<Resource>& resources);

// Every string table of `resources` replaced by those of `translations`, each under its tag's
// language id.
void ReplaceStringTables(std::vector<Resource>& resources,
                         const std::vector<const Translation*>& translations);

// The translations that --languages names: "all", "none", or tags separated by commas in any
// letter case ("en", the stub's own English, adds none). Throws naming a tag that no translation
// has, with the list of those that have one.
std::vector<const Translation*> ParseLanguages(const std::string& list);
// The translation of `tag` in any letter case, or nullptr ("en" has none).
const Translation* FindTranslation(const std::string& tag);
// The tags --languages takes: "en, de, fr, ...".
std::string KnownLanguageTags();
// "de (Deutsch)" for the language id of a table, "0x041a" for one that no translation has.
std::string LanguageName(uint16_t id);
