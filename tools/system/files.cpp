#include "files.h"

#include <errno.h>
#include <string.h>

#include "system.h"
#include "tool_error.h"

void ThrowSystemError(const std::string& path)
{
    throw ToolError(path + ": " + strerror(errno));
}

void Warn(const std::string& text)
{
    fprintf(stderr, "mksfx: warning: %s\n", text.c_str());
}

std::string ReadWholeFile(const std::string& path)
{
    FILE* f = OpenStream(path, "rb");
    if (!f)
        ThrowSystemError(path);
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    bool failed = ferror(f);
    fclose(f);
    if (failed)
        ThrowSystemError(path);
    return text;
}

std::string ReadPasswordFile(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    std::string password = text.substr(0, text.find_first_of("\r\n"));
    if (password.empty())
        throw ToolError(path + ": the password file's first line is empty");
    return password;
}

void OverwriteAt(const std::string& path, uint64_t offset, const void* data, size_t n)
{
    FILE* f = OpenStream(path, "r+b");
    if (!f)
        ThrowSystemError(path);
    bool written = SeekFile(f, offset) && fwrite(data, 1, n, f) == n;
    if (fclose(f) != 0 || !written)
        ThrowSystemError(path);
}

std::string ProgramFolder()
{
    std::string self = ProgramPath();
    if (self.empty())
        return "./";
    return self.substr(0, self.find_last_of(kPathSeparators) + 1);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PendingFile::PendingFile(const std::string& finalPath) : finalPath_(finalPath)
{
    std::string name = BaseName(finalPath);
    std::string folder = finalPath.substr(0, finalPath.size() - name.size());
    stream_ = CreateUniqueFile(folder + "." + name + ".", &tempPath_);
    if (!stream_)
        ThrowSystemError(finalPath);
}

PendingFile::~PendingFile()
{
    if (stream_)
        fclose(stream_);
    if (!committed_)
        RemoveFile(tempPath_);
}

void PendingFile::Write(const void* data, size_t n)
{
    if (fwrite(data, 1, n, stream_) != n)
        ThrowSystemError(finalPath_);
}

void PendingFile::CloseStream()
{
    if (stream_ && fclose(stream_) != 0) {
        stream_ = nullptr;
        ThrowSystemError(finalPath_);
    }
    stream_ = nullptr;
}

void PendingFile::Commit()
{
    CloseStream();
    MakeShareable(tempPath_);
    if (!RenameOver(tempPath_, finalPath_))
        ThrowSystemError(finalPath_);
    committed_ = true;
}
