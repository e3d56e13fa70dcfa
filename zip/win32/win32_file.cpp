// Archive files opened with CreateFileA and read at offsets: the file pointer is moved, then
// read from (under Wine a read given its offset costs one more round trip to the server).
#include <windows.h>

#include "win32_hooks.h"
#include "win32_internal.h"
#include "zip_error.h"

namespace {

// Gives the ZIP reader its file access on Windows and turns system errors into the C runtime
// numbers that ZipError carries. OpenWin32File opens the file, takes its size once and passes the
// handle to a Win32File, which closes it when destroyed. Failures to open are thrown, while a
// failed ReadAt answers false and leaves the error to its caller.
class Win32File : public ZipFile {
public:
    Win32File(HANDLE handle, uint64_t size) : handle_(handle), size_(size) {}
    ~Win32File() override { CloseHandle(handle_); }

    uint64_t Size() const override { return size_; }
    // Moves the handle's one file pointer, so two threads must not call it on the same object at
    // once.
    bool ReadAt(uint64_t offset, void* buffer, size_t n) override {
        char* out = static_cast<char*>(buffer);
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(offset);
        if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) return false;
        while (n > 0) {
            // ReadFile counts in 32 bits, so large reads go in pieces of at most 1 GiB.
            DWORD want = n > 0x40000000 ? 0x40000000 : DWORD(n);
            DWORD got = 0;
            // Zero bytes means the end of the file: a range that runs past it fails as a whole,
            // though the buffer may be partly filled.
            if (!::ReadFile(handle_, out, want, &got, nullptr) || got == 0) return false;
            out += got;
            n -= got;
        }
        return true;
    }

private:
    HANDLE handle_;
    uint64_t size_;
};

} // namespace

// The results are errno values, such as 2 for ENOENT and 13 for EACCES; errors without a case give
// the caller's fallback.
int RuntimeErrorNumber(unsigned long error, int fallback) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return 2;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return 13;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return 17;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 24;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return 12;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return 28;
    case ERROR_WRITE_PROTECT:
        return 30;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return 5;
    default:
        return fallback;
    }
}

std::unique_ptr<ZipFile> OpenWin32File(const char* path) {
    // Others may open the file for reading, as OpenShared does, but not for writing while this
    // handle is open.
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw ZipError(RuntimeErrorNumber(GetLastError(), 22));
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) {
        // Fetched before CloseHandle, which may overwrite it.
        DWORD error = GetLastError();
        CloseHandle(handle);
        throw ZipError(RuntimeErrorNumber(error, 22));
    }
    return std::unique_ptr<ZipFile>(new Win32File(handle, uint64_t(size.QuadPart)));
}
