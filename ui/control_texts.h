// The dialogs' own texts from the table of messages, and room for them: a translation, or a
// publisher's button text, may be longer than the English the templates were laid out for.
#pragma once

#include <windows.h>

#include "../rules/messages.h"

struct ControlText {
    int id;
    Message text;
};

// Sets the buttons' texts, then fits them (FitButtons).
void SetButtonTexts(HWND dialog, const ControlText* texts, int count);
// Widens each of the buttons whose text does not fit (their texts as they are now, whatever the
// messages named), moving the ones after it in its row as far, and widens the dialog to keep its
// right margin. The buttons come row by row, each row from left to right.
void FitButtons(HWND dialog, const ControlText* buttons, int count);
