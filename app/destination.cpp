#include "destination.h"

#include <windows.h>

#include <string.h>

#include "../paths/folder_helpers.h"
#include "../rules/destination.h"
#include "../rules/stub_settings.h"
#include "../ui/message_box.h"
#include "../zip/platform/win32/wide_text.h"
#include "../rules/messages.h"

namespace {

class WindowsSystem final : public DestinationSystem {
public:
    Lookup Variable(const char* name, char* value, unsigned size) const override
    {
        Wide<256> wide(name);  // no variable's name is longer
        wchar_t text[kDestinationUnits + 2];
        DWORD length = GetEnvironmentVariableW(wide, nullptr, 0);
        if (!length)
            return kUnset;
        length = GetEnvironmentVariableW(wide, text, kDestinationUnits + 2);
        return length < kDestinationUnits + 2 && Narrow(text, value, size) ? kFound : kTooLong;
    }
    bool TempFolder(char* folder, unsigned size) const override
    {
        wchar_t text[kDestinationUnits + 2];
        DWORD length = GetTempPathW(kDestinationUnits + 2, text);
        return length && length < kDestinationUnits + 2 && Narrow(text, folder, size);
    }
    bool CurrentFolder(char* folder, unsigned size) const override
    {
        wchar_t text[kDestinationUnits + 2];
        DWORD length = GetCurrentDirectoryW(kDestinationUnits + 2, text);
        return length && length < kDestinationUnits + 2 && Narrow(text, folder, size);
    }
};

// Makes the folder and enters it; its full path in folder (capacity Utf8Capacity(MAX_PATH)), or
// false.
bool EnterDestination(const char* path, char* folder)
{
    wchar_t full[MAX_PATH];
    DWORD length = 0;
    if (CreateAndEnterFolder(path) && TakesNewFiles())
        length = GetCurrentDirectoryW(MAX_PATH, full);
    return length && length < MAX_PATH && Narrow(full, folder, Utf8Capacity(MAX_PATH));
}

}  // namespace

int ChooseDestination(const DestinationAsk& ask, std::optional<DestinationDialog>& dialog, char* folder)
{
    static char proposal[kDestinationSize], typed[kDestinationSize], message[kDestinationMessageSize];
    if (const char* refusal =
            ProposeDestination(ask.defaultDir, ask.param, WindowsSystem(), proposal, message)) {
        ShowMessage(refusal);
        return kExitNoDestination;
    }
    strcpy(typed, proposal);
    bool prompt = ask.prompt;
    if (prompt) {
        dialog.emplace(ask.texts, proposal);
        dialog->Show(ask.bannerPath);
    }
    for (;;) {
        if (prompt && !dialog->AskFolder(typed, sizeof typed))
            return kExitCancelled;
        const char* refusal = TypedDestination(typed);
        if (!refusal && EnterDestination(typed, folder))
            return kExitSuccess;
        ShowMessage(refusal ? refusal : Text(Message::kNoDestination));
        if (unattendedRun)
            return kExitNoDestination;
        // Nobody was asked: the dialog now asks for another, without the banner.
        if (!dialog) {
            dialog.emplace(ask.texts, proposal);
            dialog->Show(nullptr);
        }
        prompt = true;
    }
}
