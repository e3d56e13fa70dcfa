// The password prompt (template 130).
#pragma once

#include <windows.h>

// Asks for the password of entry `name`, at most `units` UTF-16 units long; true with the typed
// text in password (UTF-8, capacity size) on OK, false with password untouched otherwise.
bool AskPasswordDialog(HINSTANCE instance, const char* name, unsigned units, char* password, unsigned size);
