// FileWorkers: threads that open, write and close the file entries the extraction loop hands out,
// each through a reader of its own, so that decoding and the file system's calls (closing most of
// all, where virus scanners look at a file) overlap while the window thread keeps the dialog.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "../rules/stub_settings.h"
#include "../zip/platform/win32/wide_text.h"
#include "../zip/reader/zip_reader.h"
#include "entry_writer.h"

constexpr unsigned kMaxFileWorkers = 8;
constexpr size_t kPathUnits = 32768;

// One file entry: the window thread fills in what to write, a worker what came of it.
struct FileJob {
    uint64_t index;
    char password[Utf8Capacity(kPasswordUnits)];  // its forms are tried
    wchar_t path[kPathUnits];                     // in the \\?\ form
    bool readable;                                // false: the kit gives no stream for it
    bool failed;                                  // opening or closing raised error
    ZipError error{0};
    EntryWriteResult result;  // kStopped also when stopped before it began
    bool done;                // under the pool's lock
};

// The threads the settings ask for: 0 means one for each processor the process may run on, up to
// kMaxFileWorkers.
unsigned FileWorkerCount(unsigned asked);

class FileWorkers {
public:
    // Starts count threads (1..kMaxFileWorkers), each reading archive, open by name, through a
    // file of its own. Bytes written are added to written.
    FileWorkers(const ZipReader& archive, unsigned count, std::atomic<uint64_t>& written);
    // Stop(), then ends the threads.
    ~FileWorkers();
    FileWorkers(const FileWorkers&) = delete;
    FileWorkers& operator=(const FileWorkers&) = delete;

    // Jobs handed out and not taken back.
    unsigned Out() const { return unsigned(handed_ - back_); }
    bool Full() const { return Out() == capacity_; }
    // The job to fill in next, while not Full(); Hand() passes it on, in order.
    FileJob& Next() { return jobs_[handed_ % capacity_]; }
    void Hand();
    // The oldest job out (Out() > 0), its state, and taking it back once done.
    FileJob& Oldest() { return Job(0); }
    // Job k < Out() counting from the oldest.
    FileJob& Job(unsigned k) { return jobs_[(back_ + k) % capacity_]; }
    bool Done(const FileJob& job);
    void TakeBack() { ++back_; }
    // Waits until some job ends, or ms milliseconds at most.
    void Wait(DWORD ms);
    // Every job out not done ends as soon as it can (between chunks, deleting its file), and
    // none begins; the jobs done stay to be taken back.
    void Halt();
    // Every job holds at its next chunk and none begins until Resume(); a Halt() in between
    // ends them once resumed.
    void Pause() { AcquireSRWLockExclusive(&gate_); }
    void Resume() { ReleaseSRWLockExclusive(&gate_); }
    // Halt(), and those that were done lose their files: this waits until none is running.
    void Stop();

    // A worker's call: waits until every job before job seq is done, as on one thread, before
    // it replaces a file; false when job seq is to stop instead.
    bool AwaitTurn(uint64_t seq);
    // A worker's call before a job begins and before each of its chunks: waits while paused.
    void PassGate()
    {
        AcquireSRWLockShared(&gate_);
        ReleaseSRWLockShared(&gate_);
    }

private:
    struct Worker;
    // A critical section for the pool's life.
    struct Lock {
        Lock() { InitializeCriticalSection(&section); }
        ~Lock() { DeleteCriticalSection(&section); }
        CRITICAL_SECTION section;
    };
    static DWORD WINAPI Main(void* worker);
    void Work(Worker& worker);
    void Write(Worker& worker, FileJob& job, uint64_t seq);

    Lock lock_;
    CONDITION_VARIABLE handedOut_, ended_;
    SRWLOCK gate_ = SRWLOCK_INIT;  // held by a pause
    unsigned capacity_;
    std::unique_ptr<FileJob[]> jobs_;
    std::unique_ptr<Worker[]> workers_;
    unsigned count_ = 0;
    uint64_t handed_ = 0, taken_ = 0, back_ = 0;  // sequence numbers of the jobs
    uint64_t doneBelow_ = 0;                      // every job before this one is done
    bool quit_ = false;
    std::atomic<uint64_t> stopFrom_{~uint64_t(0)};  // jobs from this one on stop
    std::atomic<uint64_t>& written_;
};
