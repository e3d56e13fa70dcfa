// Reads INI text the way the stub's profile reader (GetPrivateProfileStringA) does, so that mksfx
// shows the option values the stub will see.
#pragma once

#include <optional>
#include <string>

// The value of `key` in `section`, or nothing when the key is missing. Section and key names
// ignore ASCII case and the blanks around them; the first section and the first key of a name
// count; a value loses its surrounding blanks and then one pair of matching quotes.
std::optional<std::string> ReadProfileValue(const std::string& text, const char* section,
                                            const char* key);

// What a reader given a buffer of `size` bytes returns: `value` cut to size - 1 bytes.
std::string CutToBuffer(const std::string& value, unsigned size);
