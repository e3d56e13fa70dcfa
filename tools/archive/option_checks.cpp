#include "option_checks.h"

#include <algorithm>

#include "entry_names.h"
#include "files.h"
#include "options_file.h"
#include "string_tables.h"
#include "stub_settings.h"
#include "tool_error.h"

namespace {

// The variables that Windows itself sets for a signed-in user's program (a 64-bit one, as the
// stub is): the system's, the user's and the process's own.
const char* const kStandardVariables[] = {
    "ALLUSERSPROFILE",
    "APPDATA",
    "CommonProgramFiles",
    "CommonProgramFiles(x86)",
    "CommonProgramW6432",
    "COMPUTERNAME",
    "ComSpec",
    "DriverData",
    "HOMEDRIVE",
    "HOMEPATH",
    "LOCALAPPDATA",
    "LOGONSERVER",
    "NUMBER_OF_PROCESSORS",
    "OS",
    "Path",
    "PATHEXT",
    "PROCESSOR_ARCHITECTURE",
    "PROCESSOR_IDENTIFIER",
    "PROCESSOR_LEVEL",
    "PROCESSOR_REVISION",
    "ProgramData",
    "ProgramFiles",
    "ProgramFiles(x86)",
    "ProgramW6432",
    "PSModulePath",
    "PUBLIC",
    "SystemDrive",
    "SystemRoot",
    "TEMP",
    "TMP",
    "USERDOMAIN",
    "USERDOMAIN_ROAMINGPROFILE",
    "USERNAME",
    "USERPROFILE",
    "windir",
};

// The variables, and the folder, that name Program Files, which only an administrator may write.
const char* const kProgramFilesVariables[] = {
    "ProgramFiles",       "ProgramFiles(x86)",       "ProgramW6432",
    "CommonProgramFiles", "CommonProgramFiles(x86)", "CommonProgramW6432",
};

// Programs every Windows has in its own folders, which the stub finds by a bare name.
const char* const kWindowsPrograms[] = {
    "bcdedit",    "calc",     "certutil", "cmd",      "control",  "cscript",  "dism", "explorer", "hh",
    "icacls",     "mmc",      "msiexec",  "mshta",    "mspaint",  "netsh",    "net",  "notepad",  "pnputil",
    "powershell", "reg",      "regedit",  "regsvr32", "robocopy", "rundll32", "sc",   "schtasks", "shutdown",
    "takeown",    "taskkill", "timeout",  "wscript",  "wusa",     "xcopy",
};

template <size_t N> bool Listed(const char* const (&list)[N], const std::string& name)
{
    return std::any_of(list, list + N,
                       [&](const char* known) { return EqualIgnoringCase(known, name.c_str()); });
}

// Edits (a letter added, dropped or changed) from a to b, both in lower case.
size_t Edits(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (%ProgramFiles%?)" for a name within two edits of a standard one, else empty.
std::string Suggestion(const std::string& name)
{
    for (const char* known : kStandardVariables)
        if (Edits(AsciiLowered(name), AsciiLowered(known)) <= 2)
            return std::string(" (%") + known + "%?)";
    return "";
}

// Each %NAME% of DefaultDir, paired as the stub expands them: one that Windows does not set,
// and one glued to the next word, which a shell makes of "%ProgramFiles%\Demo" unquoted.
void CheckVariables(const std::string& defaultDir)
{
    for (size_t start = defaultDir.find('%'); start != std::string::npos;) {
        size_t end = defaultDir.find('%', start + 1);
        if (end == std::string::npos)
            break;
        std::string name = defaultDir.substr(start + 1, end - start - 1);
        std::string variable = "%" + name + "%";
        if (!name.empty() && !Listed(kStandardVariables, name))
            Warn("DefaultDir: Windows sets no " + variable + Suggestion(name) +
                 ": where it is not set, the self-extractor ends with 5 (\"Error: " + variable +
                 " is not set.\")");
        char next = end + 1 < defaultDir.size() ? defaultDir[end + 1] : '\0';
        if (!name.empty() && next && next != '\\' && next != '/' && next != ';')
            Warn("DefaultDir: " + variable + " is followed by \"" + defaultDir.substr(end + 1) +
                 "\" with no backslash between, one folder name (a shell takes the backslash of an "
                 "unquoted %NAME%\\folder: quote the value)");
        start = defaultDir.find('%', end + 1);
    }
}

bool UnderProgramFiles(const std::string& defaultDir)
{
    std::string lowered = AsciiLowered(defaultDir);
    for (const char* variable : kProgramFilesVariables)
        if (lowered.find("%" + AsciiLowered(variable) + "%") != std::string::npos)
            return true;
    return lowered.find(":\\program files") != std::string::npos ||
           lowered.find(":/program files") != std::string::npos;
}

// Run's or RunBefore's program: an extracted file, an address, or a program Windows has. A path
// that is no entry is certain to fail, since the stub starts only an extracted file by a path.
void CheckProgram(const char* key, const std::string& program, const std::vector<std::string>& entryNames)
{
    if (program.empty() || program.find("://") != std::string::npos)
        return;
    for (const std::string& name : entryNames)
        if (SameEntryName(name.c_str(), program.c_str()) && !IsOptionsFile(name.c_str()))
            return;
    std::string head = std::string(key) + "=" + program + ": no entry of the archive has this name";
    if (program.find_first_of("\\/:") != std::string::npos)
        throw ToolError(head + ", and the self-extractor starts a path only when it is an extracted file");
    std::string bare = program;
    if (bare.size() > 4 && EqualIgnoringCase(bare.substr(bare.size() - 4).c_str(), ".exe"))
        bare.resize(bare.size() - 4);
    bool run = std::string(key) == "Run";
    if (!Listed(kWindowsPrograms, bare))
        Warn(head + " and Windows has no such program: it starts only if the user's PATH holds it, else " +
             (run ? "the self-extractor ends with " + std::to_string(kRunNotStarted) : "it is passed over"));
}

// Language=: a tag the setup.exe has a table for, or English, which the stub has itself.
void CheckLanguage(const std::string& tag, const std::vector<const Translation*>& languages)
{
    if (tag.empty() || EqualIgnoringCase(tag.c_str(), "en"))
        return;
    const Translation* translation = FindTranslation(tag);
    if (!translation)
        throw ToolError("Language=" + tag + ": no such language; expected one of " + KnownLanguageTags());
    if (std::find(languages.begin(), languages.end(), translation) == languages.end())
        throw ToolError("Language=" + tag + ": the setup.exe would not carry it: add " + translation->tag +
                        " to --languages");
}

// License=: the stub finds its entry by the whole name, ignoring ASCII case, and ends with an
// error when it is missing.
void CheckLicenseEntry(const std::string& name, const std::vector<std::string>& entryNames)
{
    if (name.empty())
        return;
    for (const std::string& entry : entryNames)
        if (EqualIgnoringCase(entry.c_str(), name.c_str()))
            return;
    throw ToolError("License=" + name + ": no entry of the archive has this name (--license FILE adds one)");
}

}  // namespace

void CheckLicenseText(const std::string& path, const std::string& bytes)
{
    if (bytes.size() > kLicenseFileLimit)
        throw ToolError(path + ": larger than the 1 MB of licence that the self-extractor shows");
    OptionsText text = DecodeOptionsFile(bytes);
    if (text.encoding == OptionsEncoding::kAnsi || text.text.find('\0') != std::string::npos)
        throw ToolError(path + ": not a licence text: expected UTF-8, or UTF-16 with its byte-order mark");
}

void CheckOptions(const std::vector<StubOption>& options, const std::vector<std::string>& entryNames,
                  bool admin, const std::vector<const Translation*>& languages)
{
    CheckLanguage(options[kLanguage].value, languages);
    CheckLicenseEntry(options[kLicense].value, entryNames);
    const std::string& runBefore = options[kRunBefore].value;
    CheckProgram("RunBefore", runBefore.substr(0, RunBeforeProgramLength(runBefore.c_str())), entryNames);
    CheckProgram("Run", options[kRun].value, entryNames);
    if (IsOn(options[kCleanup].value.c_str()))
        return;  // the destination is a folder of the run's own
    const std::string& defaultDir = options[kDefaultDir].value;
    CheckVariables(defaultDir);
    if (!admin && UnderProgramFiles(defaultDir))
        Warn("DefaultDir is under Program Files, which only an administrator may write: add --admin, so "
             "that Windows asks for administrator rights when setup.exe starts");
}
