// The pieces InstallPosixZipHooks() puts together.
#pragma once

#include <string>

#include "hooks.h"

std::unique_ptr<ZipFile> OpenPosixFile(const char* path);
ZipCrypto& OpenSslCrypto();
std::string Cp437ToUtf8(const std::string& text);
