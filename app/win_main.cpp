// WinMain: opens the program's own archive, reads the options, prepares the banner, shows the
// destination dialog and starts the programs the options name. Every archive error ends here.
#include <windows.h>

#include <string.h>

#include "../ui/destination_dialog.h"
#include "../ui/message_box.h"
#include "../ui/resource_ids.h"
#include "../zip/win32/win32_hooks.h"
#include "extractor_state.h"
#include "launch.h"
#include "options.h"
#include "system_libraries.h"
#include "temporary_copy.h"

// Writes the first entry named exactly "sfx.ini" to the run's temporary folder; its path, or empty.
static void ExtractOptionsFile(char* optionsPath, unsigned size)
{
    ZipReader& archive = extractor.archive;
    for (uint64_t i = 0; i < archive.GetCount(); ++i) {
        if (archive.GetEntryInfo(i).name != "sfx.ini")
            continue;
        archive.SetPassword("");  // no password has been asked for yet
        // Without a temporary folder that fits, the built-in values apply.
        if (TemporaryCopyPath("sfx.ini", optionsPath, size))
            WriteTemporaryCopy(archive, i, optionsPath);
        else
            optionsPath[0] = '\0';
        return;
    }
}

// Writes the banner entry to "sfxbanner." plus the last three characters of its name in the
// run's temporary folder and points `banner` there; false when there is no such entry.
static bool ExtractBanner()
{
    ZipReader& archive = extractor.archive;
    if (!extractor.banner[0])
        return false;
    uint64_t index = archive.FindFile(extractor.banner);
    if (index == kZipNoEntry)
        return false;
    char fileName[16] = "sfxbanner.";
    size_t length = strlen(extractor.banner);
    // A name shorter than three characters keeps its whole self as the extension.
    strcat(fileName, extractor.banner + (length > 3 ? length - 3 : 0));
    char bannerPath[sizeof extractor.banner];
    if (!TemporaryCopyPath(fileName, bannerPath, sizeof bannerPath))
        return false;
    strcpy(extractor.banner, bannerPath);
    WriteTemporaryCopy(archive, index, extractor.banner);
    return true;
}

static int Run()
{
    ZipReader& archive = extractor.archive;
    char optionsPath[255] = "";
    GetModuleFileNameA(nullptr, extractor.modulePath, 255);
    archive.Open(extractor.modulePath);
    if (archive.GetCount() == 0) {
        ShowMessage("Corrupted file! Exiting...\n");
        return -1;
    }
    ExtractOptionsFile(optionsPath, sizeof optionsPath);
    if (optionsPath[0])
        ReadOptions(optionsPath);
    int templateId = ExtractBanner() ? IDD_DESTINATION_BANNER : IDD_DESTINATION;
    archive.Close();
    const ExtractorState& s = extractor;
    DestinationRequest request{
        s.instance, templateId, s.title, s.caption, s.note, s.okText, s.cancelText, s.banner,
        s.defaultDir, s.promptDir, s.silent, &extractor.archive,
        {s.modulePath, s.extractAll, s.run, s.askOverwrite, s.doneBox, s.commandLine},
    };
    if (ShowDestinationDialog(request) == IDOK && extractor.run[0])
        LaunchPrograms();
    return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    RestrictDllSearch();
    InstallWin32ZipHooks();
    RegisterProgressBarClass();
    extractor.instance = instance;
    extractor.commandLine = commandLine;
    ApplyBuiltInOptions();
    try {
        return Run();
    } catch (const ZipError& error) {
        ShowArchiveError(error.Description().c_str());
        return 0;
    }
}
