// The destination dialog (templates 103 and 131): proposes a folder, and its OK action creates
// and enters it and runs the extraction.
#pragma once

#include <windows.h>

#include "../extract/extract_files.h"

// What the dialog shows and does; the texts are option fields, shown when not empty.
struct DestinationRequest {
    HINSTANCE instance;  // of the templates, the icon and the password prompt
    int templateId;
    const char* title;
    const char* caption;
    const char* note;
    const char* okText;
    const char* cancelText;
    const wchar_t* bannerPath;  // the banner's temporary copy, for template 131; empty for none
    const char* defaultDir;     // a folder, a bare name joined to the current folder, TEMP or PARAM,
                                // after its %NAME% variables are expanded
    const char* param;          // what PARAM stands for
    bool showDialog;            // false: OK at once, nothing shown
    bool waitForOk;             // false: OK at once
    ZipReader* archive;
    ExtractionSettings extraction;
};

// Shows the dialog modally until it ends: the extraction's result, kCancelled when the user
// cancelled before it began, kNoDestination after a variable of DefaultDir that is not set and,
// unattended, after any destination that cannot be made or entered. An archive error raised inside the dialog
// is thrown again from here, after the dialog is gone.
ExtractionResult ShowDestinationDialog(const DestinationRequest& request);
