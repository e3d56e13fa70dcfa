/* call_costs CHUNKS CHUNK FILES SIZE: under Wine, the time of the platform calls that the stub
   makes for each chunk and for each file it extracts, without any archive, each kind of call
   timed on its own, in the stub's present pattern and in the one it had before.
   For CHUNKS chunks of 2048 bytes (the bytes of the payload): before, one WriteFile and one
   PBM_SETPOS per 2048 bytes; now, one WriteFile per CHUNK bytes, a PBM_SETPOS for each of the
   100 positions and a GetTickCount per chunk. For FILES files of SIZE bytes, 100 to a folder,
   read from an archive-like file at two offsets each: before, the status text, CreateDirectoryW
   for the entry's folder, CreateFileW, WriteFile, SetFileTime, CloseHandle and
   SetFileAttributesW by name; now, CreateDirectoryW once per folder, CreateFileW, WriteFile,
   SetFileInformationByHandle (times and attributes) and CloseHandle. Works in the current
   folder, removes what it made, and prints one "KEY SECONDS" line per kind of call: old_* and
   new_* for the chunks, old_file_* and new_file_* for the files. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static LARGE_INTEGER Now(void)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

static double Seconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (double)ticks / (double)frequency.QuadPart;
}

/* One kind of call: its total time. TIMED(watch, call) adds the call's time to watch. */
typedef struct {
    const char* key;
    LONGLONG ticks;
} Watch;

#define TIMED(watch, call)                                                                                   \
    do {                                                                                                     \
        LARGE_INTEGER start_ = Now();                                                                        \
        call;                                                                                                \
        (watch).ticks += Now().QuadPart - start_.QuadPart;                                                   \
    } while (0)

static void Print(const Watch* watches, int count)
{
    for (int i = 0; i < count; i++)
        printf("%s %.3f\n", watches[i].key, Seconds(watches[i].ticks));
}

static char* data;
static wchar_t base[MAX_PATH]; /* \\?\ and the current folder, as the stub joins names */

static void Join(wchar_t* path, const wchar_t* name)
{
    swprintf(path, MAX_PATH, L"%ls%ls", base, name);
}

static int Chunks(HWND bar, long chunks, long chunk)
{
    wchar_t path[MAX_PATH];
    Join(path, L"call_costs.tmp");
    Watch watches[] = {{"old_write"}, {"old_setpos"}, {"new_write"}, {"new_setpos"}, {"new_clock"}};
    DWORD written;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    for (long i = 0; i < chunks; i++) {
        TIMED(watches[0], WriteFile(file, data, 2048, &written, NULL));
        TIMED(watches[1], SendMessageW(bar, PBM_SETPOS, (WPARAM)(i * 100LL / chunks), 0));
    }
    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    long long bytes = 2048LL * chunks;
    volatile DWORD clock = 0;
    for (long long done = 0; done < bytes; done += chunk) {
        DWORD n = (DWORD)(bytes - done < chunk ? bytes - done : chunk);
        TIMED(watches[2], WriteFile(file, data, n, &written, NULL));
        TIMED(watches[4], clock += GetTickCount());
    }
    for (int percent = 0; percent < 100; percent++)
        TIMED(watches[3], SendMessageW(bar, PBM_SETPOS, percent, 0));
    CloseHandle(file);
    DeleteFileW(path);
    Print(watches, sizeof watches / sizeof watches[0]);
    return 1;
}

/* The file path of entry i and its folder ("call_costsNNN\"). */
static void EntryPath(long i, wchar_t* path, wchar_t* folder)
{
    wchar_t name[64];
    swprintf(name, 64, L"call_costs%03ld\\", i / 100);
    Join(folder, name);
    swprintf(name, 64, L"call_costs%03ld\\file%05ld.txt", i / 100, i);
    Join(path, name);
}

static void RemoveEntries(long count)
{
    wchar_t path[MAX_PATH], folder[MAX_PATH];
    for (long i = 0; i < count; i++) {
        EntryPath(i, path, folder);
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path);
        if (i % 100 == 99 || i == count - 1)
            RemoveDirectoryW(folder);
    }
}

/* The archive's reads for one entry: its local header, then its data. */
static void ReadEntry(HANDLE archive, long i, long size)
{
    LARGE_INTEGER at;
    DWORD got;
    at.QuadPart = (LONGLONG)(i % 16) * size;
    SetFilePointerEx(archive, at, NULL, FILE_BEGIN);
    ReadFile(archive, data, 30, &got, NULL);
    at.QuadPart += 30 + 20;
    SetFilePointerEx(archive, at, NULL, FILE_BEGIN);
    ReadFile(archive, data, (DWORD)size, &got, NULL);
}

/* The per-file calls in the order the stub makes them, for each of the two patterns. */
enum { kRead, kStatus, kMkdir, kCreate, kWrite, kSetTime, kBasicInfo, kClose, kSetAttr, kKinds };
static const char* const kKindKeys[kKinds] = {"read",    "status",    "mkdir", "create", "write",
                                              "settime", "basicinfo", "close", "setattr"};

/* Writes count files in the pattern of before (nonzero) or now, adding each call's time to
   ticks; false when a file cannot be created. */
static int WriteFiles(HWND status, HANDLE archive, long count, long size, int before, LONGLONG* ticks)
{
    wchar_t path[MAX_PATH], folder[MAX_PATH];
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    FILE_BASIC_INFO basic = {0};
    basic.CreationTime.LowPart = basic.LastAccessTime.LowPart = basic.LastWriteTime.LowPart =
        time.dwLowDateTime;
    basic.CreationTime.HighPart = basic.LastAccessTime.HighPart = basic.LastWriteTime.HighPart =
        (LONG)time.dwHighDateTime;
    basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;
    DWORD written;
    Watch w[kKinds] = {{0}};
    for (long i = 0; i < count; i++) {
        EntryPath(i, path, folder);
        TIMED(w[kRead], ReadEntry(archive, i, size));
        if (before)
            TIMED(w[kStatus], SetWindowTextW(status, path + wcslen(base)));
        if (before || i % 100 == 0)
            TIMED(w[kMkdir], CreateDirectoryW(folder, NULL));
        HANDLE file;
        TIMED(w[kCreate],
              file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, NULL));
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        TIMED(w[kWrite], WriteFile(file, data, (DWORD)size, &written, NULL));
        if (before)
            TIMED(w[kSetTime], SetFileTime(file, &time, &time, &time));
        else
            TIMED(w[kBasicInfo], SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic));
        TIMED(w[kClose], CloseHandle(file));
        if (before)
            TIMED(w[kSetAttr], SetFileAttributesW(path, FILE_ATTRIBUTE_ARCHIVE));
    }
    for (int kind = 0; kind < kKinds; kind++)
        ticks[kind] = w[kind].ticks;
    RemoveEntries(count);
    return 1;
}

static int Files(HWND status, long count, long size)
{
    wchar_t archivePath[MAX_PATH];
    Join(archivePath, L"call_costs.zip");
    HANDLE archive = CreateFileW(archivePath, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written;
    if (archive == INVALID_HANDLE_VALUE || !WriteFile(archive, data, 16 * (DWORD)size + 64, &written, NULL))
        return 0;
    LONGLONG before[kKinds], now[kKinds];
    int ok = WriteFiles(status, archive, count, size, 1, before) &&
             WriteFiles(status, archive, count, size, 0, now);
    CloseHandle(archive);
    DeleteFileW(archivePath);
    if (!ok)
        return 0;
    /* A kind of call a pattern does not make has no line of it. */
    for (int kind = 0; kind < kKinds; kind++) {
        if (kind != kBasicInfo)
            printf("old_file_%s %.3f\n", kKindKeys[kind], Seconds(before[kind]));
    }
    for (int kind = 0; kind < kKinds; kind++) {
        if (kind != kStatus && kind != kSetTime && kind != kSetAttr)
            printf("new_file_%s %.3f\n", kKindKeys[kind], Seconds(now[kind]));
    }
    return 1;
}

int main(int argc, char** argv)
{
    long chunks = argc > 1 ? atol(argv[1]) : 262144;
    long chunk = argc > 2 ? atol(argv[2]) : 1 << 20;
    long files = argc > 3 ? atol(argv[3]) : 20000;
    long size = argc > 4 ? atol(argv[4]) : 8192;
    data = calloc(1, (size_t)(chunk > 16 * size + 64 ? chunk : 16 * size + 64));
    wcscpy(base, L"\\\\?\\");
    GetCurrentDirectoryW(MAX_PATH - 40, base + 4);
    wcscat(base, L"\\");
    InitCommonControls();
    HINSTANCE instance = GetModuleHandleW(NULL);
    HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, NULL, NULL,
                               instance, NULL);
    HWND status =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 30, 200, 20, NULL, NULL, instance, NULL);
    if (!data || !bar || !status)
        return 1;
    return Chunks(bar, chunks, chunk) && Files(status, files, size) ? 0 : 1;
}
