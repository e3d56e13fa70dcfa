// The string tables mksfx writes for a translation, read back through the resource section:
// the blocks Windows' LoadString looks in, their UTF-16 texts, a kit error's number; and the
// languages that --languages names.
#include <gtest/gtest.h>

#include <iterator>

#include "../../zip/base/format.h"
#include "string_tables.h"
#include "tool_error.h"

namespace {

constexpr uint32_t kRva = 0x2A000;

const MessageText kMessages[] = {
    {Message::kMessageCaption, "Самораспаковывающийся архив"},
    {Message::kCancelButton, ""},
    {Message::kOverwriteFile, "ファイル %s を上書きしますか? 𠀋"},
    {Message::kCannotRemove, "x"},
};
const KitErrorText kKitErrors[] = {{605, "Ошибка ввода-вывода"}};
const Translation kSample = {
    "ja", "日本語", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};

std::vector<Resource> WrittenAndRead(const Translation& translation, std::vector<Resource> resources = {})
{
    ReplaceStringTables(resources, {&translation});
    return ReadResources(WriteResources(resources, kRva), kRva);
}

constexpr unsigned Row(Message message)
{
    return static_cast<unsigned>(message);
}

// The sample's rows: three in the first block, one past it.
static_assert(Row(Message::kCancelButton) < Row(Message::kOverwriteFile) &&
              Row(Message::kOverwriteFile) < 16);
static_assert(Row(Message::kCannotRemove) >= 16);

TEST(StringTables, BlocksHoldSixteenStringsEachAsLengthAndUnits)
{
    std::vector<Resource> read = WrittenAndRead(kSample);
    // The kit's error 605 is string 1605: block 101.
    ASSERT_EQ(read.size(), 3u);
    std::vector<uint16_t> blocks;
    for (const Resource& r : read) {
        EXPECT_EQ(r.type.number, kResourceString);
        EXPECT_EQ(r.language, 0x0411);
        blocks.push_back(r.name.number);
    }
    EXPECT_EQ(blocks, (std::vector<uint16_t>{1, uint16_t(Row(Message::kCannotRemove) / 16 + 1), 101}));

    const Bytes& first = read[0].data;
    std::u16string caption = u"Самораспаковывающийся архив";
    std::u16string overwrite = u"ファイル %s を上書きしますか? \U0002000B";
    ASSERT_EQ(first.size(), 2 * 16 + 2 * (caption.size() + overwrite.size()));
    EXPECT_EQ(zipfmt::Le16(&first[0]), caption.size());
    EXPECT_EQ(zipfmt::Le16(&first[2]), 0x0421);  // С, UTF-16LE
    size_t at = 2 + 2 * caption.size();
    for (unsigned row = 1; row < Row(Message::kOverwriteFile); ++row, at += 2)
        EXPECT_EQ(zipfmt::Le16(&first[at]), 0) << "row " << row;
    // The surrogate pair counts as two units.
    EXPECT_EQ(zipfmt::Le16(&first[at]), overwrite.size());
    EXPECT_EQ(overwrite.size(), 20u);
    // The other blocks: each string but one empty.
    EXPECT_EQ(read[1].data.size(), 2 * 16 + 2);
    EXPECT_EQ(read[2].data.size(), 2 * 16 + 2 * std::u16string(u"Ошибка ввода-вывода").size());

    std::map<uint16_t, std::u16string> strings = ReadStringTable(read, 0x0411);
    std::map<uint16_t, std::u16string> expected = {
        {Row(Message::kMessageCaption), caption},
        {Row(Message::kOverwriteFile), overwrite},
        {Row(Message::kCannotRemove), u"x"},
        {kKitErrorStrings + 605, u"Ошибка ввода-вывода"},
    };
    EXPECT_EQ(strings, expected);
    EXPECT_TRUE(ReadStringTable(read, 0x0407).empty());
}

TEST(StringTables, TheStubsOwnTablesGoAndOtherResourcesStay)
{
    const Translation german = {"de", "Deutsch", kMessages + 3, 1, nullptr, 0};
    std::vector<Resource> stub = {
        {{kResourceString, {}}, {7, {}}, 0x0409, 0, Bytes(32, 0)},
        {{kResourceString, {}}, {1, {}}, 0x0411, 0, Bytes(34, 1)},
        {{kResourceManifest, {}}, {1, {}}, 0x0409, 0, Bytes{'<', '/', '>'}},
    };
    std::vector<Resource> read = WrittenAndRead(german, stub);
    EXPECT_EQ(StringTableLanguages(read), std::vector<uint16_t>{0x0407});
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name.number, Row(Message::kCannotRemove) / 16 + 1);
    EXPECT_EQ(read[1].type.number, kResourceManifest);

    std::vector<Resource> none = stub;
    ReplaceStringTables(none, {});
    EXPECT_TRUE(StringTableLanguages(none).empty());
    EXPECT_EQ(none.size(), 1u);
}

TEST(StringTables, RefusesTextThatIsNotUtf8AndBlocksCutShort)
{
    const MessageText broken[] = {{Message::kYesButton, "\xC3("}};
    const Translation bad = {"fr", "Français", broken, 1, nullptr, 0};
    std::vector<Resource> resources;
    try {
        ReplaceStringTables(resources, {&bad});
        ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
        EXPECT_EQ(error.what(), "the translation fr: string " + std::to_string(Row(Message::kYesButton)) +
                                    ": not UTF-8 text");
    }
    for (Bytes data : {Bytes(30, 0), Bytes{5, 0, 'a', 0}}) {
        std::vector<Resource> cut = {{{kResourceString, {}}, {3, {}}, 0x0407, 0, data}};
        EXPECT_THROW(ReadStringTable(cut, 0x0407), ToolError);
    }
}

TEST(StringTables, LanguagesNamedByTagInAnyCase)
{
    std::vector<const Translation*> all = ParseLanguages("all");
    EXPECT_EQ(all.size(), kTranslationCount);
    EXPECT_TRUE(ParseLanguages("none").empty());
    EXPECT_TRUE(ParseLanguages("en").empty());
    std::vector<const Translation*> two = ParseLanguages("DE,ja,de,En");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_STREQ(two[0]->tag, "de");
    EXPECT_STREQ(two[1]->tag, "ja");
    EXPECT_EQ(ParseLanguages("zh-tw")[0], FindTranslation("zh-TW"));
    for (const char* list : {"de,xx", "de,,fr", "pt", "ALL,de", ""}) {
        try {
            ParseLanguages(list);
            ADD_FAILURE() << list << ": no error";
        } catch (const ToolError& error) {
            std::string text = error.what();
            EXPECT_NE(text.find(std::string("--languages ") + list + ": no language \""), std::string::npos)
                << text;
            EXPECT_NE(text.find(KnownLanguageTags()), std::string::npos) << text;
        }
    }
    EXPECT_EQ(KnownLanguageTags().rfind("en, de, ", 0), 0u);
    const Translation* german = FindTranslation("de");
    ASSERT_TRUE(german);
    EXPECT_EQ(LanguageName(0x0407), std::string("de (") + german->name + ")");
    EXPECT_EQ(LanguageName(0x041A), "0x041a");
}

}  // namespace
