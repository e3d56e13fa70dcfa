// The publisher's marks on a stub: its icon, its version resource, the execution level its
// manifest asks for. Each edits the stub's resources and throws ToolError naming what is wrong.
#pragma once

#include <string>
#include <vector>

#include "pe_resources.h"

// Throws when `ico` is neither an icon file that ReplaceIconGroup can take nor a PNG image of at
// most 256x256 pixels.
void CheckIconFile(const Bytes& ico);
// Icon group `group` and the images it names replaced by every image of the icon file `ico`, or
// by the PNG image `ico` as its one image.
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

// What a program's resources say of the publisher's marks, for mksfx list.
struct ProgramMarks {
    std::string icon;  // "2 images: 16x16 4-bit, 256x256 PNG"; empty without icon group `group`
    bool hasVersion = false;
    std::string fileVersion, productVersion;  // the fixed part's numbers: "2.5.1.7"
    std::vector<VersionSetting> strings;      // in the resource's order
    std::string level;                        // the manifest's requested execution level, or ""
    std::vector<uint16_t> languages;          // of its string tables (StringTableLanguages)
};
// Throws when `program` is no PE image or its resources are damaged.
ProgramMarks ReadProgramMarks(const Bytes& program, uint16_t group);
