#include "remove_tree.h"

#include <windows.h>

#include <string.h>

#include <vector>

#include "../paths/folder_helpers.h"

namespace {

// Not in the headers' default Windows version.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionIgnoreReadOnly = 0x10;

wchar_t rootName[kTreePathSize];  // the root's path on its volume, with a trailing backslash
size_t rootNameLength;
union {
    FILE_NAME_INFO info;
    wchar_t units[kTreePathSize + 2];
} handleName;
unsigned char renameBuffer[sizeof(FILE_RENAME_INFO) + kTreePathSize * sizeof(wchar_t)];
wchar_t* staying;  // what stays, RemoveTree's list

HANDLE OpenEntry(const wchar_t* path, DWORD access)
{
    return CreateFileW(path, access | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Adds the entry at path to the list of what stays, while the list has room.
void NoteStaying(const wchar_t* path)
{
    size_t used = wcslen(staying);
    if (used + wcslen(path) < kTreePathSize) {
        staying[used] = L'\n';
        wcscpy(staying + used + 1, path + 4);  // the \\?\ left out
    }
}

bool SameText(const wchar_t* a, const wchar_t* b, size_t n)
{
    return CompareStringOrdinal(a, static_cast<int>(n), b, static_cast<int>(n), TRUE) == CSTR_EQUAL;
}

// The path of handle's file on its volume, in handleName.info.FileName; its length, 0 when unknown.
// (Wine's final paths stop at MAX_PATH: test_cleanup's test_a_deep_tree_goes.)
size_t HandlePath(HANDLE handle)
{
    if (!GetFileInformationByHandleEx(handle, FileNameInfo, &handleName, sizeof handleName))
        return 0;
    return handleName.info.FileNameLength / sizeof(wchar_t);
}

// Whether handle is the entry named relative (relativeLength units past the root; none for the
// root itself) rather than what a link there leads to: Windows opens the link itself, Wine its
// target, which the handle's path then names (test_cleanup's
// test_links_to_folders_outside_stay_with_their_targets_untouched).
bool IsEntryItself(HANDLE handle, const wchar_t* relative, size_t relativeLength)
{
    size_t length = HandlePath(handle);
    size_t prefix = relativeLength ? rootNameLength : rootNameLength - 1;
    const wchar_t* name = handleName.info.FileName;
    return length && length == prefix + relativeLength && SameText(name, rootName, prefix) &&
           SameText(name + prefix, relative, relativeLength);
}

// Deletes the entry behind handle (once it is closed). Read-only is ignored where Windows can
// (10, 1809 on), else cleared, but only on a file with no other name: the attribute is the file's.
bool MarkForDelete(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info)
{
    DWORD flags = kDispositionDelete | kDispositionIgnoreReadOnly;
    if (SetFileInformationByHandle(handle, kFileDispositionInfoEx, &flags, sizeof flags))
        return true;
    DWORD attributes = info.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        info.nNumberOfLinks == 1) {
        FILE_BASIC_INFO basic = {};  // zero times: left as they are
        basic.FileAttributes = (attributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
    }
    FILE_DISPOSITION_INFO disposition = {TRUE};
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

// Puts a new file of ours in the place of the name path (length units, its folder folderLength)
// and deletes it: what Wine cannot delete by handle (a Unix symbolic link to a file, a read-only
// file with other names) goes this way, and the file the name led to is left as it was
// (test_cleanup's test_links_out_of_the_folder_are_removed_not_followed). The name part of path
// is overwritten.
bool ReplaceAndDelete(wchar_t* path, size_t length, size_t folderLength)
{
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(renameBuffer);
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    // The NT form of the \\?\ path, terminated: Wine reads it to its end, not to FileNameLength
    // (the same test).
    memcpy(rename->FileName, path, length * sizeof(wchar_t));
    rename->FileName[1] = L'?';
    rename->FileName[length] = L'\0';
    rename->FileNameLength = static_cast<DWORD>(length * sizeof(wchar_t));
    if (folderLength + wcslen(kShortLivedFile) >= kTreePathSize)
        return false;
    wcscpy(path + folderLength, kShortLivedFile);
    HANDLE file =
        CreateFileW(path, DELETE | SYNCHRONIZE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool replaced =
        SetFileInformationByHandle(file, FileRenameInfo, rename,
                                   static_cast<DWORD>(sizeof(FILE_RENAME_INFO) + length * sizeof(wchar_t)));
    CloseHandle(file);
    return replaced;
}

enum class Outcome { kRemoved, kLeft, kFolder };

// Removes the entry at path (length units; its folder's part folderLength, the root's rootLength),
// or says it is a folder to empty first; emptied: a folder emptied already, to remove now.
Outcome RemoveEntry(wchar_t* path, size_t length, size_t folderLength, size_t rootLength, bool emptied)
{
    HANDLE handle = OpenEntry(path, DELETE | FILE_WRITE_ATTRIBUTES);
    // Held by another process without sharing deletion (a folder that is its current one, say):
    // still gone into, and what is inside goes.
    if (handle == INVALID_HANDLE_VALUE)
        handle = OpenEntry(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return Outcome::kLeft;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) {
        CloseHandle(handle);
        return Outcome::kLeft;
    }
    bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    Outcome outcome = Outcome::kLeft;
    // A link that was followed is never deleted through its handle.
    size_t relativeLength = length > rootLength ? length - rootLength : 0;
    if (IsEntryItself(handle, path + rootLength, relativeLength)) {
        if (folder && !emptied && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            outcome = Outcome::kFolder;
        else if (MarkForDelete(handle, info))
            outcome = Outcome::kRemoved;
    }
    CloseHandle(handle);
    if (outcome == Outcome::kLeft && !folder && ReplaceAndDelete(path, length, folderLength))
        outcome = Outcome::kRemoved;
    return outcome;
}

}  // namespace

void RemoveTree(wchar_t* path, wchar_t* stays)
{
    staying = stays;
    stays[0] = L'\0';
    size_t rootLength = wcslen(path);
    path[rootLength - 1] = L'\0';  // \\?\ paths are taken as they are: no trailing separator
    HANDLE root =
        CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    path[rootLength - 1] = L'\\';
    if (root == INVALID_HANDLE_VALUE)
        return;
    size_t rootPath = HandlePath(root);
    CloseHandle(root);
    if (!rootPath || rootPath >= kTreePathSize - 1)
        return;
    wmemcpy(rootName, handleName.info.FileName, rootPath);
    rootName[rootPath] = L'\\';
    rootNameLength = rootPath + 1;

    // One count per folder above the current one: its entries already tried and left, which a
    // fresh listing gives first. The stack holds one listing at a time.
    std::vector<unsigned> leftAbove;
    size_t length = rootLength;  // the current folder's, with its backslash
    unsigned left = 0;
    for (;;) {
        wcscpy(path + length, L"*");
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(path, &found);
        bool descend = false;
        if (search != INVALID_HANDLE_VALUE) {
            unsigned skip = left;
            do {
                const wchar_t* name = found.cFileName;
                if (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0)
                    continue;
                if (skip) {
                    --skip;
                    continue;
                }
                size_t nameLength = wcslen(name);
                if (length + nameLength + 2 >= kTreePathSize) {
                    path[length] = L'\0';
                    NoteStaying(path);  // the folder, with what has no path
                    ++left;
                    continue;
                }
                wcscpy(path + length, name);
                switch (RemoveEntry(path, length + nameLength, length, rootLength, false)) {
                case Outcome::kRemoved:
                    break;
                case Outcome::kLeft:
                    wcscpy(path + length, name);  // the name again, in place of the replacement's
                    NoteStaying(path);
                    ++left;
                    break;
                case Outcome::kFolder:
                    wcscpy(path + length + nameLength, L"\\");
                    leftAbove.push_back(left);
                    length += nameLength + 1;
                    left = 0;
                    descend = true;
                    break;
                }
            } while (!descend && FindNextFileW(search, &found));
            FindClose(search);
        }
        if (descend)
            continue;
        // Emptied as far as it goes: the folder itself, then on with the one above.
        path[length - 1] = L'\0';
        size_t folderLength = length - 1;
        while (folderLength > rootLength && path[folderLength - 1] != L'\\')
            --folderLength;
        bool removed = RemoveEntry(path, length - 1, folderLength, rootLength, true) == Outcome::kRemoved;
        // Named itself only when nothing inside it stays.
        if (!removed && !left)
            NoteStaying(path);
        path[length - 1] = L'\\';
        if (length == rootLength)
            break;
        length = folderLength;
        left = leftAbove.back() + (removed ? 0 : 1);
        leftAbove.pop_back();
    }
    path[rootLength] = L'\0';
}
