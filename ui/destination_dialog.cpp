#include "destination_dialog.h"

#include <commctrl.h>

#include "../rules/stub_settings.h"
#include "../zip/platform/win32/runtime_errors.h"
#include "../zip/platform/win32/wide_text.h"
#include "browse_for_folder.h"
#include "control_texts.h"
#include "dpi.h"
#include "message_box.h"
#include "resource_ids.h"
#include "zip_error.h"

static_assert(IDI_SFX == kIconGroup, "mksfx brands the icon group by this number");

static void SetItemText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextW(dialog, id, Wide<2048>(text));
}

DestinationDialog::DestinationDialog(const DestinationTexts& texts, const char* folder)
    : QuietView(texts.instance)
{
    CreateDialogParamW(texts.instance, MAKEINTRESOURCEW(texts.templateId), nullptr, Procedure,
                       reinterpret_cast<LPARAM>(this));
    if (!dialog_)
        throw ZipError(RuntimeErrorNumber(GetLastError(), kErrnoIo));
    SetWindowTextW(dialog_, Wide<256>(texts.title[0] ? texts.title : Text(Message::kDefaultTitle)));
    if (texts.caption[0])
        SetItemText(dialog_, IDC_HEADING, texts.caption);
    SetWindowIcons(dialog_, instance_, IDI_SFX);
    SetItemText(dialog_, IDC_DESTINATION, folder);
    // Typing past what the run takes would only be refused later.
    SendDlgItemMessageW(dialog_, IDC_DESTINATION, EM_LIMITTEXT, 254, 0);
    if (texts.note[0])
        SetItemText(dialog_, IDC_STATUS, texts.note);
    SetItemText(dialog_, IDOK, texts.okText[0] ? texts.okText : Text(Message::kDialogOk));
    SetItemText(dialog_, IDCANCEL, texts.cancelText[0] ? texts.cancelText : Text(Message::kDialogCancel));
    static const ControlText kButtons[] = {{IDOK, Message::kDialogOk}, {IDCANCEL, Message::kDialogCancel}};
    FitButtons(dialog_, kButtons, 2);
}

DestinationDialog::~DestinationDialog()
{
    ShowWaitingEntry();
    DestroyWindow(dialog_);
}

void DestinationDialog::Show(const wchar_t* bannerPath)
{
    if (bannerPath) {
        bannerPath_ = bannerPath;
        ShowBanner();
    }
    ShowWindow(dialog_, SW_SHOWNORMAL);
}

bool DestinationDialog::AskFolder(char* typed, unsigned size)
{
    answer_ = Answer::kNone;
    MSG message;
    while (answer_ == Answer::kNone) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!IsDialogMessageW(dialog_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (answer_ != Answer::kOk)
        return false;
    // A text longer than the field takes stays too long for the run, cut or not.
    wchar_t text[256 + 1];
    GetDlgItemTextW(dialog_, IDC_DESTINATION, text, 256 + 1);
    Narrow(text, typed, size);
    return true;
}

void DestinationDialog::BeginExtraction()
{
    extracting_ = true;
    SetDlgItemTextW(dialog_, IDC_STATUS, L"");
    static const int kInputs[] = {IDOK, IDC_BROWSE, IDC_DESTINATION};
    for (int id : kInputs)
        EnableWindow(GetDlgItem(dialog_, id), FALSE);
}

bool DestinationDialog::KeepGoing()
{
    // Called between entries and between chunks, which take up to tens of milliseconds to
    // decode: the clock is read every time (GetTickCount reads memory the system keeps current),
    // messages are handled at least every 50 ms.
    now_ = GetTickCount();
    if (now_ - entryShown_ >= kRefreshMs)
        ShowWaitingEntry();
    if (now_ - handled_ >= 50) {
        ShowWaitingEntry();
        HandleMessages();
        handled_ = GetTickCount();
    }
    return stop_ == Stop::kNone;
}

bool DestinationDialog::ConfirmStop()
{
    ShowWaitingEntry();
    return AskStopNow();
}

// A name that would stand for less than a screen refresh is passed over: the next one, or this
// one after a refresh, shows in its place.
void DestinationDialog::ShowEntry(const char* name)
{
    Widen(name, entry_, sizeof entry_ / sizeof entry_[0]);
    entryWaiting_ = true;
    if (now_ - entryShown_ >= kRefreshMs)
        ShowWaitingEntry();
}

void DestinationDialog::ShowProgress(unsigned percent)
{
    SendMessageW(progressBar_, PBM_SETPOS, percent, 0);
}

bool DestinationDialog::AskPassword(const char* name, unsigned units, char* password, unsigned size)
{
    ShowWaitingEntry();
    inQuestion_ = true;
    bool typed = QuietView::AskPassword(name, units, password, size);
    inQuestion_ = false;
    return typed;
}

OverwriteAnswer DestinationDialog::AskOverwrite(const char* name)
{
    ShowWaitingEntry();
    inQuestion_ = true;
    OverwriteAnswer answer = QuietView::AskOverwrite(name);
    inQuestion_ = false;
    return answer;
}

void DestinationDialog::ShowMessage(const char* text)
{
    ShowWaitingEntry();
    QuietView::ShowMessage(text);
}

// "Stop the extraction?": true once the user has said Yes, now or before.
bool DestinationDialog::AskStopNow()
{
    if (stop_ != Stop::kChosen)
        stop_ = AskYesNo(dialog_, Text(Message::kStopExtraction)) ? Stop::kChosen : Stop::kNone;
    return stop_ == Stop::kChosen;
}

void DestinationDialog::ShowWaitingEntry()
{
    if (!entryWaiting_)
        return;
    SetWindowTextW(status_, entry_);
    entryWaiting_ = false;
    entryShown_ = now_;
}

void DestinationDialog::HandleMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!IsDialogMessageW(dialog_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The banner's pixels stand for 96 DPI, as the template's layout does: drawn at the dialog's DPI.
void DestinationDialog::ShowBanner()
{
    HANDLE bitmap = LoadImageW(nullptr, bannerPath_, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    HBITMAP scaled = ScaleBitmap(static_cast<HBITMAP>(bitmap), WindowDpi(dialog_));
    DeleteObject(reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(
        dialog_, IDC_BANNER, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(scaled))));
}

// Moved to a monitor of another DPI. Per-monitor (v2) dialogs get their layout and font rescaled
// by the dialog manager (Windows 10 1703 on), which the FALSE result leaves it to; the icons and
// the banner are bitmaps of the program's own, drawn again at the new size here.
void DestinationDialog::OnDpiChanged()
{
    SetWindowIcons(dialog_, instance_, IDI_SFX);
    if (bannerPath_ && IsWindowVisible(dialog_))
        ShowBanner();
}

INT_PTR DestinationDialog::OnCommand(WORD id)
{
    switch (id) {
    case IDOK:
        if (!extracting_)
            answer_ = Answer::kOk;
        return FALSE;
    case IDCANCEL:
        // While extracting, only Cancel (and Escape and the close box) does anything.
        if (!extracting_)
            answer_ = Answer::kCancel;
        else if (inQuestion_)
            AskStopNow();
        else if (stop_ == Stop::kNone)
            stop_ = Stop::kAsked;
        return TRUE;
    case IDC_BROWSE: {
        CBrowseForFolder browser;
        browser.ownerWindow = dialog_;
        GetDlgItemTextW(dialog_, IDC_DESTINATION, browser.initialFolder, 255);
        Widen(Text(Message::kChooseFolder), browser.dialogTitle,
              sizeof browser.dialogTitle / sizeof browser.dialogTitle[0]);
        wchar_t chosen[256];
        if (browser.Browse(chosen, 256))
            SetDlgItemTextW(dialog_, IDC_DESTINATION, chosen);
        return FALSE;
    }
    }
    return FALSE;
}

INT_PTR CALLBACK DestinationDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DestinationDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->dialog_ = dialog;
        self->status_ = GetDlgItem(dialog, IDC_STATUS);
        self->progressBar_ = GetDlgItem(dialog, IDC_PROGRESS);
        return TRUE;
    }
    auto* self = reinterpret_cast<DestinationDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_DPICHANGED:
        self->OnDpiChanged();
        return FALSE;
    case WM_COMMAND:
        return self->OnCommand(LOWORD(wParam));
    }
    return FALSE;
}
