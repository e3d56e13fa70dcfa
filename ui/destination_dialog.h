// The destination dialog (templates 103 and 131), a view of the run: it shows the proposed
// folder and the options' texts and hands back the folder typed on OK; while the files are
// written it shows the entry and the progress, and its Cancel is put to the user when the
// extraction loop holds the extraction. It decides nothing.
#pragma once

#include <windows.h>

#include "quiet_view.h"

// The dialog's texts are option fields, shown when not empty.
struct DestinationTexts {
    HINSTANCE instance;  // of the templates, the icon and the prompts
    int templateId;
    const char* title;
    const char* caption;
    const char* note;
    const char* okText;
    const char* cancelText;
};

class DestinationDialog final : public QuietView {
public:
    // Makes the window, hidden, with `folder` in its field.
    DestinationDialog(const DestinationTexts& texts, const char* folder);
    ~DestinationDialog();
    DestinationDialog(const DestinationDialog&) = delete;
    DestinationDialog& operator=(const DestinationDialog&) = delete;

    // Shows the window, and the banner bitmap at bannerPath when not null.
    void Show(const wchar_t* bannerPath);
    // Waits for OK or Cancel: true after OK, with the field's text in typed (UTF-8, capacity size).
    bool AskFolder(char* typed, unsigned size);
    // From now on only Cancel acts: the files are being written.
    void BeginExtraction();

    void ShowEntry(const char* name) override;
    void ShowProgress(unsigned percent) override;
    bool KeepGoing() override;
    bool ConfirmStop() override;
    bool AskPassword(const char* name, unsigned units, char* password, unsigned size) override;
    OverwriteAnswer AskOverwrite(const char* name) override;
    void ShowMessage(const char* text) override;

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCommand(WORD id);
    void OnDpiChanged();
    void ShowBanner();
    void ShowWaitingEntry();
    void HandleMessages();
    bool AskStopNow();

    static const DWORD kRefreshMs = 16;

    HWND dialog_ = nullptr;
    HWND status_ = nullptr;
    HWND progressBar_ = nullptr;
    const wchar_t* bannerPath_ = nullptr;
    enum class Answer { kNone, kOk, kCancel } answer_ = Answer::kNone;
    bool extracting_ = false;
    // Cancel while extracting: asked about when the extraction is held, by the loop or by a
    // question of its own, before which it writes nothing.
    enum class Stop { kNone, kAsked, kChosen } stop_ = Stop::kNone;
    bool inQuestion_ = false;     // the loop's password or overwrite question is open
    DWORD now_ = GetTickCount();  // at the last KeepGoing
    DWORD handled_ = now_;
    wchar_t entry_[2048];
    bool entryWaiting_ = false;
    DWORD entryShown_ = now_ - kRefreshMs;
};
