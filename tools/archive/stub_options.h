// The option values the stub works with after reading an archive's options file, and the
// options file that `mksfx build --set` writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "option_keys.h"

struct StubOption {
    const char* key;
    std::string value;  // what the stub's field holds after reading and the Silent rule
    std::string note;   // how it came about when not simply read from the file; may be empty
};

// The fields, indexed by OptionSlot. `iniBytes` is the archive's options file, or nothing
// when the archive has none (the built-in values then apply).
std::vector<StubOption> StubOptionValues(const std::optional<std::string>& iniBytes);

// The keys of the file's [Options] section, as the stub's reader finds them, that are none of
// kOptionKeys (the stub passes over them), each once.
std::vector<std::string> UnknownOptionKeys(const std::string& iniBytes);

// One --set argument "Key=Value". The key may be written in any letter case; the value must be
// UTF-8.
struct OptionSetting {
    OptionSlot index;
    std::string value;
};
// Parses `argument`; throws ToolError saying what is wrong with it.
OptionSetting ParseOptionSetting(const std::string& argument);
// What to warn of when the stub will cut the value, or empty.
std::string CutWarning(const OptionSetting& setting);

// An options file, UTF-8 with a byte-order mark, that the stub's reader reads back as exactly
// these values.
std::string WriteOptionsFile(const std::vector<OptionSetting>& settings);
