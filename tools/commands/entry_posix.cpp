// mksfx's entry point on Linux.
#include "commands.h"
#include "posix_hooks.h"

int main(int argc, char** argv)
{
    InstallPosixZipHooks();
    return MksfxMain(Arguments(argv + 1, argv + argc));
}
