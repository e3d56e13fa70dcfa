// The program's message boxes, with no owner window.
#pragma once

#include <windows.h>

// Set for a run with nobody at the screen (/S): no box or prompt is shown from then on, the
// messages return at once and the prompts as cancelled, and a destination error ends the run.
extern bool unattendedRun;

// A message with the caption Message::kMessageCaption and an OK button.
void ShowMessage(const char* text);
// An archive error's description, captioned Message::kArchiveErrorCaption, with a warning icon.
void ShowArchiveError(const char* description);
// A question with Yes and No, captioned Message::kMessageCaption, modal to owner; true for Yes.
bool AskYesNo(HWND owner, const char* question);
