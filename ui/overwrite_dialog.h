// The overwrite question (template 132): Yes, Yes to all, No, No to all and Cancel.
#pragma once

#include <windows.h>

#include "../extract/extraction_view.h"

// Asks "Overwrite file: NAME?" (name in UTF-8) in a dialog with no owner; Cancel for its close box.
OverwriteAnswer AskOverwriteDialog(HINSTANCE instance, const char* name);
