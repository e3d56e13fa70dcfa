// Installs the native hooks.
#include "posix_hooks.h"

#include "posix_internal.h"

namespace {

std::string NoSystemText()
{
    return std::string();
}

}  // namespace

void InstallPosixZipHooks()
{
    // Zeroed first, so hooks not set below stay null; ZipEntryName tests its conversion hooks for
    // that.
    ZipHooks hooks = {};
    hooks.openFile = OpenPosixFile;
    hooks.oemToUtf8 = Cp437ToUtf8;
    hooks.systemErrorText = NoSystemText;
    hooks.crypto = &OpenSslCrypto();
    SetZipHooks(hooks);
}
