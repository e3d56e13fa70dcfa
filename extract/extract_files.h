// ExtractFiles: writes the selected entries of an archive into the current folder.
#pragma once

#include "../zip/zip_reader.h"
#include "extraction_view.h"

// The options and run state the loop works with.
struct ExtractionSettings {
    const char* archivePath;  // the program's own file
    bool extractAll;          // else only the entry named by run
    const char* run;
    bool askOverwrite;        // before replacing a file
    bool countMessage;        // "N files extracted!" at the end
    const char* commandLine;  // when not empty, the password of every encrypted entry
};

enum class ExtractionOutcome {
    kFinished,   // every selected entry handled, the count shown when asked for
    kStopped,    // a message said why the rest was not written
    kCancelled,  // Cancel at an overwrite question, or the user stopped: the run ends with exit code 1
};

// Opens archive from settings.archivePath, extracts, and closes it after a finished run.
// Archive errors leave as ZipError.
ExtractionOutcome ExtractFiles(ZipReader& archive, const ExtractionSettings& settings, ExtractionView& view);
