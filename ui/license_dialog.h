// The licence dialog: the licence's text in a read-only scrolling field, "I accept" and Cancel.
#pragma once

#include <windows.h>

// Shows `text` (UTF-8) under the caption `title` and waits; true when the person accepts.
bool AskLicenseDialog(HINSTANCE instance, const char* title, const char* text);
