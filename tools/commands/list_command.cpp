// mksfx list: the entries and options as the stub will see them, each name in UTF-8 as the stub
// will write it.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "archive_reading.h"
#include "branding.h"
#include "command_line.h"
#include "entry_names.h"
#include "messages.h"
#include "options_file.h"
#include "pe_image.h"
#include "commands.h"
#include "string_tables.h"
#include "stub_settings.h"
#include "stub_variants.h"
#include "system.h"
#include "tool_error.h"

// What the listing says after the name the stub writes: why it skips the entry, that there is
// nothing to write, or how the name differs from the stored one; or nothing.
static std::string NameMark(const ZipEntryInfo& info, const std::string& written,
                            const std::vector<StubOption>& options, const std::vector<uint16_t>& stubMethods)
{
    if (const char* reason = SkipReason(info, options))
        return std::string("  [skipped: ") + reason + "]";
    std::string unread = UnreadMethodText(stubMethods, info.method);
    if (!unread.empty())
        return "  [skipped: " + unread + "]";
    if (written.empty())
        return "  [nothing to write: the destination folder itself]";
    if (info.name.find("\xEF\xBF\xBD") != std::string::npos)
        return "  [changed: invalid bytes shown as U+FFFD]";
    if (written != info.name)
        return "  [changed: stored as " + info.name + "]";
    return "";
}

// Which language the stub speaks: the one Language= forces, else the user's among `carried`.
static std::string LanguageText(const std::string& forced, const std::vector<uint16_t>& carried)
{
    if (forced.empty())
        return "the user's Windows display language when the file carries it (or its base "
               "language), else English";
    if (EqualIgnoringCase(forced.c_str(), "en"))
        return "en, forced by Language=";
    uint16_t id = LanguageId(forced.c_str());
    if (!id || std::find(carried.begin(), carried.end(), id) == carried.end())
        return "\"" + forced + "\", forced by Language=, which the file does not carry: English";
    return LanguageName(id) + ", forced by Language=";
}

// The licence License= names, as the stub finds and shows it.
static std::string LicenseText(ZipReader& reader, const std::string& name)
{
    if (name.empty())
        return "none";
    uint64_t index = reader.FindFile(name.c_str());
    std::string bytes;
    if (index == kZipNoEntry || reader.GetEntryInfo(index).uncompressedSize > kLicenseFileLimit ||
        !reader.ReadWholeFile(index, bytes))
        return "\"" + name + "\" is no entry, or one past 1 MB or unreadable: the self-extractor ends with " +
               std::to_string(kExitRefusedEntry) +
               " before writing anything (under /S it goes on without it)";
    OptionsEncoding encoding = DecodeOptionsFile(bytes).encoding;
    return "\"" + name + "\" (" + std::to_string(bytes.size()) + " bytes, " +
           (encoding == OptionsEncoding::kUtf16  ? "UTF-16"
            : encoding == OptionsEncoding::kUtf8 ? "UTF-8"
                                                 : "the ANSI code page of the user's Windows") +
           ") is shown before anything is written: \"I accept\" goes on, Cancel ends with " +
           std::to_string(kExitCancelled) + "; under /S it counts as accepted";
}

// What the stub will do, from the settings it makes of these option values.
static void PrintSettings(const std::vector<StubOption>& options, ZipReader& reader,
                          const std::vector<uint16_t>& carried)
{
    const char* values[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        values[i] = options[i].value.c_str();
    StubSettings settings = InterpretOptions(values);
    const std::string& run = options[kRun].value;
    std::string entries = "only the entry named by Run (\"" + run + "\")";
    const std::string& parameters = options[kRunParameters].value;
    std::string started = "\"" + run + "\"" + (parameters.empty() ? "" : " with \"" + parameters + "\"");
    std::string runText = run.empty() ? "nothing"
                          : settings.waitForRun
                              ? started + " is waited for and its exit code is the self-extractor's (" +
                                    std::to_string(kRunNotStarted) + " when it cannot be started)"
                              : started + " is handed to the shell after the extraction, not waited for";
    struct Line {
        const char* head;
        std::string text;
    } lines[] = {
        {"Dialog:", settings.cleanup ? "none: the files go to a new folder of the run's own in the temporary "
                                       "folder, no destination is asked for"
                    : !settings.showDialog ? "none: the files go into DefaultDir at once"
                    : settings.waitForOk   ? "shown; the extraction starts at OK"
                                           : "shown, extracting into DefaultDir at once"},
        {"Overwrite:",
         settings.askOverwrite ? "asks before replacing a file" : "replaces files without asking"},
        {"Count:", settings.countMessage ? "\"N files extracted!\" at the end" : "no final message"},
        {"Entries:", settings.extractAll ? "all but those marked skipped" : entries},
        {"Run:", runText},
        {"Language:", LanguageText(options[kLanguage].value, carried)},
        {"Licence:", LicenseText(reader, options[kLicense].value)},
        {"Cleanup:", settings.cleanup
                         ? "the folder is removed with everything in it when the run ends (after "
                           "Run, and also after a failed or cancelled extraction)"
                         : "none"},
    };
    printf("\nWhat the stub will do:\n");
    for (const Line& line : lines)
        PrintColumns(stdout, std::string("  ") + line.head, line.text.c_str(), 14);
}

// Whether the stub holds the line of its help text that starts with `start` (at a line's start):
// a stub answers to the switches whose help it shows.
static bool StubHelpHas(const Bytes& stub, const char* start)
{
    const char* line = strstr(EnglishText(Message::kCommandLineHelp), start) + 1;
    const char* end = line + strcspn(line, "\n");
    return std::search(stub.begin(), stub.end(), line, end) != stub.end();
}

// The switches the file answers to: those of a stub that holds their help text (one from before
// them takes the whole command line as the password), and what each does with this archive.
static void PrintSwitches(const Bytes& stub, const std::vector<StubOption>& options, uint64_t encrypted)
{
    const char* param = EqualIgnoringCase(options[kDefaultDir].value.c_str(), "PARAM")
                            ? "the password, and the destination (DefaultDir is PARAM)"
                            : "the password";
    printf("\nCommand line:\n");
    if (!StubHelpHas(stub, "\n/S ")) {
        PrintColumns(stdout, "  Switches:",
                     "none: the stub is older than the switches; the whole command line is "
                     "the password",
                     14);
        return;
    }
    std::string password = encrypted
                               ? "the password of the " + std::to_string(encrypted) + " encrypted entries"
                               : "the password; no entry is encrypted";
    struct Line {
        const char* head;
        std::string text;
    };
    std::vector<Line> lines = {
        {"/S",
         "unattended: no window, no question, files replaced; an error ends the run with its exit code"},
        {"/D=folder", IsOn(options[kCleanup].value.c_str())
                          ? "not used: Cleanup extracts into a folder of the run's own"
                          : "the destination in place of DefaultDir, the rest of the line (%NAME% expanded)"},
        {"/P=password", password + ", \"quoted\" when it holds a blank"},
    };
    if (StubHelpHas(stub, "\n/LOG="))
        lines.push_back({"/LOG=file",
                         "what the run does, appended to file in UTF-8, \"quoted\" when it holds "
                         "a blank (%NAME% expanded); exit code 9 when it cannot be opened"});
    lines.push_back({"/? or /help", "the switches and the exit codes"});
    lines.push_back({"other text", std::string(param) + ", as a whole"});
    for (const Line& line : lines)
        PrintColumns(stdout, std::string("  ") + line.head, line.text.c_str(), 16);
}

// The publisher's marks on the stub: its icon, its version resource, the rights it asks for, the
// languages it speaks; returns the languages of its string tables.
static std::vector<uint16_t> PrintMarks(const Bytes& stub)
{
    if (!PeImage::LooksLikePe(stub))
        return {};
    printf("\nProgram (the stub's resources):\n");
    ProgramMarks marks;
    try {
        marks = ReadProgramMarks(stub, kIconGroup);
    } catch (const ToolError& error) {
        PrintColumns(stdout, "  Damaged:", error.what(), 14);
        return {};
    }
    PrintColumns(stdout, "  Icon:", marks.icon.empty() ? "none" : marks.icon.c_str(), 14);
    std::string version = !marks.hasVersion
                              ? "none: Explorer shows no details"
                              : "file " + marks.fileVersion + ", product " + marks.productVersion;
    PrintColumns(stdout, "  Version:", version.c_str(), 14);
    for (const VersionSetting& string : marks.strings)
        PrintColumns(stdout, "    " + string.key, ("\"" + string.value + "\"").c_str(), 24);
    std::string level = marks.level == "requireAdministrator" ? "requireAdministrator: Windows asks for "
                                                                "administrator rights before it starts"
                        : marks.level == "highestAvailable"
                            ? "highestAvailable: administrator rights when the user has them"
                        : marks.level == "asInvoker" ? "asInvoker: the rights of the user who starts it"
                        : marks.level.empty()        ? "none asked for in a manifest"
                                                     : marks.level;
    PrintColumns(stdout, "  Rights:", level.c_str(), 14);
    std::string languages = "en";
    for (uint16_t id : marks.languages)
        languages += ", " + LanguageName(id);
    PrintColumns(stdout, "  Languages:", languages.c_str(), 14);
    return marks.languages;
}

int ListCommand(const Arguments& args)
{
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        throw ToolError("list: expected one archive (mksfx list setup.exe)");
    const std::string& path = args[0];
    ZipReader reader;
    OpenArchive(reader, path);
    bool hasOptionsFile = false;
    std::vector<StubOption> options = ArchiveOptions(reader, path, &hasOptionsFile);

    uint64_t start = ArchiveStart(reader);
    uint64_t encrypted = 0;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        encrypted += reader.GetEntryInfo(i).encryption != kEncNone;
    Bytes stub = StubBytes(path, start);
    std::vector<uint16_t> stubMethods = StubMethods(stub);
    printf("%s: archive at byte %llu (after the stub), %llu entries\n%s\n%s\n", path.c_str(),
           (unsigned long long)start, (unsigned long long)reader.GetCount(), StubText(stubMethods).c_str(),
           SignatureText(path).c_str());
    printf("%5s %12s %12s %-8s %-9s %-19s %-13s %s\n", "Index", "Size", "Packed", "Method", "Encrypted",
           "Modified", "Named by", "Name");
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        // A skipped entry's name is shown as stored, the others as the stub writes them.
        std::string written = WrittenName(info.name, '\\');
        const std::string& shown = SkipReason(info, options) || written.empty() ? info.name : written;
        printf("%5llu %12llu %12llu %-8s %-9s %-19s %-13s %s%s\n", (unsigned long long)i,
               (unsigned long long)info.uncompressedSize, (unsigned long long)info.compressedSize,
               MethodName(info.method).c_str(), EncryptionName(info.encryption).c_str(),
               LocalTimeText(info.modificationTime).c_str(), NameRuleText(info.nameRule), shown.c_str(),
               NameMark(info, written, options, stubMethods).c_str());
    }
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        std::string unread = UnreadMethodText(stubMethods, info.method);
        if (!unread.empty() && !SkipReason(info, options))
            Warn(info.name + ": " + unread + ": the self-extractor skips it");
    }

    std::vector<uint16_t> carried = PrintMarks(stub);

    printf("\nOptions the stub will use (%s):\n",
           hasOptionsFile ? "from sfx.ini" : "no sfx.ini: built-in values");
    for (const StubOption& option : options)
        printf("  %-12s \"%s\"%s%s%s\n", option.key, option.value.c_str(), option.note.empty() ? "" : "  (",
               option.note.c_str(), option.note.empty() ? "" : ")");
    PrintSwitches(stub, options, encrypted);
    PrintSettings(options, reader, carried);
    return 0;
}
