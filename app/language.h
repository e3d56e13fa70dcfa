// The language of the stub's own texts: the string tables mksfx writes into the setup.exe, one
// per language, or the English built in.
#pragma once

#include <windows.h>

// Chooses the language and makes it the one Text() speaks: the table of `forced` (a tag, from
// Language=) when it is not empty, else the person's UI language's, then its primary language's
// with the default sublanguage; English when the file carries none of them. Also translates the
// kit's error texts. Call before any thread is started.
void ChooseLanguage(HINSTANCE instance, const char* forced);
