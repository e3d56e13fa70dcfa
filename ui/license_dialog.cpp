#include "license_dialog.h"

#include "../zip/platform/win32/wide_text.h"
#include "control_texts.h"
#include "resource_ids.h"

namespace {

struct LicenseRequest {
    const char* title;
    const wchar_t* text;
};

// UTF-8 text as an edit field takes lines: each line feed after a carriage return.
wchar_t* FieldText(const char* text)
{
    wchar_t* wide = NewWide(text);
    wchar_t* lines = new wchar_t[2u * static_cast<unsigned>(wcslen(wide)) + 1u];
    wchar_t* out = lines;
    for (const wchar_t* in = wide; *in; ++in) {
        if (*in == L'\n' && (in == wide || in[-1] != L'\r'))
            *out++ = L'\r';
        *out++ = *in;
    }
    *out = L'\0';
    delete[] wide;
    return lines;
}

INT_PTR CALLBACK LicenseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto& request = *reinterpret_cast<const LicenseRequest*>(lParam);
        SetWindowTextW(dialog, Wide<256>(request.title));
        // WM_SETTEXT is not held to the 32,767 characters a person may type.
        HWND field = GetDlgItem(dialog, IDC_LICENSE_TEXT);
        SetWindowTextW(field, request.text);
        static const ControlText kTexts[] = {{IDOK, Message::kAcceptButton},
                                             {IDCANCEL, Message::kCancelButton}};
        SetButtonTexts(dialog, kTexts, 2);
        // The text to read first; focused by hand, it is not selected as the dialog manager would.
        SetFocus(field);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool AskLicenseDialog(HINSTANCE instance, const char* title, const char* text)
{
    LicenseRequest request{title, FieldText(text)};
    INT_PTR answer = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LICENSE), nullptr, LicenseDialogProc,
                                     reinterpret_cast<LPARAM>(&request));
    delete[] request.text;
    return answer == IDOK;
}
