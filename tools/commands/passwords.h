// The password options of build, test and extract: --password-file FILE, or --password alone,
// which asks for it on the terminal without showing it.
#pragma once

#include <string>

#include "commands.h"

struct PasswordRequest {
    std::string file;
    bool prompt = false;
};

// True when args[i] is one of the two options, taken into *request (advancing i past a value).
bool ParsePasswordOption(const Arguments& args, size_t& i, PasswordRequest* request);

// The password asked for, empty when neither option was given; `confirm` asks twice.
std::string GetPassword(const PasswordRequest& request, bool confirm);
