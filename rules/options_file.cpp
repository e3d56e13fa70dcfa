#include "profile_reader.h"

#include "entry_names.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<std::string> ReadProfileValue(const std::string& text, const char* section, const char* key)
{
    size_t pos = text.compare(0, 3, kUtf8Bom) == 0 ? 3 : 0;
    bool sectionSeen = false, inSection = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;

        if (!line.empty() && line[0] == '[') {
            if (inSection)
                return std::nullopt;  // a later section of the same name is never consulted
            size_t close = line.find(']');
            std::string name = Trim(line.substr(1, close == std::string::npos ? close : close - 1));
            inSection = !sectionSeen && EqualIgnoringCase(name.c_str(), section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        if (EqualIgnoringCase(Trim(line.substr(0, equals)).c_str(), key))
            return Unquote(Trim(line.substr(equals + 1)));
    }
    return std::nullopt;
}
