#include "option_keys.h"

// Indexed by OptionSlot.
static const char* const kMeanings[] = {
    // DefaultDir
    "proposed destination, %NAME% variables expanded first; TEMP: the temporary folder, PARAM: "
    "the command line; a bare name is joined to the current folder",
    // PromptDir
    "0: no dialog to wait for, extract into DefaultDir at once",
    // RunBefore
    "program (relative to the destination) started and waited for, parameters from its first /",
    // Run
    "program or document handed to the shell after the extraction",
    // ExtractAll
    "0: extract only the entry named by Run",
    // DoneBox
    "0 (the default with an options file): no \"N files extracted!\" message",
    // Title
    "the dialog's title",
    // Caption
    "the dialog's heading",
    // Note
    "the dialog's note below the destination",
    // OK
    "the OK button's text",
    // Cancel
    "the Cancel button's text",
    // AskOverwrite
    "1: ask before replacing a file",
    // Silent
    "empty: no dialog; any other value but 0: no dialog, no overwrite question, no final message",
    // Banner
    "an archive entry holding a bitmap shown at the top of the dialog",
    // Wait
    "1: Run is waited for and its exit code is the self-extractor's (9009 when it cannot start)",
    // Cleanup
    "1: extract into a new folder of the run's own in the temporary folder without asking, wait "
    "for Run, then remove that folder; implies Wait=1",
    // RunParameters
    "the parameters Run is started with (Run itself is one name)",
    // Language
    "the language of the stub's own texts, whatever Windows' (de, ja, ...: a tag mksfx build "
    "--languages takes; en: English)",
    // License
    "an archive entry holding a licence (UTF-8 or UTF-16 text) to accept before anything is "
    "written; accepted under /S",
};
// The array is declared without a bound, so its length comes from the texts, and one left out, or
// two joined by a lost comma, stops the build. Swapped texts still compile.
static_assert(sizeof kMeanings / sizeof kMeanings[0] == kOptionCount, "every key has its meaning");

const char* OptionMeaning(OptionSlot slot)
{
    // The slot is not range-checked: compare a FindOptionKey result with kOptionCount before
    // passing it here.
    return kMeanings[slot];
}
