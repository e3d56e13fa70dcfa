// The publisher's marks on a stub: its icon, its version resource, the execution level its
// manifest asks for. Each edits the stub's resources and throws ToolError naming what is wrong.
#pragma once

#include <string>
#include <vector>

#include "pe_resources.h"

// Throws when `ico` is no icon file that ReplaceIconGroup can take.
void CheckIconFile(const Bytes& ico);
// Icon group `group` and the images it names replaced by every image of the icon file `ico`.
void ReplaceIconGroup(std::vector<Resource>& resources, uint16_t group, const Bytes& ico);

struct VersionSetting {
    std::string key, value;  // value in UTF-8
};

// "KEY=VALUE" of --version; throws for an unknown key or a FileVersion or ProductVersion that
// does not start with a version number.
VersionSetting ParseVersionSetting(const std::string& text);
// A version resource (VS_VERSIONINFO, US English, Unicode) holding these strings in this order;
// FileVersion and ProductVersion also give the fixed part's numbers, each standing in for the
// other when missing.
Bytes VersionResource(const std::vector<VersionSetting>& settings);
// Every version resource replaced by `version` (id 1, the stub's icon group's language).
void ReplaceVersion(std::vector<Resource>& resources, const Bytes& version);

// The manifest's requested execution level made requireAdministrator; the rest stays as it is.
void RequireAdministrator(std::vector<Resource>& resources);
