// The destination dialog (templates 103 and 131): proposes a folder, and its OK action creates
// and enters it and runs the extraction.
#pragma once

#include <windows.h>

// Shows the dialog modally with the given template; IDOK after a completed extraction.
// An archive error raised inside the dialog is thrown again from here, after the dialog is gone.
INT_PTR ShowDestinationDialog(int templateId);

INT_PTR CALLBACK DestinationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
