#include "message_box.h"

#include <windows.h>

#include <wchar.h>

#include "../zip/platform/win32/wide_text.h"

bool unattendedRun;

static HHOOK activationHook;
static const wchar_t* shownCaption;

// Windows makes a message box wide enough for its caption; Wine sizes it to the text and the
// buttons only, and cuts the caption ("ZIP self-extracto"). When the box first becomes active,
// it is widened to fit the caption in the caption font, its contents moved to the middle.
static LRESULT CALLBACK OnActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code != HCBT_ACTIVATE)
        return CallNextHookEx(activationHook, code, wParam, lParam);
    UnhookWindowsHookEx(activationHook);
    activationHook = nullptr;
    HWND box = reinterpret_cast<HWND>(wParam);
    NONCLIENTMETRICSW metrics = {sizeof metrics};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC dc = GetDC(box);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE extent;
    GetTextExtentPoint32W(dc, shownCaption, static_cast<int>(wcslen(shownCaption)), &extent);
    DeleteObject(SelectObject(dc, before));
    ReleaseDC(box, dc);
    // Room for the close box and the frame on either side.
    RECT frame;
    GetWindowRect(box, &frame);
    int growth = extent.cx + 3 * metrics.iCaptionWidth - (frame.right - frame.left);
    if (growth <= 0)
        return 0;
    SetWindowPos(box, nullptr, frame.left - growth / 2, frame.top, frame.right - frame.left + growth,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place;
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 1);
        SetWindowPos(child, nullptr, place.left + growth / 2, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

static int Show(const char* text, const char* caption, UINT type, HWND owner = nullptr)
{
    if (unattendedRun)
        return IDCANCEL;
    Wide<32> wideCaption(caption);
    shownCaption = wideCaption;
    // The text widened whole, whatever its length: a buffer too small for a long report would
    // leave the box empty.
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units < 1)
        units = 1;
    wchar_t* wideText = new wchar_t[units];
    Widen(text, wideText, units);
    activationHook = SetWindowsHookExW(WH_CBT, OnActivation, nullptr, GetCurrentThreadId());
    int answer = MessageBoxW(owner, wideText, wideCaption, type);
    delete[] wideText;
    UnhookWindowsHookEx(activationHook);
    return answer;
}

void ShowMessage(const char* text)
{
    Show(text, kMessageCaption, MB_OK);
}

void ShowArchiveError(const char* description)
{
    Show(description, kArchiveErrorCaption, MB_OK | MB_ICONWARNING);
}

bool AskYesNo(HWND owner, const char* question)
{
    return Show(question, kMessageCaption, MB_YESNO, owner) == IDYES;
}
