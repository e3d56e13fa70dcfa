// Finding the end records, the central headers and the offsets they store.
#include <algorithm>

#include "certificate_table.h"
#include "format.h"
#include "records.h"
#include "zip_error.h"

using namespace zipfmt;

namespace {

// Finds its way through an archive from the back: the classic end record first, then the Zip64
// locator and record if they precede it, then the central directory they describe.
// FindZipEndRecords settles where the directory starts and how many bytes lie in front of the
// archive; ZipCentralHeaders loads that range and steps through it, and ReadZipWideFields resolves
// the values a header defers to Zip64. ReadZipOffsets joins these into a list of every stored
// offset with its place in the file. Stored offsets count from the archive's start, so the prefix
// is added before they are used as file positions.
void Read(ZipFile& file, uint64_t offset, void* buffer, size_t n)
{
    if (!file.ReadAt(offset, buffer, n))
        throw ZipError(kErrnoIo);
}

// A probe: a position too near the end or a failed read answers false instead of throwing.
// Subtracting from Size() keeps a huge offset from overflowing the test.
bool HasSignature(ZipFile& file, uint64_t offset, uint32_t signature)
{
    uint8_t bytes[4];
    return offset <= file.Size() && file.Size() - offset >= 4 && file.ReadAt(offset, bytes, 4) &&
           Le32(bytes) == signature;
}

ZipField ReadField(ZipFile& file, uint64_t position, int width)
{
    uint8_t bytes[8];
    Read(file, position, bytes, size_t(width));
    return ZipField{position, width, width == 8 ? Le64(bytes) : Le32(bytes)};
}

// Position of the last end-of-central-directory signature within the 65,557 bytes (the record
// plus the longest comment) before `size`.
uint64_t FindEndRecord(ZipFile& file, uint64_t size)
{
    if (size < kEndSize)
        throw ZipError(kZipNoCentralDir);
    size_t tailLen = size_t(std::min<uint64_t>(size, kEndSize + kMaxCommentSize));
    std::vector<uint8_t> tail(tailLen);
    Read(file, size - tailLen, tail.data(), tailLen);
    // Runs backwards from the last place a whole record fits, so the last signature wins. The test
    // comes before the decrement, so position 0 is tried too: a 22-byte file gets exactly one try.
    for (size_t pos = tailLen - kEndSize + 1; pos-- > 0;)
        if (Le32(&tail[pos]) == kEndSig)
            return size - tailLen + pos;
    throw ZipError(kZipNoCentralDir);
}

// The Zip64 end record lies where the locator says, unless the archive was appended to other
// data without its offsets adjusted: then it sits right in front of the locator, and the
// distance between the two places is the prefix.
uint64_t FindZip64EndRecord(ZipFile& file, uint64_t locatorPos, uint64_t storedOffset, uint64_t* prefix)
{
    // The order matters: the first test keeps the subtraction from wrapping, and the second makes
    // sure a whole record fits before the locator.
    if (storedOffset <= locatorPos && locatorPos - storedOffset >= kZip64EndSize &&
        HasSignature(file, storedOffset, kZip64EndSig)) {
        *prefix = 0;
        return storedOffset;
    }
    if (locatorPos < kZip64EndSize)
        throw ZipError(kZipNoZip64Dir);
    // Records end at the locator; the extensible data sector is normally empty, so a short
    // window suffices.
    size_t window = size_t(std::min<uint64_t>(locatorPos, 65536));
    std::vector<uint8_t> bytes(window);
    uint64_t windowStart = locatorPos - window;
    Read(file, windowStart, bytes.data(), window);
    for (size_t pos = window - kZip64EndSize + 1; pos-- > 0;) {
        if (Le32(&bytes[pos]) != kZip64EndSig)
            continue;
        uint64_t recordPos = windowStart + pos;
        // The size stored in the record leaves out its own first bytes, up to kZip64EndSizedFrom.
        // A signature counts only if the record it starts ends exactly at the locator: a plain
        // 56-byte record must store 44.
        if (Le64(&bytes[pos + kZip64EndRecordSize]) != locatorPos - recordPos - kZip64EndSizedFrom)
            continue;
        // The prefix cannot be negative, and the remaining candidates lie even further forward, so
        // the search is over.
        if (recordPos < storedOffset)
            break;
        *prefix = recordPos - storedOffset;
        return recordPos;
    }
    throw ZipError(kZipNoZip64Dir);
}

// Needs where->zip64Locator set; fills in the Zip64 record's place, the prefix, the count and the
// directory's range. Anything that points to a second disk is refused.
void LocateZip64(ZipFile& file, ZipEndRecords* where)
{
    uint8_t locator[kZip64LocatorSize];
    Read(file, where->zip64Locator, locator, sizeof locator);
    if (Le32(locator + kZip64LocatorDisk) != 0 || Le32(locator + kZip64LocatorDisks) > 1)
        throw ZipError(kZipNoCallback);
    where->zip64End =
        FindZip64EndRecord(file, where->zip64Locator, Le64(locator + kZip64LocatorEndOffset), &where->prefix);
    uint8_t record[kZip64EndSize];
    Read(file, where->zip64End, record, sizeof record);
    if (Le32(record + kZip64EndDisk) != 0 || Le32(record + kZip64EndDirectoryDisk) != 0)
        throw ZipError(kZipNoCallback);
    if (Le64(record + kZip64EndDiskEntries) != Le64(record + kZip64EndEntries))
        throw ZipError(kZipBadFile);
    where->count = Le64(record + kZip64EndEntries);
    where->directorySize = Le64(record + kZip64EndDirectorySize);
    // Offset and room both count from the archive's start. With the record at 1500 and a prefix of
    // 500 the room is 1000: offset 900 with size 100 fits, size 101 does not. Comparing in two
    // steps avoids a sum that could overflow.
    uint64_t offset = Le64(record + kZip64EndDirectoryOffset);
    uint64_t room = where->zip64End - where->prefix;  // the directory must end before the record
    if (offset > room || where->directorySize > room - offset)
        throw ZipError(kZipBadFile);
    where->directoryStart = where->prefix + offset;
}

}  // namespace

ZipEndRecords FindZipEndRecords(ZipFile& file)
{
    ZipEndRecords where;
    ZipCertificateTable table = FindCertificateTable(file);
    where.fileEnd = table.size ? table.start : file.Size();
    where.end = FindEndRecord(file, where.fileEnd);
    // The locator has a fixed size and sits directly in front of the classic end record, so one
    // probe decides. When it is there, count, size and offset come from the Zip64 record and the
    // classic ones are not consulted.
    if (where.end >= kZip64LocatorSize &&
        HasSignature(file, where.end - kZip64LocatorSize, kZip64LocatorSig)) {
        where.zip64 = true;
        where.zip64Locator = where.end - kZip64LocatorSize;
        LocateZip64(file, &where);
        return where;
    }
    uint8_t record[kEndSize];
    Read(file, where.end, record, sizeof record);
    where.count = Le16(record + kEndEntries);
    where.directorySize = Le32(record + kEndDirectorySize);
    // No locator tells the prefix here, so the directory is taken to end right at the end record
    // and the difference is the prefix. With the record at 1000, size 200 and offset 300, the
    // prefix is 500 and the directory starts at 800.
    uint64_t offset = Le32(record + kEndDirectoryOffset);
    // A stray signature in a program image rarely describes a directory that fits in front of
    // it; that is damage, not a spanned archive.
    if (where.directorySize > where.end || offset > where.end - where.directorySize)
        throw ZipError(kZipBadFile);
    if (Le16(record + kEndDisk) != 0 || Le16(record + kEndDirectoryDisk) != 0)
        throw ZipError(kZipNoCallback);
    if (Le16(record + kEndDiskEntries) != Le16(record + kEndEntries))
        throw ZipError(kZipBadFile);
    where.prefix = where.end - where.directorySize - offset;
    where.directoryStart = where.prefix + offset;
    return where;
}

// Expects `end` from FindZipEndRecords, which has checked that the directory lies in front of its
// end record; the buffer is allocated on the strength of that size.
ZipCentralHeaders::ZipCentralHeaders(ZipFile& file, const ZipEndRecords& end)
    : bytes_(size_t(end.directorySize)), start_(end.directoryStart), left_(end.count)
{
    // Dividing keeps a huge count from overflowing, as a multiplication could. With 46-byte
    // headers, 100 bytes hold at most 2.
    if (end.count > end.directorySize / kCentralHeaderSize)
        throw ZipError(kZipBadFile);
    Read(file, start_, bytes_.data(), bytes_.size());
}

// The pointers it gives lead into bytes_, so they last no longer than this object, and PositionOf
// works only on them.
const uint8_t* ZipCentralHeaders::Next()
{
    const uint8_t* p = bytes_.data() + pos_;
    size_t room = bytes_.size() - pos_;
    // Other bytes after the last header are let pass; only a further header signature is an error.
    if (left_ == 0) {
        // More headers than the end record counts.
        if (room >= 4 && Le32(p) == kCentralHeaderSig)
            throw ZipError(kZipBadFile);
        return nullptr;
    }
    if (room < kCentralHeaderSize || Le32(p) != kCentralHeaderSig)
        throw ZipError(kZipBadFile);
    size_t length = kCentralHeaderSize + Le16(p + kCentralNameLength) + Le16(p + kCentralExtraLength) +
                    Le16(p + kCentralCommentLength);
    if (length > room)
        throw ZipError(kZipBadFile);
    pos_ += length;
    left_--;
    return p;
}

// Relies on Next() having checked that the name and extra field lie inside the directory.
ZipWideFields ReadZipWideFields(const uint8_t* header)
{
    ZipWideFields wide;
    // In the order in which the Zip64 extra field holds the values of those marked all ones.
    ZipField* fields[3] = {&wide.uncompressedSize, &wide.compressedSize, &wide.localHeaderOffset};
    const uint8_t narrowAt[3] = {kCentralUncompressedSize, kCentralCompressedSize, kCentralLocalHeaderOffset};
    const uint8_t* extra = header + kCentralHeaderSize + Le16(header + kCentralNameLength);
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool found = FindExtra(extra, Le16(header + kCentralExtraLength), kExtraZip64, &data, &size);
    size_t pos = 0;
    for (int i = 0; i < 3; i++) {
        ZipField& field = *fields[i];
        field = ZipField{narrowAt[i], 4, Le32(header + narrowAt[i])};
        // Only a field marked all ones uses up a Zip64 value. If the uncompressed size is 10 and
        // the other two are marked, the compressed size takes bytes 0 to 7 and the offset bytes 8
        // to 15.
        if (field.value != 0xFFFFFFFF)
            continue;
        // pos grows by 8 only after this test has passed, so size - pos cannot wrap.
        if (!found || size - pos < 8)
            throw ZipError(kZipBadFile);
        field = ZipField{uint64_t(data + pos - header), 8, Le64(data + pos)};
        pos += 8;
    }
    return wide;
}

ZipOffsets ReadZipOffsets(ZipFile& file)
{
    ZipOffsets offsets;
    const ZipEndRecords& end = offsets.end = FindZipEndRecords(file);
    ZipCentralHeaders headers(file, end);
    while (const uint8_t* header = headers.Next()) {
        ZipField field = ReadZipWideFields(header).localHeaderOffset;
        // From a position within the header to one in the file, which is where a tool would
        // rewrite the value.
        field.position += headers.PositionOf(header);
        offsets.localHeaders.push_back(field);
    }
    if (end.zip64) {
        offsets.endRecords.push_back(ReadField(file, end.zip64End + kZip64EndDirectoryOffset, 8));
        offsets.endRecords.push_back(ReadField(file, end.zip64Locator + kZip64LocatorEndOffset, 8));
    }
    ZipField classic = ReadField(file, end.end + kEndDirectoryOffset, 4);
    // An all-ones value defers to Zip64 only if a Zip64 record exists; otherwise it is listed like
    // any other offset.
    if (!end.zip64 || classic.value != 0xFFFFFFFF)
        offsets.endRecords.push_back(classic);
    return offsets;
}
