// Writing ZIP archives through libzip: the entries of a build, and entries added to an archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system.h"

struct EntrySource {
    std::string name;  // in the archive, '/'-separated; a folder's ends in '/'
    std::string path;  // the file or folder it is made from, or empty to store `contents`
    std::string contents;
    PathInfo file;             // of `path`: its kind, mode, time and read-only flag
    bool unencrypted = false;  // the options file, the banner and the licence: the stub reads them first
    bool sole = false;         // the licence: an input of its name is an error, not left out
};

struct WriteSettings {
    uint16_t method = 8;      // a libzip ZIP_CM_* value
    uint32_t level = 0;       // libzip's compression flags: the method's level
    uint16_t encryption = 0;  // a libzip ZIP_EM_* value; ZIP_EM_NONE for none
    std::string password;
};

// Writes a new archive at zipPath holding the entries in their order, each folder and file with
// its time, Unix mode and read-only flag. `settings` apply to every file but the unencrypted
// ones; a file that its method would make larger is stored, as Info-ZIP and 7-Zip store it.
void WriteArchive(const std::vector<EntrySource>& entries, const WriteSettings& settings,
                  const std::string& zipPath);

// Adds the entries to the archive at zipPath, replacing those of the same name.
void AddToArchive(const std::string& zipPath, const std::vector<EntrySource>& entries);
