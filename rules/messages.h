// Every text the stub shows by itself, one row each: its name and its English text, which is also
// the text when no translation is chosen. The translations (languages/) follow these rows: each
// keeps the row's printf conversions in their order and its & (a key a dialog's button answers to).
// mksfx writes a language into a setup.exe as a string table: row N is string N, and the kit's
// error text for code C is string kKitErrorStrings + C.
#pragma once

#define SFX_MESSAGES(M)                                                                                      \
    M(kMessageCaption, "ZIP self-extractor")                                                                 \
    M(kArchiveErrorCaption, "sfx")                                                                           \
    M(kDefaultTitle, "ZIP self-extractor")                                                                   \
    M(kDefaultCaption, "Choose destination folder")                                                          \
    M(kOkButton, "OK")                                                                                       \
    M(kCancelButton, "Cancel")                                                                               \
    M(kDialogOk, "&OK")                                                                                      \
    M(kDialogCancel, "&Cancel")                                                                              \
    M(kYesButton, "&Yes")                                                                                    \
    M(kYesToAllButton, "Yes to &all")                                                                        \
    M(kNoButton, "&No")                                                                                      \
    M(kNoToAllButton, "N&o to all")                                                                          \
    M(kAcceptButton, "I &accept")                                                                            \
    M(kChooseFolder, "Choose folder")                                                                        \
    M(kOverwriteFile, "Overwrite file: %s?")                                                                 \
    M(kPasswordForFile, "Enter password for file %s")                                                        \
    M(kStopExtraction, "Stop the extraction?")                                                               \
    M(kFilesExtracted, "%u files extracted!")                                                                \
    M(kEntrySkipped, "%u entry skipped:%s")                                                                  \
    M(kEntriesSkipped, "%u entries skipped:%s")                                                              \
    M(kAndMore, "\nand %u more")                                                                             \
    M(kEncryptionUnsupported, "its encryption is not supported")                                             \
    M(kMethodUnsupported, "compression method %u is not supported")                                          \
    M(kPathTooLongForWindows, "the path is too long for Windows")                                            \
    M(kCannotCreate, "Windows cannot create it: %s")                                                         \
    M(kLeadsOut, "leads out of the destination folder")                                                      \
    M(kFinalDotOrBlank, "Windows would drop its final dot or blank")                                         \
    M(kDeviceName, "a device name in Windows")                                                               \
    M(kNotRunEntry, "not the Run entry (ExtractAll=0)")                                                      \
    M(kOptionsFileEntry, "the options file")                                                                 \
    M(kCannotWrite, "Couldn't write output file %s!\n%s")                                                    \
    M(kCannotStart, "Couldn't start %s!\n%s")                                                                \
    M(kNoSuchProgram, "Couldn't start %s: no extracted file or program of that name.")                       \
    M(kCannotRemove, "Couldn't remove:")                                                                     \
    M(kOptionsTooLarge, "Error: sfx.ini is larger than 64 KB.")                                              \
    M(kBannerTooLarge, "Error: the banner %s is larger than %u x %u pixels or 16 MB.")                       \
    M(kLicenseMissing, "Error: the licence %s is missing or larger than 1 MB.")                              \
    M(kLogNotOpened, "Error: can't open the log file %s.")                                                   \
    M(kCorruptedFile, "Corrupted file! Exiting...\n")                                                        \
    M(kNoDestination, "Error: can't find destination folder.")                                               \
    M(kDestinationTooLong, "Error: destination path is too long.")                                           \
    M(kVariableNotSet, "Error: %.*s is not set.")                                                            \
    M(kDestinationNotEntered, "Error: destination path is not entered.")                                     \
    M(kCommandLineHelp,                                                                                      \
      "Switches, at the start of the command line, in any letter case:\n"                                    \
      "/S  unattended: no window, no question, existing files replaced; an error ends the run with "         \
      "its exit code\n"                                                                                      \
      "/D=folder  the destination, the rest of the line (%NAME% is expanded)\n"                              \
      "/P=password  the password, \"quoted\" when it holds a blank\n"                                        \
      "/LOG=file  what the run does, appended to file (UTF-8), \"quoted\" when it holds a blank "            \
      "(%NAME% is expanded)\n"                                                                               \
      "/? or /help  this list\n"                                                                             \
      "\n"                                                                                                   \
      "Exit codes:\n"                                                                                        \
      "0  done (with Wait or Cleanup: Run's own code)\n"                                                     \
      "1  cancelled\n"                                                                                       \
      "2  a damaged archive\n"                                                                               \
      "3  a file could not be written\n"                                                                     \
      "4  entries skipped, nothing started\n"                                                                \
      "5  the destination cannot be made or entered\n"                                                       \
      "6  a word among the switches is none of them\n"                                                       \
      "7  sfx.ini, the banner or the licence is too large or missing\n"                                      \
      "8  a wrong or missing password\n"                                                                     \
      "9  the log cannot be opened\n"                                                                        \
      "255  the archive has no entries\n"                                                                    \
      "9009  RunBefore or Run could not be started")

enum class Message : unsigned short {
#define SFX_MESSAGE_NAME(name, english) name,
    SFX_MESSAGES(SFX_MESSAGE_NAME)
#undef SFX_MESSAGE_NAME
        kCount
};

constexpr unsigned kMessageCount = static_cast<unsigned>(Message::kCount);

// The string number of the kit's error text for code C is kKitErrorStrings + C (codes are below
// 1000).
constexpr unsigned kKitErrorStrings = 1000;

// The message in the language in use: English until UseMessages chose another.
const char* Text(Message message);
const char* EnglishText(Message message);

// Makes `texts` (kMessageCount of them, UTF-8, null for a message left in English) the language in
// use. The texts must outlive every later Text call.
void UseMessages(const char* const* texts);
