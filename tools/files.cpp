/*
 * Reads, patches and writes files and turns system failures into ToolError. A PendingFile builds
 * its output under a temporary name: the constructor makes the file, Write fills it, CloseStream
 * flushes it and Commit renames it into place. Without a successful Commit the destructor removes
 * the temporary file.
 */
#include "files.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        ThrowSystemError(path);
    std::string text;
    char buffer[65536];
    size_t n;
    // fread returns 0 both at the end and on an error; ferror tells the two apart afterwards.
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
    // Without a CR or LF find_first_of gives npos, and substr takes the whole text.
    std::string password = text.substr(0, text.find_first_of("\r\n"));
    if (password.empty())
        throw ToolError(path + ": the password file's first line is empty");
    return password;
}

void OverwriteAt(const std::string& path, uint64_t offset, const void* data, size_t n)
{
    // r+b neither creates nor truncates the file, so the bytes around the patch stay.
    FILE* f = fopen(path.c_str(), "r+b");
    if (!f)
        ThrowSystemError(path);
    bool written = fseeko(f, off_t(offset), SEEK_SET) == 0 && fwrite(data, 1, n, f) == n;
    // fclose stands first so that the stream is closed whatever happened before; it also writes
    // out the buffer, so it can fail where fwrite did not.
    if (fclose(f) != 0 || !written)
        ThrowSystemError(path);
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "./";
    std::string self(path, size_t(n));
    // Keeps the slash: /opt/tools/mksfx gives /opt/tools/.
    return self.substr(0, self.rfind('/') + 1);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PendingFile::PendingFile(const std::string& finalPath) : finalPath_(finalPath)
{
    size_t slash = finalPath.rfind('/');
    std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    // Lies in the output's own folder, since rename does not work across file systems:
    // out/setup.exe is first written as out/.setup.exe. plus six characters from mkstemp.
    std::string pattern = folder + "." + name + ".XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd < 0)
        ThrowSystemError(finalPath);
    tempPath_ = pattern;
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        // The destructor does not run for a constructor that throws, so the file is closed and
        // removed here.
        close(fd);
        unlink(tempPath_.c_str());
        ThrowSystemError(finalPath);
    }
}

PendingFile::~PendingFile()
{
    if (stream_)
        fclose(stream_);
    if (!committed_)
        unlink(tempPath_.c_str());
}

void PendingFile::Write(const void* data, size_t n)
{
    if (fwrite(data, 1, n, stream_) != n)
        ThrowSystemError(finalPath_);
}

void PendingFile::CloseStream()
{
    if (stream_ && fclose(stream_) != 0) {
        // fclose ends the stream even when it fails; without this the destructor would close it
        // again.
        stream_ = nullptr;
        ThrowSystemError(finalPath_);
    }
    stream_ = nullptr;
}

void PendingFile::Commit()
{
    // Closed before the rename, so that a failed flush is found while an old file is still in
    // place.
    CloseStream();
    // mkstemp makes the file private; give it the permissions a new file would get.
    mode_t mask = umask(0);
    umask(mask);
    chmod(tempPath_.c_str(), 0777 & ~mask);
    if (rename(tempPath_.c_str(), finalPath_.c_str()) != 0)
        ThrowSystemError(finalPath_);
    committed_ = true;
}
