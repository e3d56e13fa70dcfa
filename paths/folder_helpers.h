// Folders on the file system: existence, creation, the current folder.
#pragma once

#include <wchar.h>

// The name of a file of the program's own that goes as soon as it is made.
constexpr const wchar_t* kShortLivedFile = L"sfx-removing.tmp";

// True when path names an existing file or folder.
bool FileExists(const wchar_t* path);
// Creates the missing folders of path (UTF-8, slash-separated, not empty, at most 257 characters)
// and makes the deepest one the current folder; false, with none of them made, when one cannot
// be made or entered.
bool CreateAndEnterFolder(const char* path);
// Whether entries can be made in the current folder (a folder is made there and removed): false
// in a device (\\.\COM1 and NUL, which Wine enters as folders: test_unattended's
// test_destinations_that_cannot_be_used_make_nothing) and on a drive that is read-only or closed
// to this user.
bool TakesNewFiles();
// Removes the folders that CreateAndEnterFolder and CreateParentFolders made and that are empty,
// deepest first, for a run that ends without its files; a folder that was there before stays.
// The current folder is then the drive's root.
void RemoveMadeFolders();
// Creates the folder in front of each backslash of path that comes after its first `start`
// units (the part known to exist); the text is changed during the call and restored.
void CreateParentFolders(wchar_t* path, unsigned start);

// The parent folders of the last path given to CreateNewParentFolders: they were made then.
struct FolderTrail {
    wchar_t text[32768];
    unsigned length = 0;  // units, the last backslash included
};
// CreateParentFolders for the folders of path that the trail does not already hold (an archive
// lists a folder's entries together: each folder is made once), then the trail holds path's.
void CreateNewParentFolders(wchar_t* path, unsigned start, FolderTrail& trail);
