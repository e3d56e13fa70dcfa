// What mksfx asks of the system, one file per system (system_posix.cpp, system_win32.cpp).
// Paths are UTF-8 and may use '/' on both; failures set errno for ThrowSystemError.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PathInfo {
    enum Kind { kMissing, kFile, kFolder, kOther } kind = kMissing;
    bool link = false;      // the path itself is a symbolic link (or reparse point)
    bool readOnly = false;  // the owner cannot write
    uint32_t unixMode = 0;  // st_mode, or one made from the kind and readOnly
    int64_t modified = 0;   // seconds since 1970, UTC
    uint64_t size = 0;      // bytes, of a file
};

// The characters that end a folder's name in a path.
extern const char kPathSeparators[];

// What is at `path`, links followed (link says whether `path` itself is one); kMissing with
// errno set when nothing can be found.
PathInfo GetPathInfo(const std::string& path);
// The names in a folder, without "." and "..", in no order; false with errno set.
bool ListFolder(const std::string& path, std::vector<std::string>* names);
// True when both paths name one existing file or folder (links followed).
bool SameFile(const std::string& a, const std::string& b);
// fopen; null with errno set.
FILE* OpenStream(const std::string& path, const char* mode);
// Moves a stream to an absolute offset; false with errno set.
bool SeekFile(FILE* file, uint64_t offset);
// A new file `prefix` + a few random characters, created exclusively and open for writing.
FILE* CreateUniqueFile(const std::string& prefix, std::string* path);
// Gives a file made by CreateUniqueFile the permissions of a new file (POSIX makes it private).
void MakeShareable(const std::string& path);
bool RemoveFile(const std::string& path);
// Renames `from` to `to`, replacing a file there.
bool RenameOver(const std::string& from, const std::string& to);
// Makes one folder; true when it exists afterwards.
bool MakeFolder(const std::string& path);
// Sets a written file's modification time when timed (else it keeps the time it was written at)
// and, when asked, takes its write permission away.
void StampFile(const std::string& path, bool timed, int64_t seconds, uint32_t nanoseconds, bool readOnly);
// The path for what takes one as it is (libzip, the kit's reader): on Windows the \\?\ form,
// which passes MAX_PATH.
std::string LibraryPath(const std::string& path);
// The running program's own file.
std::string ProgramPath();
// The folder for short-lived private files, with a trailing separator.
std::string TemporaryFolder();
// True when the stream is a terminal (a console).
bool IsTerminal(FILE* stream);
// A line typed on the terminal that is the standard input after `prompt` (on stderr, once the
// echo is off), not echoed, without its line ending; false when the input is no terminal or
// ends first.
bool ReadHiddenLine(const char* prompt, std::string* line);
// Runs a program found on PATH with no input and returns its exit status (-1 when it could
// not be started), what it printed in *output.
int RunProgram(const std::vector<std::string>& args, std::string* output);
// True when a program of this name is on PATH.
bool OnPath(const std::string& program);
