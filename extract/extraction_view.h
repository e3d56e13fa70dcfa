// What the extraction loop shows and asks while it runs: the destination dialog implements it for
// the user, the unit tests with a recording fake. Its questions are asked with the extraction
// held: nothing is written while one is open.
#pragma once

// The to-all answers stand for every later question of the run as well.
enum class OverwriteAnswer { kYes, kNo, kYesToAll, kNoToAll, kCancel };

class ExtractionView {
public:
    // The entry about to be written (the status line).
    virtual void ShowEntry(const char* name) = 0;
    // The share of all entries' bytes written so far, 0..99, and 100 once all are (the progress bar).
    virtual void ShowProgress(unsigned percent) = 0;
    // Asked between chunks and between entries, often: false once the user has asked to stop,
    // which ConfirmStop() then puts to them.
    virtual bool KeepGoing() = 0;
    // Asks whether to stop, with the extraction held until the answer: true stops it (the files
    // being written are deleted, and the run ends as after a Cancel), false goes on.
    virtual bool ConfirmStop() = 0;
    // Asks for the password of entry `name`, at most `units` UTF-16 units long; true with the
    // typed text in password (UTF-8, capacity size) on OK, false with password untouched otherwise.
    virtual bool AskPassword(const char* name, unsigned units, char* password, unsigned size) = 0;
    // Asks whether the existing file `name` may be replaced.
    virtual OverwriteAnswer AskOverwrite(const char* name) = 0;
    // A message the user acknowledges.
    virtual void ShowMessage(const char* text) = 0;
    // What became of entry `name`, once settled, for the run's log: "written", "kept" (at the
    // user's No), or "skipped" or "passed over" with the reason.
    virtual void NoteEntry(const char* name, const char* outcome, const char* reason) = 0;

protected:
    ~ExtractionView() = default;
};
