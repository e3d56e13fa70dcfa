#include "password_dialog.h"

#include <stdio.h>
#include <string.h>

#include "../app/extractor_state.h"
#include "resource_ids.h"

static INT_PTR OnInitDialog(HWND dialog)
{
    char title[256];
    snprintf(title, sizeof title, "Enter password for file %s",
             extractor.currentEntryName ? extractor.currentEntryName : "");
    SetWindowTextA(dialog, title);
    // Longer passwords could not be kept whole.
    SendDlgItemMessageA(dialog, IDC_PASSWORD, EM_LIMITTEXT, sizeof extractor.enteredPassword - 1, 0);
    return TRUE;
}

static INT_PTR OnOk(HWND dialog)
{
    char typed[256];
    GetDlgItemTextA(dialog, IDC_PASSWORD, typed, 255);
    strncpy(extractor.enteredPassword, typed, sizeof extractor.enteredPassword - 1);
    extractor.enteredPassword[sizeof extractor.enteredPassword - 1] = '\0';
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            return OnOk(dialog);
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
