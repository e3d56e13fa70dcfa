#include "stub_options.h"

#include "option_keys.h"
#include "profile_reader.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The reader trims blanks and strips one pair of quotes: quote the values that would change.
std::string ProtectValue(const std::string& value)
{
    if (value.empty())
        return value;
    char first = value[0], last = value.back();
    bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (IsBlank(first) || IsBlank(last) || quoted)
        return '"' + value + '"';
    return value;
}

} // namespace

std::vector<StubOption> StubOptionValues(const std::optional<std::string>& iniText)
{
    std::vector<StubOption> options;
    for (const OptionKey& option : kOptionKeys) {
        StubOption shown{option.key, option.builtIn, ""};
        if (!iniText) {
            shown.note = "built-in: no sfx.ini";
        } else if (auto value = ReadProfileValue(*iniText, "Options", option.key)) {
            shown.value = CutToBuffer(*value, option.size);
            if (shown.value.size() < value->size())
                shown.note = "cut from " + std::to_string(value->size()) + " to " +
                             std::to_string(option.size - 1) + " characters";
        } else {
            // Keys without a default keep the field's value, still empty when the file is read.
            shown.value = option.defaultValue ? option.defaultValue : "";
            shown.note = "missing: default";
        }
        options.push_back(shown);
    }
    if (iniText)
        ApplySilentRule(options[kSilent].value.c_str(), [&options](OptionSlot slot) {
            StubOption& changed = options[slot];
            if (changed.value != "0")
                changed.note = "Silent rule: was \"" + changed.value + "\"";
            changed.value = "0";
        });
    return options;
}

std::optional<OptionSetting> ParseOptionSetting(const std::string& argument, std::string* error,
                                                std::string* warning)
{
    size_t equals = argument.find('=');
    if (equals == std::string::npos) {
        *error = "--set " + argument + ": expected Key=Value";
        return std::nullopt;
    }
    std::string key = argument.substr(0, equals);
    OptionSetting setting{FindOptionKey(key.c_str()), argument.substr(equals + 1)};
    if (setting.index == kOptionCount) {
        *error = "--set: unknown option key \"" + key + "\"";
        return std::nullopt;
    }
    if (setting.value.find_first_of("\r\n") != std::string::npos) {
        *error = "--set " + key + ": a value cannot hold a line break";
        return std::nullopt;
    }
    const OptionKey& option = kOptionKeys[setting.index];
    if (setting.value.size() >= option.size)
        *warning = "--set " + std::string(option.key) + ": value of " +
                   std::to_string(setting.value.size()) + " characters will be cut to " +
                   std::to_string(option.size - 1);
    return setting;
}

std::string WriteOptionsFile(const std::vector<OptionSetting>& settings)
{
    std::string text = "[Options]\r\n";
    for (const OptionSetting& setting : settings)
        text += std::string(kOptionKeys[setting.index].key) + "=" + ProtectValue(setting.value) +
                "\r\n";
    return text;
}
