// ExtractorState: the one process-wide record of option values and run state.
#pragma once

#include <windows.h>

#include "../zip/zip_reader.h"

struct ExtractorState {
    // Options (sfx.ini); capacities count the terminating NUL. WinMain starts them at the
    // built-in values of kOptionKeys.
    char defaultDir[256] = "";
    char promptDir[256] = "";
    char runBefore[256] = "";
    char run[256] = "";
    char extractAll[5] = "";
    char doneBox[5] = "";
    char title[100] = "";
    char caption[100] = "";
    char note[400] = "";
    char okText[10] = "";
    char cancelText[10] = "";
    char askOverwrite[10] = "";
    char silent[10] = "";
    char banner[256] = "";

    // Run state. What only the extraction loop or a dialog uses lives there.
    HINSTANCE instance = nullptr;
    const char* commandLine = nullptr;
    char modulePath[260] = "";
    ZipReader archive;
};

extern ExtractorState extractor;
