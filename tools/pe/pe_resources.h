// The resources of a PE image as a flat list, read from and written to the three-level tree
// (type, name, language) of a resource section. Errors are thrown as ToolError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A resource type or name: a number, or (when `text` is not empty) a string.
struct ResourceId {
    uint16_t number = 0;
    std::u16string text;
};

bool operator==(const ResourceId& a, const ResourceId& b);
// The order of a directory: strings first, compared without ASCII case, then numbers.
bool operator<(const ResourceId& a, const ResourceId& b);

enum ResourceType : uint16_t {
    kResourceIcon = 3,
    kResourceString = 6,
    kResourceIconGroup = 14,
    kResourceVersion = 16,
    kResourceManifest = 24,
};

struct Resource {
    ResourceId type, name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    Bytes data;
};

// The resources of `section`, mapped at address `rva`, in the tree's order. Throws when the tree
// is damaged or its data lies outside the section.
std::vector<Resource> ReadResources(const Bytes& section, uint32_t rva);
// A resource section, to be mapped at `rva`, holding `resources` (in any order; two with the
// same type, name and language are an error).
Bytes WriteResources(std::vector<Resource> resources, uint32_t rva);

// The UTF-16 of resource texts: Utf16 throws "what: not UTF-8 text" for text that is not
// well-formed UTF-8; Utf8 shows a lone surrogate as U+FFFD.
std::u16string Utf16(const std::string& text, const std::string& what);
std::string Utf8(const std::u16string& text);
