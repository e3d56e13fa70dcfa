// The password prompt (template 130).
#pragma once

#include <windows.h>

// Asks for the password of entry `name`; true with the typed text in password (capacity size,
// cut to fit) on OK, false with password untouched otherwise.
bool AskPasswordDialog(HINSTANCE instance, const char* name, char* password, unsigned size);
