// The pieces InstallWin32ZipHooks() puts together.
#pragma once

#include <string>

#include "hooks.h"

std::unique_ptr<ZipFile> OpenWin32File(const char* path);
// CNG (bcrypt.dll); all its calls live in cng_crypto.cpp.
ZipCrypto& CngCrypto();
std::string OemNameToUtf8(const std::string& text);
std::string LastErrorText();
