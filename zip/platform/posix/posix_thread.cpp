// Threads for the kit's tasks.
#include <system_error>
#include <thread>

#include "hooks.h"

namespace {

class PosixThread : public ZipThread {
public:
    PosixThread(void (*run)(void*), void* arg) : thread_(run, arg) {}
    ~PosixThread() override { thread_.join(); }

private:
    std::thread thread_;
};

}  // namespace

std::unique_ptr<ZipThread> StartZipThread(void (*run)(void*), void* arg)
{
    try {
        return std::unique_ptr<ZipThread>(new PosixThread(run, arg));
    } catch (const std::system_error&) {
        return nullptr;
    }
}
