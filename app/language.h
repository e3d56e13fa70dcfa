// The language of the stub's own texts: the string tables mksfx writes into the program's file,
// one per language, or the English built in.
#pragma once

#include <string>

#include "zip_error.h"

// Chooses the language and makes it the one Text() speaks: the table of `forced` (a tag, from
// Language=) when it is not empty, else the person's UI language's, then its primary language's
// with the default sublanguage; English when the file carries none of them. Call before any
// thread is started.
void ChooseLanguage(const char* forced);

// What an archive error's box says: the kit's text for its code in the language chosen, else its
// description.
std::string ArchiveErrorText(const ZipError& error);
