// Whether two paths name one file, for the stub and mksfx.exe alike.
#pragma once

// True when both paths name one existing file or folder: the same volume and file index.
bool SameFile(const wchar_t* a, const wchar_t* b);
