// File helpers of mksfx: whole-file reads and outputs that appear only when complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

std::string ReadWholeFile(const std::string& path);
// A password file's one line: UTF-8 with or without a byte-order mark, or UTF-16 with one, less
// one line ending; an empty one, or more lines, is an error, and blanks around it draw a warning.
std::string ReadPasswordFile(const std::string& path);
// Puts n bytes at `offset` of the existing file `path`.
void OverwriteAt(const std::string& path, uint64_t offset, const void* data, size_t n);
// The folder of the running program, with a trailing slash.
std::string ProgramFolder();
// `text` with its ASCII letters in lower case, as Windows compares names.
std::string AsciiLowered(std::string text);
// The file name at the end of `path`.
std::string BaseName(const std::string& path);

// A file written under a temporary name in the folder of its final path and renamed to that
// path by Commit(); removed if never committed.
class PendingFile {
public:
    explicit PendingFile(const std::string& finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& Path() const { return tempPath_; }
    FILE* Stream() { return stream_; }
    void Write(const void* data, size_t n);
    // Closes the stream (when still open) and renames the file.
    void Commit();
    // Closes the stream, keeping the file, for another writer to take over by path.
    void CloseStream();

private:
    std::string finalPath_, tempPath_;
    FILE* stream_ = nullptr;
    bool committed_ = false;
};
