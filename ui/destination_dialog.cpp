#include "destination_dialog.h"

#include <commctrl.h>
#include <string.h>

#include "../app/extractor_state.h"
#include "../extract/extract_files.h"
#include "../extract/path_helpers.h"
#include "browse_for_folder.h"
#include "resource_ids.h"
#include "zip_error.h"

// Archive errors must not unwind through the dialog manager: the procedure keeps the error,
// ends the dialog with this code, and ShowDestinationDialog throws it again (every error the
// stub raises is a ZipError).
static const INT_PTR kArchiveErrorResult = 0x5AFE;
static int pendingErrorCode;
static bool extracting;

// The folder that DefaultDir proposes, starting from the current folder.
static void ProposeFolder(char* proposal, unsigned size)
{
    if (!GetCurrentDirectoryA(255, proposal))
        proposal[0] = '\0';
    char* defaultDir = extractor.defaultDir;
    if (!defaultDir[0])
        return;
    if (_stricmp(defaultDir, "TEMP") == 0) {
        DWORD length = GetTempPathA(255, defaultDir);
        if (length == 0 || length >= 255)
            defaultDir[0] = '\0';
    }
    if (_stricmp(defaultDir, "PARAM") == 0) {
        // A command line too long for the field is refused rather than cut into another path.
        if (!CopyText(defaultDir, extractor.commandLine ? extractor.commandLine : "", sizeof extractor.defaultDir))
            defaultDir[0] = '\0';
    }
    if (strpbrk(defaultDir, "/\\")) {
        strcpy(proposal, defaultDir);
    } else if (defaultDir[0]) {
        char joined[256];
        strcpy(joined, proposal);
        size_t length = strlen(joined);
        if ((length == 0 || joined[length - 1] == '\\' || AppendText(joined, "\\", sizeof joined)) &&
            AppendText(joined, defaultDir, sizeof joined) && strlen(joined) < size)
            strcpy(proposal, joined);
    }
}

static void ShowBanner(HWND dialog)
{
    HANDLE bitmap = LoadImageA(nullptr, extractor.banner, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    SendDlgItemMessageA(dialog, IDC_BANNER, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

static void SetBusy(HWND dialog, bool busy)
{
    extracting = busy;
    EnableWindow(GetDlgItem(dialog, IDOK), !busy);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), !busy);
}

// Creates and enters the typed folder and extracts into it; FALSE in every case, as the
// dialog procedure's result.
static INT_PTR OnOk(HWND dialog)
{
    if (extracting)
        return FALSE;
    SetDlgItemTextA(dialog, IDC_STATUS, "");
    char path[256];
    if (GetWindowTextLengthA(GetDlgItem(dialog, IDC_DESTINATION)) > 254) {
        ShowMessage("Error: destination path is too long.");
        return FALSE;
    }
    GetDlgItemTextA(dialog, IDC_DESTINATION, path, 255);
    ReplaceChar(path, '\\', '/');
    TrimBlanks(path);
    if (!path[0]) {
        ShowMessage("Error: destination path is not entered.");
        return FALSE;
    }
    CreateAndEnterFolder(path);
    if (!SetCurrentDirectoryA(path)) {
        ShowMessage("Error: can't find destination folder.");
        return FALSE;
    }
    SetBusy(dialog, true);
    try {
        ExtractFiles();
    } catch (const ZipError& error) {
        pendingErrorCode = error.Code();
        EndDialog(dialog, kArchiveErrorResult);
        return FALSE;
    }
    SetBusy(dialog, false);
    EndDialog(dialog, IDOK);
    return FALSE;
}

static INT_PTR OnInitDialog(HWND dialog)
{
    if (extractor.title[0])
        SetWindowTextA(dialog, extractor.title);
    if (extractor.caption[0])
        SetDlgItemTextA(dialog, IDC_HEADING, extractor.caption);
    HICON icon = LoadIconA(extractor.instance, MAKEINTRESOURCEA(IDI_SFX));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    extractor.statusText = GetDlgItem(dialog, IDC_STATUS);
    extractor.progressBar = GetDlgItem(dialog, IDC_PROGRESS);

    char proposal[256];
    ProposeFolder(proposal, sizeof proposal);
    SetDlgItemTextA(dialog, IDC_DESTINATION, proposal);
    // Typing past what the OK action can read would only be refused later.
    SendDlgItemMessageA(dialog, IDC_DESTINATION, EM_LIMITTEXT, 254, 0);
    if (extractor.note[0])
        SetDlgItemTextA(dialog, IDC_STATUS, extractor.note);
    if (extractor.okText[0])
        SetDlgItemTextA(dialog, IDOK, extractor.okText);
    if (extractor.cancelText[0])
        SetDlgItemTextA(dialog, IDCANCEL, extractor.cancelText);

    if (extractor.silent[0] != '0')
        return OnOk(dialog);
    if (extractor.promptDir[0] != '0') {
        if (extractor.banner[0])
            ShowBanner(dialog);
        return TRUE;
    }
    UpdateWindow(dialog);
    return OnOk(dialog);
}

static INT_PTR OnBrowse(HWND dialog)
{
    CBrowseForFolder browser;
    browser.ownerWindow = dialog;
    GetDlgItemTextA(dialog, IDC_DESTINATION, browser.initialFolder, 255);
    strcpy(browser.dialogTitle, "Choose folder");
    char chosen[256];
    if (browser.Browse(chosen, sizeof chosen))
        SetDlgItemTextA(dialog, IDC_DESTINATION, chosen);
    return FALSE;
}

INT_PTR CALLBACK DestinationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            return OnOk(dialog);
        case IDC_BROWSE:
            return OnBrowse(dialog);
        case IDCANCEL:
            if (extracting)
                return TRUE;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR ShowDestinationDialog(int templateId)
{
    INT_PTR result = DialogBoxParamA(extractor.instance, MAKEINTRESOURCEA(templateId), nullptr,
                                     DestinationDialogProc, 0);
    if (result == kArchiveErrorResult)
        throw ZipError(pendingErrorCode);
    return result;
}
