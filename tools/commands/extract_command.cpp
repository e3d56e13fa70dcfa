// mksfx test and mksfx extract: every entry read through the ZIP kit, as the stub reads it.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <mutex>
#include <set>

#include "archive_reading.h"
#include "commands.h"
#include "files.h"
#include "parallel_entries.h"
#include "passwords.h"
#include "progress.h"
#include "stub_variants.h"
#include "system.h"
#include "tool_error.h"

namespace {

struct ReadRequest {
    std::string archive, folder, password;
};

ReadRequest ParseRead(const Arguments& args, const char* command, bool wantsFolder)
{
    ReadRequest request;
    PasswordRequest password;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto is = [&](const char* name) { return arg == name || arg.rfind(std::string(name) + "=", 0) == 0; };
        if (ParsePasswordOption(args, i, &password))
            continue;
        if (wantsFolder && is("-d"))
            request.folder = OptionValue(args, i);
        else if (arg.size() > 1 && arg[0] == '-')
            throw ToolError(std::string(command) + ": unknown option " + arg + " (mksfx " + command +
                            " --help lists them)");
        else if (request.archive.empty())
            request.archive = arg;
        else
            throw ToolError(std::string(command) + ": more than one archive given");
    }
    if (request.archive.empty())
        throw ToolError(std::string(command) + ": no archive given");
    if (wantsFolder && request.folder.empty())
        throw ToolError("extract: no destination given (-d DIR)");
    request.password = GetPassword(password, false);
    return request;
}

uint64_t TotalSize(const ZipReader& reader)
{
    uint64_t total = 0;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        total += reader.GetEntryInfo(i).uncompressedSize;
    return total;
}

// Opens entry `index` with the password the stub would hand over; throws ToolError when it
// cannot be read at all.
void OpenEntry(ZipReader& reader, uint64_t index, const std::string& password)
{
    const ZipEntryInfo& info = reader.GetEntryInfo(index);
    bool encrypted = info.encryption != kEncNone;
    if (encrypted && password.empty())
        throw ToolError(info.name + ": encrypted: give its password with --password or --password-file");
    reader.SetPassword(encrypted ? password.c_str() : "");
    if (!reader.OpenFile(index))
        throw ToolError(info.name + ": compressed with " + MethodName(info.method) +
                        ", which mksfx cannot read");
}

void MakeFolders(const std::string& path)
{
    for (size_t slash = path.find_first_of(kPathSeparators, 1); slash != std::string::npos;
         slash = path.find_first_of(kPathSeparators, slash + 1))
        MakeFolder(path.substr(0, slash));
    MakeFolder(path);
}

void Stamp(const std::string& path, const ZipEntryInfo& info)
{
    uint32_t nanoseconds = info.timesExact ? uint32_t(info.modifiedUtc % 10000000 * 100) : 0;
    const uint32_t kReadOnly = 0x01;
    bool timed = info.modificationTime != kZipNoTime;
    StampFile(path, timed, info.modificationTime, nanoseconds, (info.attributes & kReadOnly) != 0);
}

// True when two entries write the same path, or one writes a file where another needs a folder:
// then the order decides what is left.
bool PathsMeet(const ZipReader& reader, const std::vector<uint64_t>& entries)
{
    std::set<std::string> files, folders;
    for (uint64_t i : entries) {
        std::string path = WrittenName(reader.GetEntryInfo(i).name, '/');
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        bool isFolder = reader.GetEntryInfo(i).isFolder;
        if ((isFolder ? files.count(path) : folders.count(path) + files.count(path)) != 0)
            return true;
        (isFolder ? folders : files).insert(path);
        for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            std::string parent = path.substr(0, slash);
            if (files.count(parent))
                return true;
            folders.insert(parent);
        }
    }
    return false;
}

}  // namespace

int TestCommand(const Arguments& args)
{
    ReadRequest request = ParseRead(args, "test", false);
    ZipReader reader;
    OpenArchive(reader, request.archive);
    std::vector<uint16_t> stubMethods = StubMethods(StubBytes(request.archive, ArchiveStart(reader)));
    ProgressBar bar("testing");
    uint64_t total = TotalSize(reader), done = 0;
    int failures = 0;
    std::vector<char> buffer(1 << 16);
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        std::string name = reader.GetEntryInfo(i).name;
        // An entry the stub cannot decode is as good as damaged for the self-extractor.
        std::string unread = UnreadMethodText(stubMethods, reader.GetEntryInfo(i).method);
        if (!unread.empty()) {
            fprintf(stderr, "mksfx: %s: %s: %s\n", request.archive.c_str(), name.c_str(), unread.c_str());
            ++failures;
            continue;
        }
        try {
            OpenEntry(reader, i, request.password);
            while (size_t n = reader.ReadFile(buffer.data(), buffer.size())) {
                done += n;
                bar.Show(total ? double(done) / double(total) : 1);
            }
            reader.CloseFile();
            continue;
        } catch (const ToolError& error) {
            fprintf(stderr, "mksfx: %s: %s\n", request.archive.c_str(), error.what());
        } catch (const ZipError& error) {
            fprintf(stderr, "mksfx: %s: %s: %s\n", request.archive.c_str(), name.c_str(),
                    ReadErrorText(error).c_str());
        }
        ++failures;
        // After an error the kit may still hold the entry open: start afresh for the next one.
        reader.Close();
        OpenArchive(reader, request.archive);
    }
    printf("%s: %llu entries, %d bad; %s\n", request.archive.c_str(), (unsigned long long)reader.GetCount(),
           failures, SignatureText(request.archive).c_str());
    return failures ? 1 : 0;
}

int ExtractCommand(const Arguments& args)
{
    ReadRequest request = ParseRead(args, "extract", true);
    ZipReader reader;
    OpenArchive(reader, request.archive);
    bool hasOptionsFile = false;
    std::vector<StubOption> options = ArchiveOptions(reader, request.archive, &hasOptionsFile);
    MakeFolders(request.folder);
    if (GetPathInfo(request.folder).kind != PathInfo::kFolder)
        ThrowSystemError(request.folder);

    std::vector<uint64_t> entries;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        if (!SkipReason(reader.GetEntryInfo(i), options))
            entries.push_back(i);
    // Entries whose paths meet are written in the archive's order, as the stub writes them.
    unsigned threads = PathsMeet(reader, entries) ? 1 : EntryThreads();

    ProgressBar bar("extracting");
    uint64_t total = TotalSize(reader);
    std::atomic<uint64_t> done{0};
    std::atomic<int> failures{0};
    std::mutex barLock;
    ForEachEntry(request.archive, entries, threads, [&](ZipReader& entryReader, uint64_t i) {
        thread_local std::vector<char> buffer(1 << 16);
        const ZipEntryInfo& info = entryReader.GetEntryInfo(i);
        // Entries whose names lead out are never written.
        std::string path = request.folder + "/" + WrittenName(info.name, '/');
        FILE* out = nullptr;
        try {
            size_t slash = path.rfind('/');
            MakeFolders(path.substr(0, slash));
            OpenEntry(entryReader, i, request.password);
            if (info.isFolder) {
                MakeFolders(path);
                entryReader.CloseFile();
                return;
            }
            out = OpenStream(path, "wb");
            if (!out) {
                // The stub reports the file and goes on with the next entry.
                fprintf(stderr, "mksfx: cannot create %s: %s\n", path.c_str(), strerror(errno));
                ++failures;
                entryReader.CloseFile();
                return;
            }
            bool written = true;
            while (size_t n = entryReader.ReadFile(buffer.data(), buffer.size())) {
                written = written && fwrite(buffer.data(), 1, n, out) == n;
                uint64_t sofar = done += n;
                std::lock_guard<std::mutex> hold(barLock);
                bar.Show(total ? double(sofar) / double(total) : 1);
            }
            entryReader.CloseFile();
            int closed = fclose(out);
            out = nullptr;
            if (closed != 0 || !written)
                ThrowSystemError(path);
            Stamp(path, info);
        } catch (const ZipError& error) {
            // As the stub, keeps no file of damaged data.
            if (out) {
                fclose(out);
                RemoveFile(path);
            }
            throw ToolError(request.archive + ": " + info.name + ": " + ReadErrorText(error));
        }
    });
    return failures ? 1 : 0;
}
