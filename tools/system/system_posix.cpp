// The system calls of mksfx on Linux.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "system.h"

extern char** environ;

const char kPathSeparators[] = "/";

PathInfo GetPathInfo(const std::string& path)
{
    PathInfo info;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return info;
    info.link = S_ISLNK(st.st_mode);
    if (info.link && stat(path.c_str(), &st) != 0)
        return info;
    info.kind = S_ISDIR(st.st_mode)   ? PathInfo::kFolder
                : S_ISREG(st.st_mode) ? PathInfo::kFile
                                      : PathInfo::kOther;
    info.readOnly = !(st.st_mode & S_IWUSR);
    info.unixMode = uint32_t(st.st_mode);
    info.modified = int64_t(st.st_mtime);
    info.size = uint64_t(st.st_size);
    return info;
}

bool ListFolder(const std::string& path, std::vector<std::string>* names)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    while (dirent* item = readdir(dir)) {
        std::string name = item->d_name;
        if (name != "." && name != "..")
            names->push_back(name);
    }
    closedir(dir);
    return true;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

FILE* OpenStream(const std::string& path, const char* mode)
{
    return fopen(path.c_str(), mode);
}

bool SeekFile(FILE* file, uint64_t offset)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0;
}

FILE* CreateUniqueFile(const std::string& prefix, std::string* path)
{
    std::string pattern = prefix + "XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd < 0)
        return nullptr;
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    *path = pattern;
    return stream;
}

void MakeShareable(const std::string& path)
{
    mode_t mask = umask(0);
    umask(mask);
    chmod(path.c_str(), 0777 & ~mask);
}

bool RemoveFile(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolder(const std::string& path)
{
    struct stat st;
    return mkdir(path.c_str(), 0777) == 0 || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

void StampFile(const std::string& path, bool timed, int64_t seconds, uint32_t nanoseconds, bool readOnly)
{
    struct timespec modified = {time_t(seconds), long(nanoseconds)};
    struct timespec times[2] = {modified, modified};
    if (timed)
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    struct stat st;
    if (readOnly && stat(path.c_str(), &st) == 0)
        chmod(path.c_str(), st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
}

std::string LibraryPath(const std::string& path)
{
    return path;
}

std::string ProgramPath()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n <= 0 ? std::string() : std::string(path, size_t(n));
}

std::string TemporaryFolder()
{
    return "/tmp/";
}

bool IsTerminal(FILE* stream)
{
    return isatty(fileno(stream));
}

bool ReadHiddenLine(const char* prompt, std::string* line)
{
    struct termios shown;
    if (!isatty(0) || tcgetattr(0, &shown) != 0)
        return false;
    struct termios hidden = shown;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(0, TCSAFLUSH, &hidden);
    fputs(prompt, stderr);
    line->clear();
    int c;
    while ((c = getchar()) != EOF && c != '\n')
        *line += char(c);
    tcsetattr(0, TCSAFLUSH, &shown);
    fputc('\n', stderr);  // where the typed line ending would have gone
    return c == '\n';
}

int RunProgram(const std::vector<std::string>& args, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, size_t(n));
    close(pipeEnds[0]);
    if (failed)
        return -1;
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 256;
    return WEXITSTATUS(status);
}

bool OnPath(const std::string& program)
{
    const char* path = getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t at = 0, end; at <= folders.size(); at = end + 1) {
        end = std::min(folders.find(':', at), folders.size());
        std::string folder = end > at ? folders.substr(at, end - at) : ".";
        if (access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
