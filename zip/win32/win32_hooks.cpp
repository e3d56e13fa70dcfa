// Installs the Windows hooks.
#include "win32_hooks.h"

#include "win32_internal.h"

void InstallWin32ZipHooks() {
    ZipHooks hooks = {};
    hooks.openFile = OpenWin32File;
    hooks.oemToAnsi = OemToAnsi;
    hooks.utf8ToAnsi = Utf8ToAnsi;
    hooks.systemErrorText = LastErrorText;
    hooks.crypto = &CngCrypto();
    SetZipHooks(hooks);
}
