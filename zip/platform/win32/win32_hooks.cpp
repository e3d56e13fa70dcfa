// Installs the Windows hooks.
#include "win32_hooks.h"

#include "win32_internal.h"

void InstallWin32ZipHooks()
{
    // Starting from an empty ZipHooks leaves any hook not set below at its default.
    ZipHooks hooks = {};
    hooks.openFile = OpenWin32File;
    hooks.oemToUtf8 = OemNameToUtf8;
    hooks.systemErrorText = LastErrorText;
    hooks.crypto = &CngCrypto();
    SetZipHooks(hooks);
}
