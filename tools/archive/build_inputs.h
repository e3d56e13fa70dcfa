// The entries that mksfx build takes from its folders and files.
#pragma once

#include <string>
#include <vector>

#include "zip_writing.h"

// `first` (the options file, the banner, the licence), then each input in turn: a folder's
// contents at the archive's root, its tree in name order, a file at the root under its own name.
// A top-level file named like the options file or the banner is left out with a warning, one
// named like the licence is an error unless it is the licence's own file; folders of one name
// are merged, and two files of one name are an error. The output and mksfx's temporary files
// beside it (".NAME.xxxxxx") are never taken: left out with a note, or an error when given as an
// input.
std::vector<EntrySource> InputEntries(const std::vector<std::string>& inputs, std::vector<EntrySource> first,
                                      const std::string& output);
