// The password prompt (template 130): leaves the typed text in enteredPassword on OK.
#pragma once

#include <windows.h>

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
