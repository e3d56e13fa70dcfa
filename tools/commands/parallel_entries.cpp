// Entries handled on several threads: a shared counter hands out the next entry.
#include "parallel_entries.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "system.h"

// Runs work over the entries on several threads. Each worker, the calling thread among them, opens
// its own ZipReader and draws positions from the shared counter next until they run out or failed
// is set. The first exception is kept under errorLock and rethrown after the joins.
void ForEachEntry(const std::string& archive, const std::vector<uint64_t>& indices, unsigned threads,
                  const std::function<void(ZipReader&, uint64_t)>& work)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto worker = [&] {
        try {
            ZipReader reader;
            reader.Open(LibraryPath(archive).c_str());
            for (size_t i; !failed && (i = next++) < indices.size();)
                work(reader, indices[i]);
        } catch (...) {
            std::lock_guard<std::mutex> hold(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    // An empty list still gets one worker, so the archive is opened all the same.
    threads = unsigned(std::max<size_t>(1, std::min<size_t>(threads, indices.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

unsigned EntryThreads()
{
    // hardware_concurrency may return 0 when the number is unknown; max turns that into 1.
    return std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
}
