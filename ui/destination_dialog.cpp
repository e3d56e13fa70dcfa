#include "destination_dialog.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <optional>

#include "../paths/folder_helpers.h"
#include "../paths/text_helpers.h"
#include "../rules/stub_settings.h"
#include "../zip/platform/win32/wide_text.h"
#include "browse_for_folder.h"
#include "dpi.h"
#include "message_box.h"
#include "overwrite_dialog.h"
#include "password_dialog.h"
#include "resource_ids.h"
#include "zip_error.h"

static_assert(IDI_SFX == kIconGroup, "mksfx brands the icon group by this number");

static const char kTooLong[] = "Error: destination path is too long.";

// One dialog's state, which travels with its window. Archive errors must not unwind through the
// dialog manager: the procedure keeps the error, ends the dialog, and ShowDestinationDialog throws
// it again (every error the stub raises is a ZipError).
struct DialogState {
    const DestinationRequest& request;
    ExtractionResult result{ExtractionOutcome::kCancelled};
    std::optional<ZipError> error;
    bool extracting = false;
    // Cancel while extracting: asked about when the extraction is held, by the loop or by a
    // question of its own, before which it writes nothing.
    enum class Stop { kNone, kAsked, kChosen } stop = Stop::kNone;
    bool inQuestion = false;  // the loop's password or overwrite question is open
};

static DialogState& State(HWND dialog)
{
    return *reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// "Stop the extraction?": true once the user has said Yes, now or before.
static bool ConfirmStopNow(HWND dialog, DialogState& state)
{
    if (state.stop != DialogState::Stop::kChosen)
        state.stop =
            AskYesNo(dialog, "Stop the extraction?") ? DialogState::Stop::kChosen : DialogState::Stop::kNone;
    return state.stop == DialogState::Stop::kChosen;
}

// What the extraction loop shows and asks, on this dialog's status line and progress bar and in
// message boxes of its own. The loop runs inside the dialog's OK action; the dialog's messages
// are handled from here while it does, and a Cancel among them is asked about when the loop
// says, once it holds the extraction.
class DialogView : public ExtractionView {
public:
    explicit DialogView(HWND dialog)
        : dialog_(dialog), state_(State(dialog)), status_(GetDlgItem(dialog, IDC_STATUS)),
          progressBar_(GetDlgItem(dialog, IDC_PROGRESS))
    {
    }
    ~DialogView() { ShowWaitingEntry(); }
    bool KeepGoing() override
    {
        // Called between entries and between chunks, which take up to tens of milliseconds to
        // decode: the clock is read every time (GetTickCount reads memory the system keeps
        // current), messages are handled at least every 50 ms.
        now_ = GetTickCount();
        if (now_ - entryShown_ >= kRefreshMs)
            ShowWaitingEntry();
        if (now_ - handled_ >= 50) {
            ShowWaitingEntry();
            HandleMessages();
            handled_ = GetTickCount();
        }
        return state_.stop == DialogState::Stop::kNone;
    }
    bool ConfirmStop() override
    {
        ShowWaitingEntry();
        return ConfirmStopNow(dialog_, state_);
    }
    // A name that would stand for less than a screen refresh is passed over: the next one, or
    // this one after a refresh, shows in its place.
    void ShowEntry(const char* name) override
    {
        Widen(name, entry_, sizeof entry_ / sizeof entry_[0]);
        entryWaiting_ = true;
        if (now_ - entryShown_ >= kRefreshMs)
            ShowWaitingEntry();
    }
    void ShowProgress(unsigned percent) override { SendMessageW(progressBar_, PBM_SETPOS, percent, 0); }
    bool AskPassword(const char* name, unsigned units, char* password, unsigned size) override
    {
        ShowWaitingEntry();
        state_.inQuestion = true;
        bool typed = AskPasswordDialog(state_.request.instance, name, units, password, size);
        state_.inQuestion = false;
        return typed;
    }
    OverwriteAnswer AskOverwrite(const char* name) override
    {
        ShowWaitingEntry();
        state_.inQuestion = true;
        OverwriteAnswer answer = AskOverwriteDialog(state_.request.instance, name);
        state_.inQuestion = false;
        return answer;
    }
    void ShowMessage(const char* text) override
    {
        ShowWaitingEntry();
        ::ShowMessage(text);
    }

private:
    static const DWORD kRefreshMs = 16;

    void ShowWaitingEntry()
    {
        if (!entryWaiting_)
            return;
        SetWindowTextW(status_, entry_);
        entryWaiting_ = false;
        entryShown_ = now_;
    }
    void HandleMessages()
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

    HWND dialog_;
    DialogState& state_;
    HWND status_;
    HWND progressBar_;
    DWORD now_ = GetTickCount();  // at the last KeepGoing
    DWORD handled_ = now_;
    wchar_t entry_[2048];
    bool entryWaiting_ = false;
    DWORD entryShown_ = now_ - kRefreshMs;
};

// Extracts into the current folder; the outcome, or an archive error, kept for after the dialog.
static void Extract(HWND dialog, DialogState& state)
{
    DialogView view(dialog);
    try {
        state.result = ExtractFiles(*state.request.archive, state.request.extraction, view);
    } catch (const ZipError& error) {
        state.error = error;
    }
}

// Expands each %NAME% of text (capacity 256 units) in place. A variable that is not set is an
// error, never part of a folder's name: false after a message naming it, or saying that the
// result is too long.
static bool ExpandVariables(wchar_t* text)
{
    for (wchar_t* start = wcschr(text, L'%'); start;) {
        wchar_t* end = wcschr(start + 1, L'%');
        if (!end)
            break;
        *end = L'\0';
        bool unset = start[1] && !GetEnvironmentVariableW(start + 1, nullptr, 0);
        *end = L'%';
        if (unset) {
            char message[Utf8Capacity(300)];
            snprintf(message, sizeof message, "Error: %s is not set.",
                     Utf8FromWide(start, static_cast<int>(end + 1 - start)).c_str());
            ShowMessage(message);
            return false;
        }
        start = wcschr(end + 1, L'%');
    }
    wchar_t expanded[256];
    DWORD length = ExpandEnvironmentStringsW(text, expanded, 256);
    if (!length || length > 256) {
        ShowMessage(kTooLong);
        return false;
    }
    wcscpy(text, expanded);
    return true;
}

// The folder that DefaultDir proposes, starting from the current folder; false after a message
// when its variables cannot be expanded. A current folder too long for the field is left out: a
// bare name is then proposed as it is, which OK makes relative to that folder all the same.
static bool ProposeFolder(const DestinationRequest& request, wchar_t* proposal, unsigned size)
{
    // The field holds size - 2 units at most; the call returns the size it needs when short of it.
    DWORD current = GetCurrentDirectoryW(size - 1, proposal);
    if (!current || current >= size - 1)
        proposal[0] = L'\0';
    wchar_t defaultDir[256];
    if (!Widen(request.defaultDir, defaultDir, 256) || !defaultDir[0])
        return true;
    if (!ExpandVariables(defaultDir))
        return false;
    if (_wcsicmp(defaultDir, L"TEMP") == 0) {
        DWORD length = GetTempPathW(255, defaultDir);
        if (length == 0 || length >= 255)
            defaultDir[0] = L'\0';
    }
    if (_wcsicmp(defaultDir, L"PARAM") == 0) {
        // A command line too long for the field is refused rather than cut into another path.
        Widen(request.param, defaultDir, 256);
    }
    if (wcspbrk(defaultDir, L"/\\")) {
        wcscpy(proposal, defaultDir);
    } else if (defaultDir[0]) {
        wchar_t joined[256];
        wcscpy(joined, proposal);
        size_t length = wcslen(joined);
        if (length && joined[length - 1] != L'\\')
            joined[length++] = L'\\';
        if (length + wcslen(defaultDir) < size) {
            wcscpy(joined + length, defaultDir);
            wcscpy(proposal, joined);
        }
    }
    return true;
}

static void SetItemText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextW(dialog, id, Wide<2048>(text));
}

// The banner's pixels stand for 96 DPI, as the template's layout does: drawn at the dialog's DPI.
static void ShowBanner(HWND dialog, const wchar_t* path)
{
    HANDLE bitmap = LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    HBITMAP scaled = ScaleBitmap(static_cast<HBITMAP>(bitmap), WindowDpi(dialog));
    DeleteObject(reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog, IDC_BANNER, STM_SETIMAGE, IMAGE_BITMAP,
                                                               reinterpret_cast<LPARAM>(scaled))));
}

// Moved to a monitor of another DPI. Per-monitor (v2) dialogs get their layout and font rescaled
// by the dialog manager (Windows 10 1703 on), which the FALSE result leaves it to; the icons and
// the banner are bitmaps of the program's own, drawn again at the new size here.
static INT_PTR OnDpiChanged(HWND dialog)
{
    const DestinationRequest& request = State(dialog).request;
    SetWindowIcons(dialog, request.instance, IDI_SFX);
    if (request.bannerPath[0] && IsWindowVisible(dialog))
        ShowBanner(dialog, request.bannerPath);
    return FALSE;
}

// While extracting, only Cancel (and Escape and the close box) does anything.
static void SetBusy(HWND dialog, bool busy)
{
    State(dialog).extracting = busy;
    static const int kInputs[] = {IDOK, IDC_BROWSE, IDC_DESTINATION};
    for (int id : kInputs)
        EnableWindow(GetDlgItem(dialog, id), !busy);
}

static INT_PTR OnCancel(HWND dialog)
{
    DialogState& state = State(dialog);
    if (!state.extracting)
        EndDialog(dialog, IDCANCEL);
    else if (state.inQuestion)
        ConfirmStopNow(dialog, state);
    else if (state.stop == DialogState::Stop::kNone)
        state.stop = DialogState::Stop::kAsked;
    return TRUE;
}

// Ends the run: no destination to extract into.
static INT_PTR EndWithoutDestination(HWND dialog)
{
    State(dialog).result.outcome = ExtractionOutcome::kNoDestination;
    EndDialog(dialog, IDCANCEL);
    return FALSE;
}

// A destination that cannot be used: the message, and with nobody there to type another, the end.
static INT_PTR RefuseDestination(HWND dialog, const char* message)
{
    ShowMessage(message);
    return unattendedRun ? EndWithoutDestination(dialog) : FALSE;
}

// Creates and enters the typed folder and extracts into it; FALSE in every case, as the
// dialog procedure's result.
static INT_PTR OnOk(HWND dialog)
{
    DialogState& state = State(dialog);
    if (state.extracting)
        return FALSE;
    SetDlgItemTextW(dialog, IDC_STATUS, L"");
    if (GetWindowTextLengthW(GetDlgItem(dialog, IDC_DESTINATION)) > 254)
        return RefuseDestination(dialog, kTooLong);
    wchar_t typed[256];
    GetDlgItemTextW(dialog, IDC_DESTINATION, typed, 255);
    char path[Utf8Capacity(255)];
    Narrow(typed, path, sizeof path);
    ReplaceChar(path, '\\', '/');
    TrimBlanks(path);
    if (!path[0])
        return RefuseDestination(dialog, "Error: destination path is not entered.");
    CreateAndEnterFolder(path);
    if (!SetCurrentDirectoryW(Wide<256>(path)))
        return RefuseDestination(dialog, "Error: can't find destination folder.");
    SetBusy(dialog, true);
    Extract(dialog, state);
    SetBusy(dialog, false);
    EndDialog(dialog, IDOK);
    return FALSE;
}

static INT_PTR OnInitDialog(HWND dialog, DialogState& state)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    const DestinationRequest& request = state.request;
    if (request.title[0])
        SetWindowTextW(dialog, Wide<256>(request.title));
    if (request.caption[0])
        SetItemText(dialog, IDC_HEADING, request.caption);
    SetWindowIcons(dialog, request.instance, IDI_SFX);

    wchar_t proposal[256];
    if (!ProposeFolder(request, proposal, 256))
        return EndWithoutDestination(dialog);
    SetDlgItemTextW(dialog, IDC_DESTINATION, proposal);
    // Typing past what the OK action can read would only be refused later.
    SendDlgItemMessageW(dialog, IDC_DESTINATION, EM_LIMITTEXT, 254, 0);
    if (request.note[0])
        SetItemText(dialog, IDC_STATUS, request.note);
    if (request.okText[0])
        SetItemText(dialog, IDOK, request.okText);
    if (request.cancelText[0])
        SetItemText(dialog, IDCANCEL, request.cancelText);

    if (!request.showDialog)
        return OnOk(dialog);
    if (request.waitForOk) {
        if (request.bannerPath[0])
            ShowBanner(dialog, request.bannerPath);
        return TRUE;
    }
    UpdateWindow(dialog);
    return OnOk(dialog);
}

static INT_PTR OnBrowse(HWND dialog)
{
    CBrowseForFolder browser;
    browser.ownerWindow = dialog;
    GetDlgItemTextW(dialog, IDC_DESTINATION, browser.initialFolder, 255);
    wcscpy(browser.dialogTitle, L"Choose folder");
    wchar_t chosen[256];
    if (browser.Browse(chosen, 256))
        SetDlgItemTextW(dialog, IDC_DESTINATION, chosen);
    return FALSE;
}

static INT_PTR CALLBACK DestinationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog, *reinterpret_cast<DialogState*>(lParam));
    case WM_DPICHANGED:
        return OnDpiChanged(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            return OnOk(dialog);
        case IDC_BROWSE:
            return OnBrowse(dialog);
        case IDCANCEL:
            return OnCancel(dialog);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

ExtractionResult ShowDestinationDialog(const DestinationRequest& request)
{
    DialogState state{request};
    DialogBoxParamW(request.instance, MAKEINTRESOURCEW(request.templateId), nullptr, DestinationDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    if (state.error)
        throw *state.error;
    return state.result;
}
