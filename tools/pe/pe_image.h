// A Windows program (PE image) held in memory, as far as mksfx rewrites one: its resource
// section, which must be the last one, its certificate table and its checksum. Errors are thrown
// as ToolError, with texts that do not name the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class PeImage {
public:
    // Parses the headers; throws when `bytes` is no PE image or its headers overrun it.
    explicit PeImage(Bytes bytes);
    // Whether `bytes` starts like a PE image at all (DOS and PE signatures).
    static bool LooksLikePe(const Bytes& bytes);

    const Bytes& Data() const { return bytes_; }
    // The certificate table's size, 0 when unsigned.
    uint32_t CertificateTableSize() const { return Directory(kSecurity).size; }
    // Drops a certificate table that ends the image and clears the security directory.
    void DropCertificateTable();

    // The resource section's bytes, and the address they are mapped at; in any section.
    Bytes Resources() const;
    uint32_t ResourcesAddress() const;
    // Puts `section` (made for the same address) in place of the resource section, which must be
    // the last one with nothing behind it; section table, image sizes and directory follow.
    void ReplaceResources(const Bytes& section);

    // Where the checksum field lies, for PeFileChecksum and for writing the result.
    size_t ChecksumOffset() const { return optionalAt_ + 64; }

private:
    static constexpr int kResources = 2, kSecurity = 4;
    struct Section {
        size_t headerAt;
        uint32_t virtualSize, virtualAddress, rawSize, rawOffset;
    };
    struct DirectoryEntry {
        uint32_t address, size;
    };
    DirectoryEntry Directory(int index) const;
    void SetDirectory(int index, DirectoryEntry entry);
    const Section& ResourceSection() const;

    Bytes bytes_;
    size_t optionalAt_ = 0, directoriesAt_ = 0;
    uint32_t directoryCount_ = 0, sectionAlignment_ = 0, fileAlignment_ = 0;
    std::vector<Section> sections_;
};

// The PE checksum of the file at `path` that starts with such an image: the 16-bit one's
// complement sum of its words, the checksum field at `fieldAt` counting as zero, plus its length.
uint32_t PeFileChecksum(const std::string& path, size_t fieldAt);
