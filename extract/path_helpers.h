// Small helpers on NUL-terminated 8-bit texts and on the file system, shared by the dialog,
// the extraction loop and WinMain. Paths that are split into folders use '/' as separator.
#pragma once

// A message box with no owner, the fixed caption "ZIP self-extractor" and an OK button.
void ShowMessage(const char* text);
// Replaces every byte `from` of text by `to`, in place.
void ReplaceChar(char* text, char from, char to);
// True when path names an existing file or folder.
bool FileExists(const char* path);
// Removes the bytes 1..32 from both ends of text, in place (the text keeps its address).
void TrimBlanks(char* text);
// Creates the missing folders of path (slash-separated, not empty, at most 257 characters)
// and makes the deepest one the current folder; the caller checks the outcome.
void CreateAndEnterFolder(const char* path);
// Creates every folder before each slash of path (relative to the current folder); the text
// is changed during the call and restored before it returns.
void CreateParentFolders(char* path);
// Copies src into dst of capacity size; false (dst untouched) when it does not fit.
bool CopyText(char* dst, const char* src, unsigned size);
// Appends src to the text in dst of capacity size; false (dst untouched) when it does not fit.
bool AppendText(char* dst, const char* src, unsigned size);
