// Writing ZIP archives through libzip: a folder's tree, and entries added to an archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EntrySource {
    std::string name;  // in the archive, '/'-separated
    std::string path;  // a file to read, or empty to store `contents`
    std::string contents;
};

struct WriteSettings {
    uint16_t method = 8;      // a libzip ZIP_CM_* value
    uint32_t level = 0;       // libzip's compression flags: the method's level
    uint16_t encryption = 0;  // a libzip ZIP_EM_* value; ZIP_EM_NONE for none
    std::string password;
};

// Writes a new archive at zipPath: the `first` entries (never encrypted, so that the stub can read
// them before asking for a password), then the folder's tree in name order, with times, Unix
// modes and read-only flags. Top-level files named like a `first` entry are left out.
void WriteFolderArchive(const std::string& folder, const std::vector<EntrySource>& first,
                        const WriteSettings& settings, const std::string& zipPath);

// Adds the entries to the archive at zipPath, replacing those of the same name.
void AddToArchive(const std::string& zipPath, const std::vector<EntrySource>& entries);
