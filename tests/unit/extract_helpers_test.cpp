// The path helpers of the extraction loop, on the real Windows file system.
#include <direct.h>
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../extract/long_path.h"
#include "../../paths/folder_helpers.h"

namespace {

// Checks, on real folders, the helpers that join archive names to a destination, make and enter
// folders, and take back what they made. The fixture enters a folder of its own under the temp
// folder, so relative paths in a test resolve there, and results are read back through plain
// Windows calls. The current folder belongs to the whole process, so it is put back after each
// test. The helpers' record of made folders also outlives a test, so the test that relies on it
// empties it first.
std::string CurrentFolder()
{
    char path[MAX_PATH];
    GetCurrentDirectoryA(sizeof path, path);
    return path;
}

// The names in folder, sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A missing folder gives the same empty list as an empty one.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Sorted because the order of a folder search depends on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would call a missing
    // path a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Each test works in a fresh folder of its own, entered for the test's duration.
class FolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = CurrentFolder();
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process id keeps parallel runs apart, the test name the tests of one run.
        // GetTempPathA ends its result with a backslash, so none is added.
        root_ = std::string(temp) + "sfx_helpers_" + std::to_string(GetCurrentProcessId()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name();
        _mkdir(root_.c_str());
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    }
    // Runs even when the assertion in SetUp fails; saved_ is set by then.
    void TearDown() override { SetCurrentDirectoryA(saved_.c_str()); }

    std::string Slashed(std::string path) const
    {
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    }

    std::string saved_, root_;
};

TEST(JoinPath, DropsDotPartsAndDoubledSeparatorsWhichTheLongFormTakesLiterally)
{
    PathBase base;
    wcscpy(base.text, L"\\\\?\\C:\\dest\\");
    // 12 characters, without the terminator but with the closing separator, so names follow
    // directly.
    base.length = static_cast<unsigned>(wcslen(base.text));
    // A closing separator survives, doubled or not, but "docs/." ends without one. The last case
    // gives the name as UTF-8 bytes: C3 A9 becomes the single character U+00E9.
    struct Case {
        const char* name;
        const wchar_t* path;
    } cases[] = {
        {"a/b.txt", L"\\\\?\\C:\\dest\\a\\b.txt"},
        {"./a.txt", L"\\\\?\\C:\\dest\\a.txt"},
        {"a\\.\\.\\b.txt", L"\\\\?\\C:\\dest\\a\\b.txt"},
        {"a//b\\\\c/", L"\\\\?\\C:\\dest\\a\\b\\c\\"},
        {".\\docs\\", L"\\\\?\\C:\\dest\\docs\\"},
        {"docs/.", L"\\\\?\\C:\\dest\\docs"},
        {"./", L"\\\\?\\C:\\dest\\"},
        {".", L"\\\\?\\C:\\dest\\"},
        {"caf\xC3\xA9/./\xE6\x97\xA5.txt", L"\\\\?\\C:\\dest\\caf\u00E9\\\u65E5.txt"},
    };
    for (const Case& c : cases) {
        wchar_t path[64];
        ASSERT_TRUE(JoinPath(base, c.name, path, 64)) << c.name;
        EXPECT_STREQ(path, c.path) << c.name;
    }
    // The base fills 12 of the 16 places, and the name needs 22 more and a terminator.
    wchar_t small[16];
    EXPECT_FALSE(JoinPath(base, "a/much/longer/name.txt", small, 16));
}

TEST_F(FolderTest, FileExistsSeesFilesAndFolders)
{
    _mkdir("folder");
    CloseHandle(CreateFileA("file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_TRUE(FileExists(L"folder"));
    EXPECT_TRUE(FileExists(L"file.txt"));
    EXPECT_FALSE(FileExists(L"nowhere.txt"));
}

TEST_F(FolderTest, CreateAndEnterFolderEntersAnExistingFolder)
{
    _mkdir("there");
    EXPECT_TRUE(CreateAndEnterFolder(Slashed(root_ + "\\there").c_str()));
    EXPECT_EQ(root_ + "\\there", CurrentFolder());
}

TEST_F(FolderTest, CreateAndEnterFolderMakesMissingLevelsOutermostFirst)
{
    EXPECT_TRUE(CreateAndEnterFolder(Slashed(root_ + "\\a\\b\\c").c_str()));
    EXPECT_EQ(root_ + "\\a\\b\\c", CurrentFolder());
    EXPECT_TRUE(IsFolder(root_ + "\\a\\b\\c"));
}

TEST_F(FolderTest, RemoveMadeFoldersTakesBackTheEmptyFoldersMadeHereOnly)
{
    RemoveMadeFolders();  // what the tests before made
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    _mkdir("there");
    // This leaves the process inside dest\sub. Windows does not remove a process's current folder,
    // so dest can go only after that folder has been left.
    ASSERT_TRUE(CreateAndEnterFolder(Slashed(root_ + "\\dest\\sub").c_str()));
    std::wstring root(root_.begin(), root_.end());
    std::wstring deep = root + L"\\there\\new\\deep\\x.txt", kept = root + L"\\kept\\y.txt";
    // The start is the index just behind the separator after root: with a root of 20 characters
    // the separator is at 20 and "there" begins at 21.
    CreateParentFolders(&deep[0], static_cast<unsigned>(root.size() + 1));
    CreateParentFolders(&kept[0], static_cast<unsigned>(root.size() + 1));
    CloseHandle(CreateFileW(kept.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(IsFolder(root_ + "\\there\\new\\deep"));
    RemoveMadeFolders();
    // The destination the run entered goes too; what was there before, or holds a file, stays.
    EXPECT_FALSE(IsFolder(root_ + "\\dest"));
    EXPECT_FALSE(IsFolder(root_ + "\\there\\new"));
    EXPECT_TRUE(IsFolder(root_ + "\\there"));
    EXPECT_TRUE(FileExists(kept.c_str()));
}

TEST_F(FolderTest, CreateAndEnterFolderMakesNothingWhenAFolderCannotBeMade)
{
    // Through a file, through device names (Wine enters COM1 as a folder), an empty name: the
    // folders in front of the one that fails are taken back, none is made beside it.
    CloseHandle(CreateFileA("afile", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    for (const char* path : {"afile/sub", "afile/sub/deeper", "x/CON/y", "x/y/COM1/z", "x//y"}) {
        // Each path is tried relative to the current folder, then in full.
        for (const std::string& base : {std::string(), Slashed(root_) + "/"}) {
            ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
            std::string full = base + path;
            EXPECT_FALSE(CreateAndEnterFolder(full.c_str())) << full;
            // For "x/y/COM1/z" this means that x and y, made before the failure, are gone again.
            EXPECT_EQ(Entries(root_), std::vector<std::string>{"afile"}) << full;
        }
    }
}

TEST_F(FolderTest, CreateAndEnterFolderMakesARelativeChainHere)
{
    EXPECT_TRUE(CreateAndEnterFolder("new/sub/"));
    EXPECT_EQ(root_ + "\\new\\sub", CurrentFolder());
}

TEST_F(FolderTest, TakesNewFilesInAFolderAndLeavesNothingThere)
{
    EXPECT_TRUE(TakesNewFiles());
    EXPECT_EQ(Entries(root_), std::vector<std::string>{});
}

TEST_F(FolderTest, TakesNoNewFilesInADevice)
{
    // Wine enters these as folders; Windows does not enter them at all.
    for (const char* device : {"NUL", "\\\\.\\COM1"}) {
        // Where the device cannot be entered there is nothing to check.
        if (SetCurrentDirectoryA(device))
            EXPECT_FALSE(TakesNewFiles()) << device;
        SetCurrentDirectoryA(root_.c_str());
    }
}

TEST_F(FolderTest, CreateParentFoldersMakesTheFoldersAboveAFile)
{
    // An array, since the function takes a writable path; the text must be unchanged afterwards.
    wchar_t path[] = L"one\\two\\three\\file.txt";
    CreateParentFolders(path, 0);
    EXPECT_STREQ(L"one\\two\\three\\file.txt", path);
    EXPECT_TRUE(IsFolder("one\\two\\three"));
    EXPECT_FALSE(FileExists(L"one\\two\\three\\file.txt"));
}

TEST_F(FolderTest, CreateParentFoldersWithATrailingSeparatorMakesTheLastFolderToo)
{
    wchar_t path[] = L"p\\q\\";
    CreateParentFolders(path, 0);
    EXPECT_TRUE(IsFolder("p\\q"));
}

TEST_F(FolderTest, CreateParentFoldersStartsBehindTheKnownPart)
{
    // The known part is taken as there: nothing in front of `start` is made.
    wchar_t path[] = L"known\\made\\file.txt";
    // Index 6 is the "m" of "made", behind "known\". With known missing, made cannot be created
    // either.
    CreateParentFolders(path, 6);
    EXPECT_FALSE(IsFolder("known"));
    _mkdir("known");
    CreateParentFolders(path, 6);
    EXPECT_TRUE(IsFolder("known\\made"));
}

TEST_F(FolderTest, CreateAndEnterFolderTakesEveryScript)
{
    EXPECT_TRUE(CreateAndEnterFolder("Ελλάδα/日本/😀"));
    wchar_t current[MAX_PATH];
    // Read in the wide form, as the ANSI code page may lack these characters.
    GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring here(current), made(L"\\Ελλάδα\\日本\\😀");
    // Stops here if the path is too short, since the unsigned subtraction below would wrap around.
    ASSERT_GT(here.size(), made.size());
    EXPECT_EQ(here.substr(here.size() - made.size()), made);
}

}  // namespace
