/*
 * Changes and reads back the resources that mark a program: icon, version and manifest.
 * ReplaceIconGroup, ReplaceVersion and RequireAdministrator edit a list of Resource values in
 * memory, while ReadIconFile and VersionResource turn the user's input into the bytes such
 * resources hold. ReadProgramMarks goes the other way, from a program's bytes to readable text,
 * through ReadVersion and IconText. Block and ReadBlock have to agree on the version layout, and
 * AppendGroupEntry and IconText on that of the icon group. Damaged or unsuitable input ends in a
 * ToolError.
 */
#include "branding.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "../../zip/base/format.h"
#include "pe_image.h"
#include "string_tables.h"
#include "tool_error.h"

using zipfmt::Le16;
using zipfmt::Le32;
using zipfmt::PutLe32;

namespace {

constexpr uint16_t kUsEnglish = 0x0409;
constexpr uint16_t kUnicodeCodePage = 1200;
// A file's icon entry ends in a 4-byte offset, a group's in a 2-byte resource id, hence 16 and 14
// bytes.
constexpr size_t kIconDirSize = 6, kIconEntrySize = 16, kGroupEntrySize = 14;

// Writes the low byte first: 0x0409 goes in as 09 04. Bits above the sixteenth are dropped.
void Append16(Bytes& out, unsigned v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Append32(Bytes& out, uint32_t v)
{
    Append16(out, v & 0xFFFF);
    Append16(out, v >> 16);
}

// An id with text is a name, so the number counts only when the text is empty.
bool IsNumbered(const ResourceId& id, uint16_t number)
{
    return id.text.empty() && id.number == number;
}

// ---- icons ----

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// The size is tested first, so data shorter than the signature are simply no PNG.
bool IsPng(const uint8_t* data, size_t size)
{
    return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

// PNG numbers have the high byte first, unlike the fields read with Le16 and Le32.
uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An icon file's directory entry, checked against the file.
struct IconImage {
    uint8_t entry[8];  // width, height, colours, reserved, planes, bit count: as the group holds them
    Bytes data;
};

// A PNG file as the one image of an icon: since Windows Vista an icon image may be a whole PNG
// file, which its directory entry sizes as any other (256 written as 0).
IconImage PngIconImage(const Bytes& png)
{
    // The signature, then IHDR: length 13, type, width, height (big-endian).
    if (png.size() < 8 + 8 + 13 + 4 || Be32(&png[8]) != 13 || std::memcmp(&png[12], "IHDR", 4) != 0)
        throw ToolError("damaged PNG image (no IHDR header)");
    uint32_t width = Be32(&png[16]), height = Be32(&png[20]);
    if (width == 0 || height == 0)
        throw ToolError("damaged PNG image (no pixels)");
    if (width > 256 || height > 256)
        throw ToolError("a PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels; an icon image is at most 256x256");
    // The casts turn 256 into 0 and leave smaller sizes alone: 256x128 becomes 0, 128. After the
    // two zero bytes come planes 1 and depth 32, each low byte first.
    return {{uint8_t(width), uint8_t(height), 0, 0, 1, 0, 32, 0}, png};
}

// Takes a PNG as a single image, or else walks the .ico directory and copies out each image with
// the start of its entry. AppendGroupEntry reads the images without bounds checks of its own, so
// it relies on the tests here.
std::vector<IconImage> ReadIconFile(const Bytes& ico)
{
    if (IsPng(ico.data(), ico.size()))
        return {PngIconImage(ico)};
    // The first word is 0 and the type 1; a cursor file has type 2 and is refused.
    if (ico.size() < kIconDirSize || Le16(&ico[0]) != 0 || Le16(&ico[2]) != 1)
        throw ToolError("neither an icon file nor a PNG image");
    size_t count = Le16(&ico[4]);
    // The subtraction cannot wrap, since the size was tested above. Three images need 3 * 16 = 48
    // bytes after the 6 of the header.
    if (count == 0 || ico.size() - kIconDirSize < count * kIconEntrySize)
        throw ToolError("not an icon file (the directory is empty or cut short)");
    std::vector<IconImage> images;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = &ico[kIconDirSize + i * kIconEntrySize];
        uint64_t size = Le32(entry + 8), offset = Le32(entry + 12);
        // The offset is compared before it is subtracted, so the difference cannot wrap. The
        // minimum of 40 is the size of a bitmap's header and lets AppendGroupEntry read the depth
        // at byte 14.
        if (offset > ico.size() || size > ico.size() - offset || size < 40)
            throw ToolError("damaged icon file (image " + std::to_string(i + 1) + " lies outside the file)");
        const uint8_t* image = &ico[offset];
        // A bitmap in an icon has no file header; it starts with the size of its own header, 40.
        if (!IsPng(image, size) && Le32(image) != 40)
            throw ToolError("damaged icon file (image " + std::to_string(i + 1) +
                            " is neither a bitmap nor a PNG)");
        IconImage read{{}, Bytes(image, image + size)};
        // Leaves the entry's size and file offset behind: the group takes the size from data and
        // has an id in place of the offset.
        std::memcpy(read.entry, entry, sizeof read.entry);
        images.push_back(std::move(read));
    }
    return images;
}

// The group's entry for an image: the file's entry with the image's own planes and depth where
// the file leaves them 0, and the id of its RT_ICON resource in place of the file offset.
void AppendGroupEntry(Bytes& group, const IconImage& image, uint16_t id)
{
    group.insert(group.end(), image.entry, image.entry + 4);
    bool png = IsPng(image.data.data(), image.data.size());
    unsigned planes = Le16(image.entry + 4), bits = Le16(image.entry + 6);
    if (planes == 0)
        planes = 1;
    // A bitmap's header holds its depth at byte 14. A PNG is entered as 32 without looking into
    // the image.
    if (bits == 0)
        bits = png ? 32 : Le16(&image.data[14]);
    Append16(group, planes);
    Append16(group, bits);
    Append32(group, uint32_t(image.data.size()));
    Append16(group, id);
}

// ---- version resource ----

const char* const kVersionKeys[] = {
    "Comments",     "CompanyName",    "FileDescription", "FileVersion",
    "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
    "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild",
};

// The leading "N[.N[.N[.N]]]" of a version text as the fixed part's two words (missing parts 0).
std::optional<std::pair<uint32_t, uint32_t>> VersionNumbers(const std::string& text)
{
    uint32_t parts[4] = {};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        size_t digits = 0;
        uint32_t n = 0;
        // Stopping once n has passed 65535 keeps it from overflowing: it gets no higher than
        // 655359.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && n <= 65535) {
            n = n * 10 + uint32_t(text[at++] - '0');
            ++digits;
        }
        if (digits == 0 || n > 65535)
            return std::nullopt;
        parts[i] = n;
        // Goes on only when a digit follows the dot, so "1.2." ends after two parts instead of
        // failing on an empty third.
        if (at + 1 >= text.size() || text[at] != '.' || text[at + 1] < '0' || text[at + 1] > '9')
            break;
        ++at;
    }
    return std::make_pair(parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]);
}

void Pad4(Bytes& out)
{
    while (out.size() % 4)
        out.push_back(0);
}

// One block of a version resource: its length, its value's length (in words for text), its
// type (1 text, 0 binary), its key, then the value and the children, each 4-aligned.
Bytes Block(const char* key, const Bytes& value, unsigned valueLength, bool text,
            const std::vector<Bytes>& children = {})
{
    // Room for the three header words, which are filled in at the end, when the size is known.
    Bytes out(6);
    for (const char* c = key; *c; ++c)
        Append16(out, unsigned(*c));
    Append16(out, 0);
    if (!value.empty()) {
        // Padding counts from this block's start. That fits the finished resource because each
        // parent puts its children at multiples of 4.
        Pad4(out);
        out.insert(out.end(), value.begin(), value.end());
    }
    for (const Bytes& child : children) {
        Pad4(out);
        out.insert(out.end(), child.begin(), child.end());
    }
    // Padding after the block is the parent's and not counted. For Translation, 6 header bytes, 22
    // of key, 2 of terminator, 2 of padding and 4 of value make 36.
    out[0] = uint8_t(out.size());
    out[1] = uint8_t(out.size() >> 8);
    out[2] = uint8_t(valueLength);
    out[3] = uint8_t(valueLength >> 8);
    out[4] = text;
    return out;
}

// One block of a version resource as read back: its key, where its value lies and where its
// children begin and it ends, all offsets into the resource.
struct BlockView {
    std::u16string key;
    size_t valueAt, valueSize, childrenAt, end;
};

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t Align4(size_t at)
{
    return (at + 3) & ~size_t(3);
}

// at must not be greater than end, or end - at would wrap; ReadVersion and Children keep to that.
BlockView ReadBlock(const Bytes& data, size_t at, size_t end)
{
    // A length of at least 6 makes Children move forward with each block, and one that passes end
    // is refused, so nested blocks stay within their parents.
    if (end - at < 6 || Le16(&data[at]) < 6 || Le16(&data[at]) > end - at)
        throw ToolError("damaged version resource");
    BlockView block{};
    block.end = at + Le16(&data[at]);
    size_t valueLength = Le16(&data[at + 2]);
    bool text = Le16(&data[at + 4]) == 1;
    size_t p = at + 6;
    for (;; p += 2) {
        // Tested before each character, so a key without its terminating zero ends in an error
        // instead of a read past the block.
        if (block.end - p < 2)
            throw ToolError("damaged version resource");
        if (char16_t c = char16_t(Le16(&data[p])))
            block.key.push_back(c);
        else
            break;
    }
    block.valueAt = std::min(Align4(p + 2), block.end);
    // A stated length that is too large is cut to the block, not refused. For text it counts
    // 16-bit units, hence the doubling: 5 means 10 bytes.
    block.valueSize = std::min(text ? valueLength * 2 : valueLength, block.end - block.valueAt);
    block.childrenAt = std::min(Align4(block.valueAt + block.valueSize), block.end);
    return block;
}

std::vector<BlockView> Children(const Bytes& data, const BlockView& parent)
{
    std::vector<BlockView> children;
    // A child may end off a 4-byte boundary, so the next one is read from the aligned offset after
    // it.
    for (size_t at = parent.childrenAt; at < parent.end; at = Align4(children.back().end))
        children.push_back(ReadBlock(data, at, parent.end));
    return children;
}

std::string VersionText(uint32_t high, uint32_t low)
{
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
           std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

// Walks from the root through StringFileInfo and its tables to the strings, and adds each string
// to marks; other children of the root, such as VarFileInfo, are passed over.
void ReadVersion(const Bytes& data, ProgramMarks& marks)
{
    BlockView root = ReadBlock(data, 0, data.size());
    // The fields read below end at byte 23, so 24 bytes are enough, though VersionResource writes
    // 52.
    if (root.key != u"VS_VERSION_INFO" || root.valueSize < 24 || Le32(&data[root.valueAt]) != 0xFEEF04BD)
        throw ToolError("damaged version resource");
    const uint8_t* fixed = &data[root.valueAt];
    marks.fileVersion = VersionText(Le32(fixed + 8), Le32(fixed + 12));
    marks.productVersion = VersionText(Le32(fixed + 16), Le32(fixed + 20));
    for (const BlockView& info : Children(data, root)) {
        if (info.key != u"StringFileInfo")
            continue;
        for (const BlockView& table : Children(data, info))
            for (const BlockView& string : Children(data, table)) {
                std::u16string value;
                // Stops at the first zero, since the length may count the terminator; the test
                // with at + 2 leaves out an odd last byte.
                for (size_t at = string.valueAt; at + 2 <= string.valueAt + string.valueSize; at += 2) {
                    char16_t c = char16_t(Le16(&data[at]));
                    if (c == 0)
                        break;
                    value.push_back(c);
                }
                marks.strings.push_back({Utf8(string.key), Utf8(value)});
            }
    }
}

std::string IconText(const std::vector<Resource>& resources, const Resource& group)
{
    const Bytes& data = group.data;
    if (data.size() < kIconDirSize || Le16(&data[2]) != 1)
        throw ToolError("damaged icon group");
    std::string text;
    size_t count = Le16(&data[4]);
    for (size_t i = 0, at = kIconDirSize; i < count; ++i, at += kGroupEntrySize) {
        // at starts at 6 and moves on by 14 only after this test has passed, so it never exceeds
        // the size and the subtraction cannot wrap.
        if (data.size() - at < kGroupEntrySize)
            throw ToolError("damaged icon group");
        // The word at byte 12 of the entry is the id of the image's own resource. An id that leads
        // nowhere is shown as missing and is no error.
        auto image = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
            return IsNumbered(r.type, kResourceIcon) && IsNumbered(r.name, Le16(&data[at + 12]));
        });
        std::string size = std::to_string(data[at] ? data[at] : 256) + "x" +
                           std::to_string(data[at + 1] ? data[at + 1] : 256);
        text += text.empty() ? "" : ", ";
        if (image == resources.end())
            text += size + " (missing)";
        else if (IsPng(image->data.data(), image->data.size()))
            text += size + " PNG";
        else
            text += size + " " + std::to_string(Le16(&data[at + 6])) + "-bit";
    }
    return std::to_string(count) + (count == 1 ? " image: " : " images: ") + text;
}

// Of a repeated key the first value counts. The pointer leads into settings, so it is good only
// while that vector lives unchanged.
const std::string* Find(const std::vector<VersionSetting>& settings, const char* key)
{
    for (const VersionSetting& s : settings)
        if (s.key == key)
            return &s.value;
    return nullptr;
}

}  // namespace

// Parses for the errors alone, the same ones ReplaceIconGroup would raise over this icon.
void CheckIconFile(const Bytes& ico)
{
    ReadIconFile(ico);
}

void ReplaceIconGroup(std::vector<Resource>& resources, uint16_t group, const Bytes& ico)
{
    // Parsed before anything is removed, so a bad icon leaves resources untouched.
    std::vector<IconImage> images = ReadIconFile(ico);
    auto old = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
        return IsNumbered(r.type, kResourceIconGroup) && IsNumbered(r.name, group);
    });
    if (old == resources.end())
        throw ToolError("the stub has no icon group " + std::to_string(group));
    // Saved now, because the erase below makes old invalid.
    uint16_t language = old->language;
    std::set<uint16_t> dropped;
    for (size_t at = kIconDirSize; at + kGroupEntrySize <= old->data.size(); at += kGroupEntrySize)
        dropped.insert(Le16(&old->data[at + 12]));
    resources.erase(old);
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](const Resource& r) {
                                       return IsNumbered(r.type, kResourceIcon) && r.name.text.empty() &&
                                              dropped.count(r.name.number);
                                   }),
                    resources.end());

    // Filled after the removal, so the old group's ids are free for the new images.
    std::set<uint16_t> taken;
    for (const Resource& r : resources)
        if (IsNumbered(r.type, kResourceIcon) && r.name.text.empty())
            taken.insert(r.name.number);
    Bytes directory;
    Append16(directory, 0);
    Append16(directory, 1);
    Append16(directory, unsigned(images.size()));
    uint16_t id = 0;
    for (const IconImage& image : images) {
        // The search goes on from the last id given, so no two images share one: with 2 taken,
        // three images get 1, 3 and 4. Coming round to 0 after 65535 means that none is left.
        do {
            if (++id == 0)
                throw ToolError("no icon ids left in the stub");
        } while (taken.count(id));
        AppendGroupEntry(directory, image, id);
        resources.push_back({{kResourceIcon, {}}, {id, {}}, language, 0, image.data});
    }
    resources.push_back({{kResourceIconGroup, {}}, {group, {}}, language, 0, directory});
}

VersionSetting ParseVersionSetting(const std::string& text)
{
    size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw ToolError("--version " + text + ": expected KEY=VALUE");
    // Split at the first equals sign, so the value may hold more of them: Comments=a=b has the
    // value a=b.
    VersionSetting setting{text.substr(0, equals), text.substr(equals + 1)};
    bool known = std::any_of(std::begin(kVersionKeys), std::end(kVersionKeys),
                             [&](const char* key) { return setting.key == key; });
    if (!known) {
        std::string keys;
        for (const char* key : kVersionKeys)
            keys += std::string(" ") + key;
        throw ToolError("--version: unknown key \"" + setting.key + "\"; expected one of" + keys);
    }
    // VersionResource dereferences what VersionNumbers returns without a test, so it depends on
    // this one.
    if ((setting.key == "FileVersion" || setting.key == "ProductVersion") && !VersionNumbers(setting.value))
        throw ToolError("--version " + setting.key + "=" + setting.value +
                        ": expected a version number such as 1.2.3.4 first");
    Utf16(setting.value, "--version " + setting.key);
    return setting;
}

Bytes VersionResource(const std::vector<VersionSetting>& settings)
{
    const std::string* fileText = Find(settings, "FileVersion");
    const std::string* productText = Find(settings, "ProductVersion");
    // Either version stands in for the other when only one is given; with neither, "0" makes both
    // 0.0.0.0.
    auto fileVersion = VersionNumbers(fileText ? *fileText : productText ? *productText : "0");
    auto productVersion = VersionNumbers(productText ? *productText : fileText ? *fileText : "0");
    Bytes fixed;
    // Thirteen words, 52 bytes. The versions land at bytes 8 to 23, where ReadVersion looks for
    // them.
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, fileVersion->first, fileVersion->second,
                       productVersion->first, productVersion->second,
                       0x3Fu,        // the flags that are valid: all of them
                       0u,           // none set: no debug, pre-release or patched build
                       0x00040004u,  // VOS_NT_WINDOWS32
                       1u,           // VFT_APP
                       0u, 0u, 0u})  // subtype, date
        Append32(fixed, v);

    std::vector<Bytes> strings;
    for (const VersionSetting& s : settings) {
        Bytes value;
        std::u16string text = Utf16(s.value, s.key);
        for (char16_t c : text)
            Append16(value, c);
        Append16(value, 0);
        // The length is in 16-bit units and counts the terminating zero: "Demo" has 5.
        strings.push_back(Block(s.key.c_str(), value, unsigned(text.size() + 1), true));
    }
    // Must match the name of the string table below: 0x0409 and 1200, which is 0x04B0, make
    // 040904B0. Readers put that name together from this pair.
    Bytes translation;
    Append16(translation, kUsEnglish);
    Append16(translation, kUnicodeCodePage);
    return Block("VS_VERSION_INFO", fixed, unsigned(fixed.size()), false,
                 {Block("StringFileInfo", {}, 0, true, {Block("040904B0", {}, 0, true, strings)}),
                  Block("VarFileInfo", {}, 0, true,
                        {Block("Translation", translation, unsigned(translation.size()), false)})});
}

void ReplaceVersion(std::vector<Resource>& resources, const Bytes& version)
{
    // Removes version resources of every name and language, so that the new one is the only one
    // left.
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [](const Resource& r) { return IsNumbered(r.type, kResourceVersion); }),
                    resources.end());
    resources.push_back({{kResourceVersion, {}}, {1, {}}, kUsEnglish, 0, version});
}

// Edits the manifest as plain bytes, without an XML parser: the attribute has to be written just
// like kInvoker, with double quotes and no spaces, or the call ends in an error.
void RequireAdministrator(std::vector<Resource>& resources)
{
    static const char kInvoker[] = "level=\"asInvoker\"";
    static const char kAdministrator[] = "level=\"requireAdministrator\"";
    bool found = false;
    for (Resource& r : resources) {
        if (!IsNumbered(r.type, kResourceManifest))
            continue;
        found = true;
        auto at = std::search(r.data.begin(), r.data.end(), kInvoker, kInvoker + strlen(kInvoker));
        if (at == r.data.end())
            throw ToolError("the stub's manifest asks for no execution level asInvoker");
        // The new text is longer, so the old one is erased first; erase returns the place to
        // insert at, since it makes the earlier iterator invalid.
        at = r.data.erase(at, at + strlen(kInvoker));
        r.data.insert(at, kAdministrator, kAdministrator + strlen(kAdministrator));
    }
    if (!found)
        throw ToolError("the stub has no manifest");
}

ProgramMarks ReadProgramMarks(const Bytes& program, uint16_t group)
{
    PeImage image(program);
    std::vector<Resource> resources = ReadResources(image.Resources(), image.ResourcesAddress());
    ProgramMarks marks;
    marks.languages = StringTableLanguages(resources);
    for (const Resource& r : resources) {
        if (IsNumbered(r.type, kResourceIconGroup) && IsNumbered(r.name, group)) {
            marks.icon = IconText(resources, r);
        } else if (IsNumbered(r.type, kResourceVersion)) {
            marks.hasVersion = true;
            ReadVersion(r.data, marks);
        } else if (IsNumbered(r.type, kResourceManifest)) {
            static const char kLevel[] = "level=";
            std::string manifest(r.data.begin(), r.data.end());
            size_t at = manifest.find("requestedExecutionLevel");
            // Searches only from requestedExecutionLevel on, so an earlier level= is not taken;
            // npos is passed along when the element is absent.
            at = at == std::string::npos ? at : manifest.find(kLevel, at);
            if (at != std::string::npos && at + strlen(kLevel) < manifest.size()) {
                at += strlen(kLevel);
                // The character after level= is the opening quote, and the same one is looked for
                // as the end, so single and double quotes both work.
                size_t close = manifest.find(manifest[at], at + 1);
                if (close != std::string::npos)
                    marks.level = manifest.substr(at + 1, close - at - 1);
            }
        }
    }
    return marks;
}
