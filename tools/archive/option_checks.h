// What mksfx build checks in the options a setup.exe will run with, so that a mistake shows when
// the file is made rather than on the user's machine: a warning for what may fail there, an
// error (ToolError) for what is certain to.
#pragma once

#include <string>
#include <vector>

#include "stub_options.h"

// `options` as the stub will read them (StubOptionValues), `entryNames` the archive's entries,
// `admin` whether the manifest asks for administrator rights.
void CheckOptions(const std::vector<StubOption>& options, const std::vector<std::string>& entryNames,
                  bool admin);
