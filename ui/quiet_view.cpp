/*
 * Passes the extraction's questions and messages on to separate dialogs and a message box, and the
 * entries' outcomes to the run's log.
 */
#include "quiet_view.h"

#include "message_box.h"
#include "overwrite_dialog.h"
#include "password_dialog.h"
#include "run_log.h"

bool QuietView::AskPassword(const char* name, unsigned units, char* password, unsigned size)
{
    return AskPasswordDialog(instance_, name, units, password, size);
}

OverwriteAnswer QuietView::AskOverwrite(const char* name)
{
    return AskOverwriteDialog(instance_, name);
}

void QuietView::ShowMessage(const char* text)
{
    ::ShowMessage(text);
}

void QuietView::NoteEntry(const char* name, const char* outcome, const char* reason)
{
    // An empty reason drops the colon as well; reason is read here, so it must not be null.
    LogLine("entry %s: %s%s%s", name, outcome, reason[0] ? ": " : "", reason);
}
