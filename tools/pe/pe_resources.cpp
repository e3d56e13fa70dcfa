#include "pe_resources.h"

#include <algorithm>
#include <tuple>

#include "../../zip/base/format.h"
#include "tool_error.h"

using zipfmt::Le16;
using zipfmt::Le32;
using zipfmt::PutLe32;

namespace {

constexpr uint32_t kHighBit = 0x80000000;  // a name that is a string, an entry that is a directory
constexpr size_t kDirectorySize = 16, kEntrySize = 8, kDataEntrySize = 16;
// Bounds on what a hostile tree can make the reader do.
constexpr size_t kMaxEntries = 1 << 16, kMaxResources = 1 << 16;

char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

[[noreturn]] void Damaged(const char* what)
{
    throw ToolError(std::string("damaged resources (") + what + ")");
}

class TreeReader {
public:
    TreeReader(const Bytes& section, uint32_t rva) : section_(section), rva_(rva) {}

    std::vector<Resource> Read()
    {
        Directory(0, 0, Resource());
        return std::move(found_);
    }

private:
    void Need(uint64_t at, uint64_t n) const
    {
        if (at > section_.size() || n > section_.size() - at)
            Damaged("a record lies outside the section");
    }

    ResourceId Id(uint32_t field) const
    {
        if (!(field & kHighBit)) {
            if (field > 0xFFFF)
                Damaged("a number above 65535");
            return {uint16_t(field), {}};
        }
        size_t at = field & ~kHighBit;
        Need(at, 2);
        size_t length = Le16(&section_[at]);
        Need(at + 2, 2 * length);
        if (length == 0)
            Damaged("an empty name");
        ResourceId id;
        for (size_t i = 0; i < length; ++i)
            id.text.push_back(char16_t(Le16(&section_[at + 2 + 2 * i])));
        return id;
    }

    // Level 0 names types, 1 names, 2 languages, whose entries lead to the data.
    void Directory(size_t at, int level, Resource path)
    {
        Need(at, kDirectorySize);
        size_t count = size_t(Le16(&section_[at + 12])) + Le16(&section_[at + 14]);
        Need(at + kDirectorySize, count * kEntrySize);
        for (size_t i = 0; i < count; ++i) {
            if (++entries_ > kMaxEntries)
                Damaged("too many entries");
            const uint8_t* entry = &section_[at + kDirectorySize + i * kEntrySize];
            ResourceId id = Id(Le32(entry));
            uint32_t target = Le32(entry + 4);
            if (level == 0)
                path.type = id;
            else if (level == 1)
                path.name = id;
            else if (!id.text.empty())
                Damaged("a language given by name");
            else
                path.language = id.number;
            if (bool(target & kHighBit) != (level < 2))
                Damaged("a tree not three levels deep");
            if (level < 2)
                Directory(target & ~kHighBit, level + 1, path);
            else
                Data(target, path);
        }
    }

    void Data(size_t at, Resource resource)
    {
        Need(at, kDataEntrySize);
        uint32_t address = Le32(&section_[at]), size = Le32(&section_[at + 4]);
        resource.codePage = Le32(&section_[at + 8]);
        if (address < rva_)
            Damaged("data outside the section");
        Need(address - rva_, size);
        if (found_.size() >= kMaxResources)
            Damaged("too many resources");
        auto data = section_.begin() + (address - rva_);
        resource.data.assign(data, data + size);
        found_.push_back(std::move(resource));
    }

    const Bytes& section_;
    uint32_t rva_;
    size_t entries_ = 0;
    std::vector<Resource> found_;
};

size_t Align(size_t n, size_t alignment)
{
    return (n + alignment - 1) / alignment * alignment;
}

void PutLe16(Bytes& out, size_t at, size_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}

// A directory at `at` of `entries`: each an id field and the offset it leads to.
void PutDirectory(Bytes& out, size_t at, const std::vector<std::pair<uint32_t, uint32_t>>& entries)
{
    size_t named = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        named += (entries[i].first & kHighBit) != 0;
        PutLe32(&out[at + kDirectorySize + i * kEntrySize], entries[i].first);
        PutLe32(&out[at + kDirectorySize + i * kEntrySize + 4], entries[i].second);
    }
    PutLe16(out, at + 12, named);
    PutLe16(out, at + 14, entries.size() - named);
}

// The id field of a directory entry; a string is put at the end of `out`.
uint32_t IdField(Bytes& out, const ResourceId& id)
{
    if (id.text.empty())
        return id.number;
    size_t at = Align(out.size(), 2);
    out.resize(at + 2 + 2 * id.text.size());
    PutLe16(out, at, id.text.size());
    for (size_t i = 0; i < id.text.size(); ++i)
        PutLe16(out, at + 2 + 2 * i, id.text[i]);
    return kHighBit | uint32_t(at);
}

struct NameNode {
    const ResourceId* id;
    std::vector<size_t> resources;  // indexes, one per language
    size_t at = 0;
    uint32_t idField = 0;
};

struct TypeNode {
    const ResourceId* id;
    std::vector<NameNode> names;
    size_t at = 0;
    uint32_t idField = 0;
};

}  // namespace

bool operator==(const ResourceId& a, const ResourceId& b)
{
    return !(a < b) && !(b < a);
}

bool operator<(const ResourceId& a, const ResourceId& b)
{
    if (a.text.empty() != b.text.empty())
        return !a.text.empty();
    if (a.text.empty())
        return a.number < b.number;
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char16_t x, char16_t y) { return Upper(x) < Upper(y); });
}

std::vector<Resource> ReadResources(const Bytes& section, uint32_t rva)
{
    return TreeReader(section, rva).Read();
}

Bytes WriteResources(std::vector<Resource> resources, uint32_t rva)
{
    auto key = [](const Resource& r) { return std::tie(r.type, r.name, r.language); };
    std::sort(resources.begin(), resources.end(),
              [&](const Resource& a, const Resource& b) { return key(a) < key(b); });
    for (size_t i = 1; i < resources.size(); ++i)
        if (key(resources[i - 1]) == key(resources[i]))
            throw ToolError("two resources of the same type, name and language");

    std::vector<TypeNode> types;
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        bool newType = i == 0 || !(r.type == resources[i - 1].type);
        if (newType)
            types.push_back({&r.type, {}});
        if (newType || !(r.name == resources[i - 1].name))
            types.back().names.push_back({&r.name, {}});
        types.back().names.back().resources.push_back(i);
    }

    // The directories breadth first (the root, the types', the names'), the strings that name
    // types and resources, the data entries, then the data (each 8-aligned): the order of the PE
    // format's description, which binutils' windres also expects.
    size_t size = kDirectorySize + types.size() * kEntrySize;
    for (TypeNode& type : types) {
        type.at = size;
        size += kDirectorySize + type.names.size() * kEntrySize;
    }
    for (TypeNode& type : types)
        for (NameNode& name : type.names) {
            name.at = size;
            size += kDirectorySize + name.resources.size() * kEntrySize;
        }
    Bytes out(size);
    for (TypeNode& type : types) {
        type.idField = IdField(out, *type.id);
        for (NameNode& name : type.names)
            name.idField = IdField(out, *name.id);
    }
    size_t dataEntriesAt = Align(out.size(), 4);
    size = dataEntriesAt + resources.size() * kDataEntrySize;
    for (size_t i = 0; i < resources.size(); ++i) {
        size = Align(size, 8);
        out.resize(size + resources[i].data.size());
        std::copy(resources[i].data.begin(), resources[i].data.end(), out.begin() + size);
        uint8_t* entry = &out[dataEntriesAt + i * kDataEntrySize];
        PutLe32(entry, rva + uint32_t(size));
        PutLe32(entry + 4, uint32_t(resources[i].data.size()));
        PutLe32(entry + 8, resources[i].codePage);
        size += resources[i].data.size();
    }
    out.resize(size);

    std::vector<std::pair<uint32_t, uint32_t>> rootEntries;
    for (const TypeNode& type : types) {
        rootEntries.emplace_back(type.idField, kHighBit | uint32_t(type.at));
        std::vector<std::pair<uint32_t, uint32_t>> typeEntries;
        for (const NameNode& name : type.names) {
            typeEntries.emplace_back(name.idField, kHighBit | uint32_t(name.at));
            std::vector<std::pair<uint32_t, uint32_t>> languages;
            for (size_t i : name.resources)
                languages.emplace_back(resources[i].language, uint32_t(dataEntriesAt + i * kDataEntrySize));
            PutDirectory(out, name.at, languages);
        }
        PutDirectory(out, type.at, typeEntries);
    }
    PutDirectory(out, 0, rootEntries);
    if (uint64_t(rva) + out.size() > UINT32_MAX)
        throw ToolError("the resources outgrow the address space");
    return out;
}

std::u16string Utf16(const std::string& text, const std::string& what)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || text.size() - i < length)
            throw ToolError(what + ": not UTF-8 text");
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = text[i + k];
            if ((next >> 6) != 2)
                throw ToolError(what + ": not UTF-8 text");
            code = code << 6 | (next & 0x3F);
        }
        static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            throw ToolError(what + ": not UTF-8 text");
        if (code >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        i += length;
    }
    return out;
}

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}
