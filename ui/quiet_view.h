// What the extraction shows and asks with no window of its own: its questions and messages in
// boxes of their own, the entries and the progress nowhere, the entries' outcomes in the run's
// log. The destination dialog shows the entries and the progress besides.
#pragma once

#include <windows.h>

#include "../extract/extraction_view.h"

class QuietView : public ExtractionView {
public:
    explicit QuietView(HINSTANCE instance) : instance_(instance) {}
    void ShowEntry(const char*) override {}
    void ShowProgress(unsigned) override {}
    bool KeepGoing() override { return true; }
    bool ConfirmStop() override { return false; }
    bool AskPassword(const char* name, unsigned units, char* password, unsigned size) override;
    OverwriteAnswer AskOverwrite(const char* name) override;
    void ShowMessage(const char* text) override;
    void NoteEntry(const char* name, const char* outcome, const char* reason) override;

protected:
    HINSTANCE instance_;  // of the prompts' templates
};
