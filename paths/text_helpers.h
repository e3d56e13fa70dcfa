// Edits of NUL-terminated UTF-8 texts in fixed buffers, shared by the dialog and the extraction's
// helpers.
#pragma once

// Replaces every byte `from` of text by `to`, in place.
void ReplaceChar(char* text, char from, char to);
// Removes the bytes 1..32 from both ends of text, in place (the text keeps its address).
void TrimBlanks(char* text);
// Copies src into dst of capacity size; false (dst untouched) when it does not fit.
bool CopyText(char* dst, const char* src, unsigned size);
