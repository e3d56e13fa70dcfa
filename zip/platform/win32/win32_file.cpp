// Archive files opened with CreateFileW and read at offsets: the file pointer is moved, then
// read from (under Wine a read given its offset costs one more round trip to the server).
#include <windows.h>

#include <cstring>

#include "runtime_errors.h"
#include "wide_text.h"
#include "win32_internal.h"
#include "zip_error.h"

namespace {

class Win32File : public ZipFile {
public:
    Win32File(HANDLE handle, uint64_t size) : handle_(handle), size_(size) {}
    ~Win32File() override { CloseHandle(handle_); }

    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* buffer, size_t n) override
    {
        char* out = static_cast<char*>(buffer);
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(offset);
        if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN))
            return false;
        while (n > 0) {
            DWORD want = n > 0x40000000 ? 0x40000000 : DWORD(n);
            DWORD got = 0;
            if (!::ReadFile(handle_, out, want, &got, nullptr) || got == 0)
                return false;
            out += got;
            n -= got;
        }
        return true;
    }

private:
    HANDLE handle_;
    uint64_t size_;
};

}  // namespace

std::unique_ptr<ZipFile> OpenWin32File(const char* path)
{
    // Paths are UTF-8: the ANSI code page cannot name every folder a program may lie in. A byte
    // of UTF-8 never takes more than one unit, and a \\?\ path may take 32,767 of them.
    size_t units = strlen(path) + 1;
    if (units > 32768)
        throw ZipError(kErrnoNoEntry);
    wchar_t* widePath = static_cast<wchar_t*>(__builtin_alloca(units * sizeof(wchar_t)));
    if (!Widen(path, widePath, unsigned(units)))
        throw ZipError(kErrnoNoEntry);
    HANDLE handle = CreateFileW(widePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw ZipError(RuntimeErrorNumber(GetLastError(), kErrnoInvalid));
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) {
        DWORD error = GetLastError();
        CloseHandle(handle);
        throw ZipError(RuntimeErrorNumber(error, kErrnoInvalid));
    }
    return std::unique_ptr<ZipFile>(new Win32File(handle, uint64_t(size.QuadPart)));
}
