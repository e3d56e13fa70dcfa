#include "control_texts.h"

#include "../zip/platform/win32/wide_text.h"

void SetButtonTexts(HWND dialog, const ControlText* texts, int count)
{
    for (int i = 0; i < count; ++i)
        SetDlgItemTextW(dialog, texts[i].id, Wide<256>(Text(texts[i].text)));
    FitButtons(dialog, texts, count);
}

void FitButtons(HWND dialog, const ControlText* buttons, int count)
{
    // A button's text leaves it 4 dialog units a side.
    RECT margin = {0, 0, 8, 0};
    MapDialogRect(dialog, &margin);
    HDC dc = GetDC(dialog);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    LONG rowTop = -1, shift = 0, rightmost = 0, reached = 0;
    for (int i = 0; i < count; ++i) {
        HWND button = GetDlgItem(dialog, buttons[i].id);
        RECT rect;
        GetWindowRect(button, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.top != rowTop)
            rowTop = rect.top, shift = 0;
        wchar_t text[256];
        GetWindowTextW(button, text, 256);
        RECT measured = {0, 0, 0, 0};
        DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        LONG width = rect.right - rect.left, grow = measured.right + margin.right - width;
        grow = grow > 0 ? grow : 0;
        SetWindowPos(button, nullptr, rect.left + shift, rect.top, width + grow, rect.bottom - rect.top,
                     SWP_NOZORDER);
        shift += grow;
        rightmost = rect.right > rightmost ? rect.right : rightmost;
        reached = rect.right + shift > reached ? rect.right + shift : reached;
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
