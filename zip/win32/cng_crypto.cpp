// The crypto hooks over CNG (bcrypt.dll). Every bcrypt call of the program is in this file.
#include <windows.h>
#include <bcrypt.h>

#include "win32_internal.h"

namespace {

// Supplies the key derivation, AES and HMAC-SHA1 that the ZIP code asks for through ZipCrypto.
// CngCryptoImpl opens an algorithm provider when first needed, makes a key or hash from it and
// gives the handle to a small wrapper object, which destroys it in its destructor. A provider, key
// or hash that cannot be made comes back as false or a null pointer, so callers must test the
// result. CngCrypto hands out the one shared instance.
bool Ok(NTSTATUS status) { return status >= 0; }

class CngAesEcb : public ZipAesEcb {
public:
    explicit CngAesEcb(BCRYPT_KEY_HANDLE key) : key_(key) {}
    ~CngAesEcb() override { BCryptDestroyKey(key_); }
    void EncryptBlocks(const uint8_t* in, uint8_t* out, size_t blocks) override {
        ULONG len = ULONG(blocks * 16), done = 0;
        // ECB takes no IV, and with no padding flag the length must be a multiple of 16, which
        // counting in blocks ensures. Output is as long as input.
        BCryptEncrypt(key_, const_cast<PUCHAR>(in), len, nullptr, nullptr, 0, out, len, &done, 0);
    }

private:
    BCRYPT_KEY_HANDLE key_;
};

class CngHmacSha1 : public ZipHmacSha1 {
public:
    explicit CngHmacSha1(BCRYPT_HASH_HANDLE hash) : hash_(hash) {}
    ~CngHmacSha1() override { BCryptDestroyHash(hash_); }
    void Update(const uint8_t* data, size_t n) override {
        BCryptHashData(hash_, const_cast<PUCHAR>(data), ULONG(n), 0);
    }
    // Ends the hash: the handle was not created as reusable, so no Update may follow. 20 bytes is
    // the full SHA-1 length.
    void Finish(uint8_t mac[20]) override { BCryptFinishHash(hash_, mac, 20, 0); }

private:
    BCRYPT_HASH_HANDLE hash_;
};

// Providers are opened on first use and kept for the life of the process.
class CngCryptoImpl : public ZipCrypto {
public:
    bool Pbkdf2Sha1(const uint8_t* password, size_t passwordLen, const uint8_t* salt,
                    size_t saltLen, unsigned iterations, uint8_t* out, size_t outLen) override {
        // BCryptDeriveKeyPBKDF2 needs a provider opened with the HMAC flag, so this shares the one
        // NewHmacSha1 uses.
        BCRYPT_ALG_HANDLE hmac = HmacProvider();
        return hmac && Ok(BCryptDeriveKeyPBKDF2(hmac, const_cast<PUCHAR>(password),
                                                ULONG(passwordLen), const_cast<PUCHAR>(salt),
                                                ULONG(saltLen), iterations, out, ULONG(outLen), 0));
    }

    // The key length chooses the variant: 16, 24 or 32 bytes for AES-128, 192 or 256.
    std::unique_ptr<ZipAesEcb> NewAesEcb(const uint8_t* key, size_t keyLen) override {
        BCRYPT_ALG_HANDLE aes = AesProvider();
        BCRYPT_KEY_HANDLE handle = nullptr;
        // With no buffer given for the key object, CNG allocates it and frees it with the key.
        if (!aes || !Ok(BCryptGenerateSymmetricKey(aes, &handle, nullptr, 0,
                                                   const_cast<PUCHAR>(key), ULONG(keyLen), 0)))
            return nullptr;
        return std::unique_ptr<ZipAesEcb>(new CngAesEcb(handle));
    }

    std::unique_ptr<ZipHmacSha1> NewHmacSha1(const uint8_t* key, size_t keyLen) override {
        BCRYPT_ALG_HANDLE hmac = HmacProvider();
        BCRYPT_HASH_HANDLE hash = nullptr;
        if (!hmac || !Ok(BCryptCreateHash(hmac, &hash, nullptr, 0, const_cast<PUCHAR>(key),
                                          ULONG(keyLen), 0)))
            return nullptr;
        return std::unique_ptr<ZipHmacSha1>(new CngHmacSha1(hash));
    }

private:
    // A failed open leaves hmac_ null, so the next call tries again.
    BCRYPT_ALG_HANDLE HmacProvider() {
        if (!hmac_ && !Ok(BCryptOpenAlgorithmProvider(&hmac_, BCRYPT_SHA1_ALGORITHM, nullptr,
                                                      BCRYPT_ALG_HANDLE_HMAC_FLAG)))
            hmac_ = nullptr;
        return hmac_;
    }
    BCRYPT_ALG_HANDLE AesProvider() {
        if (aes_) return aes_;
        if (!Ok(BCryptOpenAlgorithmProvider(&aes_, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
            aes_ = nullptr;
        } else if (!Ok(BCryptSetProperty(aes_, BCRYPT_CHAINING_MODE,
                                         reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(
                                             BCRYPT_CHAIN_MODE_ECB)),
                                         sizeof(BCRYPT_CHAIN_MODE_ECB), 0))) {
            // A provider left in the wrong mode must not be kept, or the early return above would
            // hand it out next time.
            BCryptCloseAlgorithmProvider(aes_, 0);
            aes_ = nullptr;
        }
        return aes_;
    }

    BCRYPT_ALG_HANDLE hmac_ = nullptr;
    BCRYPT_ALG_HANDLE aes_ = nullptr;
};

} // namespace

ZipCrypto& CngCrypto() {
    static CngCryptoImpl crypto;
    return crypto;
}
