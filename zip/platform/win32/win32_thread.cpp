// Threads for the kit's tasks, as the stub's file workers start theirs.
#include <windows.h>

#include "hooks.h"

namespace {

// One worker thread runs tasks one at a time: Start stores the task and sets go_, Main runs it and
// sets done_, and Wait consumes that signal. The task fields have no lock, so a second Start must
// come after Wait.
class Win32Thread : public ZipThread {
public:
    ~Win32Thread() override
    {
        if (handle_) {
            // A task still running must finish before Start overwrites run_ with null.
            Wait();
            Start(nullptr, nullptr);  // ends Main
            WaitForSingleObject(handle_, INFINITE);
            CloseHandle(handle_);
        }
        if (go_)
            CloseHandle(go_);
        if (done_)
            CloseHandle(done_);
    }
    bool Open()
    {
        // Both events reset themselves, so one signal releases one wait.
        go_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (go_ && done_)
            handle_ = CreateThread(nullptr, 0, Main, this, 0, nullptr);
        return handle_ != nullptr;
    }

    void Start(void (*run)(void*), void* arg) override
    {
        run_ = run;
        arg_ = arg;
        busy_ = true;
        SetEvent(go_);
    }
    void Wait() override
    {
        // Without this test, a Wait with no task handed over would block forever.
        if (busy_)
            WaitForSingleObject(done_, INFINITE);
        busy_ = false;
    }

private:
    static DWORD WINAPI Main(void* self)
    {
        Win32Thread& thread = *static_cast<Win32Thread*>(self);
        for (;;) {
            WaitForSingleObject(thread.go_, INFINITE);
            // A null task ends the thread without setting done_, so the destructor waits on the
            // thread handle instead.
            if (!thread.run_)
                return 0;
            thread.run_(thread.arg_);
            SetEvent(thread.done_);
        }
    }
    void (*run_)(void*) = nullptr;
    void* arg_ = nullptr;
    bool busy_ = false;  // the caller's: a task was handed and not waited for
    HANDLE handle_ = nullptr, go_ = nullptr, done_ = nullptr;
};

}  // namespace

std::unique_ptr<ZipThread> NewZipThread()
{
    std::unique_ptr<Win32Thread> thread(new Win32Thread);
    if (!thread->Open())
        return nullptr;
    return std::move(thread);
}
