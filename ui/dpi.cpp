/*
 * Finds a window's DPI and fits the program's icons and bitmaps to it. The per-DPI functions of
 * newer Windows are looked up by name at run time, with system-wide values as the fallback.
 * SetWindowIcons asks for the DPI itself, while ScaleBitmap is told it.
 */
#include "dpi.h"

// Null when this Windows lacks the function; importing it directly would keep the program from
// starting there.
static FARPROC User32Function(const char* name)
{
    return GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
}

UINT WindowDpi(HWND window)
{
    using Function = UINT(WINAPI*)(HWND);
    if (auto forWindow = reinterpret_cast<Function>(User32Function("GetDpiForWindow")))
        return forWindow(window);
    HDC screen = GetDC(nullptr);
    UINT dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

static int SystemMetric(int index, UINT dpi)
{
    using Function = int(WINAPI*)(int, UINT);
    if (auto forDpi = reinterpret_cast<Function>(User32Function("GetSystemMetricsForDpi")))
        return forDpi(index, dpi);
    return GetSystemMetrics(index);
}

void SetWindowIcons(HWND window, HINSTANCE instance, int id)
{
    UINT dpi = WindowDpi(window);
    static const int kSizes[][2] = {{ICON_SMALL, SM_CXSMICON}, {ICON_BIG, SM_CXICON}};
    for (const auto& size : kSizes) {
        int pixels = SystemMetric(size[1], dpi);
        HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, pixels, pixels, 0);
        // WM_SETICON returns the icon it replaces, which is destroyed here so that repeated calls
        // after DPI changes do not pile up icons.
        DestroyIcon(reinterpret_cast<HICON>(
            SendMessageW(window, WM_SETICON, size[0], reinterpret_cast<LPARAM>(icon))));
    }
}

// Takes over bitmap: the caller gets back either the same handle or a new one, with the old one
// deleted. At 144 DPI, 200 by 100 pixels become 300 by 150.
HBITMAP ScaleBitmap(HBITMAP bitmap, UINT dpi)
{
    BITMAP source;
    if (dpi == 96 || !GetObjectW(bitmap, sizeof source, &source))
        return bitmap;
    int width = MulDiv(source.bmWidth, dpi, 96);
    int height = MulDiv(source.bmHeight, dpi, 96);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HBITMAP scaled = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ fromBefore = SelectObject(from, bitmap);
    HGDIOBJ toBefore = SelectObject(to, scaled);
    // HALFTONE averages the source pixels each target pixel covers (the brush origin must be
    // reset after choosing it).
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so both are swapped out
    // first.
    SelectObject(from, fromBefore);
    SelectObject(to, toBefore);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return scaled;
}
