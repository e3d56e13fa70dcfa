#include "message_box.h"

#include <windows.h>

#include "../rules/messages.h"
#include "../zip/platform/win32/wide_text.h"
#include "run_log.h"

bool unattendedRun;

// Every box is in the log, with its answer, and so is what a box would have shown under /S.
static int Show(const char* text, Message caption, UINT type, HWND owner = nullptr)
{
    bool question = type == MB_YESNO;
    LogLine("%s: %s", question ? "question" : type == MB_OK ? "message" : "error", text);
    if (unattendedRun)
        return IDCANCEL;
    Wide<64> wideCaption(Text(caption));
    wchar_t* wideText = NewWide(text);  // a long report whole
    int answer = MessageBoxW(owner, wideText, wideCaption, type);
    delete[] wideText;
    if (question)
        LogLine("answer: %s", answer == IDYES ? "Yes" : "No");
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
