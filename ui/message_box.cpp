#include "message_box.h"

#include <windows.h>

#include "../rules/messages.h"
#include "../zip/platform/win32/wide_text.h"

bool unattendedRun;

static int Show(const char* text, Message caption, UINT type, HWND owner = nullptr)
{
    if (unattendedRun)
        return IDCANCEL;
    Wide<64> wideCaption(Text(caption));
    // The text widened whole, whatever its length: a buffer too small for a long report would
    // leave the box empty.
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units < 1)
        units = 1;
    wchar_t* wideText = new wchar_t[units];
    Widen(text, wideText, units);
    int answer = MessageBoxW(owner, wideText, wideCaption, type);
    delete[] wideText;
    return answer;
}

void ShowMessage(const char* text)
{
    Show(text, Message::kMessageCaption, MB_OK);
}

void ShowArchiveError(const char* description)
{
    Show(description, Message::kArchiveErrorCaption, MB_OK | MB_ICONWARNING);
}

bool AskYesNo(HWND owner, const char* question)
{
    return Show(question, Message::kMessageCaption, MB_YESNO, owner) == IDYES;
}
