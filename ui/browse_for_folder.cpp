#include "browse_for_folder.h"

#include <shlobj.h>
#include <string.h>

int CALLBACK CBrowseForFolder::BrowseCallback(HWND browser, UINT notification, LPARAM value, LPARAM data)
{
    switch (notification) {
    case BFFM_INITIALIZED:
        if (data)
            SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
        break;
    case BFFM_SELCHANGED: {
        char path[MAX_PATH];
        if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(value), path))
            SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
        break;
    }
    }
    return 0;
}

bool CBrowseForFolder::Browse(char* output, unsigned size)
{
    output[0] = '\0';
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return false;
    char path[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = ownerWindow;
    info.pszDisplayName = path;
    info.lpszTitle = dialogTitle;
    info.ulFlags = browseFlags;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(initialFolder);
    info.iImage = imageIndex;
    if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) {
        // A path the shell cannot give, or one too long for the caller, counts as no choice.
        if (SHGetPathFromIDListA(chosen, path) && strlen(path) < size)
            strcpy(output, path);
        allocator->Free(chosen);
    }
    allocator->Release();
    return output[0] != '\0';
}
