/*
 * Shows the shell's folder browser and returns the choice as a path, while the callback, which
 * receives initialFolder through lParam, preselects that folder and puts the path of each new
 * selection on the status line.
 */
#include "browse_for_folder.h"

#include <shlobj.h>
#include <wchar.h>

int CALLBACK CBrowseForFolder::BrowseCallback(HWND browser, UINT notification, LPARAM value, LPARAM data)
{
    switch (notification) {
    case BFFM_INITIALIZED:
        if (data)
            SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
        break;
    case BFFM_SELCHANGED: {
        wchar_t path[MAX_PATH];
        // An item without a file system path leaves the status line as it was.
        if (SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(value), path))
            SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
        break;
    }
    }
    return 0;
}

// The caller must fill initialFolder and dialogTitle first, as they start without a value.
bool CBrowseForFolder::Browse(wchar_t* output, unsigned size)
{
    output[0] = L'\0';
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return false;
    wchar_t path[MAX_PATH] = L"";
    BROWSEINFOW info = {};
    info.hwndOwner = ownerWindow;
    info.pszDisplayName = path;
    info.lpszTitle = dialogTitle;
    info.ulFlags = browseFlags;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(initialFolder);
    info.iImage = imageIndex;
    if (LPITEMIDLIST chosen = SHBrowseForFolderW(&info)) {
        // A path the shell cannot give, or one too long for the caller, counts as no choice.
        if (SHGetPathFromIDListW(chosen, path) && wcslen(path) < size)
            wcscpy(output, path);
        // The shell allocated the item list, and the caller has to free it.
        allocator->Free(chosen);
    }
    allocator->Release();
    return output[0] != L'\0';
}
