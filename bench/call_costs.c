/* call_costs CHUNKS FILES: under Wine, the time of the platform calls that the stub makes for
   each chunk and for each file it extracts, without any archive. For CHUNKS chunks: one
   PBM_SETPOS message to a progress bar and one WriteFile of 2048 bytes into one file. For FILES
   files of one chunk, 100 to a folder: the status text, CreateFileA, WriteFile, SetFileTime,
   CloseHandle and SetFileAttributesA. Works in the current folder, removes what it made, and
   prints "messages SECONDS", "writes SECONDS" and "files SECONDS". */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

static LARGE_INTEGER Now(void)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

static double Since(LARGE_INTEGER start)
{
    LARGE_INTEGER end = Now(), frequency;
    QueryPerformanceFrequency(&frequency);
    return (double)(end.QuadPart - start.QuadPart) / (double)frequency.QuadPart;
}

static char chunk[2048];

static int Chunks(HWND bar, long count)
{
    LARGE_INTEGER start = Now();
    for (long i = 0; i < count; i++)
        SendMessageA(bar, PBM_SETPOS, (WPARAM)(i * 100LL / count), 0);
    printf("messages %.3f\n", Since(start));

    HANDLE file = CreateFileA("call_costs.tmp", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written;
    start = Now();
    for (long i = 0; i < count; i++)
        WriteFile(file, chunk, sizeof chunk, &written, NULL);
    printf("writes %.3f\n", Since(start));
    CloseHandle(file);
    DeleteFileA("call_costs.tmp");
    return 1;
}

static int Files(HWND status, long count)
{
    char name[64];
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER start = Now();
    for (long i = 0; i < count; i++) {
        if (i % 100 == 0) {
            snprintf(name, sizeof name, "call_costs%03ld", i / 100);
            CreateDirectoryA(name, NULL);
        }
        snprintf(name, sizeof name, "call_costs%03ld\\file%05ld.txt", i / 100, i);
        SetWindowTextA(status, name);
        HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_ARCHIVE, NULL);
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        DWORD written;
        WriteFile(file, chunk, sizeof chunk, &written, NULL);
        SetFileTime(file, &time, &time, &time);
        CloseHandle(file);
        SetFileAttributesA(name, FILE_ATTRIBUTE_ARCHIVE);
    }
    printf("files %.3f\n", Since(start));
    for (long i = 0; i < count; i++) {
        snprintf(name, sizeof name, "call_costs%03ld\\file%05ld.txt", i / 100, i);
        DeleteFileA(name);
        if (i % 100 == 99 || i == count - 1) {
            snprintf(name, sizeof name, "call_costs%03ld", i / 100);
            RemoveDirectoryA(name);
        }
    }
    return 1;
}

int main(int argc, char** argv)
{
    long chunks = argc > 1 ? atol(argv[1]) : 262144;
    long files = argc > 2 ? atol(argv[2]) : 20000;
    InitCommonControls();
    HINSTANCE instance = GetModuleHandleA(NULL);
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20,
                               NULL, NULL, instance, NULL);
    HWND status = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 30, 200, 20,
                                  NULL, NULL, instance, NULL);
    if (!bar || !status)
        return 1;
    return Chunks(bar, chunks) && Files(status, files) ? 0 : 1;
}
