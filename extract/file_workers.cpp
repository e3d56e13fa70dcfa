/*
 * Writes archive entries on several threads, while the thread that owns the pool hands jobs out
 * and takes their outcomes back in order. Jobs have rising numbers and sit in a ring of slots,
 * number modulo capacity_: Hand adds one, a thread in Work takes the next, Write makes its file,
 * and doneBelow_ marks where the unbroken row of ended jobs stops. Jobs numbered stopFrom_ or
 * higher give up; the mark is only lowered, so jobs before a failure still finish.
 */
#include "file_workers.h"

#include "password_forms.h"

struct FileWorkers::Worker {
    FileWorkers* pool;
    HANDLE thread;
    ZipReader reader;
    char chunk[kEntryChunkSize];
};

namespace {

// Adds a job's bytes to the run's count as they are written; false once the job is to stop. An
// existing file is replaced in its turn: a stop before then leaves it as one thread would.
class JobProgress : public ChunkObserver {
public:
    JobProgress(FileWorkers& pool, std::atomic<uint64_t>& written, const std::atomic<uint64_t>& stopFrom,
                uint64_t seq)
        : pool_(pool), written_(written), stopFrom_(stopFrom), seq_(seq)
    {
    }
    bool BeforeChunk(uint64_t written) override
    {
        Count(written);
        pool_.PassGate();
        // Tested after the gate, so that a stop decided while the job was held there comes before
        // the next chunk.
        return seq_ < stopFrom_;
    }
    bool MayReplace() override { return pool_.AwaitTurn(seq_); }
    void Count(uint64_t written)
    {
        // The entry's total comes in and only its growth is added: 0, 262144 and 300000 add 0,
        // 262144 and 37856.
        written_ += written - counted_;
        counted_ = written;
    }

private:
    FileWorkers& pool_;
    std::atomic<uint64_t>& written_;
    const std::atomic<uint64_t>& stopFrom_;
    uint64_t seq_;
    uint64_t counted_ = 0;
};

// A failed exchange reloads now, so a lower mark set meanwhile stands: failures of jobs 7 and 5
// leave 6 in stopFrom_ in either order.
void LowerTo(std::atomic<uint64_t>& value, uint64_t to)
{
    uint64_t now = value;
    while (to < now && !value.compare_exchange_weak(now, to)) {
    }
}

}  // namespace

unsigned FileWorkerCount(unsigned asked)
{
    if (!asked) {
        DWORD_PTR process, system;
        // Each round clears the lowest set bit, so mask 1011 gives 3; if the call fails, asked
        // stays 0 and becomes 1 below.
        if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
            for (; process; process &= process - 1)
                ++asked;
    }
    return asked < 1 ? 1 : asked > kMaxFileWorkers ? kMaxFileWorkers : asked;
}

FileWorkers::FileWorkers(const ZipReader& archive, unsigned count, std::atomic<uint64_t>& written)
    // Twice as many jobs as threads: a thread finds the next one waiting while the window thread
    // takes the last one back.
    : capacity_(2 * count), jobs_(new FileJob[2 * count]), workers_(new Worker[count]), written_(written)
{
    InitializeConditionVariable(&handedOut_);
    InitializeConditionVariable(&ended_);
    // All readers open before any thread starts: a constructor that throws runs no destructor,
    // which would leave started threads using a destroyed pool.
    for (unsigned i = 0; i < count; ++i)
        workers_[i].reader.OpenShared(archive);
    for (; count_ < count; ++count_) {
        Worker& worker = workers_[count_];
        worker.pool = this;
        worker.thread = CreateThread(nullptr, 0, Main, &worker, 0, nullptr);
        if (!worker.thread)
            break;  // fewer threads do the same work
    }
    if (!count_)
        throw ZipError(kZipNoMemory);
}

FileWorkers::~FileWorkers()
{
    Stop();
    EnterCriticalSection(&lock_.section);
    quit_ = true;
    WakeAllConditionVariable(&handedOut_);
    LeaveCriticalSection(&lock_.section);
    for (unsigned i = 0; i < count_; ++i) {
        WaitForSingleObject(workers_[i].thread, INFINITE);
        CloseHandle(workers_[i].thread);
    }
}

void FileWorkers::Hand()
{
    FileJob& job = Next();
    // Cleared before handed_ counts the job, or a slot still done from its previous use would let
    // doneBelow_ pass it unwritten.
    job.done = false;
    EnterCriticalSection(&lock_.section);
    ++handed_;
    WakeConditionVariable(&handedOut_);
    LeaveCriticalSection(&lock_.section);
}

bool FileWorkers::Done(const FileJob& job)
{
    EnterCriticalSection(&lock_.section);
    bool done = job.done;
    LeaveCriticalSection(&lock_.section);
    return done;
}

void FileWorkers::Wait(DWORD ms)
{
    EnterCriticalSection(&lock_.section);
    SleepConditionVariableCS(&ended_, &lock_.section, ms);
    LeaveCriticalSection(&lock_.section);
}

// Waits until all jobs before seq have ended, or seq is to stop. With doneBelow_ at 3, job 5
// sleeps until 3 and 4 are done; the lowest unfinished job never waits, so the others cannot block
// for good.
bool FileWorkers::AwaitTurn(uint64_t seq)
{
    EnterCriticalSection(&lock_.section);
    while (doneBelow_ < seq && seq < stopFrom_)
        SleepConditionVariableCS(&ended_, &lock_.section, INFINITE);
    LeaveCriticalSection(&lock_.section);
    return seq < stopFrom_;
}

void FileWorkers::Halt()
{
    LowerTo(stopFrom_, back_);
    // Taking the lock after lowering the mark keeps the wake from falling between a waiter's test
    // and its sleep.
    EnterCriticalSection(&lock_.section);
    WakeAllConditionVariable(&ended_);  // for the jobs awaiting their turn
    LeaveCriticalSection(&lock_.section);
}

void FileWorkers::Stop()
{
    Halt();
    EnterCriticalSection(&lock_.section);
    for (uint64_t seq = back_; seq < handed_; ++seq)
        while (!jobs_[seq % capacity_].done)
            SleepConditionVariableCS(&ended_, &lock_.section, INFINITE);
    LeaveCriticalSection(&lock_.section);
    for (; back_ < handed_; ++back_) {
        FileJob& job = Oldest();
        // A complete file not yet taken back belongs after the point where the run ended, so it
        // goes; jobs with other outcomes have left no file of their own.
        if (job.readable && !job.failed && job.result.failure == EntryWriteResult::kNone)
            DeleteOutput(job.path);
    }
}

DWORD WINAPI FileWorkers::Main(void* worker)
{
    Worker& self = *static_cast<Worker*>(worker);
    self.pool->Work(self);
    return 0;
}

void FileWorkers::Work(Worker& worker)
{
    EnterCriticalSection(&lock_.section);
    for (;;) {
        while (!quit_ && taken_ == handed_)
            SleepConditionVariableCS(&handedOut_, &lock_.section, INFINITE);
        if (quit_)
            break;
        uint64_t seq = taken_++;
        FileJob& job = jobs_[seq % capacity_];
        LeaveCriticalSection(&lock_.section);
        PassGate();
        Write(worker, job, seq);
        EnterCriticalSection(&lock_.section);
        job.done = true;
        // If 5 and 6 ended before 4, the end of 4 moves doneBelow_ from 4 to 7. Slots from handed_
        // on may hold an old done, hence the bound.
        while (doneBelow_ < handed_ && jobs_[doneBelow_ % capacity_].done)
            ++doneBelow_;
        WakeAllConditionVariable(&ended_);
    }
    LeaveCriticalSection(&lock_.section);
}

// A job that fails ends the run: the jobs after it stop. Its reader keeps the entry open then,
// which no later job of the run needs.
void FileWorkers::Write(Worker& worker, FileJob& job, uint64_t seq)
{
    job.readable = true;
    job.failed = false;
    job.result = EntryWriteResult();
    if (seq >= stopFrom_) {
        job.result.failure = EntryWriteResult::kStopped;
        return;
    }
    ZipReader& reader = worker.reader;
    const ZipEntryInfo& info = reader.GetEntryInfo(job.index);
    try {
        job.readable = OpenWithPassword(reader, job.index, job.password);
        if (!job.readable)
            return;
        JobProgress progress(*this, written_, stopFrom_, seq);
        job.result = WriteOpenEntry(reader, info, job.path, info.attributes, &progress, worker.chunk);
        // BeforeChunk hears only of bytes before a chunk, so the last one is counted here.
        progress.Count(job.result.written);
        EntryWriteResult::Failure failure = job.result.failure;
        if (failure != EntryWriteResult::kNone && failure != EntryWriteResult::kCreate) {
            if (failure != EntryWriteResult::kStopped)
                LowerTo(stopFrom_, seq + 1);
            return;
        }
        try {
            // Checks the CRC-32 and the AES code; a file they refute is not kept.
            reader.CloseFile();
        } catch (const ZipError&) {
            // After kCreate, whatever is at the path is not this job's, and DeleteOutput would
            // remove even a read-only file.
            if (failure == EntryWriteResult::kNone)
                DeleteOutput(job.path);
            throw;
        }
    } catch (const ZipError& error) {
        job.failed = true;
        job.error = error;
        LowerTo(stopFrom_, seq + 1);
    }
}
