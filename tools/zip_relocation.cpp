#include "zip_relocation.h"

#include <algorithm>

#include "../zip/format.h"

namespace {

using namespace zipfmt;

uint64_t Le(const uint8_t* p, int width)
{
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

void PutLe(uint8_t* p, int width, uint64_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        p[i] = uint8_t(value);
}

bool Fail(std::string* error, const char* text)
{
    *error = text;
    return false;
}

} // namespace

bool ZipRelocation::Load(const ReadAtFunction& readAt, uint64_t size, std::string* error)
{
    // The end record sits within the last 64 KiB + 22 bytes; keep room for the Zip64 records.
    uint64_t searchSize = std::min<uint64_t>(size, kEndSize + kMaxCommentSize + kZip64LocatorSize +
                                                       kZip64EndSize);
    std::vector<uint8_t> search(searchSize);
    uint64_t searchStart = size - searchSize;
    if (searchSize < kEndSize || !readAt(searchStart, search.data(), searchSize))
        return Fail(error, "not a ZIP archive (no end of central directory record)");

    // The last end record whose comment runs exactly to the end of the file.
    size_t end = SIZE_MAX;
    for (size_t i = searchSize - kEndSize + 1; i-- > 0;) {
        if (Le(&search[i], 4) == kEndSig && i + kEndSize + Le(&search[i + 20], 2) == searchSize) {
            end = i;
            break;
        }
    }
    if (end == SIZE_MAX)
        return Fail(error, "not a ZIP archive (no end of central directory record)");
    const uint8_t* record = &search[end];
    if (Le(record + 4, 2) != 0 || Le(record + 6, 2) != 0)
        return Fail(error, "archives spanning several disks are not supported");
    uint64_t endPosition = searchStart + end;
    entryCount_ = Le(record + 10, 2);
    directorySize_ = Le(record + 12, 4);
    uint64_t storedDirectory = Le(record + 16, 4);
    uint64_t directoryEnd = endPosition;  // where the central directory's last byte is followed

    if (end >= kZip64LocatorSize && Le(record - kZip64LocatorSize, 4) == kZip64LocatorSig) {
        const uint8_t* locator = record - kZip64LocatorSize;
        uint64_t locatorPosition = endPosition - kZip64LocatorSize;
        uint64_t storedZip64End = Le(locator + 8, 8);
        // Prefer the stored position; a prefix that the offsets do not count puts it further on.
        uint8_t zip64[kZip64EndSize];
        uint64_t zip64Position = storedZip64End;
        if (zip64Position + kZip64EndSize > locatorPosition ||
            !readAt(zip64Position, zip64, kZip64EndSize) || Le(zip64, 4) != kZip64EndSig) {
            zip64Position = locatorPosition - kZip64EndSize;
            if (locatorPosition < kZip64EndSize || !readAt(zip64Position, zip64, kZip64EndSize) ||
                Le(zip64, 4) != kZip64EndSig)
                return Fail(error, "damaged ZIP archive (Zip64 end record not found)");
        }
        entryCount_ = Le(zip64 + 32, 8);
        directorySize_ = Le(zip64 + 40, 8);
        storedDirectory = Le(zip64 + 48, 8);
        directoryEnd = zip64Position;
    }
    if (directorySize_ > directoryEnd)
        return Fail(error, "damaged ZIP archive (central directory larger than the file)");
    directoryStart_ = directoryEnd - directorySize_;
    bias_ = int64_t(directoryStart_ - storedDirectory);

    tail_.resize(size - directoryStart_);
    if (!readAt(directoryStart_, tail_.data(), tail_.size()))
        return Fail(error, "cannot read the central directory");
    return ReadDirectory(error);
}

bool ZipRelocation::ReadDirectory(std::string* error)
{
    offsets_.clear();
    archiveStart_ = directoryStart_;
    size_t pos = 0;
    for (uint64_t i = 0; i < entryCount_; ++i) {
        if (pos + kCentralHeaderSize > directorySize_ || Le(&tail_[pos], 4) != kCentralHeaderSig)
            return Fail(error, "damaged ZIP archive (bad central directory entry)");
        const uint8_t* header = &tail_[pos];
        size_t nameLength = Le(header + 28, 2), extraLength = Le(header + 30, 2),
               commentLength = Le(header + 32, 2);
        size_t extra = pos + kCentralHeaderSize + nameLength;
        size_t next = extra + extraLength + commentLength;
        if (next > directorySize_)
            return Fail(error, "damaged ZIP archive (central directory entry too long)");

        Field offset{pos + 42, 4};
        if (Le(header + 42, 4) == 0xFFFFFFFF) {
            // The Zip64 field holds, in order, only the values whose header field is all ones.
            bool found = false;
            for (size_t field = extra; field + 4 <= extra + extraLength;) {
                size_t fieldSize = Le(&tail_[field + 2], 2);
                if (Le(&tail_[field], 2) == kExtraZip64) {
                    size_t at = field + 4;
                    at += Le(header + 24, 4) == 0xFFFFFFFF ? 8 : 0;
                    at += Le(header + 20, 4) == 0xFFFFFFFF ? 8 : 0;
                    if (at + 8 > field + 4 + fieldSize)
                        break;
                    offset = Field{at, 8};
                    found = true;
                    break;
                }
                field += 4 + fieldSize;
            }
            if (!found)
                return Fail(error, "damaged ZIP archive (Zip64 offset missing)");
        }
        offsets_.push_back(offset);
        uint64_t localHeader = Le(&tail_[offset.position], offset.width) + uint64_t(bias_);
        if (localHeader >= directoryStart_)
            return Fail(error, "damaged ZIP archive (entry offset beyond the central directory)");
        archiveStart_ = std::min(archiveStart_, localHeader);
        pos = next;
    }

    // The end records: the Zip64 record's directory offset and the locator's pointer to it,
    // then the classic record's directory offset unless it defers to Zip64.
    size_t end = tail_.size() - kEndSize;
    while (Le(&tail_[end], 4) != kEndSig || end + kEndSize + Le(&tail_[end + 20], 2) != tail_.size())
        --end;
    if (end >= directorySize_ + kZip64LocatorSize && Le(&tail_[end - kZip64LocatorSize], 4) == kZip64LocatorSig) {
        offsets_.push_back(Field{directorySize_ + 48, 8});
        offsets_.push_back(Field{end - kZip64LocatorSize + 8, 8});
    }
    if (Le(&tail_[end + 16], 4) != 0xFFFFFFFF)
        offsets_.push_back(Field{end + 16, 4});
    return true;
}

bool ZipRelocation::Relocated(uint64_t newStart, std::vector<uint8_t>* out,
                              std::string* error) const
{
    *out = tail_;
    for (const Field& field : offsets_) {
        uint64_t position = Le(&tail_[field.position], field.width) + uint64_t(bias_);
        uint64_t moved = position - archiveStart_ + newStart;
        if (field.width == 4 && moved >= 0xFFFFFFFF)
            return Fail(error, "an offset would pass 4 GiB in a record without Zip64 fields");
        PutLe(&(*out)[field.position], field.width, moved);
    }
    return true;
}
