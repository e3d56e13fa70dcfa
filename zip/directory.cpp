// Finding the end records and reading the central directory.
#include <algorithm>

#include "directory.h"
#include "entry_fields.h"
#include "format.h"

using namespace zipfmt;

namespace {

// Windows file attribute bits, as info.attributes holds them whatever host made the archive.
constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrNormal = 0x80;

// ReadAt reports failure by returning false; turning that into an exception here spares the
// callers a test after each read.
void Read(ZipFile& file, uint64_t offset, void* buffer, size_t n) {
    if (!file.ReadAt(offset, buffer, n)) throw ZipError(5);
}

// The order of the tests matters: offset is compared with the size first, so the subtraction after
// it cannot wrap. A failed read counts as "no signature" here, not as an error.
bool HasSignature(ZipFile& file, uint64_t offset, uint32_t signature) {
    uint8_t bytes[4];
    return offset <= file.Size() && file.Size() - offset >= 4 && file.ReadAt(offset, bytes, 4) &&
           Le32(bytes) == signature;
}

// The totals an end record gives, with positions already made absolute.
struct DirectoryLocation {
    // Length of whatever sits in front of the archive. Stored offsets count from the archive's own
    // beginning, so this is added to them to get a position in the file.
    uint64_t prefix = 0;
    uint64_t count = 0;
    uint64_t start = 0;
    uint64_t size = 0;
};

// Position of the last end-of-central-directory signature within the file's final
// 65,557 bytes (the record plus the longest comment).
uint64_t FindEndRecord(ZipFile& file) {
    uint64_t size = file.Size();
    // Also keeps tailLen from falling below kEndSize, which the loop's start value relies on.
    if (size < kEndSize) throw ZipError(kZipNoCentralDir);
    size_t tailLen = size_t(std::min<uint64_t>(size, kEndSize + kMaxCommentSize));
    std::vector<uint8_t> tail(tailLen);
    Read(file, size - tailLen, tail.data(), tailLen);
    // Runs backwards from the last place where a whole record still fits, tailLen - kEndSize, down
    // to 0. The test comes before the decrement, so the unsigned pos is never used after wrapping;
    // a file of exactly kEndSize bytes tries position 0 alone.
    for (size_t pos = tailLen - kEndSize + 1; pos-- > 0;)
        if (Le32(&tail[pos]) == kEndSig) return size - tailLen + pos;
    throw ZipError(kZipNoCentralDir);
}

// The Zip64 end record lies where the locator says, unless the archive was appended to other
// data without its offsets adjusted: then it sits right in front of the locator, and the
// distance between the two places is the prefix.
uint64_t FindZip64EndRecord(ZipFile& file, uint64_t locatorPos, uint64_t storedOffset,
                            uint64_t* prefix) {
    // The stored offset is believed only if a whole record fits between it and the locator and the
    // signature is there.
    if (storedOffset <= locatorPos && locatorPos - storedOffset >= kZip64EndSize &&
        HasSignature(file, storedOffset, kZip64EndSig)) {
        *prefix = 0;
        return storedOffset;
    }
    // Without this, window - kZip64EndSize below would wrap around for a locator near the start of
    // the file.
    if (locatorPos < kZip64EndSize) throw ZipError(kZipNoZip64Dir);
    // Records end at the locator; the extensible data sector is normally empty, so a short
    // window suffices.
    size_t window = size_t(std::min<uint64_t>(locatorPos, 65536));
    std::vector<uint8_t> bytes(window);
    uint64_t windowStart = locatorPos - window;
    Read(file, windowStart, bytes.data(), window);
    for (size_t pos = window - kZip64EndSize + 1; pos-- > 0;) {
        if (Le32(&bytes[pos]) != kZip64EndSig) continue;
        uint64_t recordPos = windowStart + pos;
        // The record's size field leaves out its first 12 bytes, the signature and the field
        // itself. A 56-byte record ending at the locator must therefore say 44; a chance signature
        // inside other data will hardly pass this.
        if (Le64(&bytes[pos + 4]) != locatorPos - recordPos - 12) continue;
        // A prefix cannot be negative, and going on would only find lower positions, so the search
        // ends in the error below.
        if (recordPos < storedOffset) break;
        *prefix = recordPos - storedOffset;
        return recordPos;
    }
    throw ZipError(kZipNoZip64Dir);
}

// Follows the locator to the Zip64 end record and takes count, size and offset from there; the
// 32-bit end record's own fields are not consulted.
DirectoryLocation LocateZip64(ZipFile& file, uint64_t locatorPos) {
    uint8_t locator[kZip64LocatorSize];
    Read(file, locatorPos, locator, sizeof locator);
    // The locator must name disk 0 for the record and at most one disk in total; a total of 0
    // passes too.
    if (Le32(locator + 4) != 0 || Le32(locator + 16) > 1) throw ZipError(kZipNoCallback);
    DirectoryLocation where;
    uint64_t recordPos = FindZip64EndRecord(file, locatorPos, Le64(locator + 8), &where.prefix);
    uint8_t record[kZip64EndSize];
    Read(file, recordPos, record, sizeof record);
    if (Le32(record + 16) != 0 || Le32(record + 20) != 0) throw ZipError(kZipNoCallback);
    // Entries on this disk against entries in total: they must agree in an archive of a single
    // disk.
    if (Le64(record + 24) != Le64(record + 32)) throw ZipError(kZipBadFile);
    where.count = Le64(record + 32);
    where.size = Le64(record + 40);
    uint64_t offset = Le64(record + 48);
    // The record's position as the stored offsets count it, without the prefix, so it can be
    // compared with offset directly.
    uint64_t room = recordPos - where.prefix; // the directory must end before the record
    // Compared by subtraction, since offset + size of two 64-bit values from the file could
    // overflow and appear to fit.
    if (offset > room || where.size > room - offset) throw ZipError(kZipBadFile);
    where.start = where.prefix + offset;
    return where;
}

// The Zip64 locator, if there is one, stands directly in front of the end record, so one signature
// test picks the format.
DirectoryLocation Locate(ZipFile& file) {
    uint64_t endPos = FindEndRecord(file);
    if (endPos >= kZip64LocatorSize &&
        HasSignature(file, endPos - kZip64LocatorSize, kZip64LocatorSig))
        return LocateZip64(file, endPos - kZip64LocatorSize);
    uint8_t record[kEndSize];
    Read(file, endPos, record, sizeof record);
    DirectoryLocation where;
    where.count = Le16(record + 10);
    where.size = Le32(record + 12);
    // The directory is taken to end right at the end record, and what the stored offset falls
    // short by becomes the prefix. With endPos 1000, size 100 and offset 700, the prefix is 200
    // and the directory starts at 900.
    uint64_t offset = Le32(record + 16);
    // A stray signature in a program image rarely describes a directory that fits in front of
    // it; that is damage, not a spanned archive.
    if (where.size > endPos || offset > endPos - where.size) throw ZipError(kZipBadFile);
    if (Le16(record + 4) != 0 || Le16(record + 6) != 0) throw ZipError(kZipNoCallback);
    if (Le16(record + 8) != Le16(record + 10)) throw ZipError(kZipBadFile);
    where.prefix = endPos - where.size - offset;
    where.start = where.prefix + offset;
    return where;
}

// Replaces the 32-bit fields marked 0xFFFFFFFF with the Zip64 extra field's values, in order.
void ApplyZip64(const uint8_t* extra, size_t extraLen, uint64_t* fields[3]) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool found = FindExtra(extra, extraLen, kExtraZip64, &data, &size);
    size_t pos = 0;
    for (int i = 0; i < 3; i++) {
        // Unmarked fields take no room in the extra field: if only the third is marked, its value
        // is read at position 0, not 16.
        if (*fields[i] != 0xFFFFFFFF) continue;
        // A missing extra field is an error only once a marked field needs it. pos grows only
        // after 8 bytes were found to be there, so size - pos cannot wrap.
        if (!found || size - pos < 8) throw ZipError(kZipBadFile);
        *fields[i] = Le64(data + pos);
        pos += 8;
    }
}

// Fills in the AES details from the extra field. If that is absent, too short or out of range, the
// entry stays as it was, with kMethodAes still as its method.
void ApplyAes(const uint8_t* extra, size_t extraLen, ZipEntry* entry) {
    const uint8_t* data;
    size_t size;
    if (!FindExtra(extra, extraLen, kExtraAes, &data, &size) || size < 7) return;
    uint16_t version = Le16(data);
    uint8_t strength = data[4];
    if (data[2] != 'A' || data[3] != 'E' || version < 1 || version > 2 || strength < 1 ||
        strength > 3)
        return;
    entry->aesVersion = version;
    // Strengths 1 to 3 map onto consecutive enum values: strength 3 gives 1 + 3 - 1 = 3,
    // kEncAes256.
    entry->info.encryption = uint8_t(kEncAes128 + strength - 1);
    // The real compression method replaces the AES marker here; entry->storedMethod keeps what the
    // header said.
    entry->info.method = Le16(data + 5);
}

// For these hosts nonzero attributes alone decide whether an entry is a folder; for others a
// trailing separator in the name counts as well.
bool IsKnownHost(uint8_t host) {
    return host == 0 || host == 3 || host == 10 || host == 14 || host == 19;
}

// Parses one central header at p (len bytes available); returns its total length.
size_t ParseCentralHeader(const uint8_t* p, size_t len, uint64_t prefix, uint64_t fileSize,
                          ZipEntry* entry) {
    if (len < kCentralHeaderSize || Le32(p) != kCentralHeaderSig) throw ZipError(kZipBadFile);
    size_t nameLen = Le16(p + 28), extraLen = Le16(p + 30), commentLen = Le16(p + 32);
    size_t total = kCentralHeaderSize + nameLen + extraLen + commentLen;
    // Must come before the name and extra field are touched, as their lengths are the file's own
    // claims. Three 16-bit lengths cannot overflow the sum.
    if (total > len) throw ZipError(kZipBadFile);
    const uint8_t* name = p + kCentralHeaderSize;
    const uint8_t* extra = name + nameLen;

    ZipEntryInfo& info = entry->info;
    info.madeBy = Le16(p + 4);
    info.flags = Le16(p + 8);
    entry->storedMethod = info.method = Le16(p + 10);
    info.dosTime = Le16(p + 12);
    info.dosDate = Le16(p + 14);
    info.crc32 = Le32(p + 16);
    info.compressedSize = Le32(p + 20);
    info.uncompressedSize = Le32(p + 24);
    uint64_t offset = Le32(p + 42);
    // The order in which the extra field lists its values: uncompressed size first, although the
    // header itself has the compressed size first.
    uint64_t* wide[3] = {&info.uncompressedSize, &info.compressedSize, &offset};
    ApplyZip64(extra, extraLen, wide);
    // Done after ApplyZip64, which may have put a 64-bit value into offset; the subtraction avoids
    // a wrapping prefix + offset.
    if (offset >= fileSize || prefix > fileSize - offset) throw ZipError(kZipBadFile);
    info.localHeaderOffset = prefix + offset;

    if (info.flags & kFlagEncrypted) {
        if (entry->storedMethod == kMethodAes) ApplyAes(extra, extraLen, entry);
        else info.encryption = kEncPkware;
    }

    uint8_t host = uint8_t(info.madeBy >> 8);
    info.name = ZipEntryName(name, nameLen, info.flags, host, extra, extraLen);
    info.attributes = ZipWindowsAttributes(host, Le32(p + 38));
    // ZipEntryName has already turned '/' into '\\', so one character covers both separators.
    bool endsWithSeparator = !info.name.empty() && info.name.back() == '\\';
    info.isFolder = (info.attributes & kAttrDirectory) ||
                    ((info.attributes == 0 || !IsKnownHost(host)) && endsWithSeparator);
    // Set before the zero test below, so a folder known only by its name gets the directory bit
    // and not kAttrNormal.
    if (info.isFolder) info.attributes |= kAttrDirectory;
    if (info.attributes == 0) info.attributes = kAttrNormal;
    info.modificationTime = ZipDosTimeToUnix(info.dosDate, info.dosTime);
    return total;
}

} // namespace

// Locates the directory, reads it in one piece, parses its headers, then sorts the entries by
// position to work out how far the data of each may reach. Any damage throws, so no partial
// directory is returned.
ZipDirectory ReadZipDirectory(ZipFile& file) {
    DirectoryLocation where = Locate(file);
    // Bounds the resize below by the bytes really present: with 46-byte headers, a 460-byte
    // directory can hold at most 10 entries.
    if (where.count > where.size / kCentralHeaderSize) throw ZipError(kZipBadFile);
    std::vector<uint8_t> bytes(size_t(where.size));
    Read(file, where.start, bytes.data(), bytes.size());

    ZipDirectory directory;
    directory.prefixSize = where.prefix;
    directory.entries.resize(size_t(where.count));
    size_t pos = 0;
    for (ZipEntry& entry : directory.entries)
        pos += ParseCentralHeader(bytes.data() + pos, bytes.size() - pos, where.prefix, file.Size(),
                                  &entry);
    // More headers than the end record counts.
    if (bytes.size() - pos >= 4 && Le32(bytes.data() + pos) == kCentralHeaderSig)
        throw ZipError(kZipBadFile);
    // Stable, so entries that share a local header keep their directory order. The limits below
    // need the sorted order.
    std::stable_sort(directory.entries.begin(), directory.entries.end(),
                     [](const ZipEntry& a, const ZipEntry& b) {
                         return a.info.localHeaderOffset < b.info.localHeaderOffset;
                     });
    std::vector<ZipEntry>& entries = directory.entries;
    for (size_t i = 0; i < entries.size(); i++) {
        uint64_t offset = entries[i].info.localHeaderOffset;
        bool shared = (i > 0 && entries[i - 1].info.localHeaderOffset == offset);
        // An entry's data may reach to the next local header, the last one's to the directory. For
        // offsets 100, 100 and 500 with the directory at 900, the limits are 100, 100 and 900:
        // entries sharing a header get no room at all.
        entries[i].dataLimit = shared ? offset
                               : i + 1 < entries.size() ? entries[i + 1].info.localHeaderOffset
                                                        : where.start;
    }
    return directory;
}
