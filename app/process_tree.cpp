/*
 * Follows the processes started by this one through a job object whose completion port wakes the
 * waiter. Joining has to come before the launch, since only processes started afterwards inherit
 * the job.
 */
#include "process_tree.h"

#include <windows.h>

namespace {

HANDLE job;
HANDLE jobEvents;  // a completion port: a message for each process of the job that ends

}  // namespace

void JoinRunJob()
{
    job = CreateJobObjectW(nullptr, nullptr);
    jobEvents = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // Without this limit, creating a process that asks to break away would fail.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT port = {job, jobEvents};
    if (!job || !jobEvents ||
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &port, sizeof port) ||
        !AssignProcessToJobObject(job, GetCurrentProcess())) {
        // Without the job Run alone is waited for.
        if (job)
            CloseHandle(job);
        if (jobEvents)
            CloseHandle(jobEvents);
        // A null job makes WaitForRunJob return at once.
        job = nullptr;
    }
}

void WaitForRunJob()
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting;
    // This process counts too: with two others running the count is 3, and waiting stops at 1.
    while (job &&
           QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                     nullptr) &&
           accounting.ActiveProcesses > 1) {
        DWORD message;
        ULONG_PTR key;
        OVERLAPPED* data;
        // The message only prompts a new count; one queued since the last query is still
        // delivered, so no ending is missed.
        GetQueuedCompletionStatus(jobEvents, &message, &key, &data, INFINITE);
    }
}
