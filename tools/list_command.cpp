// mksfx list: the entries and options as the stub will see them.
#include <stdio.h>

#include <algorithm>

#include "archive_reading.h"
#include "commands.h"
#include "tool_error.h"

// Prints an archive as the stub will treat it: a summary with its signature, a table of the
// entries and the options. ArchiveOptions has to run before the table, because SkipReason judges
// each entry by those options. Failures leave as exceptions.
int ListCommand(const Arguments& args)
{
    // An argument that begins with a dash is taken for an option, and list has none; a file with
    // such a name needs ./ in front.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        throw ToolError("list: expected one archive (mksfx list setup.exe)");
    const std::string& path = args[0];
    ZipReader reader;
    reader.Open(path.c_str());
    RequireEntries(reader, path);
    bool hasOptionsFile = false;
    std::vector<StubOption> options = ArchiveOptions(reader, &hasOptionsFile);

    // The smallest offset is searched for because a ZIP directory need not list its entries in the
    // order they lie in the file.
    uint64_t start = UINT64_MAX;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        start = std::min(start, reader.GetEntryInfo(i).localHeaderOffset);
    printf("%s: archive at byte %llu (after the stub), %llu entries\n%s\n", path.c_str(),
           (unsigned long long)start, (unsigned long long)reader.GetCount(),
           SignatureText(path).c_str());
    printf("%5s %12s %12s %-8s %-9s %-19s %s\n", "Index", "Size", "Packed", "Method",
           "Encrypted", "Modified", "Name");
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        const char* reason = SkipReason(info, options);
        // Empty for an entry that is not skipped, so that its line ends with the name.
        std::string skip = reason ? std::string("  [skipped: ") + reason + "]" : "";
        printf("%5llu %12llu %12llu %-8s %-9s %-19s %s%s\n", (unsigned long long)i,
               (unsigned long long)info.uncompressedSize, (unsigned long long)info.compressedSize,
               MethodName(info.method).c_str(), EncryptionName(info.encryption).c_str(),
               LocalTimeText(info.modificationTime).c_str(), info.name.c_str(),
               skip.c_str());
    }

    printf("\nOptions the stub will use (%s):\n",
           hasOptionsFile ? "from sfx.ini" : "no sfx.ini: built-in values");
    // An option without a note gets no parentheses and ends at its closing quote.
    for (const StubOption& option : options)
        printf("  %-12s \"%s\"%s%s%s\n", option.key, option.value.c_str(),
               option.note.empty() ? "" : "  (", option.note.c_str(),
               option.note.empty() ? "" : ")");
    return 0;
}
