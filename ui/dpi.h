// Drawing at the DPI of the dialog's monitor. The calls that Windows 10 added (GetDpiForWindow,
// GetSystemMetricsForDpi) are looked up at run time, so that the stub starts where they are
// missing; there the screen's DPI stands in.
#pragma once

#include <windows.h>

// The DPI the window is drawn at: 96 at 100 %, 144 at 150 %.
UINT WindowDpi(HWND window);
// Sets the window's small and big icon to icon `id` of `instance`, each loaded at the size its
// DPI needs, and destroys the icons it had.
void SetWindowIcons(HWND window, HINSTANCE instance, int id);
// A copy of bitmap scaled from 96 DPI to dpi with halftone filtering (bitmap itself at 96 DPI);
// the original is deleted. A null bitmap stays null.
HBITMAP ScaleBitmap(HBITMAP bitmap, UINT dpi);
