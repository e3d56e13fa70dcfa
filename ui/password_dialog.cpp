/*
 * Prompts for a password in a modal dialog and writes it to the caller's buffer as UTF-8.
 * AskPasswordDialog packs its arguments into a PasswordRequest on its stack and passes the address
 * to WM_INITDIALOG, which stores it in the dialog's DWLP_USER slot. OnOk fetches it from there, so
 * initialisation has to come first.
 */
#include "password_dialog.h"

#include <stdio.h>
#include <string.h>

#include "../zip/platform/win32/wide_text.h"
#include "control_texts.h"
#include "message_box.h"
#include "resource_ids.h"

namespace {

// Borrows the caller's pointers; it outlives the dialog because DialogBoxParamW returns only after
// the dialog has closed.
struct PasswordRequest {
    const char* name;
    unsigned units;
    char* password;
    unsigned size;
};

INT_PTR OnInitDialog(HWND dialog, const PasswordRequest& request)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
    char title[Utf8Capacity(2048)];
    snprintf(title, sizeof title, Text(Message::kPasswordForFile), request.name);
    SetWindowTextW(dialog, Wide<2048>(title));
    static const ControlText kTexts[] = {{IDOK, Message::kOkButton}, {IDCANCEL, Message::kCancelButton}};
    SetButtonTexts(dialog, kTexts, 2);
    // Longer passwords could not be kept whole.
    SendDlgItemMessageW(dialog, IDC_PASSWORD, EM_LIMITTEXT, request.units, 0);
    return TRUE;
}

INT_PTR OnOk(HWND dialog)
{
    auto& request = *reinterpret_cast<PasswordRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
    wchar_t typed[256];
    // The count includes the NUL, so at most 254 units are read.
    GetDlgItemTextW(dialog, IDC_PASSWORD, typed, 255);
    // EM_LIMITTEXT takes 0 as the control's maximum rather than as no text, so the limit is
    // applied again here. With units 4, "abcdef" becomes "abcd".
    if (wcslen(typed) > request.units)
        typed[request.units] = L'\0';
    Narrow(typed, request.password, request.size);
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
        // Other commands, such as the edit control's notifications, are left to the default
        // handling.
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool AskPasswordDialog(HINSTANCE instance, const char* name, unsigned units, char* password, unsigned size)
{
    // An unattended run gets the same answer as Cancel, without a dialog.
    if (unattendedRun)
        return false;
    PasswordRequest request{name, units, password, size};
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_PASSWORD), nullptr, PasswordDialogProc,
                           reinterpret_cast<LPARAM>(&request)) == IDOK;
}
