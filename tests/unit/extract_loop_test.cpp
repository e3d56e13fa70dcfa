// The extraction loop's rules through its view, on Wine's real file system: which entries it
// writes, when it asks before replacing a file, where passwords come from, what it reports.
#include <direct.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../extract/entry_writer.h"
#include "../../extract/extract_files.h"
#include "test_support.h"

namespace {

// loop.zip's entry ..\escape.txt, which is never written.
const char kEscapeSkipped[] = "1 entry skipped:\n..\\escape.txt: leads out of the destination folder";

// Records what the loop shows and answers its questions from a script.
class RecordingView : public ExtractionView {
public:
    void ShowEntry(const char* name) override { entries.push_back(name); }
    void ShowProgress(unsigned percent) override { positions.push_back(percent); }
    bool KeepGoing() override { return ++keepGoingCalls != stopAtCall; }
    bool ConfirmStop() override
    {
        ++stopQuestions;
        if (whileAsked)
            whileAsked();
        return stopAnswer;
    }
    bool AskPassword(const char* name, unsigned, char* password, unsigned size) override
    {
        passwordQuestions.push_back(name);
        if (!typedPassword)
            return false;
        strncpy(password, typedPassword, size - 1);
        password[size - 1] = '\0';
        return true;
    }
    OverwriteAnswer AskOverwrite(const char* name) override
    {
        overwriteQuestions.push_back(name);
        OverwriteAnswer answer = overwriteAnswers.empty() ? OverwriteAnswer::kYes : overwriteAnswers.front();
        if (!overwriteAnswers.empty())
            overwriteAnswers.erase(overwriteAnswers.begin());
        return answer;
    }
    void ShowMessage(const char* text) override { messages.push_back(text); }
    void NoteEntry(const char* name, const char* outcome, const char* reason) override
    {
        notes.push_back(std::string(name) + ": " + outcome + (reason[0] ? std::string(": ") + reason : ""));
    }

    const char* typedPassword = nullptr;  // nullptr: the prompt is cancelled
    int keepGoingCalls = 0;
    int stopAtCall = -1;  // the call that answers the user asked to stop
    int stopQuestions = 0;
    bool stopAnswer = true;            // Yes to "Stop the extraction?"
    std::function<void()> whileAsked;  // runs while the question is open
    std::vector<OverwriteAnswer> overwriteAnswers;
    std::vector<std::string> entries, passwordQuestions, overwriteQuestions, messages, notes;
    std::vector<unsigned> positions;
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "<missing>";
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string SourceText(const char* name)
{
    Bytes bytes = SourceFile(name);
    return std::string(bytes.begin(), bytes.end());
}

// Each test extracts into fresh folders of its own, the current folder while it runs.
class LoopTest : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        char saved[MAX_PATH];
        GetCurrentDirectoryA(sizeof saved, saved);
        saved_ = saved;
        EnterFreshFolder();
    }
    void TearDown() override { SetCurrentDirectoryA(saved_.c_str()); }

    void EnterFreshFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        std::string folder = std::string(temp) + "sfx_loop_" + std::to_string(GetCurrentProcessId()) + "_" +
                             test + "_" + std::to_string(++folders_);
        _mkdir(folder.c_str());
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
        view = RecordingView();
    }

    ExtractionOutcome Extract(const char* fixture)
    {
        archive_.Open(Fixture(fixture).c_str());
        char folder[MAX_PATH];
        GetCurrentDirectoryA(sizeof folder, folder);
        result = ExtractFiles(archive_, folder, settings, view);
        archive_.Close();
        return result.outcome;
    }

    ExtractionSettings settings{true, "", "", false, true, true, "", GetParam()};
    RecordingView view;
    ExtractionResult result{ExtractionOutcome::kStopped};

private:
    ZipReader archive_;
    std::string saved_;
    int folders_ = 0;
};

TEST_P(LoopTest, SelectsEntriesByTheOptions)
{
    struct Case {
        bool extractAll;
        const char* run;
        std::vector<std::string> shown, absent, messages;
        ExtractionOutcome outcome;
    } cases[] = {
        // The options file is never written and a name leading out is reported; folders are
        // written, the count is of files.
        {true,
         "",
         {"sub\\", "sub\\a.txt", "b.txt", "Setup.EXE"},
         {"sfx.ini", "..\\escape.txt"},
         {"3 files extracted!", kEscapeSkipped},
         ExtractionOutcome::kIncomplete},
        // ExtractAll=0 writes the entry Run names, whatever the letter case; the others are
        // not asked for.
        {false,
         "setup.exe",
         {"Setup.EXE"},
         {"sub", "b.txt", "sfx.ini"},
         {"1 files extracted!"},
         ExtractionOutcome::kFinished},
        {false, "", {}, {"sub", "b.txt", "Setup.EXE"}, {"0 files extracted!"}, ExtractionOutcome::kFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ExtractAll=") + (c.extractAll ? "1" : "0") + " Run=" + c.run);
        EnterFreshFolder();
        settings.extractAll = c.extractAll;
        settings.run = c.run;
        EXPECT_EQ(Extract("loop.zip"), c.outcome);
        EXPECT_EQ(view.entries, c.shown);
        for (const std::string& name : c.shown)
            EXPECT_TRUE(Exists(name)) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(Exists(name)) << name;
        EXPECT_EQ(view.messages, c.messages);
        EXPECT_EQ(result.runThere, c.run[0] != '\0');
        if (!c.shown.empty())
            EXPECT_EQ(ReadText("Setup.EXE"), "MZ");
    }
}

TEST_P(LoopTest, AsksBeforeReplacingOnlyWhenTold)
{
    WriteText("b.txt", "old b");
    WriteText("Setup.EXE", "old setup");
    settings.askOverwrite = true;
    view.overwriteAnswers = {OverwriteAnswer::kNo, OverwriteAnswer::kYes};
    settings.run = "b.txt";
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
    EXPECT_EQ(view.overwriteQuestions, (std::vector<std::string>{"b.txt", "Setup.EXE"}));
    EXPECT_EQ(ReadText("b.txt"), "old b");
    EXPECT_EQ(ReadText("Setup.EXE"), "MZ");
    // The declined file is not counted, but it is in place for Run.
    EXPECT_EQ(view.messages, (std::vector<std::string>{"2 files extracted!", kEscapeSkipped}));
    EXPECT_TRUE(result.runThere);
    // Each entry's outcome, for the log: the workers' files are settled in their own time.
    std::sort(view.notes.begin(), view.notes.end());
    EXPECT_EQ(view.notes, (std::vector<std::string>{
                              "..\\escape.txt: skipped: leads out of the destination folder",
                              "Setup.EXE: written", "b.txt: kept", "sfx.ini: passed over: the options file",
                              "sub\\: written", "sub\\a.txt: written"}));

    // Without AskOverwrite the files are replaced without a word.
    WriteText("b.txt", "old b");
    settings.askOverwrite = false;
    view = RecordingView();  // same folder: the files are there
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
    EXPECT_TRUE(view.overwriteQuestions.empty());
    EXPECT_EQ(ReadText("b.txt"), std::string(3000, 'b'));
}

TEST_P(LoopTest, ToAllAnswersStandForTheLaterQuestions)
{
    struct Case {
        OverwriteAnswer first;
        std::vector<std::string> questions;
        const char* a;  // sub\a.txt afterwards; b.txt and Setup.EXE follow it
        bool replaced;
        const char* count;
    } cases[] = {
        {OverwriteAnswer::kYesToAll, {"sub\\a.txt"}, "aaaaa", true, "3 files extracted!"},
        {OverwriteAnswer::kNoToAll, {"sub\\a.txt"}, "old a", false, "0 files extracted!"},
        // A plain answer asks again at the next file (which the script answers Yes).
        {OverwriteAnswer::kNo, {"sub\\a.txt", "b.txt", "Setup.EXE"}, "old a", true, "2 files extracted!"},
    };
    settings.askOverwrite = true;
    settings.run = "Setup.EXE";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EnterFreshFolder();
        _mkdir("sub");
        for (const char* name : {"sub\\a.txt", "b.txt", "Setup.EXE"})
            WriteText(name, "old");
        WriteText("sub\\a.txt", "old a");
        view.overwriteAnswers = {c.first};
        EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
        EXPECT_EQ(view.overwriteQuestions, c.questions);
        EXPECT_EQ(ReadText("sub\\a.txt").substr(0, 5), c.a);
        EXPECT_EQ(ReadText("b.txt"), c.replaced ? std::string(3000, 'b') : "old");
        EXPECT_EQ(ReadText("Setup.EXE"), c.replaced ? "MZ" : "old");
        EXPECT_EQ(view.messages, (std::vector<std::string>{c.count, kEscapeSkipped}));
        // Kept or written, Run's file is in place.
        EXPECT_TRUE(result.runThere);
    }
}

TEST_P(LoopTest, CancelAtTheOverwriteQuestionStopsBeforeTheFile)
{
    WriteText("b.txt", "old b");
    settings.askOverwrite = true;
    view.overwriteAnswers = {OverwriteAnswer::kCancel};
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kCancelled);
    EXPECT_EQ(ReadText("b.txt"), "old b");
    EXPECT_FALSE(Exists("Setup.EXE"));
    EXPECT_TRUE(view.messages.empty());
}

TEST_P(LoopTest, PasswordsComeFromTheCommandLineOrOnePrompt)
{
    for (const char* fixture : {"zip_pkware.zip", "7z_aes256.zip"}) {
        SCOPED_TRACE(fixture);
        // The command line is the password of every entry: nothing is asked.
        EnterFreshFolder();
        settings.password = "secret";
        EXPECT_EQ(Extract(fixture), ExtractionOutcome::kFinished);
        EXPECT_TRUE(view.passwordQuestions.empty());
        EXPECT_EQ(ReadText("docs\\text.txt"), SourceText("docs/text.txt"));

        // Without one, the first encrypted file asks and its answer serves the rest.
        EnterFreshFolder();
        settings.password = "";
        view.typedPassword = "secret";
        EXPECT_EQ(Extract(fixture), ExtractionOutcome::kFinished);
        EXPECT_EQ(view.passwordQuestions.size(), 1u);
        EXPECT_EQ(ReadText("hello.txt"), SourceText("hello.txt"));
        EXPECT_EQ(ReadText("docs\\deep\\random.bin"), SourceText("docs/deep/random.bin"));
    }
}

TEST_P(LoopTest, AWrongOrRefusedPasswordIsAnArchiveError)
{
    struct Case {
        const char* typed;
    } cases[] = {{"wrong"}, {""}, {nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(cancelled)");
        EnterFreshFolder();
        view.typedPassword = c.typed;
        try {
            Extract("zip_pkware.zip");
            ADD_FAILURE() << "no error";
        } catch (const ZipError& error) {
            EXPECT_EQ(error.Code(), kZipBadPassword);
        }
    }
}

// A password known before the run (given, or none with nobody to ask) is tried on the first
// encrypted file the run writes, before anything is made.
TEST_P(LoopTest, TheKnownPasswordIsTriedFirst)
{
    for (const char* fixture : {"zip_pkware.zip", "7z_aes256.zip"}) {
        SCOPED_TRACE(fixture);
        ZipReader archive;
        archive.Open(Fixture(fixture).c_str());
        settings.password = "secret";
        EXPECT_NO_THROW(CheckPassword(archive, settings));
        for (const char* wrong : {"wrong", ""}) {
            settings.password = wrong;
            try {
                CheckPassword(archive, settings);
                ADD_FAILURE() << "no error for \"" << wrong << "\"";
            } catch (const ZipError& error) {
                EXPECT_EQ(error.Code(), kZipBadPassword) << wrong;
            }
        }
        // Entries the run does not write are not tried.
        settings.extractAll = false;
        EXPECT_NO_THROW(CheckPassword(archive, settings));
        settings.extractAll = true;
    }
}

TEST_P(LoopTest, ReportsEachEntryAndARisingShareOfTheBytes)
{
    EXPECT_EQ(Extract("zip_deflate.zip"), ExtractionOutcome::kFinished);
    ASSERT_GE(view.positions.size(), 1u);
    // A position is sent when it changes, never twice in a row. Where the first one stands
    // depends on how far the workers got before the window thread first looked.
    for (size_t i = 1; i < view.positions.size(); ++i)
        EXPECT_LT(view.positions[i - 1], view.positions[i]);
    // The bar ends full once the last byte is written; before, it never shows 100.
    EXPECT_EQ(view.positions.back(), 100u);
    for (size_t i = 0; i + 1 < view.positions.size(); ++i)
        EXPECT_LE(view.positions[i], 99u);
    EXPECT_NE(std::find(view.entries.begin(), view.entries.end(), "docs\\deep\\random.bin"),
              view.entries.end());
}

// The entries of fixture in the archive's order, as the loop names them.
std::vector<std::string> EntryNames(const char* fixture)
{
    ZipReader reader;
    reader.Open(Fixture(fixture).c_str());
    std::vector<std::string> names;
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        std::string name = reader.GetEntryInfo(i).name;
        std::replace(name.begin(), name.end(), '/', '\\');
        names.push_back(name);
    }
    return names;
}

// How many of names are there whole (the same as in whole) before the first that is not; the
// rest must be missing, none partly written.
size_t WholeUpToAPoint(const std::vector<std::string>& names, const std::vector<std::string>& whole)
{
    size_t kept = 0;
    while (kept < names.size() && ReadText(names[kept]) == whole[kept])
        ++kept;
    for (size_t i = kept; i < names.size(); ++i)
        EXPECT_EQ(ReadText(names[i]), "<missing>") << names[i];
    return kept;
}

TEST_P(LoopTest, StoppingAnywhereKeepsTheFilesBeforeAPointWholeAndNoneAfter)
{
    // chunks.zip's big.bin takes several chunks; in_flight.zip's big files are written at once by
    // several workers. A stop may come between entries or between any two chunks: every file
    // being written is then deleted.
    for (const char* fixture : {"chunks.zip", "in_flight.zip"}) {
        SCOPED_TRACE(fixture);
        EnterFreshFolder();
        EXPECT_EQ(Extract(fixture), ExtractionOutcome::kFinished);
        const int calls = view.keepGoingCalls;
        std::vector<std::string> names = EntryNames(fixture), whole;
        for (const std::string& name : names)
            whole.push_back(ReadText(name));
        // Whether a stop finds a big file in flight depends on the workers' pace: a few rounds.
        bool stoppedInsideABigFile = false;
        for (int round = 0; round < 10 && !stoppedInsideABigFile; ++round)
            for (int stop = 1; stop <= calls; ++stop) {
                SCOPED_TRACE("stopped at call " + std::to_string(stop));
                EnterFreshFolder();
                view.stopAtCall = stop;
                ExtractionOutcome outcome = Extract(fixture);
                size_t kept = WholeUpToAPoint(names, whole);
                // The workers' pace sets how often the loop asks: a late stop may find it done.
                if (outcome == ExtractionOutcome::kFinished) {
                    EXPECT_EQ(kept, names.size());
                } else {
                    EXPECT_EQ(outcome, ExtractionOutcome::kCancelled);
                    EXPECT_TRUE(view.messages.empty());
                }
                for (const std::string& name : view.entries)
                    stoppedInsideABigFile |=
                        outcome == ExtractionOutcome::kCancelled && name.find("big") == 0 && !Exists(name);
            }
        EXPECT_TRUE(stoppedInsideABigFile);
    }
}

TEST_P(LoopTest, StoppingLeavesTheFilesNotReachedAsTheyWere)
{
    // Files replaced without a question: however far the workers got, a stop keeps the new files
    // before a point, deletes at most the one being written and leaves the old ones after it.
    const char fixture[] = "in_flight.zip";
    settings.askOverwrite = false;
    EXPECT_EQ(Extract(fixture), ExtractionOutcome::kFinished);
    const int calls = view.keepGoingCalls;
    std::vector<std::string> names = EntryNames(fixture), whole;
    for (const std::string& name : names)
        whole.push_back(ReadText(name));
    for (int round = 0; round < 3; ++round)
        for (int stop = 1; stop <= calls; ++stop) {
            SCOPED_TRACE("stopped at call " + std::to_string(stop));
            EnterFreshFolder();
            for (const std::string& name : names)
                WriteText(name, "old");
            view.stopAtCall = stop;
            Extract(fixture);
            size_t next = 0;
            while (next < names.size() && ReadText(names[next]) == whole[next])
                ++next;
            if (next < names.size() && ReadText(names[next]) == "<missing>")
                ++next;
            for (; next < names.size(); ++next)
                EXPECT_EQ(ReadText(names[next]), "old") << names[next];
        }
}

// The files of the current folder and their sizes.
std::map<std::string, uint64_t> FolderSizes()
{
    std::map<std::string, uint64_t> sizes;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return sizes;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            sizes[found.cFileName] = (uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return sizes;
}

TEST_P(LoopTest, TheStopQuestionHoldsTheExtraction)
{
    // While "Stop the extraction?" is open for longer than a whole extraction takes, no file
    // gets more than the chunk it was writing when asked, and a file begun then stays empty:
    // Yes then stops with fewer files than the archive holds, those before whole; No goes on.
    const char fixture[] = "in_flight.zip";
    DWORD started = GetTickCount();
    EXPECT_EQ(Extract(fixture), ExtractionOutcome::kFinished);
    const DWORD holdMs = 2 * (GetTickCount() - started) + 20;
    const int calls = view.keepGoingCalls;
    std::vector<std::string> names = EntryNames(fixture), whole;
    for (const std::string& name : names)
        whole.push_back(ReadText(name));
    // Whether a Yes finds files in flight depends on the workers' pace: a few rounds.
    bool stoppedShort = false;
    for (int round = 0; round < 5 && !stoppedShort; ++round)
        for (int stop = 1; stop <= calls; ++stop) {
            const bool yes = stop % 2 == 1;
            SCOPED_TRACE("asked at call " + std::to_string(stop) + (yes ? ", Yes" : ", No"));
            EnterFreshFolder();
            view.stopAtCall = stop;
            view.stopAnswer = yes;
            view.whileAsked = [holdMs] {
                std::map<std::string, uint64_t> asked = FolderSizes();
                Sleep(holdMs);
                for (const auto& [name, size] : FolderSizes()) {
                    auto before = asked.find(name);
                    if (before == asked.end())
                        EXPECT_EQ(size, 0u) << name << " begun while asked";
                    else
                        EXPECT_LE(size, before->second + kEntryChunkSize) << name << " went on while asked";
                }
            };
            ExtractionOutcome outcome = Extract(fixture);
            EXPECT_LE(view.stopQuestions, 1);
            size_t kept = WholeUpToAPoint(names, whole);
            // The workers' pace sets how often the loop checks: a late call may not come at all.
            if (yes && view.stopQuestions) {
                EXPECT_EQ(outcome, ExtractionOutcome::kCancelled);
                EXPECT_TRUE(view.messages.empty());
                stoppedShort |= kept > 0 && kept < names.size();
            } else {
                EXPECT_EQ(outcome, ExtractionOutcome::kFinished);
                EXPECT_EQ(kept, names.size());
            }
        }
    EXPECT_TRUE(stoppedShort);
}

TEST_P(LoopTest, DamagedDataKeepsNoFileOfTheEntry)
{
    // Found by the decoder while reading, or by the CRC-32 or AES check as the entry closes.
    struct Case {
        const char* fixture;
        const char* entry;
        const char* password;
        int code;
    } cases[] = {
        {"bad_lzma_flipped.zip", "docs\\text.txt", "", 709},
        {"bad_xz_flipped.zip", "docs\\text.txt", "", 709},
        {"bad_zstd_flipped.zip", "docs\\text.txt", "", 803},
        {"bad_deflate64_flipped.zip", "docs\\text.txt", "", 102},
        {"bad_crc.zip", "crc.txt", "", 102},
        {"bad_aes_ae1_crc.zip", "docs\\deep\\random.bin", "secret", 102},  // every CRC-32 wrong
        {"bad_aes_code.zip", "docs\\text.txt", "secret", 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EnterFreshFolder();
        settings.password = c.password;
        try {
            Extract(c.fixture);
            ADD_FAILURE() << "no error";
        } catch (const ZipError& error) {
            EXPECT_EQ(error.Code(), c.code);
        }
        // The entries before it are written, it and those after are not: as on one thread.
        std::vector<std::string> names = EntryNames(c.fixture);
        size_t at = std::find(names.begin(), names.end(), c.entry) - names.begin();
        ASSERT_LT(at, names.size());
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Exists(names[i]), i < at) << names[i];
    }
}

TEST_P(LoopTest, MakesEveryFolderWhateverTheEntriesOrder)
{
    EXPECT_EQ(Extract("folders.zip"), ExtractionOutcome::kFinished);
    const char* files[][2] = {{"a\\b\\one.txt", "1"}, {"a\\b\\two.txt", "2"},  {"a\\c\\three.txt", "3"},
                              {"ab\\four.txt", "4"},  {"a\\b\\five.txt", "5"}, {"e\\f\\six.txt", "6"},
                              {"seven.txt", "7"}};
    for (const auto& file : files)
        EXPECT_EQ(ReadText(file[0]), file[1]) << file[0];
}

TEST_P(LoopTest, AFileThatCannotBeCreatedIsSkippedAndTheRestWritten)
{
    _mkdir("b.txt");  // a folder where the file should go
    settings.run = "b.txt";
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0], "2 files extracted!");
    const std::string report = view.messages[1];
    EXPECT_EQ(report.rfind("2 entries skipped:\n..\\escape.txt: leads out of the destination folder\n"
                           "b.txt: Windows cannot create it: ",
                           0),
              0u)
        << report;
    EXPECT_GT(report.size(), report.find("create it: ") + 12) << "the system's reason";
    EXPECT_EQ(ReadText("Setup.EXE"), "MZ");
    EXPECT_FALSE(result.runThere);
}

TEST_P(LoopTest, TheCountAndTheReportEachWhenAskedFor)
{
    settings.countMessage = false;
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
    EXPECT_EQ(view.messages, std::vector<std::string>{kEscapeSkipped});
    EXPECT_TRUE(Exists("b.txt"));

    EnterFreshFolder();
    settings.skipReport = false;
    EXPECT_EQ(Extract("loop.zip"), ExtractionOutcome::kIncomplete);
    EXPECT_TRUE(view.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Workers, LoopTest, testing::Values(1u, 4u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return std::to_string(info.param) + "_workers";
                         });

}  // namespace
