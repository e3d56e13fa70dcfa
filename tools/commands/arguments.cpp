#include "arguments.h"

#include <string.h>

#include <algorithm>

#include "tool_error.h"

std::string OptionValue(const Arguments& args, size_t& i)
{
    const std::string& arg = args[i];
    size_t equals = arg.find('=');
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos)
        return arg.substr(equals + 1);
    if (i + 1 >= args.size())
        throw ToolError("option " + arg + " needs a value");
    return args[++i];
}

void PrintColumns(FILE* out, const std::string& head, const char* text, size_t column)
{
    const size_t kLineWidth = 96;
    std::string line = head;
    while (*text) {
        size_t length = strcspn(text, " ");
        if (line.size() > column && line.size() + 1 + length > kLineWidth) {
            fprintf(out, "%s\n", line.c_str());
            line.clear();
        }
        line.resize(std::max(line.size() + 1, column), ' ');
        line.append(text, length);
        text += length + strspn(text + length, " ");
    }
    fprintf(out, "%s\n", line.c_str());
}
