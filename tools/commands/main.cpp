// mksfx: builds, lists, tests and extracts self-extracting archives.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "archive_reading.h"
#include "commands.h"
#include "option_keys.h"
#include "string_tables.h"
#include "tool_error.h"
#include "zip_error.h"

namespace {

// Prints the help and hands the command line to one of four commands. MksfxMain answers general
// help and version requests first, then cuts the command's name off the arguments and passes the
// rest to that command's function, turning the exceptions it catches into a message on stderr and
// an exit status. The help is put together from the constants below, the option keys in
// kOptionKeys and the tags from KnownLanguageTags. PrintCommandHelp walks through this text line
// by line, so its first four lines must keep the order of the commands array there.
const char kSynopsis[] =
    "Usage: mksfx build -o OUTPUT [options] INPUT...\n"
    "       mksfx list ARCHIVE\n"
    "       mksfx test ARCHIVE [--password | --password-file FILE]\n"
    "       mksfx extract ARCHIVE -d DIR [--password | --password-file FILE]\n"
    "       mksfx COMMAND --help\n"
    "\n"
    "Makes, inspects and verifies self-extracting ZIP archives: the stub sfx.exe followed by a\n"
    "ZIP archive whose offsets count from the start of the file, so that any ZIP reader opens it.\n";

// PrintBuildHelp prints this straight before the list of option keys, so it has to end with the
// words that introduce them.
const char kBuildBeforeKeys[] =
    "build: INPUT... are folders, whose contents go to the archive's root, and files, which go\n"
    "  to its root under their own names (mksfx.exe expands *.txt and the like as Windows\n"
    "  programs do). The output and mksfx's temporary files beside it are never packed. One\n"
    "  INPUT that ends in .zip is an archive, copied as it is, dropping any bytes in front of it\n"
    "  and its signature; to pack a .zip as a file, give it with another input, or its folder.\n"
    "  Before packing, build checks the signer and the signing key, and warns of what may fail\n"
    "  on the user's machine: a Run or RunBefore that names no entry and no program Windows has,\n"
    "  a %NAME% that Windows does not set or that runs into the next word (%ProgramFiles%Demo),\n"
    "  a DefaultDir under Program Files without --admin; what is certain to fail is an error.\n"
    "\n"
    "  -o, --output FILE       the self-extracting archive to write\n"
    "  --stub FILE             the stub (default: the smallest of sfx.exe and sfx-*.exe next\n"
    "                          to mksfx that reads every method of the archive)\n"
    "  --options FILE          put FILE into the archive as its options file sfx.ini (a key\n"
    "                          the stub does not know is an error)\n"
    "  --set KEY=VALUE         write sfx.ini with this option (repeatable); KEY, in any letter\n"
    "                          case, is one of:\n";

// The descriptions start at column 26, the number that PrintOptionKeys and PrintBuildHelp give
// PrintColumns, so that fixed and generated lines form one table.
const char kBuildAfterKeys[] =
    "  --banner FILE.bmp       add the picture and set Banner to its name\n"
    "  --license FILE          add FILE (UTF-8, or UTF-16 with its byte-order mark, at most\n"
    "                          1 MB) and set License to its name: the self-extractor shows it\n"
    "                          to be accepted before it writes anything (under /S it counts\n"
    "                          as accepted)\n"
    "  --method METHOD         store, deflate (default), bzip2, lzma, xz or zstd; a file that\n"
    "                          the method makes larger is stored\n"
    "  --level N               1 (fastest) to 9 (smallest, the default): for bzip2 its block\n"
    "                          size in 100 KB; for lzma and xz xz's presets -1e to -9e (default\n"
    "                          6); for zstd zstd's levels 3, 5, ... 19 (2N+1). Large xz files\n"
    "                          go in blocks of two dictionaries, zstd ones in frames of two\n"
    "                          windows, which a reader may decode side by side\n"
    "  --password              encrypt the files with a password asked for on the terminal\n"
    "                          (twice, not shown)\n"
    "  --password-file FILE    encrypt the files with the password in FILE: one line, UTF-8 or\n"
    "                          UTF-16 with its byte-order mark, the line ending dropped\n"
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
    "  --sign-pass-file FILE   the key's password, read as --password-file reads it\n"
    "  --timestamp URL         an RFC 3161 time stamp from this server\n";

// Kept apart from kBuildAfterKeys because the --languages entry, built at run time, is printed
// between the two.
const char kBuildNotes[] =
    "  mksfx writes the archive with libzip; sfx.ini, the banner and the licence come first and\n"
    "  are never encrypted. From an archive.zip it adds them when asked.\n";

const char kListHelp[] =
    "list: shows the entries in the stub's order, the ones it skips and why, the option values\n"
    "  the stub will use (defaults, cut values, the Silent rule) and what it will do, and\n"
    "  whether the file is signed and how large its certificate table is.\n";

// Printed after the text of test and of extract, so it has to fit below both.
const char kPasswordHelp[] =
    "  --password              ask for the password on the terminal (not shown)\n"
    "  --password-file FILE    the password in FILE: one line, UTF-8 or UTF-16 with its\n"
    "                          byte-order mark, the line ending dropped\n";

const char kTestHelp[] =
    "test: reads every entry and checks CRC-32 and AES codes; exit status 0 only when all are\n"
    "  good. Says whether the file is signed, and how large its certificate table is.\n";

const char kExtractHelp[] =
    "extract: writes the entries the stub would write into DIR, with their times and the\n"
    "  read-only attribute.\n"
    "  -d DIR                  the folder to write into, made when missing\n";

const char kGeneralHelp[] =
    "  -h, --help, /?, -?      show this help (mksfx COMMAND --help: that command's)\n"
    "  --version               show the version\n";

// kOptionKeys, each key with its meaning.
void PrintOptionKeys(FILE* out)
{
    // slot indexes kOptionKeys and is also cast to OptionSlot, so the table and the enumeration
    // must keep one order; otherwise a key would be shown with another key's meaning.
    for (int slot = 0; slot < kOptionCount; ++slot)
        PrintColumns(out, "    " + std::string(kOptionKeys[slot].key),
                     OptionMeaning(static_cast<OptionSlot>(slot)), 26);
}

void PrintBuildHelp(FILE* out)
{
    // fputs, not printf with the text as its format: the help holds %NAME% and %ProgramFiles%,
    // which would be taken for conversions.
    fputs(kBuildBeforeKeys, out);
    PrintOptionKeys(out);
    fputs(kBuildAfterKeys, out);
    // Built here because the list of tags comes from KnownLanguageTags, so the help need not be
    // edited when that list changes.
    std::string languages = "the languages the self-extractor speaks besides English, each where Windows "
                            "shows the user that language: all (the default), none, or tags separated by "
                            "commas in any letter case (de,fr,ja) among " +
                            KnownLanguageTags() + "; Language=TAG in sfx.ini forces one of them";
    PrintColumns(out, "  --languages LIST", languages.c_str(), 26);
    fputs(kBuildNotes, out);
}

void PrintUsage(FILE* out)
{
    fprintf(out, "%s\n", kSynopsis);
    PrintBuildHelp(out);
    fprintf(out, "\n%s\n%s%s\n%s%s\n%s", kListHelp, kTestHelp, kPasswordHelp, kExtractHelp, kPasswordHelp,
            kGeneralHelp);
}

bool IsHelp(const std::string& arg)
{
    return arg == "-h" || arg == "--help" || arg == "/?" || arg == "-?";
}

// `mksfx COMMAND --help`: the command's line of the synopsis and its part of the help.
bool PrintCommandHelp(const std::string& command)
{
    const char* commands[] = {"build", "list", "test", "extract"};
    // Moves in step with the loop over the names: it starts at build's line and goes one line
    // further for each name that does not match.
    const char* line = kSynopsis;
    for (const char* name : commands) {
        if (command == name) {
            // Skips the six characters of "Usage:" on the first line and six of the seven leading
            // spaces on the others, which leaves one space each time. For list this prints "Usage:
            // mksfx list ARCHIVE"; strcspn gives the length up to the line's end.
            printf("Usage:%.*s\n", int(strcspn(line + 6, "\n")), line + 6);
            if (command == "build")
                PrintBuildHelp(stdout);
            else if (command == "list")
                fputs(kListHelp, stdout);
            else
                printf("%s%s", command == "test" ? kTestHelp : kExtractHelp, kPasswordHelp);
            return true;
        }
        // Each of the four command lines in kSynopsis ends in a line break, so strchr finds one
        // here. A new name in commands needs its own synopsis line at the same place.
        line = strchr(line, '\n') + 1;
    }
    return false;
}

}  // namespace

// Takes args by value because it removes the command's name from them. The exit status is 0 for
// help and version, 2 for a missing or unknown command, 1 after a caught exception, and otherwise
// the command's own result.
int MksfxMain(Arguments args)
{
    // Calling without arguments is a mistake in use, so the help goes to stderr; help that was
    // asked for goes to stdout with status 0.
    if (args.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    if (IsHelp(args[0]) || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    // Only as the first argument does --version ask for the program's version; after build it is
    // an option that BuildCommand gets to see.
    if (args[0] == "--version") {
        printf("mksfx %s\n", MKSFX_VERSION);
        return 0;
    }
    // Copied before the erase, which moves the next argument into args[0].
    std::string command = args[0];
    args.erase(args.begin());
    // Help wins wherever it stands: mksfx build -o a.exe --help prints build's help and builds
    // nothing. For an unknown command PrintCommandHelp returns false, so the error message below
    // is still reached.
    if (std::any_of(args.begin(), args.end(), IsHelp) && PrintCommandHelp(command))
        return 0;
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
        fprintf(stderr, "mksfx: %s\n", ReadErrorText(error).c_str());
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "mksfx: out of memory\n");
    }
    // Every path through the try block returns, so this is reached only after one of the handlers.
    return 1;
}
