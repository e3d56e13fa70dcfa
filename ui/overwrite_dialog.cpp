#include "overwrite_dialog.h"

#include <stdio.h>

#include "../zip/platform/win32/wide_text.h"
#include "resource_ids.h"
#include "run_log.h"

// Every button, the close box and Escape end the dialog with their id.
static INT_PTR CALLBACK OverwriteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextW(dialog, IDC_QUESTION, reinterpret_cast<const wchar_t*>(lParam));
        return TRUE;
    case WM_COMMAND:
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

OverwriteAnswer AskOverwriteDialog(HINSTANCE instance, const char* name)
{
    char question[Utf8Capacity(2048)];
    snprintf(question, sizeof question, "Overwrite file: %s?", name);
    LogLine("question: %s", question);
    // The answers by button; any other end of the dialog is Cancel.
    static const struct {
        int button;
        OverwriteAnswer answer;
        const char* name;
    } kAnswers[] = {{IDYES, OverwriteAnswer::kYes, "Yes"},
                    {IDC_YES_TO_ALL, OverwriteAnswer::kYesToAll, "Yes to all"},
                    {IDNO, OverwriteAnswer::kNo, "No"},
                    {IDC_NO_TO_ALL, OverwriteAnswer::kNoToAll, "No to all"},
                    {IDCANCEL, OverwriteAnswer::kCancel, "Cancel"}};
    INT_PTR button =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_OVERWRITE), nullptr, OverwriteDialogProc,
                        reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(Wide<2048>(question))));
    unsigned i = 0;
    while (i < 4 && kAnswers[i].button != button)
        ++i;
    LogLine("answer: %s", kAnswers[i].name);
    return kAnswers[i].answer;
}
