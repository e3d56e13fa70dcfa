// Installs the Windows hooks.
#include "win32_hooks.h"

#include "win32_internal.h"

// Starts from an empty hook table, fills in the Win32 functions and passes it to SetZipHooks.
void InstallWin32ZipHooks() {
    ZipHooks hooks = {};
    hooks.openFile = OpenWin32File;
    hooks.oemToAnsi = OemNameToAnsi;
    hooks.utf8ToAnsi = Utf8NameToAnsi;
    hooks.systemErrorText = LastErrorText;
    hooks.crypto = &CngCrypto();
    SetZipHooks(hooks);
}
