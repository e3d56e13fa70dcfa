#include "stub_options.h"

#include <algorithm>

#include "option_keys.h"
#include "stub_settings.h"
#include "options_file.h"
#include "tool_error.h"
#include "utf8.h"

namespace {

// The reader trims blanks and strips one pair of quotes: quote the values that would change.
std::string ProtectValue(const std::string& value)
{
    if (value.empty())
        return value;
    if (IsProfileBlank(value[0]) || IsProfileBlank(value.back()) || IsQuotedValue(value.data(), value.size()))
        return '"' + value + '"';
    return value;
}

// The bytes of `value` that the stub's field of option.size keeps. It counts UTF-8 in UTF-16
// code units, text in the ANSI code page (not known here) in bytes: one character each in the
// Western code pages.
size_t KeptLength(const OptionKey& option, const std::string& value, bool utf8)
{
    return utf8 ? Utf8CutLength(value.c_str(), option.size) : std::min<size_t>(value.size(), option.size - 1);
}

// "from N to M characters" for `value` cut to `keep` bytes, counted as the field counts.
std::string CutFromTo(const std::string& value, size_t keep, bool utf8)
{
    auto length = [utf8](const std::string& text) {
        return std::to_string(utf8 ? Utf16Length(text.c_str()) : text.size());
    };
    return "from " + length(value) + " to " + length(value.substr(0, keep)) + " characters";
}

// A value read from the file as the field holds it; shown in UTF-8 even when the stub reads it
// in the ANSI code page, whose characters past ASCII are then unknown here.
StubOption ReadValue(const OptionKey& option, const std::string& value, bool utf8)
{
    size_t keep = KeptLength(option, value, utf8);
    StubOption shown{option.key, value.substr(0, keep), ""};
    if (keep < value.size())
        shown.note = "cut " + CutFromTo(value, keep, utf8);
    bool ascii = std::all_of(shown.value.begin(), shown.value.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!utf8 && !ascii) {
        shown.value = ReplaceInvalidUtf8(shown.value);
        shown.note += std::string(shown.note.empty() ? "" : "; ") +
                      "sfx.ini is not UTF-8: the stub reads it in the ANSI code page";
    }
    return shown;
}

}  // namespace

std::vector<StubOption> StubOptionValues(const std::optional<std::string>& iniBytes)
{
    std::optional<OptionsText> iniText;
    if (iniBytes)
        iniText = DecodeOptionsFile(*iniBytes);
    bool utf8 = iniText && iniText->encoding != OptionsEncoding::kAnsi;
    std::vector<StubOption> options;
    for (const OptionKey& option : kOptionKeys) {
        StubOption shown{option.key, option.builtIn, ""};
        size_t length;
        if (!iniText) {
            shown.note = "built-in: no sfx.ini";
        } else if (const char* value; FindProfileValue(iniText->text.data(), iniText->text.size(), "Options",
                                                       option.key, &value, &length)) {
            shown = ReadValue(option, std::string(value, length), utf8);
        } else {
            // Keys without a default keep the field's value, still empty when the file is read.
            shown.value = option.defaultValue ? option.defaultValue : "";
            shown.note = "missing: default";
        }
        options.push_back(shown);
    }
    if (iniText && SilentHidesQuestions(options[kSilent].value.c_str()))
        for (OptionSlot slot : {kAskOverwrite, kDoneBox}) {
            StubOption& changed = options[slot];
            if (changed.value != "0")
                changed.note = "Silent rule: was \"" + changed.value + "\"";
            changed.value = "0";
        }
    return options;
}

std::vector<std::string> UnknownOptionKeys(const std::string& iniBytes)
{
    // Every "name=" line is a candidate; the reader says whether the section holds it.
    std::string text = DecodeOptionsFile(iniBytes).text;
    std::vector<std::string> unknown;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t equals = line.find('=');
        size_t begin = line.find_first_not_of(" \t");
        if (equals == std::string::npos || begin >= equals || line[begin] == '[' || line[begin] == ';')
            continue;
        std::string key = line.substr(begin, line.find_last_not_of(" \t", equals - 1) + 1 - begin);
        const char* value;
        size_t length;
        if (FindOptionKey(key.c_str()) == kOptionCount &&
            FindProfileValue(text.data(), text.size(), "Options", key.c_str(), &value, &length) &&
            std::find(unknown.begin(), unknown.end(), key) == unknown.end())
            unknown.push_back(key);
    }
    return unknown;
}

OptionSetting ParseOptionSetting(const std::string& argument)
{
    size_t equals = argument.find('=');
    if (equals == std::string::npos)
        throw ToolError("--set " + argument + ": expected Key=Value");
    std::string key = argument.substr(0, equals);
    OptionSetting setting{FindOptionKey(key.c_str()), argument.substr(equals + 1)};
    if (setting.index == kOptionCount)
        throw ToolError("--set: unknown option key \"" + key + "\"");
    if (setting.value.find_first_of("\r\n") != std::string::npos)
        throw ToolError("--set " + key + ": a value cannot hold a line break");
    // One value that is not UTF-8 would make the stub read the whole file in the ANSI code page.
    if (!IsWellFormedUtf8(setting.value))
        throw ToolError("--set " + key + ": the value is not UTF-8");
    return setting;
}

std::string CutWarning(const OptionSetting& setting)
{
    const OptionKey& option = kOptionKeys[setting.index];
    size_t keep = KeptLength(option, setting.value, true);
    if (keep == setting.value.size())
        return "";
    return "--set " + std::string(option.key) + ": the stub will cut the value " +
           CutFromTo(setting.value, keep, true);
}

std::string WriteOptionsFile(const std::vector<OptionSetting>& settings)
{
    std::string text = std::string(kUtf8Bom) + "[Options]\r\n";
    for (const OptionSetting& setting : settings)
        text += std::string(kOptionKeys[setting.index].key) + "=" + ProtectValue(setting.value) + "\r\n";
    return text;
}
