// CBrowseForFolder: the shell's folder browser with a preselected folder and a status line
// that follows the selection.
#pragma once

#include <windows.h>

#include <shlobj.h>

class CBrowseForFolder {
public:
    // Shows the browser; true when a path that fits `size` units was stored in output,
    // otherwise false with output empty.
    bool Browse(wchar_t* output, unsigned size);

    HWND ownerWindow = nullptr;
    wchar_t initialFolder[255];
    wchar_t dialogTitle[255];
    int imageIndex = 0;
    unsigned browseFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;

private:
    static int CALLBACK BrowseCallback(HWND browser, UINT notification, LPARAM value, LPARAM data);
};
