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

void AddFile(Archive& archive, const EntrySource& entry, const WriteSettings& settings)
{
    // libzip reads the file only when the archive is closed: find unreadable files now.
    FILE* stream = OpenStream(entry.path, "rb");
    if (!stream)
        ThrowSystemError(entry.path);
    fclose(stream);
    zip_int64_t index = AddSource(archive, entry);
    zip_uint64_t at = zip_uint64_t(index);
    // An empty file is stored, as Info-ZIP and 7-Zip store it: 7-Zip takes an empty XZ stream
    // in a ZIP archive for a damaged one.
    int32_t method = entry.file.size == 0 ? ZIP_CM_STORE : int32_t(settings.method);
    if (zip_set_file_compression(archive.zip, at, method, settings.level) != 0)
        archive.Fail(entry.name);
    if (settings.encryption != ZIP_EM_NONE &&
        zip_file_set_encryption(archive.zip, at, settings.encryption, settings.password.c_str()) != 0)
        archive.Fail(entry.name);
    Stamp(archive, index, entry.file, entry.name);
}

// The bytes that encryption adds to an entry whatever its method: salt, verifier and code for
// AES, the header for traditional PKWARE.
uint64_t EncryptionBytes(uint16_t encryption)
{
    switch (encryption) {
    case ZIP_EM_AES_128:
        return 8 + 2 + 10;
    case ZIP_EM_AES_192:
        return 12 + 2 + 10;
    case ZIP_EM_AES_256:
        return 16 + 2 + 10;
    case ZIP_EM_TRAD_PKWARE:
        return 12;
    default:
        return 0;
    }
}

// libzip compresses every file with the method it is given: the files that did not shrink are
// stored instead, read again from their files (libzip decodes none of mksfx's own methods) in a
// second pass that copies the other entries as they are. `entries` as WriteArchive added them.
void StoreWhatGrew(const std::string& zipPath, const std::vector<EntrySource>& entries,
                   const WriteSettings& settings)
{
    Archive archive = OpenArchive(zipPath, 0);
    bool changed = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntrySource& entry = entries[i];
        zip_stat_t st;
        if (zip_stat_index(archive.zip, i, 0, &st) != 0)
            archive.Fail(zipPath);
        if (entry.path.empty() || entry.file.kind == PathInfo::kFolder || st.comp_method == ZIP_CM_STORE ||
            st.comp_size < st.size + EncryptionBytes(st.encryption_method))
            continue;
        zip_source_t* source = zip_source_file(archive.zip, LibraryPath(entry.path).c_str(), 0, -1);
        if (!source || zip_file_replace(archive.zip, i, source, 0) != 0) {
            zip_source_free(source);
            archive.Fail(entry.path);
        }
        if (zip_set_file_compression(archive.zip, i, ZIP_CM_STORE, 0) != 0 ||
            (st.encryption_method != ZIP_EM_NONE &&
             zip_file_set_encryption(archive.zip, i, st.encryption_method, settings.password.c_str()) != 0))
            archive.Fail(entry.name);
        Stamp(archive, zip_int64_t(i), entry.file, entry.name);
        changed = true;
    }
    if (changed)
        CloseArchive(archive);
}

}  // namespace

void WriteArchive(const std::vector<EntrySource>& entries, const WriteSettings& settings,
                  const std::string& zipPath)
{
    if (settings.encryption != ZIP_EM_NONE && !zip_encryption_method_supported(settings.encryption, 1))
        throw ToolError("this libzip cannot write the chosen encryption");
    Archive archive = OpenArchive(zipPath, ZIP_CREATE | ZIP_TRUNCATE);
    for (const EntrySource& entry : entries) {
        if (entry.file.kind == PathInfo::kFolder) {
            zip_int64_t index = zip_dir_add(archive.zip, entry.name.c_str(), ZIP_FL_ENC_GUESS);
            if (index < 0)
                archive.Fail(entry.path);
            Stamp(archive, index, entry.file, entry.path);
        } else if (entry.unencrypted || entry.path.empty()) {
            AddSource(archive, entry);
        } else {
            AddFile(archive, entry, settings);
        }
    }
    CloseArchive(archive);
    StoreWhatGrew(zipPath, entries, settings);
}

void AddToArchive(const std::string& zipPath, const std::vector<EntrySource>& entries)
{
    Archive archive = OpenArchive(zipPath, 0);
    for (const EntrySource& entry : entries)
        AddSource(archive, entry);
    CloseArchive(archive);
}
