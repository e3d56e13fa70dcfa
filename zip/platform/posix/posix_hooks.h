// Hooks for the native build: stdio files, OpenSSL's libcrypto, CP437 names shown as UTF-8.
#pragma once

void InstallPosixZipHooks();
