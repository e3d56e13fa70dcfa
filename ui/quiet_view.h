// What the extraction shows and asks with no window of its own: its questions and messages in
// boxes of their own, the entries and the progress nowhere. The destination dialog shows those
// besides.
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

protected:
    HINSTANCE instance_;  // of the prompts' templates
};
