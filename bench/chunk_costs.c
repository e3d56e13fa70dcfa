/* chunk_costs COUNT: under Wine, the time of COUNT PBM_SETPOS messages to a progress bar and of
   COUNT WriteFile calls of 2048 bytes into a file of the current folder, the two calls the
   stub makes for every chunk it extracts. Prints "messages SECONDS" and "writes SECONDS". */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

static double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (double)(to.QuadPart - from.QuadPart) / (double)frequency.QuadPart;
}

int main(int argc, char** argv)
{
    long count = argc > 1 ? atol(argv[1]) : 262144;
    InitCommonControls();
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20,
                               NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (!bar)
        return 1;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (long i = 0; i < count; i++)
        SendMessageA(bar, PBM_SETPOS, (WPARAM)(i * 100LL / count), 0);
    QueryPerformanceCounter(&end);
    printf("messages %.3f\n", Seconds(start, end));

    static char chunk[2048];
    HANDLE file = CreateFileA("chunk_costs.tmp", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written;
    QueryPerformanceCounter(&start);
    for (long i = 0; i < count; i++)
        WriteFile(file, chunk, sizeof chunk, &written, NULL);
    QueryPerformanceCounter(&end);
    CloseHandle(file);
    DeleteFileA("chunk_costs.tmp");
    printf("writes %.3f\n", Seconds(start, end));
    return 0;
}
