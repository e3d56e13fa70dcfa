#include "zip_relocation.h"

#include <algorithm>

#include "../../zip/base/format.h"
#include "../../zip/base/zip_error.h"
#include "tool_error.h"

namespace {

std::string LoadErrorText(const ZipError& error)
{
    switch (error.Code()) {
    case kZipNoCentralDir:
        return "not a ZIP archive (no end of central directory record)";
    case kZipNoZip64Dir:
        return "damaged ZIP archive (Zip64 end record not found)";
    case kZipNoCallback:
        return "archives spanning several disks are not supported";
    case kZipBadFile:
        return "damaged or not a ZIP archive (bad central directory or end record)";
    default:
        return "cannot read the archive: " + error.Description();
    }
}

}  // namespace

void ZipRelocation::Load(ZipFile& file)
{
    ZipOffsets offsets;
    try {
        offsets = ReadZipOffsets(file);
    } catch (const ZipError& e) {
        throw ToolError(LoadErrorText(e));
    }
    prefix_ = offsets.end.prefix;
    directoryStart_ = offsets.end.directoryStart;
    archiveStart_ = directoryStart_;
    for (const ZipField& field : offsets.localHeaders) {
        if (field.value >= directoryStart_ - prefix_)
            throw ToolError("damaged ZIP archive (entry offset beyond the central directory)");
        archiveStart_ = std::min(archiveStart_, prefix_ + field.value);
    }
    fields_ = offsets.localHeaders;
    fields_.insert(fields_.end(), offsets.endRecords.begin(), offsets.endRecords.end());

    // The records end with the end record's comment; what follows (a signature's padding and
    // certificate table, which would no longer match) is dropped.
    uint8_t commentLength[2];
    if (!file.ReadAt(offsets.end.end + zipfmt::kEndCommentLength, commentLength, 2))
        throw ToolError("cannot read the end record");
    uint64_t end =
        std::min(offsets.end.fileEnd, offsets.end.end + zipfmt::kEndSize + zipfmt::Le16(commentLength));
    tail_.resize(end - directoryStart_);
    if (!file.ReadAt(directoryStart_, tail_.data(), tail_.size()))
        throw ToolError("cannot read the central directory");
}

std::vector<uint8_t> ZipRelocation::Relocated(uint64_t newStart) const
{
    std::vector<uint8_t> out = tail_;
    for (const ZipField& field : fields_) {
        uint64_t moved = prefix_ + field.value - archiveStart_ + newStart;
        uint8_t* at = &out[field.position - directoryStart_];
        if (field.width == 8) {
            zipfmt::PutLe64(at, moved);
        } else if (moved < 0xFFFFFFFF) {
            zipfmt::PutLe32(at, uint32_t(moved));
        } else {
            throw ToolError("an offset would pass 4 GiB in a record without Zip64 fields");
        }
    }
    return out;
}
