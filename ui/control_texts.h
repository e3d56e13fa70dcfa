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
// Widens each of the buttons `ids` (in their rows from left to right) whose text does not fit,
// moving the ones after it in its row as far, and widens the dialog to keep its right margin.
// Measured in the dialog's font at its DPI.
void FitButtons(HWND dialog, const int* ids, int count);
