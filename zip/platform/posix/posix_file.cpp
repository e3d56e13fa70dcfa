// Archive files read with pread.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix_internal.h"
#include "zip_error.h"

namespace {

// Owns the descriptor. The size is the one found at opening and is not refreshed.
class PosixFile : public ZipFile {
public:
    PosixFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~PosixFile() override { close(fd_); }

    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* buffer, size_t n) override
    {
        char* out = static_cast<char*>(buffer);
        while (n > 0) {
            // pread takes its own offset and leaves the descriptor's position alone, so reads do
            // not disturb each other. It may return less than asked, hence the loop.
            ssize_t got = pread(fd_, out, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means end of file: a range that runs past it fails, even though part of the
            // buffer is already filled.
            if (got <= 0)
                return false;
            out += got;
            offset += uint64_t(got);
            n -= size_t(got);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_;
};

}  // namespace

std::unique_ptr<ZipFile> OpenPosixFile(const char* path)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ZipError(errno);
    struct stat st;
    // Opening a directory read-only succeeds, so it has to be refused here. The code is saved
    // before close, which may change errno.
    int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error) {
        close(fd);
        throw ZipError(error);
    }
    return std::unique_ptr<ZipFile>(new PosixFile(fd, uint64_t(st.st_size)));
}
