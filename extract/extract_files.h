// ExtractFiles: writes the selected entries of the program's own archive into the current folder.
#pragma once

// Opens the archive, extracts, closes it and shows the count unless DoneBox says no.
// Archive errors leave as ZipError; Cancel at an overwrite question ends the process (1).
void ExtractFiles();
