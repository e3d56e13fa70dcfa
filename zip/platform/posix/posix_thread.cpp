// Threads for the kit's tasks.
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "hooks.h"

namespace {

// One thread that serves many tasks. busy_ is the handshake: Start sets it, Main clears it when
// the task returns.
class PosixThread : public ZipThread {
public:
    PosixThread() : thread_(Main, this) {}
    ~PosixThread() override
    {
        Wait();
        // A null function is the signal to stop. Waiting first keeps it from overwriting a task
        // still under way.
        Start(nullptr, nullptr);  // ends Main
        thread_.join();
    }

    // Call Wait before starting another task: a second Start would merely replace run_ and arg_,
    // and busy_ is cleared when the first task ends.
    void Start(void (*run)(void*), void* arg) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        run_ = run;
        arg_ = arg;
        busy_ = true;
        changed_.notify_all();
    }
    void Wait() override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
    }

private:
    static void Main(PosixThread* self)
    {
        std::unique_lock<std::mutex> lock(self->mutex_);
        for (;;) {
            self->changed_.wait(lock, [self] { return self->busy_; });
            if (!self->run_)
                return;
            // The task runs unlocked, so Wait can take the mutex and sleep meanwhile.
            lock.unlock();
            self->run_(self->arg_);
            lock.lock();
            self->busy_ = false;
            self->changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    void (*run_)(void*) = nullptr;
    void* arg_ = nullptr;
    bool busy_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace

std::unique_ptr<ZipThread> NewZipThread()
{
    try {
        return std::unique_ptr<ZipThread>(new PosixThread);
    } catch (const std::system_error&) {
        // std::thread throws when the system cannot create a thread; the caller sees null instead.
        return nullptr;
    }
}
