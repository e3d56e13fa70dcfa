// UTF-8 as the kit hands text over: well formed, whatever the archive stored.
#pragma once

#include <string>

// `text` with each ill-formed sequence replaced by U+FFFD: a byte that cannot start a sequence,
// a lead byte without its continuation bytes (the longest valid start counts as one), an overlong
// form, a surrogate, a value past U+10FFFF. Well-formed text comes back unchanged.
std::string ReplaceInvalidUtf8(const std::string& text);

// True when `text` is well formed (no sequence ReplaceInvalidUtf8 would replace).
bool IsWellFormedUtf8(const std::string& text);
// True when `text` is well formed and holds a character beyond ASCII.
bool IsUtf8BeyondAscii(const std::string& text);

// UTF-16 after its 2-byte byte-order mark (bigEndian or not), appended to *text in UTF-8. A
// surrogate without its pair becomes U+FFFD and a last odd byte is passed over; strict, either
// fails instead (false, with *text as far as it came).
bool Utf8FromUtf16(const std::string& bytes, bool bigEndian, bool strict, std::string* text);
