// Threads for the kit's tasks, as the stub's file workers start theirs.
#include <windows.h>

#include "hooks.h"

namespace {

class Win32Thread : public ZipThread {
public:
    Win32Thread(void (*run)(void*), void* arg) : run_(run), arg_(arg) {}
    ~Win32Thread() override
    {
        WaitForSingleObject(handle_, INFINITE);
        CloseHandle(handle_);
    }
    bool Start()
    {
        handle_ = CreateThread(nullptr, 0, Main, this, 0, nullptr);
        return handle_ != nullptr;
    }

private:
    static DWORD WINAPI Main(void* self)
    {
        Win32Thread& thread = *static_cast<Win32Thread*>(self);
        thread.run_(thread.arg_);
        return 0;
    }
    void (*run_)(void*);
    void* arg_;
    HANDLE handle_ = nullptr;
};

}  // namespace

std::unique_ptr<ZipThread> StartZipThread(void (*run)(void*), void* arg)
{
    std::unique_ptr<Win32Thread> thread(new Win32Thread(run, arg));
    if (!thread->Start())
        return nullptr;
    return std::move(thread);
}
