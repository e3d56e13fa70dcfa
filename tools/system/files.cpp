#include "files.h"

#include <errno.h>
#include <string.h>

#include "system.h"
#include "utf8.h"
#include "tool_error.h"

void ThrowSystemError(const std::string& path)
{
    throw ToolError(path + ": " + strerror(errno));
}

void Warn(const std::string& text)
{
    fprintf(stderr, "mksfx: warning: %s\n", text.c_str());
}

void Note(const std::string& text)
{
    fprintf(stderr, "mksfx: note: %s\n", text.c_str());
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

namespace {

// The file's text in UTF-8: UTF-8 with or without its byte-order mark, or UTF-16 with one
// (PowerShell 5's "Secret" > pw.txt).
std::string PasswordFileText(const std::string& path)
{
    std::string bytes = ReadWholeFile(path), text;
    bool little = bytes.compare(0, 2, "\xFF\xFE") == 0, big = bytes.compare(0, 2, "\xFE\xFF") == 0;
    if (little || big) {
        if (!Utf8FromUtf16(bytes, big, true, &text))
            throw ToolError(path + ": the password file is not well-formed UTF-16");
        return text;
    }
    text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    if (text.find('\0') != std::string::npos)
        throw ToolError(path + ": the password file looks like UTF-16 without a byte-order mark; save it "
                               "as UTF-8, or as UTF-16 with its mark");
    if (!IsWellFormedUtf8(text))
        throw ToolError(path + ": the password file is not UTF-8 (nor UTF-16 with a byte-order mark)");
    return text;
}

}  // namespace

std::string ReadPasswordFile(const std::string& path)
{
    std::string password = PasswordFileText(path);
    if (!password.empty() && password.back() == '\n')
        password.pop_back();
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.find_first_of("\r\n") != std::string::npos)
        throw ToolError(path + ": the password file holds more than one line");
    if (password.empty())
        throw ToolError(path + ": the password file holds no password");
    size_t leading = password.find_first_not_of(" \t");
    size_t trailing = password.size() - 1 - password.find_last_not_of(" \t");
    if (leading == std::string::npos)
        Warn(path + ": the password is blanks only");
    else if (leading)
        Warn(path + ": the password starts with a blank, which is part of it");
    if (leading != std::string::npos && trailing)
        Warn(path + ": the password ends with a blank, which is part of it (cmd's \"echo Secret > pw.txt\" "
                    "writes the blank in front of >: write \"echo Secret> pw.txt\")");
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

std::string AsciiLowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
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
