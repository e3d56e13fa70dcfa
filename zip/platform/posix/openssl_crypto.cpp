// The crypto hooks over OpenSSL's libcrypto.
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include "posix_internal.h"

namespace {

// Owns the context, which NewAesEcb has already given its key and cipher.
class OpenSslAesEcb : public ZipAesEcb {
public:
    explicit OpenSslAesEcb(EVP_CIPHER_CTX* ctx) : ctx_(ctx) {}
    ~OpenSslAesEcb() override { EVP_CIPHER_CTX_free(ctx_); }
    void EncryptBlocks(const uint8_t* in, uint8_t* out, size_t blocks) override
    {
        // OpenSSL insists on a place for the output length. Whole blocks go in, so as many bytes
        // come out and nothing is left for a final call.
        int len = 0;
        EVP_EncryptUpdate(ctx_, out, &len, in, int(blocks * 16));
    }

private:
    EVP_CIPHER_CTX* ctx_;
};

class OpenSslHmacSha1 : public ZipHmacSha1 {
public:
    explicit OpenSslHmacSha1(EVP_MAC_CTX* ctx) : ctx_(ctx) {}
    ~OpenSslHmacSha1() override { EVP_MAC_CTX_free(ctx_); }
    void Update(const uint8_t* data, size_t n) override { EVP_MAC_update(ctx_, data, n); }
    void Finish(uint8_t mac[20]) override
    {
        size_t len = 0;
        // The last argument is the room in mac; 20 bytes is the full length of a SHA-1 HMAC.
        EVP_MAC_final(ctx_, mac, &len, 20);
    }

private:
    EVP_MAC_CTX* ctx_;
};

// Holds no state of its own; what an operation needs lives in the object handed out.
class OpenSslCryptoImpl : public ZipCrypto {
public:
    bool Pbkdf2Sha1(const uint8_t* password, size_t passwordLen, const uint8_t* salt, size_t saltLen,
                    unsigned iterations, uint8_t* out, size_t outLen) override
    {
        return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password), int(passwordLen), salt,
                                 int(saltLen), int(iterations), EVP_sha1(), int(outLen), out) == 1;
    }

    std::unique_ptr<ZipAesEcb> NewAesEcb(const uint8_t* key, size_t keyLen) override
    {
        // Any other key length leaves cipher null, which ends in a null result below.
        const EVP_CIPHER* cipher = keyLen == 16   ? EVP_aes_128_ecb()
                                   : keyLen == 24 ? EVP_aes_192_ecb()
                                   : keyLen == 32 ? EVP_aes_256_ecb()
                                                  : nullptr;
        EVP_CIPHER_CTX* ctx = cipher ? EVP_CIPHER_CTX_new() : nullptr;
        if (!ctx)
            return nullptr;
        if (EVP_EncryptInit_ex(ctx, cipher, nullptr, key, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
            // No object owns the context yet, so it must be freed by hand on this path.
            EVP_CIPHER_CTX_free(ctx);
            return nullptr;
        }
        return std::unique_ptr<ZipAesEcb>(new OpenSslAesEcb(ctx));
    }

    std::unique_ptr<ZipHmacSha1> NewHmacSha1(const uint8_t* key, size_t keyLen) override
    {
        EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        EVP_MAC_CTX* ctx = mac ? EVP_MAC_CTX_new(mac) : nullptr;
        // The context holds its own reference to the algorithm, so ours can go at once; freeing
        // null does nothing.
        EVP_MAC_free(mac);
        if (!ctx)
            return nullptr;
        // A writable array because the parameter constructor takes a non-const char*; the length 0
        // passed there makes it measure the string itself.
        char digest[] = "SHA1";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
        if (EVP_MAC_init(ctx, key, keyLen, params) != 1) {
            EVP_MAC_CTX_free(ctx);
            return nullptr;
        }
        return std::unique_ptr<ZipHmacSha1>(new OpenSslHmacSha1(ctx));
    }
};

}  // namespace

ZipCrypto& OpenSslCrypto()
{
    // Built on first call and kept until the process ends, so the pointer stored in the hooks
    // stays valid.
    static OpenSslCryptoImpl crypto;
    return crypto;
}
