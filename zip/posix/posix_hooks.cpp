// Installs the native hooks.
#include "posix_hooks.h"

#include "posix_internal.h"

namespace {

// The name is UTF-8 already and stays so, hence nothing to convert.
std::string Identity(const std::string& text) { return text; }
// Fills the hook with an empty message, so a caller gets no system wording here.
std::string NoSystemText() { return std::string(); }

} // namespace

void InstallPosixZipHooks() {
    ZipHooks hooks = {};
    hooks.openFile = OpenPosixFile;
    hooks.oemToAnsi = Cp437ToUtf8;
    hooks.utf8ToAnsi = Identity;
    hooks.systemErrorText = NoSystemText;
    hooks.crypto = &OpenSslCrypto();
    SetZipHooks(hooks);
}
