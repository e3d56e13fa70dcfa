// Reads INI text the way the stub's profile reader does, so that mksfx shows the option values
// the stub will see.
#pragma once

#include <optional>
#include <string>

// The byte-order mark that may open a UTF-8 file.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The value of `key` in `section`, or nothing when the key is missing. Section and key names
// ignore ASCII case and the blanks around them; the first section and the first key of a name
// count; a value loses its surrounding blanks and then one pair of matching quotes. A UTF-8
// byte-order mark at the start is passed over.
std::optional<std::string> ReadProfileValue(const std::string& text, const char* section, const char* key);
