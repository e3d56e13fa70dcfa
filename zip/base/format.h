// On-disk records of the ZIP format: signatures, fixed sizes and little-endian field readers
// and writers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zipfmt {

constexpr uint32_t kLocalHeaderSig = 0x04034b50;    // "PK\3\4"
constexpr uint32_t kCentralHeaderSig = 0x02014b50;  // "PK\1\2"
constexpr uint32_t kEndSig = 0x06054b50;            // "PK\5\6"
constexpr uint32_t kZip64EndSig = 0x06064b50;       // "PK\6\6"
constexpr uint32_t kZip64LocatorSig = 0x07064b50;   // "PK\6\7"

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kZip64EndSize = 56;  // fixed part, signature included
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kMaxCommentSize = 65535;

// Field offsets within each record, counted from its signature.
constexpr size_t kLocalVersionNeeded = 4;
constexpr size_t kLocalFlags = 6;
constexpr size_t kLocalMethod = 8;
constexpr size_t kLocalDosTime = 10;
constexpr size_t kLocalDosDate = 12;
constexpr size_t kLocalCrc32 = 14;
constexpr size_t kLocalCompressedSize = 18;
constexpr size_t kLocalUncompressedSize = 22;
constexpr size_t kLocalNameLength = 26;
constexpr size_t kLocalExtraLength = 28;

constexpr size_t kCentralMadeBy = 4;
constexpr size_t kCentralVersionNeeded = 6;
constexpr size_t kCentralFlags = 8;
constexpr size_t kCentralMethod = 10;
constexpr size_t kCentralDosTime = 12;
constexpr size_t kCentralDosDate = 14;
constexpr size_t kCentralCrc32 = 16;
constexpr size_t kCentralCompressedSize = 20;
constexpr size_t kCentralUncompressedSize = 24;
constexpr size_t kCentralNameLength = 28;
constexpr size_t kCentralExtraLength = 30;
constexpr size_t kCentralCommentLength = 32;
constexpr size_t kCentralStartDisk = 34;
constexpr size_t kCentralInternalAttributes = 36;
constexpr size_t kCentralExternalAttributes = 38;
constexpr size_t kCentralLocalHeaderOffset = 42;

constexpr size_t kEndDisk = 4;
constexpr size_t kEndDirectoryDisk = 6;
constexpr size_t kEndDiskEntries = 8;
constexpr size_t kEndEntries = 10;
constexpr size_t kEndDirectorySize = 12;
constexpr size_t kEndDirectoryOffset = 16;
constexpr size_t kEndCommentLength = 20;

constexpr size_t kZip64EndRecordSize = 4;  // counts the bytes after itself
constexpr size_t kZip64EndSizedFrom = 12;  // where the bytes it counts begin
constexpr size_t kZip64EndDisk = 16;
constexpr size_t kZip64EndDirectoryDisk = 20;
constexpr size_t kZip64EndDiskEntries = 24;
constexpr size_t kZip64EndEntries = 32;
constexpr size_t kZip64EndDirectorySize = 40;
constexpr size_t kZip64EndDirectoryOffset = 48;

constexpr size_t kZip64LocatorDisk = 4;  // the disk holding the Zip64 end record
constexpr size_t kZip64LocatorEndOffset = 8;
constexpr size_t kZip64LocatorDisks = 16;

constexpr uint16_t kExtraZip64 = 0x0001;
constexpr uint16_t kExtraAes = 0x9901;
constexpr uint16_t kExtraUnicodePath = 0x7075;
constexpr uint16_t kExtraNtfs = 0x000A;
constexpr uint16_t kExtraExtendedTime = 0x5455;  // "UT"

// The NTFS extra field's body: 4 reserved bytes, then tagged attributes; tag 1 holds the
// modification, access and creation times as FILETIMEs.
constexpr size_t kNtfsAttributes = 4;
constexpr uint16_t kNtfsTimesTag = 1;
constexpr size_t kNtfsTimesSize = 24;
constexpr size_t kNtfsModified = 0;  // in the times attribute, 100 ns units since 1601, UTC
constexpr size_t kNtfsAccessed = 8;
constexpr size_t kNtfsCreated = 16;

// The extended timestamp's body: flags, then the times they name as signed 32-bit Unix seconds
// (the central directory's copy holds the modification time alone).
constexpr size_t kExtendedTimeFlags = 0;
constexpr size_t kExtendedTimeModified = 1;
constexpr uint8_t kExtendedTimeHasModified = 0x01;

// The WinZip AES extra field's body.
constexpr size_t kAesVersion = 0;  // 1 (AE-1) or 2 (AE-2)
constexpr size_t kAesVendor = 2;   // "AE"
constexpr size_t kAesStrength = 4;
constexpr size_t kAesMethod = 5;
constexpr size_t kAesFieldSize = 7;

// The header in front of LZMA data (method 14): a 2-byte version, then the properties' size and
// the properties (lc, lp and pb in one byte, the dictionary size).
constexpr size_t kLzmaPropertiesSize = 2;
constexpr size_t kLzmaProperties = 4;
constexpr size_t kLzmaHeaderSize = 9;
constexpr size_t kLzmaDictionarySize = 1;  // in the properties, after the lc, lp and pb byte

// The Info-ZIP Unicode Path extra field's body.
constexpr size_t kUnicodePathVersion = 0;  // 1
constexpr size_t kUnicodePathNameCrc = 1;
constexpr size_t kUnicodePathName = 5;

constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagLzmaEndMarker = 0x0002;  // method 14: the data end with an end marker
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagUtf8 = 0x0800;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint16_t kMethodDeflate64 = 9;
constexpr uint16_t kMethodBzip2 = 12;
constexpr uint16_t kMethodLzma = 14;
constexpr uint16_t kMethodZstd = 93;
constexpr uint16_t kMethodXz = 95;
constexpr uint16_t kMethodAes = 99;

// The PE headers in front of a self-extracting archive (the certificate table is found there).
// The DOS header names the PE header: its signature, the file header, the optional header.
constexpr uint16_t kDosMagic = 0x5A4D;  // "MZ"
constexpr size_t kDosHeaderSize = 64;
constexpr size_t kDosPeHeader = 60;            // the PE header's offset
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr size_t kPeSections = 6;              // the file header's section count
constexpr size_t kPeOptionalSize = 20;         // and the optional header's size
constexpr size_t kPeOptionalHeader = 24;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
// In the optional header: the alignments, and where the data directories begin (each 8 bytes,
// their count in the 4 bytes in front of them).
constexpr size_t kPeSectionAlignment = 32;
constexpr size_t kPeFileAlignment = 36;
constexpr size_t kPe32Directories = 96;
constexpr size_t kPe32PlusDirectories = 112;
constexpr size_t kPeDirectorySize = 8;
constexpr unsigned kPeSecurityDirectory = 4;  // the certificate table's

inline uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t(Le16(p)) | uint32_t(Le16(p + 2)) << 16;
}
inline uint64_t Le64(const uint8_t* p)
{
    return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32;
}

inline void PutLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = uint8_t(v >> 8 * i);
}
inline void PutLe64(uint8_t* p, uint64_t v)
{
    PutLe32(p, uint32_t(v));
    PutLe32(p + 4, uint32_t(v >> 32));
}

// Finds extra field `id` in [extra, extra + len); sets *data/*size to its body. False if absent
// or if the fields are malformed before it.
inline bool FindExtra(const uint8_t* extra, size_t len, uint16_t id, const uint8_t** data, size_t* size)
{
    size_t pos = 0;
    while (len - pos >= 4) {
        uint16_t fieldId = Le16(extra + pos);
        size_t fieldSize = Le16(extra + pos + 2);
        pos += 4;
        if (fieldSize > len - pos)
            return false;
        if (fieldId == id) {
            *data = extra + pos;
            *size = fieldSize;
            return true;
        }
        pos += fieldSize;
    }
    return false;
}

}  // namespace zipfmt
