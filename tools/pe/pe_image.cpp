#include "pe_image.h"

#include <cstdio>

#include "../../zip/base/format.h"
#include "tool_error.h"

using namespace zipfmt;

namespace {

constexpr size_t kSectionHeaderSize = 40;

uint32_t AlignUp(uint64_t n, uint32_t alignment)
{
    uint64_t aligned = (n + alignment - 1) / alignment * alignment;
    if (aligned > UINT32_MAX)
        throw ToolError("the program would outgrow 4 GiB");
    return uint32_t(aligned);
}

}  // namespace

bool PeImage::LooksLikePe(const Bytes& bytes)
{
    if (bytes.size() < kDosHeaderSize || Le16(bytes.data()) != kDosMagic)
        return false;
    uint64_t at = Le32(&bytes[kDosPeHeader]);
    return at <= bytes.size() - 4 && Le32(&bytes[at]) == kPeSignature;
}

PeImage::PeImage(Bytes bytes) : bytes_(std::move(bytes))
{
    if (!LooksLikePe(bytes_))
        throw ToolError("not a Windows program (no PE header)");
    size_t at = Le32(&bytes_[kDosPeHeader]);
    auto fits = [&](uint64_t start, uint64_t length) {
        return start <= bytes_.size() && length <= bytes_.size() - start;
    };
    if (!fits(at, kPeOptionalHeader + kPe32PlusDirectories))
        throw ToolError("damaged Windows program (headers cut short)");
    size_t sectionCount = Le16(&bytes_[at + kPeSections]);
    size_t optionalSize = Le16(&bytes_[at + kPeOptionalSize]);
    optionalAt_ = at + kPeOptionalHeader;
    uint16_t magic = Le16(&bytes_[optionalAt_]);
    size_t directories = magic == kPe32PlusMagic ? kPe32PlusDirectories
                         : magic == kPe32Magic   ? kPe32Directories
                                                 : 0;
    if (directories == 0)
        throw ToolError("damaged Windows program (unknown optional header)");
    directoriesAt_ = optionalAt_ + directories;
    directoryCount_ = Le32(&bytes_[directoriesAt_ - 4]);
    if (directoryCount_ > 16 || optionalSize < directories + kPeDirectorySize * directoryCount_ ||
        directoryCount_ <= kSecurity)
        throw ToolError("damaged Windows program (data directories)");
    sectionAlignment_ = Le32(&bytes_[optionalAt_ + kPeSectionAlignment]);
    fileAlignment_ = Le32(&bytes_[optionalAt_ + kPeFileAlignment]);
    if (fileAlignment_ == 0 || sectionAlignment_ < fileAlignment_ ||
        (fileAlignment_ & (fileAlignment_ - 1)) || (sectionAlignment_ & (sectionAlignment_ - 1)))
        throw ToolError("damaged Windows program (alignments)");
    size_t tableAt = optionalAt_ + optionalSize;
    if (!fits(tableAt, sectionCount * kSectionHeaderSize))
        throw ToolError("damaged Windows program (section table cut short)");
    for (size_t i = 0; i < sectionCount; ++i) {
        const uint8_t* h = &bytes_[tableAt + i * kSectionHeaderSize];
        Section s{tableAt + i * kSectionHeaderSize, Le32(h + 8), Le32(h + 12), Le32(h + 16), Le32(h + 20)};
        if (s.rawSize && !fits(s.rawOffset, s.rawSize))
            throw ToolError("damaged Windows program (a section lies beyond the file)");
        sections_.push_back(s);
    }
}

PeImage::DirectoryEntry PeImage::Directory(int index) const
{
    const uint8_t* d = &bytes_[directoriesAt_ + kPeDirectorySize * size_t(index)];
    return {Le32(d), Le32(d + 4)};
}

void PeImage::SetDirectory(int index, DirectoryEntry entry)
{
    uint8_t* d = &bytes_[directoriesAt_ + 8 * size_t(index)];
    PutLe32(d, entry.address);
    PutLe32(d + 4, entry.size);
}

void PeImage::DropCertificateTable()
{
    // The security directory holds a file offset, not an address.
    DirectoryEntry table = Directory(kSecurity);
    if (table.size == 0)
        return;
    if (table.address > bytes_.size() || bytes_.size() - table.address != table.size)
        throw ToolError("damaged signature (the certificate table does not end the file)");
    bytes_.resize(table.address);
    SetDirectory(kSecurity, {0, 0});
}

const PeImage::Section& PeImage::ResourceSection() const
{
    DirectoryEntry resources = Directory(kResources);
    for (const Section& s : sections_) {
        if (s.virtualAddress != resources.address || resources.size == 0)
            continue;
        if (resources.size > s.rawSize || resources.size > s.virtualSize)
            throw ToolError("damaged Windows program (resource directory larger than its section)");
        return s;
    }
    throw ToolError("the program has no resource section");
}

uint32_t PeImage::ResourcesAddress() const
{
    return ResourceSection().virtualAddress;
}

Bytes PeImage::Resources() const
{
    const Section& s = ResourceSection();
    return Bytes(bytes_.begin() + s.rawOffset, bytes_.begin() + s.rawOffset + Directory(kResources).size);
}

void PeImage::ReplaceResources(const Bytes& section)
{
    Section s = ResourceSection();
    for (const Section& other : sections_)
        if (other.headerAt != s.headerAt &&
            (other.virtualAddress > s.virtualAddress || other.rawOffset > s.rawOffset))
            throw ToolError("the resources are not in the program's last section, so mksfx "
                            "cannot rewrite them");
    if (uint64_t(s.rawOffset) + s.rawSize != bytes_.size())
        throw ToolError("the program carries data behind its last section (an archive?); "
                        "give the bare stub");
    uint32_t rawSize = AlignUp(section.size(), fileAlignment_);
    bytes_.resize(s.rawOffset);
    bytes_.insert(bytes_.end(), section.begin(), section.end());
    bytes_.resize(size_t(s.rawOffset) + rawSize);

    uint8_t* h = &bytes_[s.headerAt];
    PutLe32(h + 8, uint32_t(section.size()));
    PutLe32(h + 16, rawSize);
    uint8_t* initialized = &bytes_[optionalAt_ + 8];
    PutLe32(initialized, Le32(initialized) - s.rawSize + rawSize);
    PutLe32(&bytes_[optionalAt_ + 56],
            AlignUp(uint64_t(s.virtualAddress) + section.size(), sectionAlignment_));
    SetDirectory(kResources, {s.virtualAddress, uint32_t(section.size())});
    for (Section& mine : sections_) {
        if (mine.headerAt == s.headerAt) {
            mine.virtualSize = uint32_t(section.size());
            mine.rawSize = rawSize;
        }
    }
}

uint32_t PeFileChecksum(const std::string& path, size_t fieldAt)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        ThrowSystemError(path);
    uint64_t sum = 0, length = 0;
    std::vector<uint8_t> buffer((1 << 20) + 1);
    size_t n;
    // Only the last chunk can be of odd length: the words stay whole.
    while ((n = fread(buffer.data(), 1, buffer.size() - 1, f)) > 0) {
        for (uint64_t i = fieldAt; i < fieldAt + 4; ++i)
            if (i >= length && i < length + n)
                buffer[i - length] = 0;
        length += n;
        if (n % 2)
            buffer[n++] = 0;
        for (size_t i = 0; i < n; i += 2) {
            sum += Le16(&buffer[i]);
            sum = (sum & 0xFFFF) + (sum >> 16);
        }
    }
    bool failed = ferror(f);
    fclose(f);
    if (failed)
        ThrowSystemError(path);
    return uint32_t(sum + length);
}
