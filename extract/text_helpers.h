// In-place edits of NUL-terminated 8-bit texts in fixed buffers, shared by the dialog, the
// extraction loop and WinMain.
#pragma once

// Replaces every byte `from` of text by `to`, in place.
void ReplaceChar(char* text, char from, char to);
// Removes the bytes 1..32 from both ends of text, in place (the text keeps its address).
void TrimBlanks(char* text);
// Copies src into dst of capacity size; false (dst untouched) when it does not fit.
bool CopyText(char* dst, const char* src, unsigned size);
// Appends src to the text in dst of capacity size; false (dst untouched) when it does not fit.
bool AppendText(char* dst, const char* src, unsigned size);
