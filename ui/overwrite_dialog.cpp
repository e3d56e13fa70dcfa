/*
 * Shows the overwrite question as a modal dialog and turns the way it ended into an
 * OverwriteAnswer. AskOverwriteDialog words the question in UTF-8, widens it and passes its
 * address as the dialog's init parameter. The dialog procedure fills in the texts on WM_INITDIALOG
 * and ends the dialog with the id of the command it gets, which the switch then maps to an answer.
 */
#include "overwrite_dialog.h"

#include <stdio.h>

#include "../zip/platform/win32/wide_text.h"
#include "control_texts.h"
#include "resource_ids.h"

// Every button, the close box and Escape end the dialog with their id.
static INT_PTR CALLBACK OverwriteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        static const ControlText kTexts[] = {{IDYES, Message::kYesButton},
                                             {IDC_YES_TO_ALL, Message::kYesToAllButton},
                                             {IDNO, Message::kNoButton},
                                             {IDC_NO_TO_ALL, Message::kNoToAllButton},
                                             {IDCANCEL, Message::kCancelButton}};
        SetWindowTextW(dialog, Wide<64>(Text(Message::kMessageCaption)));
        SetDlgItemTextW(dialog, IDC_QUESTION, reinterpret_cast<const wchar_t*>(lParam));
        // The count is passed by hand and has to match the rows of kTexts.
        SetButtonTexts(dialog, kTexts, 5);
        return TRUE;
    }
    case WM_COMMAND:
        // The id is in the low word; the high word holds a notification code.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

OverwriteAnswer AskOverwriteDialog(HINSTANCE instance, const char* name)
{
    char question[Utf8Capacity(2048)];
    snprintf(question, sizeof question, Text(Message::kOverwriteFile), name);
    // The widened text is a temporary that lives until this call returns, which is after the modal
    // dialog has closed, so the pointer is still valid in WM_INITDIALOG.
    switch (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_OVERWRITE), nullptr, OverwriteDialogProc,
                            reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(Wide<2048>(question))))) {
    case IDYES:
        return OverwriteAnswer::kYes;
    case IDC_YES_TO_ALL:
        return OverwriteAnswer::kYesToAll;
    case IDNO:
        return OverwriteAnswer::kNo;
    case IDC_NO_TO_ALL:
        return OverwriteAnswer::kNoToAll;
    // Takes IDCANCEL and also the 0 or -1 of a dialog that could not be created.
    default:
        return OverwriteAnswer::kCancel;
    }
}
