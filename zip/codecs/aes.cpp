// WinZip AES (AE-1, AE-2): PBKDF2-derived keys, AES-CTR with a little-endian counter from 1,
// HMAC-SHA1 over the encrypted bytes.
#include <cstring>

#include "codec.h"
#include "zip_error.h"

namespace {

constexpr unsigned kIterations = 1000;
constexpr size_t kBlock = 16;
constexpr size_t kBatchBlocks = 256;

// Decrypts in place from a keystream made 256 blocks at a time; used_ carries the position over,
// so calls may split the data at any byte.
class AesDecryptor : public ZipAesDecryptor {
public:
    AesDecryptor(std::unique_ptr<ZipAesEcb> aes, std::unique_ptr<ZipHmacSha1> hmac)
        : aes_(std::move(aes)), hmac_(std::move(hmac))
    {
    }

    void Decrypt(uint8_t* data, size_t n) override
    {
        // The MAC covers the encrypted bytes, so it must take them before the loop overwrites
        // them.
        hmac_->Update(data, n);
        for (size_t i = 0; i < n; i++) {
            if (used_ == sizeof keystream_)
                Refill();
            data[i] ^= keystream_[used_++];
        }
    }

    void Authenticate(const uint8_t* data, size_t n) override { hmac_->Update(data, n); }

    bool CodeMatches(const uint8_t stored[10]) override
    {
        // HMAC-SHA1 yields 20 bytes, of which the format stores the first 10.
        uint8_t mac[20];
        hmac_->Finish(mac);
        return std::memcmp(mac, stored, 10) == 0;
    }

private:
    void Refill()
    {
        uint8_t counters[kBatchBlocks * kBlock] = {};
        for (size_t b = 0; b < kBatchBlocks; b++) {
            // Incrementing first makes the first block's counter 1. The low 8 bytes hold it,
            // lowest first (257 gives 01 01 00 ...), and the upper 8 stay zero.
            ++counter_;
            for (int i = 0; i < 8; i++)
                counters[b * kBlock + i] = uint8_t(counter_ >> (8 * i));
        }
        aes_->EncryptBlocks(counters, keystream_, kBatchBlocks);
        used_ = 0;
    }

    std::unique_ptr<ZipAesEcb> aes_;
    std::unique_ptr<ZipHmacSha1> hmac_;
    uint64_t counter_ = 0;
    uint8_t keystream_[kBatchBlocks * kBlock];
    // Starts out as used up, so the first byte decrypted triggers Refill.
    size_t used_ = sizeof keystream_;
};

}  // namespace

std::unique_ptr<ZipAesDecryptor> NewAesDecryptor(ZipCrypto& crypto, const std::string& password, int strength,
                                                 const uint8_t* salt, const uint8_t verifier[2])
{
    // Strengths 1, 2 and 3 give 16, 24 and 32 bytes; derived has no room for more than 3.
    size_t keyLen = size_t(8 + 8 * strength);
    uint8_t derived[2 * 32 + 2];
    if (!crypto.Pbkdf2Sha1(reinterpret_cast<const uint8_t*>(password.data()), password.size(), salt,
                           AesSaltSize(strength), kIterations, derived, 2 * keyLen + 2))
        throw ZipError(kZipNoMemory);
    // The derived bytes are AES key, HMAC key, verifier: for strength 1, 0..15, 16..31 and 32..33.
    // About one wrong password in 65536 passes these two bytes, and then only CodeMatches can
    // tell.
    if (derived[2 * keyLen] != verifier[0] || derived[2 * keyLen + 1] != verifier[1])
        return nullptr;
    std::unique_ptr<ZipAesEcb> aes = crypto.NewAesEcb(derived, keyLen);
    std::unique_ptr<ZipHmacSha1> hmac = crypto.NewHmacSha1(derived + keyLen, keyLen);
    if (!aes || !hmac)
        throw ZipError(kZipNoMemory);
    return std::unique_ptr<ZipAesDecryptor>(new AesDecryptor(std::move(aes), std::move(hmac)));
}
