#include "message_box.h"

#include <windows.h>

#include "../zip/win32/wide_text.h"

static int Show(const char* text, const char* caption, UINT type, HWND owner = nullptr)
{
    return MessageBoxW(owner, Wide<2048>(text), Wide<32>(caption), type);
}

void ShowMessage(const char* text)
{
    Show(text, kMessageCaption, MB_OK);
}

void ShowArchiveError(const char* description)
{
    Show(description, kArchiveErrorCaption, MB_OK | MB_ICONWARNING);
}

int AskYesNoCancel(const char* question)
{
    return Show(question, kMessageCaption, MB_YESNOCANCEL);
}

bool AskYesNo(HWND owner, const char* question)
{
    return Show(question, kMessageCaption, MB_YESNO, owner) == IDYES;
}
