#include "control_texts.h"

#include "../zip/platform/win32/wide_text.h"

void SetButtonTexts(HWND dialog, const ControlText* texts, int count)
{
    int ids[8];
    for (int i = 0; i < count; ++i) {
        SetDlgItemTextW(dialog, texts[i].id, Wide<256>(Text(texts[i].text)));
        ids[i] = texts[i].id;
    }
    FitButtons(dialog, ids, count);
}

static RECT ChildRect(HWND dialog, int id)
{
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void FitButtons(HWND dialog, const int* ids, int count)
{
    // A button's text leaves it 4 dialog units a side.
    RECT margin = {0, 0, 8, 0};
    MapDialogRect(dialog, &margin);
    HDC dc = GetDC(dialog);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    int rightmost = 0;
    for (int i = 0; i < count; ++i) {
        LONG right = ChildRect(dialog, ids[i]).right;
        rightmost = right > rightmost ? right : rightmost;
    }
    int reached = rightmost;
    for (int i = 0; i < count; ++i) {
        RECT own = ChildRect(dialog, ids[i]);
        wchar_t text[256];
        GetDlgItemTextW(dialog, ids[i], text, 256);
        RECT measured = {0, 0, 0, 0};
        DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        int grow = measured.right + margin.right - (own.right - own.left);
        if (grow <= 0)
            continue;
        for (int j = i; j < count; ++j) {
            RECT rect = ChildRect(dialog, ids[j]);
            if (rect.top != own.top)
                continue;
            SetWindowPos(GetDlgItem(dialog, ids[j]), nullptr, rect.left + (j > i) * grow, rect.top,
                         rect.right - rect.left + (j == i) * grow, rect.bottom - rect.top, SWP_NOZORDER);
            reached = rect.right + grow > reached ? rect.right + grow : reached;
        }
    }
    SelectObject(dc, font);
    ReleaseDC(dialog, dc);
    if (reached > rightmost) {
        RECT window;
        GetWindowRect(dialog, &window);
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + reached - rightmost,
                     window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
    }
}
