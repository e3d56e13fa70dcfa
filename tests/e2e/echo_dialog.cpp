// echo_dialog: a stand-in GUI program for the UI driver's own tests.
// Shows a dialog "Echo" (edit 1000 holding the command line, OK, Cancel,
// status static 1003). OK shows the edit's text in a Yes/No/Cancel box
// captioned "Echo says" and exits with the answer (6, 7 or 2), or, when the
// field is empty, says so and stays open; Cancel exits with 2 at once.
// A command line of "twice" shows a second box before exiting; one of
// "title=TEXT" names the dialog TEXT. A Unicode program: every text is UTF-16.

#include <windows.h>

#include <cwchar>
#include <vector>

#include "program_arguments.h"

namespace {

const wchar_t* commandLine;

void Align(std::vector<WORD>& t)
{
    if (t.size() % 2)
        t.push_back(0);
}

void AddText(std::vector<WORD>& t, const char* s)
{
    do
        t.push_back(static_cast<WORD>(*s));
    while (*s++);
}

void AddControl(std::vector<WORD>& t, DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
                const char* text)
{
    Align(t);
    DLGITEMTEMPLATE item = {style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id};
    const WORD* words = reinterpret_cast<const WORD*>(&item);
    t.insert(t.end(), words, words + sizeof item / sizeof(WORD));
    t.push_back(0xFFFF);
    t.push_back(atom);
    AddText(t, text);
    t.push_back(0);  // no creation data
}

INT_PTR CALLBACK EchoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemTextW(dialog, 1000, commandLine);
        if (std::wcsncmp(commandLine, L"title=", 6) == 0)
            SetWindowTextW(dialog, commandLine + 6);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        wchar_t text[256];
        GetDlgItemTextW(dialog, 1000, text, 256);
        if (!text[0]) {
            MessageBoxW(nullptr, L"The field is empty.", L"Echo says", MB_OK);
            return TRUE;
        }
        SetDlgItemTextW(dialog, 1003, L"asking");
        int answer = MessageBoxW(nullptr, text, L"Echo says", MB_YESNOCANCEL);
        if (std::wcscmp(commandLine, L"twice") == 0)
            MessageBoxW(nullptr, L"again", L"Echo says", MB_OK);
        EndDialog(dialog, answer);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    commandLine = ProgramArguments();
    std::vector<WORD> t;
    DLGTEMPLATE head = {
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME, 0, 4, 10, 10, 200, 80};
    const WORD* words = reinterpret_cast<const WORD*>(&head);
    t.insert(t.end(), words, words + sizeof head / sizeof(WORD));
    t.push_back(0);  // no menu
    t.push_back(0);  // standard class
    AddText(t, "Echo");
    AddControl(t, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 188, 12, 1000, 0x0081, "");
    AddControl(t, WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 58, 44, 14, IDOK, 0x0080, "&OK");
    AddControl(t, WS_TABSTOP, 150, 58, 44, 14, IDCANCEL, 0x0080, "&Cancel");
    AddControl(t, SS_LEFT, 6, 30, 188, 12, 1003, 0x0082, "ready");
    Align(t);
    return static_cast<int>(
        DialogBoxIndirectParamW(instance, reinterpret_cast<DLGTEMPLATE*>(t.data()), nullptr, EchoProc, 0));
}
