// The program's message boxes, with no owner window, and their two captions.
#pragma once

#include <windows.h>

constexpr const char kMessageCaption[] = "ZIP self-extractor";  // the program's own messages
constexpr const char kArchiveErrorCaption[] = "sfx";            // errors of the archive

// A message with the caption kMessageCaption and an OK button.
void ShowMessage(const char* text);
// An archive error's description, captioned kArchiveErrorCaption, with a warning icon.
void ShowArchiveError(const char* description);
// A question with Yes, No and Cancel, captioned kMessageCaption; the button's id.
int AskYesNoCancel(const char* question);
// A question with Yes and No, captioned kMessageCaption, modal to owner; true for Yes.
bool AskYesNo(HWND owner, const char* question);
