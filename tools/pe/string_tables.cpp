#include "string_tables.h"

#include <stdio.h>

#include <algorithm>

#include "../../zip/base/format.h"
#include "entry_names.h"
#include "tool_error.h"

using zipfmt::Le16;

namespace {

constexpr unsigned kBlockStrings = 16;

bool IsStringTable(const Resource& r)
{
    return r.type.text.empty() && r.type.number == kResourceString;
}

}  // namespace

StringNumbers TranslationStrings(const Translation& translation)
{
    StringNumbers strings;
    for (size_t i = 0; i < translation.messageCount; ++i)
        if (translation.messages[i].text)
            strings[uint16_t(translation.messages[i].message)] = translation.messages[i].text;
    for (size_t i = 0; i < translation.kitErrorCount; ++i)
        if (translation.kitErrors[i].text)
            strings[uint16_t(kKitErrorStrings + translation.kitErrors[i].code)] =
                translation.kitErrors[i].text;
    return strings;
}

std::vector<Resource> StringTableBlocks(const StringNumbers& strings, uint16_t language)
{
    std::vector<Resource> blocks;
    for (auto at = strings.begin(); at != strings.end();) {
        unsigned block = at->first / kBlockStrings;
        Bytes data;
        for (unsigned number = block * kBlockStrings; number < (block + 1) * kBlockStrings; ++number) {
            std::u16string text;
            if (at != strings.end() && at->first == number)
                text = Utf16((at++)->second, "string " + std::to_string(number));
            if (text.size() > 0xFFFF)
                throw ToolError("string " + std::to_string(number) + ": longer than 65535 UTF-16 units");
            data.push_back(uint8_t(text.size()));
            data.push_back(uint8_t(text.size() >> 8));
            for (char16_t c : text) {
                data.push_back(uint8_t(c));
                data.push_back(uint8_t(c >> 8));
            }
        }
        blocks.push_back({{kResourceString, {}}, {uint16_t(block + 1), {}}, language, 0, std::move(data)});
    }
    return blocks;
}

std::map<uint16_t, std::u16string> ReadStringTable(const std::vector<Resource>& resources, uint16_t language)
{
    std::map<uint16_t, std::u16string> strings;
    for (const Resource& r : resources) {
        if (!IsStringTable(r) || r.language != language || !r.name.text.empty() || r.name.number == 0)
            continue;
        const Bytes& data = r.data;
        size_t at = 0;
        for (unsigned i = 0; i < kBlockStrings; ++i) {
            if (data.size() - at < 2)
                throw ToolError("damaged string table " + std::to_string(r.name.number));
            size_t length = Le16(&data[at]);
            at += 2;
            if ((data.size() - at) / 2 < length)
                throw ToolError("damaged string table " + std::to_string(r.name.number));
            if (length) {
                std::u16string& text = strings[uint16_t((r.name.number - 1) * kBlockStrings + i)];
                for (size_t k = 0; k < length; ++k)
                    text.push_back(char16_t(Le16(&data[at + 2 * k])));
            }
            at += 2 * length;
        }
    }
    return strings;
}

std::vector<uint16_t> StringTableLanguages(const std::vector<Resource>& resources)
{
    std::vector<uint16_t> languages;
    for (const Resource& r : resources)
        if (IsStringTable(r))
            languages.push_back(r.language);
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

void ReplaceStringTables(std::vector<Resource>& resources,
                         const std::vector<const Translation*>& translations)
{
    resources.erase(std::remove_if(resources.begin(), resources.end(), IsStringTable), resources.end());
    for (const Translation* translation : translations) {
        std::vector<Resource> blocks;
        try {
            blocks = StringTableBlocks(TranslationStrings(*translation), LanguageId(translation->tag));
        } catch (const ToolError& error) {
            throw ToolError(std::string("the translation ") + translation->tag + ": " + error.what());
        }
        resources.insert(resources.end(), blocks.begin(), blocks.end());
    }
}

std::vector<const Translation*> ParseLanguages(const std::string& list)
{
    if (list == "all")
        return {kTranslations, kTranslations + kTranslationCount};
    std::vector<const Translation*> chosen;
    if (list == "none")
        return chosen;
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        std::string tag = list.substr(start, end - start);
        start = end + 1;
        const Translation* translation = FindTranslation(tag);
        if (!translation && !EqualIgnoringCase(tag.c_str(), "en"))
            throw ToolError("--languages " + list + ": no language \"" + tag + "\"; expected all, none or " +
                            "some of " + KnownLanguageTags() + ", separated by commas");
        if (translation && std::find(chosen.begin(), chosen.end(), translation) == chosen.end())
            chosen.push_back(translation);
    }
    return chosen;
}

const Translation* FindTranslation(const std::string& tag)
{
    for (size_t i = 0; i < kTranslationCount; ++i)
        if (EqualIgnoringCase(kTranslations[i]->tag, tag.c_str()))
            return kTranslations[i];
    return nullptr;
}

std::string KnownLanguageTags()
{
    std::string tags = "en";
    for (size_t i = 0; i < kTranslationCount; ++i)
        tags += std::string(", ") + kTranslations[i]->tag;
    return tags;
}

std::string LanguageName(uint16_t id)
{
    for (size_t i = 0; i < kTranslationCount; ++i)
        if (LanguageId(kTranslations[i]->tag) == id)
            return std::string(kTranslations[i]->tag) + " (" + kTranslations[i]->name + ")";
    char text[8];
    snprintf(text, sizeof text, "0x%04x", id);
    return text;
}
