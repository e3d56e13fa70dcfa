// The decompressors and ciphers behind an entry stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "hooks.h"

class ZipDecoder {
public:
    virtual ~ZipDecoder() = default;
    // Decompresses from in[0..inLen) into out[0..outLen); advances in/inLen past what it used.
    // Sets *ended at the end of the compressed stream. Throws ZipError on damaged data.
    virtual size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) = 0;
};

// The CRC-32 of ZIP (and zlib), continued from crc; 0 to start.
uint32_t ZipCrc32(uint32_t crc, const void* data, size_t n);
// Its byte-wise table (256 entries), made at first use.
const uint32_t* ZipCrcTable();

// The decoder of the entry's method (methods.h's table), null for stored data and for a method
// ZipMethodSupported does not name. plain: the file with the entry's data at dataPos when they
// are not encrypted, which a decoder in pieces may read again.
std::unique_ptr<ZipDecoder> NewZipDecoder(const struct ZipEntryInfo& info, ZipFile* plain, uint64_t dataPos);

std::unique_ptr<ZipDecoder> NewInflateDecoder();
std::unique_ptr<ZipDecoder> NewDeflate64Decoder();
std::unique_ptr<ZipDecoder> NewBzip2Decoder();
// Decoders in pieces (zip/pieces.h) for data of packedSize bytes at dataPos in file: bzip2 a block
// at a time (a magic in a block's data starts over), XZ a block at a time as its index lists
// them, Zstandard a frame at a time.
std::unique_ptr<ZipDecoder> NewBzip2PieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize);
std::unique_ptr<ZipDecoder> NewXzPieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize);
std::unique_ptr<ZipDecoder> NewZstdPieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize);
// The data begin with the ZIP form's 9-byte header; the stream ends after the entry's size, where
// an end marker may follow when its flags say so.
std::unique_ptr<ZipDecoder> NewLzmaDecoder(const struct ZipEntryInfo& info);
std::unique_ptr<ZipDecoder> NewXzDecoder();
std::unique_ptr<ZipDecoder> NewZstdDecoder();

// Whole Deflate streams decoded in one call (libdeflate's decoder, about twice as fast as zlib's
// streaming inflate); its tables are allocated at first use and kept.
class ZipWholeInflater {
public:
    virtual ~ZipWholeInflater() = default;
    // True when in[0..inLen) begins with one complete Deflate stream of exactly outLen bytes;
    // false for anything else (damage, another size, no memory), and out then holds garbage.
    virtual bool Inflate(const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen) = 0;
};

std::unique_ptr<ZipWholeInflater> NewLibdeflateInflater();
// NewLibdeflateInflater's in a build that decodes Deflate in one call (ZIP_DECODE_ONE_CALL), else
// null: the small stub variants stream every entry through zlib and leave libdeflate out.
std::unique_ptr<ZipWholeInflater> NewZipWholeInflater();

class ZipDecryptor {
public:
    virtual ~ZipDecryptor() = default;
    virtual void Decrypt(uint8_t* data, size_t n) = 0;
};

// Traditional PKWARE decryption after its 12-byte header; null when the header's last byte
// does not equal `check` (a wrong password).
std::unique_ptr<ZipDecryptor> NewPkwareDecryptor(const std::string& password, const uint8_t header[12],
                                                 uint8_t check);

// WinZip AES: CTR decryption with HMAC-SHA1 over the encrypted bytes.
class ZipAesDecryptor : public ZipDecryptor {
public:
    // Feeds encrypted bytes to the authentication code without decrypting them.
    virtual void Authenticate(const uint8_t* data, size_t n) = 0;
    // Compares the first 10 bytes of the code with `stored`.
    virtual bool CodeMatches(const uint8_t stored[10]) = 0;
};

// strength 1..3 (128, 192, 256 bits); the salt is 4 + 4 * strength bytes. Null for a wrong
// password (verifier mismatch); throws ZipError 505 when the crypto back end fails.
std::unique_ptr<ZipAesDecryptor> NewAesDecryptor(ZipCrypto& crypto, const std::string& password, int strength,
                                                 const uint8_t* salt, const uint8_t verifier[2]);
inline size_t AesSaltSize(int strength)
{
    return size_t(4 + 4 * strength);
}
