// Every translation covers the whole table and keeps what the program fills in or acts on: the
// printf conversions in their order, the & of a button, the line breaks the program builds on, the
// names a user types or finds in the archive, and the switches of the command-line help.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "languages.h"
#include "utf8.h"
#include "zip_error.h"

namespace {

// The conversions in their order; any other % (as a translator's "100 %") counts too, so that it
// differs from the English. %NAME% in the help is literal and is taken out first.
std::vector<std::string> Conversions(std::string text)
{
    for (size_t at; (at = text.find("%NAME%")) != std::string::npos;)
        text.erase(at, 6);
    std::vector<std::string> found;
    for (size_t at = 0; (at = text.find('%', at)) != std::string::npos;) {
        size_t length = 2;
        if (text.compare(at, 4, "%.*s") == 0)
            length = 4;
        found.push_back(text.substr(at, length));
        at += length;
    }
    return found;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        count++;
    return count;
}

// The character a button's & names, ASCII letters in lower case; empty when it has none.
std::string AccessKey(const std::string& text)
{
    size_t at = text.find('&');
    if (at == std::string::npos || at + 1 >= text.size())
        return "";
    unsigned char lead = static_cast<unsigned char>(text[at + 1]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::string key = text.substr(at + 1, length);
    if (length == 1 && key[0] >= 'A' && key[0] <= 'Z')
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// What a line of the help puts before its two blanks and keeps in any language: the switches up
// to their = ("/D=" of "/D=folder") and the exit codes. Empty for a line without the two blanks.
std::vector<std::string> HelpKeys(const std::string& line)
{
    std::vector<std::string> keys;
    size_t end = line.find("  ");
    if (end == std::string::npos)
        return keys;
    keys.push_back("  ");
    for (size_t at = 0; at < end; at++) {
        bool isCode = line[at] >= '0' && line[at] <= '9' && (at == 0 || line[at - 1] == ' ');
        if (line[at] != '/' && !isCode)
            continue;
        size_t stop = line.find_first_of(isCode ? " " : " =", at);
        stop = stop == std::string::npos || stop > end ? end : stop + (line[stop] == '=');
        keys.push_back(line.substr(at, stop - at));
        at = stop;
    }
    return keys;
}

// Words that stay as they are in every language: sfx.ini's keys and values, the help's %NAME%, the
// libraries' and formats' names. (The help's switches: HelpKeys.)
const char* const kKeptWords[] = {
    "sfx.ini", "ExtractAll=0", "RunBefore", "Run",  "Wait", "Cleanup",   "%NAME%",
    "Zip64",   "Zlib",         "Bzlib",     "Lzma", "Zstd", "Deflate64", "WinZip",
};

void ExpectKeeps(const std::string& english, const std::string& text, const std::string& where)
{
    SCOPED_TRACE(where + ": " + text);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(IsWellFormedUtf8(text));
    EXPECT_EQ(Conversions(text), Conversions(english));
    EXPECT_EQ(Count(text, "&"), Count(english, "&"));
    EXPECT_EQ(text.front() == '\n', english.front() == '\n');
    EXPECT_EQ(text.back() == '\n', english.back() == '\n');
    for (const char* word : kKeptWords)
        EXPECT_EQ(Count(text, word), Count(english, word)) << word;
}

std::vector<int> KitCodes()
{
    std::vector<int> codes;
    for (int code = 0; code < 1000; code++)
        if (ZipErrorTableText(code))
            codes.push_back(code);
    return codes;
}

class Translations : public testing::TestWithParam<const Translation*> {};

TEST_P(Translations, EveryMessageInOrderKeepingWhatTheProgramFillsIn)
{
    const Translation& translation = *GetParam();
    ASSERT_EQ(translation.messageCount, kMessageCount);
    for (unsigned row = 0; row < kMessageCount; row++) {
        const MessageText& message = translation.messages[row];
        ASSERT_EQ(static_cast<unsigned>(message.message), row) << "a row missing or out of place";
        ExpectKeeps(EnglishText(message.message), message.text, "message " + std::to_string(row));
    }
}

TEST_P(Translations, EveryKitErrorOnceInTheKitsOrder)
{
    const Translation& translation = *GetParam();
    std::vector<int> codes;
    for (size_t i = 0; i < translation.kitErrorCount; i++) {
        const KitErrorText& error = translation.kitErrors[i];
        codes.push_back(error.code);
        if (const char* english = ZipErrorTableText(error.code))
            ExpectKeeps(english, error.text, "kit error " + std::to_string(error.code));
    }
    EXPECT_EQ(codes, KitCodes());
}

const char* Find(const Translation& translation, Message message)
{
    return translation.messages[static_cast<unsigned>(message)].text;
}

TEST_P(Translations, EachDialogsButtonsAnswerToKeysOfTheirOwn)
{
    const Translation& translation = *GetParam();
    ASSERT_EQ(translation.messageCount, kMessageCount);
    const std::vector<Message> dialogs[] = {
        {Message::kYesButton, Message::kYesToAllButton, Message::kNoButton, Message::kNoToAllButton,
         Message::kCancelButton},                          // the overwrite question
        {Message::kDialogOk, Message::kDialogCancel},      // the destination
        {Message::kAcceptButton, Message::kCancelButton},  // the licence
    };
    for (const std::vector<Message>& buttons : dialogs) {
        std::vector<std::string> keys;
        for (Message button : buttons) {
            std::string key = AccessKey(Find(translation, button));
            for (const std::string& taken : keys)
                EXPECT_NE(key, taken) << Find(translation, button);
            if (!key.empty())
                keys.push_back(key);
        }
    }
}

TEST_P(Translations, TheHelpKeepsItsSwitchesCodesAndLines)
{
    const Translation& translation = *GetParam();
    ASSERT_EQ(translation.messageCount, kMessageCount);
    std::vector<std::string> english = Lines(EnglishText(Message::kCommandLineHelp));
    std::vector<std::string> lines = Lines(Find(translation, Message::kCommandLineHelp));
    ASSERT_EQ(lines.size(), english.size());
    for (size_t i = 0; i < lines.size(); i++) {
        EXPECT_EQ(HelpKeys(lines[i]), HelpKeys(english[i])) << lines[i];
        EXPECT_EQ(lines[i].empty(), english[i].empty()) << lines[i];
    }
}

std::string TagOf(const testing::TestParamInfo<const Translation*>& info)
{
    std::string name;
    for (const char* c = info.param->tag; *c; c++)
        if (*c != '-')
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, Translations,
                         testing::ValuesIn(kTranslations, kTranslations + kTranslationCount), TagOf);

TEST(TranslationTable, OneForEachLanguageButEnglishInTheTagsOrder)
{
    ASSERT_EQ(kTranslationCount + 1, std::size(kLanguageTags));
    EXPECT_STREQ(kLanguageTags[0].tag, "en");
    for (size_t i = 0; i < kTranslationCount; i++)
        EXPECT_STREQ(kTranslations[i]->tag, kLanguageTags[i + 1].tag);
}

TEST(LanguageId, TheTagInAnyLetterCase)
{
    struct Case {
        const char* tag;
        unsigned short id;
    } cases[] = {
        {"de", 0x0407},    {"DE", 0x0407}, {"pt-br", 0x0416}, {"zh-TW", 0x0404},
        {"zh-tw", 0x0404}, {"en", 0x0409}, {"xx", 0},         {"", 0},
        {"pt", 0},         {"de-", 0},     {"pt_BR", 0},      {"zh-CNx", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageId(c.tag), c.id) << '"' << c.tag << '"';
}

}  // namespace
