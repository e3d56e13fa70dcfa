// echo_dialog: a stand-in GUI program for the UI driver's own tests.
// Shows a dialog "Echo" (edit 1000 holding the command line, OK, Cancel,
// status static 1003). OK shows the edit's text in a Yes/No/Cancel box
// captioned "Echo says" and exits with the answer (6, 7 or 2), or, when the
// field is empty, says so and stays open; Cancel exits with 2 at once.
// A command line of "twice" shows a second box before exiting.

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

const char *commandLine;

void Align(std::vector<WORD> &t) {
    if (t.size() % 2) t.push_back(0);
}

void AddText(std::vector<WORD> &t, const char *s) {
    do t.push_back(static_cast<WORD>(*s)); while (*s++);
}

void AddControl(std::vector<WORD> &t, DWORD style, short x, short y, short cx, short cy, WORD id,
                WORD atom, const char *text) {
    Align(t);
    DLGITEMTEMPLATE item = {style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id};
    const WORD *words = reinterpret_cast<const WORD *>(&item);
    t.insert(t.end(), words, words + sizeof item / sizeof(WORD));
    t.push_back(0xFFFF);
    t.push_back(atom);
    AddText(t, text);
    t.push_back(0);  // no creation data
}

INT_PTR CALLBACK EchoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemTextA(dialog, 1000, commandLine);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        char text[256];
        GetDlgItemTextA(dialog, 1000, text, sizeof text);
        if (!text[0]) {
            MessageBoxA(nullptr, "The field is empty.", "Echo says", MB_OK);
            return TRUE;
        }
        SetDlgItemTextA(dialog, 1003, "asking");
        int answer = MessageBoxA(nullptr, text, "Echo says", MB_YESNOCANCEL);
        if (std::strcmp(commandLine, "twice") == 0) MessageBoxA(nullptr, "again", "Echo says", MB_OK);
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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR line, int) {
    commandLine = line;
    std::vector<WORD> t;
    DLGTEMPLATE head = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME, 0, 4,
                        10, 10, 200, 80};
    const WORD *words = reinterpret_cast<const WORD *>(&head);
    t.insert(t.end(), words, words + sizeof head / sizeof(WORD));
    t.push_back(0);  // no menu
    t.push_back(0);  // standard class
    AddText(t, "Echo");
    AddControl(t, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 188, 12, 1000, 0x0081, "");
    AddControl(t, WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 58, 44, 14, IDOK, 0x0080, "&OK");
    AddControl(t, WS_TABSTOP, 150, 58, 44, 14, IDCANCEL, 0x0080, "&Cancel");
    AddControl(t, SS_LEFT, 6, 30, 188, 12, 1003, 0x0082, "ready");
    Align(t);
    return static_cast<int>(DialogBoxIndirectParamA(
        instance, reinterpret_cast<DLGTEMPLATE *>(t.data()), nullptr, EchoProc, 0));
}
