// Hooks for the Windows build: CreateFileA files, CNG crypto, OEM/UTF-8 names in the ANSI code
// page, the system's error messages. Call once before the first ZipReader::Open.
#pragma once

void InstallWin32ZipHooks();
