// The data of one entry: located through its local header, decrypted, decompressed, checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec.h"
#include "directory.h"

// A buffer of whole-entry Deflate, kept from entry to entry, its bytes counted against one budget
// for all the streams of the process: each file worker holds one.
class WholeBuffer {
public:
    WholeBuffer() = default;
    WholeBuffer(WholeBuffer&& other) noexcept : data_(std::move(other.data_)), size_(other.size_)
    {
        other.size_ = 0;
    }
    WholeBuffer& operator=(WholeBuffer&& other) noexcept;
    ~WholeBuffer() { Release(); }
    // Room for n bytes; false, with nothing held, when memory or the budget runs out.
    bool Reserve(size_t n);
    uint8_t* bytes() const { return data_.get(); }

private:
    void Release();
    std::unique_ptr<uint8_t[]> data_;
    size_t size_ = 0;
};

class ZipEntryStream {
public:
    bool IsOpen() const { return open_; }
    // False, with nothing opened, for what the kit cannot read. Throws 101 for a missing or
    // mismatching local header or data outside the file, 113 for a missing or wrong password.
    bool Open(ZipFile& file, const ZipEntry& entry, const std::string& password);
    // Never more in all than the entry's uncompressed size; 0 at its end.
    size_t Read(void* buffer, size_t n);
    // Checks the CRC-32 when everything was read (102) and the AES code always (123).
    void Close();

private:
    void Fill();
    void DecodeWhole();
    void CheckAesCode(ZipAesDecryptor& aes);

    bool open_ = false;
    ZipFile* file_ = nullptr;
    std::vector<uint8_t> buffer_;  // allocated once, reused for every entry
    const uint8_t* in_ = nullptr;
    size_t inLen_ = 0;
    uint64_t dataPos_ = 0;   // next encrypted or compressed byte to read
    uint64_t dataLeft_ = 0;  // compressed bytes not read yet
    uint64_t outLeft_ = 0;   // decompressed bytes still to deliver
    uint64_t macPos_ = 0;
    uint32_t crc_ = 0;
    uint32_t expectedCrc_ = 0;
    bool checkCrc_ = true;
    bool ended_ = false;
    std::unique_ptr<ZipDecoder> decoder_;  // null for stored data
    std::unique_ptr<ZipDecryptor> decryptor_;
    ZipAesDecryptor* aes_ = nullptr;  // decryptor_ when it is WinZip AES
    // Whole-entry Deflate: the packed data and the decoded entry, kept for the next entries.
    bool whole_ = false;               // not decoded yet, and small enough to be
    const uint8_t* served_ = nullptr;  // next byte of plain_ to deliver, once decoded
    WholeBuffer packed_, plain_;
    std::unique_ptr<ZipWholeInflater> inflater_;  // made at first need; null in a build without
};
