// Reading the central directory into entries.
#include <algorithm>

#include "directory.h"
#include "entry_fields.h"
#include "format.h"
#include "records.h"
#include "zip_error.h"

using namespace zipfmt;

namespace {

constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrNormal = 0x80;

void ApplyAes(const uint8_t* extra, size_t extraLen, ZipEntry* entry)
{
    const uint8_t* data;
    size_t size;
    if (!FindExtra(extra, extraLen, kExtraAes, &data, &size) || size < kAesFieldSize)
        return;
    uint16_t version = Le16(data + kAesVersion);
    uint8_t strength = data[kAesStrength];
    if (data[kAesVendor] != 'A' || data[kAesVendor + 1] != 'E' || version < 1 || version > 2 ||
        strength < 1 || strength > 3)
        return;
    entry->aesVersion = version;
    entry->info.encryption = uint8_t(kEncAes128 + strength - 1);
    entry->info.method = Le16(data + kAesMethod);
}

bool IsKnownHost(uint8_t host)
{
    return host == 0 || host == 3 || host == 10 || host == 14 || host == 19;
}

// Parses one central header that ZipCentralHeaders gave.
void ParseCentralHeader(const uint8_t* p, uint64_t prefix, uint64_t fileSize, ZipEntry* entry,
                        ZipDosTimes& times)
{
    size_t nameLen = Le16(p + kCentralNameLength), extraLen = Le16(p + kCentralExtraLength);
    const uint8_t* name = p + kCentralHeaderSize;
    const uint8_t* extra = name + nameLen;

    ZipEntryInfo& info = entry->info;
    info.madeBy = Le16(p + kCentralMadeBy);
    info.flags = Le16(p + kCentralFlags);
    entry->storedMethod = info.method = Le16(p + kCentralMethod);
    info.dosTime = Le16(p + kCentralDosTime);
    info.dosDate = Le16(p + kCentralDosDate);
    info.crc32 = Le32(p + kCentralCrc32);
    ZipWideFields wide = ReadZipWideFields(p);
    info.compressedSize = wide.compressedSize.value;
    info.uncompressedSize = wide.uncompressedSize.value;
    uint64_t offset = wide.localHeaderOffset.value;
    if (offset >= fileSize || prefix > fileSize - offset)
        throw ZipError(kZipBadFile);
    info.localHeaderOffset = prefix + offset;

    if (info.flags & kFlagEncrypted) {
        if (entry->storedMethod == kMethodAes)
            ApplyAes(extra, extraLen, entry);
        else
            info.encryption = kEncPkware;
    }

    uint8_t host = uint8_t(info.madeBy >> 8);
    info.name = ZipEntryName(name, nameLen, info.flags, host, extra, extraLen, &info.nameRule);
    info.attributes = ZipWindowsAttributes(host, Le32(p + kCentralExternalAttributes));
    bool endsWithSeparator = !info.name.empty() && info.name.back() == '\\';
    info.isFolder = (info.attributes & kAttrDirectory) ||
                    ((info.attributes == 0 || !IsKnownHost(host)) && endsWithSeparator);
    if (info.isFolder) {
        info.attributes |= kAttrDirectory;
        // Made from its name alone: a Node.js writer flags folders as encrypted and gives them
        // 12 bytes that are not there.
        info.compressedSize = info.uncompressedSize = 0;
    }
    if (info.compressedSize == 0 && info.uncompressedSize == 0) {
        // Nothing to decrypt or decode, whatever the flags say (an empty file marked AES with no
        // salt, verifier or code).
        info.encryption = kEncNone;
        info.method = kMethodStored;
        info.crc32 = 0;
    }
    if (info.attributes == 0)
        info.attributes = kAttrNormal;
    ZipEntryTimes(extra, extraLen, &info, times);
}

}  // namespace

ZipDirectory ReadZipDirectory(ZipFile& file)
{
    ZipEndRecords end = FindZipEndRecords(file);
    ZipCentralHeaders headers(file, end);
    ZipDirectory directory;
    directory.prefixSize = end.prefix;
    directory.entries.resize(size_t(end.count));
    ZipEntry* entry = directory.entries.data();
    ZipDosTimes times;
    while (const uint8_t* header = headers.Next())
        ParseCentralHeader(header, end.prefix, file.Size(), entry++, times);
    std::vector<ZipEntry>& entries = directory.entries;
    // By local header position, entries at one position in directory order: small keys sorted,
    // then each entry moved once. Most archives list their entries in that order already; a heap
    // sort for the others takes 600 bytes less code than std::sort, and for 100,000 entries a
    // few milliseconds more.
    std::vector<std::pair<uint64_t, size_t>> order(entries.size());
    for (size_t i = 0; i < entries.size(); i++)
        order[i] = {entries[i].info.localHeaderOffset, i};
    if (!std::is_sorted(order.begin(), order.end())) {
        std::make_heap(order.begin(), order.end());
        std::sort_heap(order.begin(), order.end());
    }
    std::vector<ZipEntry> sorted(entries.size());
    for (size_t i = 0; i < order.size(); i++)
        sorted[i] = std::move(entries[order[i].second]);
    entries.swap(sorted);
    for (size_t i = 0; i < entries.size(); i++) {
        uint64_t offset = entries[i].info.localHeaderOffset;
        bool shared = (i > 0 && entries[i - 1].info.localHeaderOffset == offset);
        entries[i].dataLimit = shared                   ? offset
                               : i + 1 < entries.size() ? entries[i + 1].info.localHeaderOffset
                                                        : end.directoryStart;
    }
    return directory;
}
