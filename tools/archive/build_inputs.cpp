/*
 * Gathers files and folders into one flat list of entries, folder names ending in '/', and settles
 * what happens when two want the same name. InputEntries puts the given `first` entries into a
 * Collector ahead of the inputs, an order that Add depends on to tell the two groups apart.
 * AddTree walks a folder recursively, and whatever it or InputEntries finds goes through Add.
 */
#include "build_inputs.h"

#include <string.h>

#include <algorithm>
#include <map>

#include "entry_names.h"
#include "files.h"
#include "tool_error.h"

namespace {

// `folder` must not be empty, since its last character is read to avoid doubling a separator.
std::string Joined(const std::string& folder, const std::string& name)
{
    return strchr(kPathSeparators, folder.back()) ? folder + name : folder + "/" + name;
}

// `taken` maps a lowered name to its index in `entries`; entries are only appended, so the indices
// stay valid.
struct Collector {
    std::vector<EntrySource> entries;
    std::map<std::string, size_t> taken;  // lower-case names: the stub writes them on Windows
    size_t firstCount;
    std::string output, outputFolder, temporaryPrefix;

    // Why mksfx's own file `name` in the output's folder is not taken, or nullptr for any other.
    const char* OwnFile(const std::string& name, const std::string& path) const
    {
        if (EqualIgnoringCase(name.c_str(), BaseName(output).c_str()) && SameFile(path, output))
            return "it is the output";
        // rfind at position 0 tests for a prefix, both sides lowered: the output "Setup.exe" gives
        // ".setup.exe.", which matches ".Setup.exe.a1B2c3".
        if (AsciiLowered(name).rfind(temporaryPrefix, 0) == 0)
            return "a temporary file of mksfx build";
        return nullptr;
    }

    void Add(EntrySource entry)
    {
        std::string key = AsciiLowered(entry.name);
        // emplace changes nothing when the key exists and then points at the earlier entry;
        // otherwise entries.size() is the index that push_back is about to fill.
        auto [at, added] = taken.emplace(key, entries.size());
        if (added) {
            entries.push_back(std::move(entry));
            return;
        }
        const EntrySource& earlier = entries[at->second];
        bool folders = earlier.file.kind == PathInfo::kFolder && entry.file.kind == PathInfo::kFolder;
        // The earlier folder entry serves both; AddTree still goes on to add the second folder's
        // contents.
        if (folders)
            return;
        std::string name = entry.name.substr(0, entry.name.find_last_not_of('/') + 1);
        // A `sole` entry met again as the same file, such as a licence lying in an input folder,
        // is dropped silently; a different file goes on to the error.
        if (earlier.sole && SameFile(earlier.path, entry.path))
            return;
        // With firstCount 2, a clash with entry 1 only warns, while one with entry 2, itself from
        // an input, is an error.
        if (at->second < firstCount && !earlier.sole) {
            Warn(entry.path + ": left out, replaced by the given " + name);
            return;
        }
        throw ToolError(earlier.path + " and " + entry.path + " would both be the entry " + name);
    }

    // `prefix` is empty or ends in '/', so names can simply be appended to it.
    void AddTree(const std::string& path, const std::string& prefix)
    {
        std::vector<std::string> names;
        if (!ListFolder(path, &names))
            ThrowSystemError(path);
        // Sorting makes the order independent of how the file system lists names; it goes by
        // bytes, so "B" comes before "a".
        std::sort(names.begin(), names.end());
        bool outputHere = SameFile(path, outputFolder);
        for (const std::string& name : names) {
            std::string childPath = Joined(path, name);
            PathInfo child = GetPathInfo(childPath);
            if (child.kind == PathInfo::kMissing)
                ThrowSystemError(childPath);
            // Not following these links keeps a link to a parent folder from recursing without
            // end; links to files pass on to the file branch.
            if (child.link && child.kind == PathInfo::kFolder) {
                Warn(childPath + ": link to a folder left out");
                continue;
            }
            if (const char* own = outputHere ? OwnFile(name, childPath) : nullptr) {
                Note(childPath + ": left out of the archive: " + own);
                continue;
            }
            if (child.kind == PathInfo::kFolder) {
                // The folder's entry goes in before its contents, so an empty folder is kept too.
                Add(EntrySource{prefix + name + "/", childPath, "", child});
                AddTree(childPath, prefix + name + "/");
            } else if (child.kind == PathInfo::kFile) {
                Add(EntrySource{prefix + name, childPath, "", child});
            } else {
                throw ToolError(childPath + ": not a regular file or folder");
            }
        }
    }
};

}  // namespace

std::vector<EntrySource> InputEntries(const std::vector<std::string>& inputs, std::vector<EntrySource> first,
                                      const std::string& output)
{
    Collector collector;
    collector.firstCount = first.size();
    collector.output = output;
    std::string name = BaseName(output);
    // "out/kit.exe" leaves "out/", while a bare "kit.exe" means the current folder.
    collector.outputFolder =
        output.size() > name.size() ? output.substr(0, output.size() - name.size()) : ".";
    collector.temporaryPrefix = AsciiLowered("." + name + ".");
    for (EntrySource& entry : first)
        collector.Add(std::move(entry));
    for (const std::string& input : inputs) {
        PathInfo info = GetPathInfo(input);
        // Wildcards are not expanded here, and they matter only when the path is missing, so a
        // file really named with one is still taken.
        if (info.kind == PathInfo::kMissing && input.find_first_of("*?") != std::string::npos)
            throw ToolError(input + ": no file or folder matches");
        if (info.kind == PathInfo::kMissing)
            ThrowSystemError(input);
        // OwnFile is asked only within AddTree, so an input that is the output itself has to be
        // caught here.
        if (SameFile(input, output))
            throw ToolError(input + ": it is the output, which cannot be an input too");
        // The empty prefix keeps the folder's own name out: "a.txt" in "src" becomes "a.txt".
        if (info.kind == PathInfo::kFolder)
            collector.AddTree(input, "");
        else if (info.kind == PathInfo::kFile)
            collector.Add(EntrySource{BaseName(input), input, "", info});
        else
            throw ToolError(input + ": not a regular file or folder");
    }
    // Entries from `first` count as well, so an empty input folder passes when an options file was
    // given.
    if (collector.entries.empty())
        throw ToolError(inputs.size() == 1 ? inputs[0] + ": the folder is empty" : "the inputs hold no file");
    return collector.entries;
}
