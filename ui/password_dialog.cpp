#include "password_dialog.h"

#include <stdio.h>
#include <string.h>

#include "resource_ids.h"

namespace {

struct PasswordRequest {
    const char* name;
    char* password;
    unsigned size;
};

INT_PTR OnInitDialog(HWND dialog, const PasswordRequest& request)
{
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
    char title[256];
    snprintf(title, sizeof title, "Enter password for file %s", request.name);
    SetWindowTextA(dialog, title);
    // Longer passwords could not be kept whole.
    SendDlgItemMessageA(dialog, IDC_PASSWORD, EM_LIMITTEXT, request.size - 1, 0);
    return TRUE;
}

INT_PTR OnOk(HWND dialog)
{
    auto& request = *reinterpret_cast<PasswordRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    char typed[256];
    GetDlgItemTextA(dialog, IDC_PASSWORD, typed, 255);
    strncpy(request.password, typed, request.size - 1);
    request.password[request.size - 1] = '\0';
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog, *reinterpret_cast<const PasswordRequest*>(lParam));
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

} // namespace

bool AskPasswordDialog(HINSTANCE instance, const char* name, char* password, unsigned size)
{
    PasswordRequest request{name, password, size};
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_PASSWORD), nullptr, PasswordDialogProc,
                           reinterpret_cast<LPARAM>(&request)) == IDOK;
}
