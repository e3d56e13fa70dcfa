// What mksfx build checks in the options a setup.exe will run with, so that a mistake shows when
// the file is made rather than on the user's machine: a warning for what may fail there, an
// error (ToolError) for what is certain to.
#pragma once

#include <string>
#include <vector>

#include "languages.h"
#include "stub_options.h"

// `options` as the stub will read them (StubOptionValues), `entryNames` the archive's entries,
// `admin` whether the manifest asks for administrator rights, `languages` the translations the
// setup.exe carries.
void CheckOptions(const std::vector<StubOption>& options, const std::vector<std::string>& entryNames,
                  bool admin, const std::vector<const Translation*>& languages);

// Throws, naming `path`, unless `bytes` is a licence the stub shows: UTF-8, or UTF-16 after its
// byte-order mark, with no NUL, of at most kLicenseFileLimit bytes.
void CheckLicenseText(const std::string& path, const std::string& bytes);
