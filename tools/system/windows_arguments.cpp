#include "windows_arguments.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<WindowsArgument> SplitWindowsCommandLine(const std::string& line)
{
    size_t i = 0, n = line.size();
    // The program's name ends at its closing quote or a blank; backslashes are plain there.
    bool inQuotes = false;
    for (; i < n && (inQuotes || !IsBlank(line[i])); ++i)
        inQuotes = line[i] == '"' ? !inQuotes : inQuotes;
    std::vector<WindowsArgument> args;
    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i == n)
            return args;
        WindowsArgument arg{"", false};
        inQuotes = false;
        while (i < n && (inQuotes || !IsBlank(line[i]))) {
            if (line[i] == '\\') {
                size_t backslashes = line.find_first_not_of('\\', i) - i;
                size_t quote = i + backslashes;
                if (quote >= n || line[quote] != '"') {
                    arg.text.append(backslashes, '\\');
                    i = quote;
                    continue;
                }
                bool ends = quote + 1 == n || IsBlank(line[quote + 1]);
                if (inQuotes && backslashes % 2 && ends) {
                    arg.text.append(backslashes / 2 + 1, '\\');
                    inQuotes = false;
                    i = quote + 1;
                    continue;
                }
                arg.text.append(backslashes / 2, '\\');
                i = quote;
                if (backslashes % 2) {
                    arg.text += '"';
                    ++i;
                    continue;
                }
            }
            if (line[i] == '"') {
                arg.quoted = true;
                if (inQuotes && i + 1 < n && line[i + 1] == '"') {
                    arg.text += '"';
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
                continue;
            }
            arg.text += line[i++];
        }
        args.push_back(arg);
    }
}

bool ExpandsWildcards(const WindowsArgument& arg)
{
    size_t last = arg.text.find_last_of("\\/:") + 1;
    return !arg.quoted && arg.text[0] != '-' && arg.text != "/?" &&
           arg.text.find_first_of("*?", last) != std::string::npos;
}
