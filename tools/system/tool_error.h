// The one error type of mksfx: main() prints "mksfx: " and the text and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "path: text of errno".
[[noreturn]] void ThrowSystemError(const std::string& path);
// Prints "mksfx: warning: text" on stderr.
void Warn(const std::string& text);
// Prints "mksfx: note: text" on stderr: what mksfx did by itself that the user may not expect.
void Note(const std::string& text);
