#include "message_box.h"

#include <windows.h>

void ShowMessage(const char* text)
{
    MessageBoxA(nullptr, text, kMessageCaption, MB_OK);
}

void ShowArchiveError(const char* description)
{
    MessageBoxA(nullptr, description, kArchiveErrorCaption, MB_OK | MB_ICONWARNING);
}

int AskYesNoCancel(const char* question)
{
    return MessageBoxA(nullptr, question, kMessageCaption, MB_YESNOCANCEL);
}
