// Folders on the file system: existence, creation, the current folder.
#pragma once

// True when path names an existing file or folder.
bool FileExists(const char* path);
// Creates the missing folders of path (slash-separated, not empty, at most 257 characters)
// and makes the deepest one the current folder; the caller checks the outcome.
void CreateAndEnterFolder(const char* path);
// Creates every folder in front of each separator ('/' or '\') of path, relative to the current
// folder for a relative path; nothing for a path that starts with a separator. Paths longer than
// 2047 bytes are left alone.
void CreateParentFolders(const char* path);
