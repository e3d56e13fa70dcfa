// Reading an entry's data.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "entry_stream.h"
#include "format.h"
#include "zip_reader.h"
#include "zip_error.h"

using namespace zipfmt;

namespace {

constexpr size_t kBufferSize = 16384;
// Deflate entries up to this size (packed and unpacked) are read and decoded whole: a stream holds
// at most twice this, whatever the archive's size, and all streams together kWholeBudget (others
// stream meanwhile).
constexpr uint64_t kWholeLimit = uint64_t(32) << 20;
constexpr size_t kWholeBudget = size_t(128) << 20;
std::atomic<size_t> wholeHeld{0};
constexpr size_t kAesCodeSize = 10;

void ReadExact(ZipFile& file, uint64_t offset, void* buffer, size_t n)
{
    if (!file.ReadAt(offset, buffer, n))
        throw ZipError(kErrnoIo);
}

bool CanRead(const ZipEntry& entry)
{
    const ZipEntryInfo& info = entry.info;
    if (!ZipMethodSupported(info.method))
        return false;
    if (info.flags & kFlagStrongEncryption)
        return false;  // PKWARE strong encryption
    if (entry.storedMethod == kMethodAes && info.encryption == kEncNone)
        return false;
    if (info.encryption >= kEncAes128 && info.encryption <= kEncAes256 && !GetZipHooks().crypto)
        return false;
    return true;
}

}  // namespace

WholeBuffer& WholeBuffer::operator=(WholeBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        data_ = std::move(other.data_);
        size_ = other.size_;
        other.size_ = 0;
    }
    return *this;
}

bool WholeBuffer::Reserve(size_t n)
{
    if (size_ >= n)
        return true;
    Release();
    if (wholeHeld.fetch_add(n) + n > kWholeBudget) {
        wholeHeld.fetch_sub(n);
        return false;
    }
    data_.reset(new (std::nothrow) uint8_t[n]);
    if (!data_) {
        wholeHeld.fetch_sub(n);
        return false;
    }
    size_ = n;
    return true;
}

void WholeBuffer::Release()
{
    data_.reset();
    wholeHeld.fetch_sub(size_);
    size_ = 0;
}

bool ZipEntryStream::Open(ZipFile& file, const ZipEntry& entry, const std::string& password)
{
    const ZipEntryInfo& info = entry.info;
    // An empty entry (a folder's data is never read) is an empty stream, whatever its flags.
    uint64_t dataLen = info.compressedSize;
    if (open_ || ((dataLen || info.uncompressedSize) && !CanRead(entry)))
        return false;
    uint8_t header[kLocalHeaderSize];
    uint64_t dataPos = 0;
    if (!info.isFolder) {
        // Data reaching into another entry or the directory is how zip bombs multiply a small
        // file; real tools never write it.
        uint64_t limit = std::min(file.Size(), entry.dataLimit);
        if (info.localHeaderOffset > limit || limit - info.localHeaderOffset < kLocalHeaderSize)
            throw ZipError(kZipBadFile);
        ReadExact(file, info.localHeaderOffset, header, sizeof header);
        if (Le32(header) != kLocalHeaderSig || Le16(header + kLocalMethod) != entry.storedMethod)
            throw ZipError(kZipBadFile);
        // A local size that disagrees would show other tools other data; streamed entries store
        // none and Zip64 ones keep theirs in the extra field.
        uint32_t localSize = Le32(header + kLocalCompressedSize);
        if (!(Le16(header + kLocalFlags) & kFlagDataDescriptor) && localSize != 0xFFFFFFFF &&
            localSize != dataLen)
            throw ZipError(kZipBadFile);
        dataPos = info.localHeaderOffset + kLocalHeaderSize + Le16(header + kLocalNameLength) +
                  Le16(header + kLocalExtraLength);
        if (dataPos > limit || dataLen > limit - dataPos)
            throw ZipError(kZipBadFile);
    }

    std::unique_ptr<ZipDecryptor> decryptor;
    ZipAesDecryptor* aes = nullptr;
    if (info.encryption != kEncNone && password.empty())
        throw ZipError(kZipBadPassword);
    if (info.encryption == kEncPkware) {
        uint8_t crypt[12];
        if (dataLen < sizeof crypt)
            throw ZipError(kZipBadFile);
        ReadExact(file, dataPos, crypt, sizeof crypt);
        // Streaming writers do not know the CRC in advance and check against the time instead.
        uint8_t check = (info.flags & kFlagDataDescriptor) ? uint8_t(Le16(header + kLocalDosTime) >> 8)
                                                           : uint8_t(info.crc32 >> 24);
        decryptor = NewPkwareDecryptor(password, crypt, check);
        if (!decryptor)
            throw ZipError(kZipBadPassword);
        dataPos += sizeof crypt;
        dataLen -= sizeof crypt;
    } else if (info.encryption != kEncNone) {
        int strength = info.encryption - kEncAes128 + 1;
        size_t saltLen = AesSaltSize(strength);
        uint8_t saltAndVerifier[16 + 2];
        if (dataLen < saltLen + 2 + kAesCodeSize)
            throw ZipError(kZipBadFile);
        ReadExact(file, dataPos, saltAndVerifier, saltLen + 2);
        std::unique_ptr<ZipAesDecryptor> aesDecryptor = NewAesDecryptor(
            *GetZipHooks().crypto, password, strength, saltAndVerifier, saltAndVerifier + saltLen);
        if (!aesDecryptor)
            throw ZipError(kZipBadPassword);
        aes = aesDecryptor.get();
        decryptor = std::move(aesDecryptor);
        dataPos += saltLen + 2;
        dataLen -= saltLen + 2 + kAesCodeSize;
    }

    std::unique_ptr<ZipDecoder> decoder = NewZipDecoder(info, decryptor ? nullptr : &file, dataPos);

    if (buffer_.empty())
        buffer_.resize(kBufferSize);
    file_ = &file;
    decoder_ = std::move(decoder);
    decryptor_ = std::move(decryptor);
    aes_ = aes;
    in_ = buffer_.data();  // never null: decoders may copy from it before the first Fill
    inLen_ = 0;
    dataPos_ = dataPos;
    dataLeft_ = dataLen;
    macPos_ = dataPos + dataLen;
    outLeft_ = info.uncompressedSize;
    crc_ = 0;
    expectedCrc_ = info.crc32;
    checkCrc_ = !(aes && entry.aesVersion == 2);  // AE-2 stores no CRC
    ended_ = false;
    whole_ = info.method == kMethodDeflate && dataLen <= kWholeLimit && info.uncompressedSize <= kWholeLimit;
    served_ = nullptr;
    open_ = true;
    return true;
}

void ZipEntryStream::DecodeWhole()
{
    whole_ = false;
    if (!inflater_)
        inflater_ = NewZipWholeInflater();
    size_t n = size_t(dataLeft_), size = size_t(outLeft_);
    if (!inflater_ || !packed_.Reserve(n) || !plain_.Reserve(size))
        return;  // streamed instead
    ReadExact(*file_, dataPos_, packed_.bytes(), n);
    if (decryptor_)
        decryptor_->Decrypt(packed_.bytes(), n);
    dataPos_ += n;
    dataLeft_ = 0;
    // Should the one call fail, zlib streams the same bytes and says what is wrong, and where.
    in_ = packed_.bytes();
    inLen_ = n;
    if (inflater_->Inflate(in_, inLen_, plain_.bytes(), size))
        served_ = plain_.bytes();
}

void ZipEntryStream::Fill()
{
    size_t n = dataLeft_ < buffer_.size() ? size_t(dataLeft_) : buffer_.size();
    ReadExact(*file_, dataPos_, buffer_.data(), n);
    if (decryptor_)
        decryptor_->Decrypt(buffer_.data(), n);
    dataPos_ += n;
    dataLeft_ -= n;
    in_ = buffer_.data();
    inLen_ = n;
}

size_t ZipEntryStream::Read(void* buffer, size_t n)
{
    if (!open_)
        return 0;
    if (n > outLeft_)
        n = size_t(outLeft_);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (whole_ && n > 0)
        DecodeWhole();
    size_t produced = 0;
    if (served_) {
        std::memcpy(out, served_, n);
        served_ += n;
        produced = n;
    }
    while (n > 0 && produced == 0) {
        if (inLen_ == 0 && dataLeft_ > 0)
            Fill();
        size_t inBefore = inLen_;
        if (decoder_) {
            produced = decoder_->Decode(in_, inLen_, out, n, &ended_);
        } else {
            produced = inLen_ < n ? inLen_ : n;
            if (produced)
                std::memcpy(out, in_, produced);
            in_ += produced;
            inLen_ -= produced;
        }
        // The data ended, or stopped moving, before the declared size was delivered.
        bool stuck = inLen_ == inBefore && (inLen_ > 0 || dataLeft_ == 0);
        if (produced == 0 && (ended_ || stuck))
            throw ZipError(kZipBadFile);
    }
    crc_ = ZipCrc32(crc_, out, produced);
    outLeft_ -= produced;
    return produced;
}

void ZipEntryStream::CheckAesCode(ZipAesDecryptor& aes)
{
    // The code covers all encrypted bytes, including those the caller left unread.
    while (dataLeft_ > 0) {
        size_t n = dataLeft_ < buffer_.size() ? size_t(dataLeft_) : buffer_.size();
        ReadExact(*file_, dataPos_, buffer_.data(), n);
        aes.Authenticate(buffer_.data(), n);
        dataPos_ += n;
        dataLeft_ -= n;
    }
    uint8_t stored[kAesCodeSize];
    ReadExact(*file_, macPos_, stored, sizeof stored);
    if (!aes.CodeMatches(stored))
        throw ZipError(kZipBadAesCode);
}

void ZipEntryStream::Close()
{
    if (!open_)
        return;
    open_ = false;
    decoder_.reset();
    std::unique_ptr<ZipDecryptor> decryptor = std::move(decryptor_);  // released on every path
    ZipAesDecryptor* aes = aes_;
    aes_ = nullptr;
    if (aes)
        CheckAesCode(*aes);
    if (outLeft_ == 0 && checkCrc_ && crc_ != expectedCrc_)
        throw ZipError(kZipBadCrc);
}
