/*
 * Reads the password options and fetches the password they ask for. ParsePasswordOption tests one
 * argument at a time and gathers the choice in a PasswordRequest; GetPassword then turns that into
 * a password from the file, from the terminal, or into an empty string.
 */
#include "passwords.h"

#include "files.h"
#include "system.h"
#include "tool_error.h"

bool ParsePasswordOption(const Arguments& args, size_t& i, PasswordRequest* request)
{
    const std::string& arg = args[i];
    // rfind with position 0 tests for a prefix, so --password-file=FILE is taken here as well.
    if (arg == "--password-file" || arg.rfind("--password-file=", 0) == 0) {
        request->file = OptionValue(args, i);
    } else if (arg == "--password") {
        request->prompt = true;
    } else if (arg.rfind("--password=", 0) == 0) {
        // A password in the arguments would be in the shell's history and the process list.
        throw ToolError("--password takes no value: alone, it asks for the password on the terminal; "
                        "or give --password-file FILE");
    } else {
        return false;
    }
    // Tested after each option taken, so the clash is found in either order.
    if (request->prompt && !request->file.empty())
        throw ToolError("give either --password or --password-file, not both");
    return true;
}

std::string GetPassword(const PasswordRequest& request, bool confirm)
{
    if (!request.file.empty())
        return ReadPasswordFile(request.file);
    if (!request.prompt)
        return "";
    if (!IsTerminal(stdin))
        throw ToolError("--password asks on the terminal, and the input is none: give --password-file FILE");
    std::string password, again;
    if (!ReadHiddenLine("Password: ", &password))
        throw ToolError("no password typed");
    // An empty result means that no password was asked for, so a typed one must not be empty.
    if (password.empty())
        throw ToolError("the password is empty");
    if (confirm) {
        if (!ReadHiddenLine("Password again: ", &again) || again != password)
            throw ToolError("the two passwords differ");
    }
    return password;
}
