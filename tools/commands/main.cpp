// mksfx: builds, lists, tests and extracts self-extracting archives.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "commands.h"
#include "option_keys.h"
#include "tool_error.h"
#include "zip_error.h"

namespace {

const char kUsageBeforeKeys[] =
    "Usage: mksfx build -o OUTPUT [options] (FOLDER | ARCHIVE.zip)\n"
    "       mksfx list ARCHIVE\n"
    "       mksfx test ARCHIVE [--password-file FILE]\n"
    "       mksfx extract ARCHIVE -d DIR [--password-file FILE]\n"
    "\n"
    "Makes, inspects and verifies self-extracting ZIP archives: the stub sfx.exe followed by a\n"
    "ZIP archive whose offsets count from the start of the file, so that any ZIP reader opens it.\n"
    "\n"
    "build options:\n"
    "  -o, --output FILE       the self-extracting archive to write\n"
    "  --stub FILE             the stub (default: the smallest of sfx.exe and sfx-*.exe next\n"
    "                          to mksfx that reads every method of the archive)\n"
    "  --options FILE          put FILE into the archive as its options file sfx.ini\n"
    "  --set KEY=VALUE         write sfx.ini with this option (repeatable); KEY, in any letter\n"
    "                          case, is one of:\n";

const char kUsageAfterKeys[] =
    "  --banner FILE.bmp       add the picture and set Banner to its name\n"
    "  --method METHOD         store, deflate (default), bzip2, lzma, xz or zstd (folders only)\n"
    "  --level N               1 (fastest) to 9 (smallest, the default): for bzip2 its block\n"
    "                          size in 100 KB; for lzma and xz xz's presets -1e to -9e (default\n"
    "                          6); for zstd zstd's levels 3, 5, ... 19 (2N+1). Large xz files\n"
    "                          go in blocks of two dictionaries, zstd ones in frames of two\n"
    "                          windows, which a reader may decode side by side\n"
    "  --password-file FILE    encrypt the files with the first line of FILE as password\n"
    "  --encrypt CIPHER        aes256 (default), aes128 or zipcrypto (traditional PKWARE,\n"
    "                          weak: only for old readers)\n"
    "  --icon FILE             the program's icon: every image of FILE.ico, or FILE.png (up to\n"
    "                          256x256) as its one image\n"
    "  --version KEY=VALUE     a version resource with this string (repeatable); KEY is one of\n"
    "                          ProductName FileDescription CompanyName LegalCopyright\n"
    "                          ProductVersion FileVersion Comments InternalName\n"
    "                          LegalTrademarks OriginalFilename PrivateBuild SpecialBuild;\n"
    "                          the versions (1.2.3.4) also give the numbers Windows shows\n"
    "  --admin                 the manifest asks for administrator rights (requireAdministrator)\n"
    "  --sign-cert CERT --sign-key KEY\n"
    "                          sign the output (Authenticode, SHA-256) with signtool.exe when\n"
    "                          it is on PATH, else osslsigncode; PEM or DER files\n"
    "  --sign-pass-file FILE   the key's password: the first line of FILE\n"
    "  --timestamp URL         an RFC 3161 time stamp from this server\n"
    "  From a folder, mksfx writes the archive with libzip; sfx.ini and the banner come first\n"
    "  and are never encrypted. From an existing archive it copies the archive's bytes, dropping\n"
    "  any bytes in front of it and its signature, and adds sfx.ini and the banner when asked.\n"
    "\n"
    "list     shows the entries in the stub's order, the ones it skips and why, the option values\n"
    "         the stub will use (defaults, cut values, the Silent rule) and what it will do.\n"
    "test     reads every entry and checks CRC-32 and AES codes; exit status 0 only when all\n"
    "         are good.\n"
    "         Both say whether the file is signed, and how large its certificate table is.\n"
    "extract  writes the entries the stub would write into DIR, with their times and the\n"
    "         read-only attribute.\n"
    "\n"
    "  -h, --help              show this help\n"
    "  --version               show the version\n";

// kOptionKeys, each key with its meaning.
void PrintOptionKeys(FILE* out)
{
    for (int slot = 0; slot < kOptionCount; ++slot)
        PrintColumns(out, "    " + std::string(kOptionKeys[slot].key),
                     OptionMeaning(static_cast<OptionSlot>(slot)), 26);
}

void PrintUsage(FILE* out)
{
    fputs(kUsageBeforeKeys, out);
    PrintOptionKeys(out);
    fputs(kUsageAfterKeys, out);
}

}  // namespace

void PrintColumns(FILE* out, const std::string& head, const char* text, size_t column)
{
    const size_t kLineWidth = 96;
    std::string line = head;
    while (*text) {
        size_t length = strcspn(text, " ");
        if (line.size() > column && line.size() + 1 + length > kLineWidth) {
            fprintf(out, "%s\n", line.c_str());
            line.clear();
        }
        line.resize(std::max(line.size() + 1, column), ' ');
        line.append(text, length);
        text += length + strspn(text + length, " ");
    }
    fprintf(out, "%s\n", line.c_str());
}

std::string OptionValue(const Arguments& args, size_t& i)
{
    const std::string& arg = args[i];
    size_t equals = arg.find('=');
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos)
        return arg.substr(equals + 1);
    if (i + 1 >= args.size())
        throw ToolError("option " + arg + " needs a value");
    return args[++i];
}

int MksfxMain(Arguments args)
{
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        printf("mksfx %s\n", MKSFX_VERSION);
        return 0;
    }
    std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "build")
            return BuildCommand(args);
        if (command == "list")
            return ListCommand(args);
        if (command == "test")
            return TestCommand(args);
        if (command == "extract")
            return ExtractCommand(args);
        fprintf(stderr, "mksfx: unknown command \"%s\" (try mksfx --help)\n", command.c_str());
        return 2;
    } catch (const ToolError& error) {
        fprintf(stderr, "mksfx: %s\n", error.what());
    } catch (const ZipError& error) {
        fprintf(stderr, "mksfx: %s (%d)\n", error.Description().c_str(), error.Code());
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "mksfx: out of memory\n");
    }
    return 1;
}
