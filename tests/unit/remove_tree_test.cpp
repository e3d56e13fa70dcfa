// Removing the run's folder: a tree deeper than a recursive removal's stack, and what stays.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../../app/remove_tree.h"

namespace {

std::wstring FreshFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(L"\\\\?\\") + temp + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// ASSERT_NE ends this function only; the calling test goes on without the file.
void WriteSmallFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(file, "data", 4, &written, nullptr);
    CloseHandle(file);
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Static, since the thread works on it in place; one removal at a time.
wchar_t path[kTreePathSize];

DWORD WINAPI RemoveTreeThread(void*)
{
    RemoveTree(path);
    return 0;
}

// RemoveTree on a thread whose stack is stackBytes; false when the thread did not end normally.
bool RemoveOnStack(const std::wstring& folder, SIZE_T stackBytes)
{
    // RemoveTree works in this buffer, so the copy keeps the caller's folder for the comparison at
    // the end.
    wcscpy(path, folder.c_str());
    // The flag makes stackBytes the reserved size. Without it the value is only the initial
    // commit, and the deep test could run on the larger default stack.
    HANDLE thread = CreateThread(nullptr, stackBytes, RemoveTreeThread, nullptr,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread)
        return false;
    WaitForSingleObject(thread, INFINITE);
    // Starts at 1, so a failed GetExitCodeThread counts as a failure.
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    // RemoveTree also has to leave the buffer holding the folder it was given.
    return code == 0 && folder == path;
}

TEST(RemoveTree, TakesATreeDeeperThanAStackOfOneFolderLevelPerFrameHolds)
{
    // 300 levels: a listing's record alone (592 bytes) a level passes a stack of 64 KB.
    std::wstring root = FreshFolder(L"remove-tree-deep");
    std::wstring folder = root;
    for (int level = 0; level < 300; ++level) {
        folder += L"d\\";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << level;
    }
    WriteSmallFile(folder + L"leaf.txt");
    ASSERT_TRUE(RemoveOnStack(root, 64 << 10));
    EXPECT_FALSE(Exists(root));
}

TEST(RemoveTree, LeavesWhatIsOpenAndItsFoldersAndTakesTheRest)
{
    std::wstring root = FreshFolder(L"remove-tree-open");
    for (const wchar_t* name : {L"a\\", L"b\\", L"b\\c\\", L"d\\", L"d\\e\\"})
        CreateDirectoryW((root + name).c_str(), nullptr);
    for (const wchar_t* name :
         {L"1.txt", L"a\\2.txt", L"b\\3.txt", L"b\\c\\4.txt", L"d\\5.txt", L"d\\e\\6.txt"})
        WriteSmallFile(root + name);
    // Open without sharing deletion: it cannot go.
    HANDLE open = CreateFileW((root + L"b\\c\\4.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(RemoveOnStack(root, 1 << 20));
    EXPECT_TRUE(Exists(root + L"b\\c\\4.txt"));
    for (const wchar_t* name : {L"1.txt", L"a\\", L"b\\3.txt", L"d\\"})
        EXPECT_FALSE(Exists(root + name)) << name;
    CloseHandle(open);
    ASSERT_TRUE(RemoveOnStack(root, 1 << 20));
    EXPECT_FALSE(Exists(root));
}

}  // namespace
