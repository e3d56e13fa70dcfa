// libzip writes the archives: it is well kept and packaged by Debian, and writes stored, deflate
// and bzip2 entries (LZMA, XZ and Zstandard by tools/libzip's compressors), WinZip AES-128/256 and
// traditional PKWARE encryption (from 1.7), Zip64 records when needed, and flags UTF-8 names.
#include "zip_writing.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "entry_names.h"
#include "progress.h"
#include "system.h"
#include "tool_error.h"

namespace {

constexpr uint32_t kDosReadOnly = 0x01, kDosDirectory = 0x10;

struct Archive {
    zip_t* zip = nullptr;
    std::string path;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
    [[noreturn]] void Fail(const std::string& what)
    {
        throw ToolError(what + ": " + zip_error_strerror(zip_get_error(zip)));
    }
};

Archive OpenArchive(const std::string& path, int flags)
{
    int code = 0;
    Archive archive;
    archive.path = path;
    archive.zip = zip_open(LibraryPath(path).c_str(), flags, &code);
    if (!archive.zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ToolError(path + ": " + text);
    }
    return archive;
}

void ShowProgress(zip_t*, double fraction, void* bar)
{
    static_cast<ProgressBar*>(bar)->Show(fraction);
}

void CloseArchive(Archive& archive)
{
    ProgressBar bar("writing");
    zip_register_progress_callback_with_state(archive.zip, 0.01, ShowProgress, nullptr, &bar);
    if (zip_close(archive.zip) != 0)
        archive.Fail(archive.path);
    archive.zip = nullptr;
}

zip_int64_t AddSource(Archive& archive, const EntrySource& entry)
{
    zip_source_t* source =
        entry.path.empty() ? zip_source_buffer(archive.zip, entry.contents.data(), entry.contents.size(), 0)
                           : zip_source_file(archive.zip, LibraryPath(entry.path).c_str(), 0, -1);
    if (!source)
        archive.Fail(entry.path.empty() ? entry.name : entry.path);
    zip_int64_t index =
        zip_file_add(archive.zip, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        archive.Fail(entry.name);
    }
    return index;
}

// The entry's mode, time and DOS attributes from the file it was made from.
void Stamp(Archive& archive, zip_int64_t index, const PathInfo& file, const std::string& name)
{
    uint32_t dos = file.kind == PathInfo::kFolder ? kDosDirectory : 0;
    if (file.readOnly)
        dos |= kDosReadOnly;
    uint32_t external = (file.unixMode & 0xFFFF) << 16 | dos;
    if (zip_file_set_external_attributes(archive.zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, external) !=
            0 ||
        zip_file_set_mtime(archive.zip, zip_uint64_t(index), time_t(file.modified), 0) != 0)
        archive.Fail(name);
}

struct TreeWalk {
    Archive& archive;
    const WriteSettings& settings;
    const std::vector<EntrySource>& first;

    bool TakenByFirst(const std::string& name) const
    {
        for (const EntrySource& entry : first)
            if (EqualIgnoringCase(entry.name.c_str(), name.c_str()))
                return true;
        return false;
    }

    void AddFile(const std::string& path, const std::string& name, const PathInfo& file)
    {
        // libzip reads the file only when the archive is closed: find unreadable files now.
        FILE* stream = OpenStream(path, "rb");
        if (!stream)
            ThrowSystemError(path);
        fclose(stream);
        zip_int64_t index = AddSource(archive, EntrySource{name, path, ""});
        zip_uint64_t at = zip_uint64_t(index);
        // An empty file is stored, as Info-ZIP and 7-Zip store it: 7-Zip takes an empty XZ stream
        // in a ZIP archive for a damaged one.
        int32_t method = file.size == 0 ? ZIP_CM_STORE : int32_t(settings.method);
        if (zip_set_file_compression(archive.zip, at, method, settings.level) != 0)
            archive.Fail(name);
        if (settings.encryption != ZIP_EM_NONE &&
            zip_file_set_encryption(archive.zip, at, settings.encryption, settings.password.c_str()) != 0)
            archive.Fail(name);
        Stamp(archive, index, file, name);
    }

    void AddFolder(const std::string& path, const std::string& prefix)
    {
        std::vector<std::string> names;
        if (!ListFolder(path, &names))
            ThrowSystemError(path);
        std::sort(names.begin(), names.end());

        for (const std::string& name : names) {
            std::string childPath = path + "/" + name, entryName = prefix + name;
            PathInfo child = GetPathInfo(childPath);
            if (child.kind == PathInfo::kMissing)
                ThrowSystemError(childPath);
            if (child.link && child.kind == PathInfo::kFolder) {
                Warn(childPath + ": link to a folder left out");
                continue;
            }
            if (prefix.empty() && TakenByFirst(name)) {
                Warn(childPath + ": left out, replaced by the given " + name);
            } else if (child.kind == PathInfo::kFolder) {
                zip_int64_t index = zip_dir_add(archive.zip, (entryName + "/").c_str(), ZIP_FL_ENC_GUESS);
                if (index < 0)
                    archive.Fail(childPath);
                Stamp(archive, index, child, childPath);
                AddFolder(childPath, entryName + "/");
            } else if (child.kind == PathInfo::kFile) {
                AddFile(childPath, entryName, child);
            } else {
                throw ToolError(childPath + ": not a regular file or folder");
            }
        }
    }
};

}  // namespace

void WriteFolderArchive(const std::string& folder, const std::vector<EntrySource>& first,
                        const WriteSettings& settings, const std::string& zipPath)
{
    PathInfo info = GetPathInfo(folder);
    if (info.kind == PathInfo::kMissing)
        ThrowSystemError(folder);
    if (info.kind != PathInfo::kFolder)
        throw ToolError(folder + ": not a folder");
    if (settings.encryption != ZIP_EM_NONE && !zip_encryption_method_supported(settings.encryption, 1))
        throw ToolError("this libzip cannot write the chosen encryption");

    Archive archive = OpenArchive(zipPath, ZIP_CREATE | ZIP_TRUNCATE);
    for (const EntrySource& entry : first)
        AddSource(archive, entry);
    TreeWalk{archive, settings, first}.AddFolder(folder, "");
    // libzip would write no file at all, and the stub takes an empty archive for a damaged one.
    if (zip_get_num_entries(archive.zip, 0) == 0)
        throw ToolError(folder + ": the folder is empty");
    CloseArchive(archive);
}

void AddToArchive(const std::string& zipPath, const std::vector<EntrySource>& entries)
{
    Archive archive = OpenArchive(zipPath, 0);
    for (const EntrySource& entry : entries)
        AddSource(archive, entry);
    CloseArchive(archive);
}
