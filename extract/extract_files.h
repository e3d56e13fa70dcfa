// ExtractFiles: writes the selected entries of an open archive into a destination folder.
#pragma once

#include "../zip/reader/zip_reader.h"
#include "extraction_view.h"

// The options and run state the loop works with.
struct ExtractionSettings {
    bool extractAll;  // else only the entry named by run
    const char* run;
    const char* runBefore;  // RunBefore's program part
    bool askOverwrite;      // before replacing a file
    bool countMessage;      // "N files extracted!" at the end
    bool skipReport;        // the entries passed over, in one message at the end
    const char* password;   // when not empty, the password of every encrypted entry
    unsigned workers = 0;   // threads that write the files; 0: one for each processor (FileWorkerCount)
};

enum class ExtractionOutcome {
    kFinished,       // every selected entry written, or kept at the user's word
    kIncomplete,     // the rest was written, but entries were skipped (and reported)
    kStopped,        // a message said why the rest was not written
    kCancelled,      // Cancel at an overwrite question, or the user stopped
    kNoDestination,  // nothing extracted: the destination cannot be used
};

struct ExtractionResult {
    ExtractionOutcome outcome;
    bool runThere = false;        // Run's entry was written, or kept at the user's word
    bool runBeforeThere = false;  // the same for RunBefore's program
};

// Extracts the open archive's entries into `destination`, a full path (UTF-8) to an existing
// folder. Archive errors leave as ZipError.
ExtractionResult ExtractFiles(ZipReader& archive, const char* destination, const ExtractionSettings& settings,
                              ExtractionView& view);

// Before anything is made: the password known already (settings.password; empty when there is
// none and nobody can be asked) against the first encrypted file entry the run writes. Throws
// its ZipError, 113 for a missing or wrong one. A traditionally encrypted entry, whose one check
// byte lets a wrong password in 256 through, is decoded whole and its CRC-32 checked; an AES one
// has the two bytes of its verifier.
void CheckPassword(ZipReader& archive, const ExtractionSettings& settings);
