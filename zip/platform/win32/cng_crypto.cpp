// The crypto hooks over CNG (bcrypt.dll). Every bcrypt call of the program is in this file.
// bcrypt.dll is not a protected system DLL, so it is loaded from System32 on first use rather
// than imported, which would let a planted copy next to the program win.
#include <windows.h>
#include <bcrypt.h>

#include "win32_internal.h"

namespace {

// An NTSTATUS is negative for warnings and errors, so success and informational codes pass.
bool Ok(NTSTATUS status)
{
    return status >= 0;
}

// Function table filled by LoadBcrypt. decltype takes the signatures from the header without
// calling the functions, so no import arises.
struct Bcrypt {
    decltype(&BCryptOpenAlgorithmProvider) OpenAlgorithmProvider;
    decltype(&BCryptCloseAlgorithmProvider) CloseAlgorithmProvider;
    decltype(&BCryptSetProperty) SetProperty;
    decltype(&BCryptGenerateSymmetricKey) GenerateSymmetricKey;
    decltype(&BCryptDestroyKey) DestroyKey;
    decltype(&BCryptEncrypt) Encrypt;
    decltype(&BCryptCreateHash) CreateHash;
    decltype(&BCryptHashData) HashData;
    decltype(&BCryptFinishHash) FinishHash;
    decltype(&BCryptDestroyHash) DestroyHash;
    decltype(&BCryptDeriveKeyPBKDF2) DeriveKeyPBKDF2;
};

// F is deduced from the table slot, so the cast follows the declared signature. False means the
// DLL lacks the function.
template <typename F> bool Resolve(HMODULE dll, const char* name, F* f)
{
    *f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    return *f != nullptr;
}

// Null when bcrypt.dll or one of its functions is missing; then no provider opens.
const Bcrypt* LoadBcrypt()
{
    static Bcrypt api;
    // The initializer runs once, even with several threads arriving together, and its result is
    // kept: a failed load is not tried again. The DLL is never unloaded, so the pointers stay
    // good.
    static const bool loaded = [] {
        HMODULE dll = LoadLibraryExA("bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // The chain stops at the first missing function. The table is then only partly filled,
        // which is why null is returned rather than api.
        return dll && Resolve(dll, "BCryptOpenAlgorithmProvider", &api.OpenAlgorithmProvider) &&
               Resolve(dll, "BCryptCloseAlgorithmProvider", &api.CloseAlgorithmProvider) &&
               Resolve(dll, "BCryptSetProperty", &api.SetProperty) &&
               Resolve(dll, "BCryptGenerateSymmetricKey", &api.GenerateSymmetricKey) &&
               Resolve(dll, "BCryptDestroyKey", &api.DestroyKey) &&
               Resolve(dll, "BCryptEncrypt", &api.Encrypt) &&
               Resolve(dll, "BCryptCreateHash", &api.CreateHash) &&
               Resolve(dll, "BCryptHashData", &api.HashData) &&
               Resolve(dll, "BCryptFinishHash", &api.FinishHash) &&
               Resolve(dll, "BCryptDestroyHash", &api.DestroyHash) &&
               Resolve(dll, "BCryptDeriveKeyPBKDF2", &api.DeriveKeyPBKDF2);
    }();
    return loaded ? &api : nullptr;
}

// Only ever called once a provider has opened, so the functions are there.
const Bcrypt& Api()
{
    return *LoadBcrypt();
}

// Owns the key handle. ECB comes from the provider the key was made with, see AesProvider.
class CngAesEcb : public ZipAesEcb {
public:
    explicit CngAesEcb(BCRYPT_KEY_HANDLE key) : key_(key) {}
    ~CngAesEcb() override { Api().DestroyKey(key_); }
    void EncryptBlocks(const uint8_t* in, uint8_t* out, size_t blocks) override
    {
        // No IV and no padding flag: the input must be whole blocks, and the output has the same
        // length.
        ULONG len = ULONG(blocks * 16), done = 0;
        Api().Encrypt(key_, const_cast<PUCHAR>(in), len, nullptr, nullptr, 0, out, len, &done, 0);
    }

private:
    BCRYPT_KEY_HANDLE key_;
};

class CngHmacSha1 : public ZipHmacSha1 {
public:
    explicit CngHmacSha1(BCRYPT_HASH_HANDLE hash) : hash_(hash) {}
    ~CngHmacSha1() override { Api().DestroyHash(hash_); }
    void Update(const uint8_t* data, size_t n) override
    {
        Api().HashData(hash_, const_cast<PUCHAR>(data), ULONG(n), 0);
    }
    // The handle was made without the reusable flag, so after this it is good only for destroying.
    void Finish(uint8_t mac[20]) override { Api().FinishHash(hash_, mac, 20, 0); }

private:
    BCRYPT_HASH_HANDLE hash_;
};

// Providers are opened on first use, under a lock of their own since readers on several threads
// may be first together, and kept for the life of the process.
class CngCryptoImpl : public ZipCrypto {
public:
    bool Pbkdf2Sha1(const uint8_t* password, size_t passwordLen, const uint8_t* salt, size_t saltLen,
                    unsigned iterations, uint8_t* out, size_t outLen) override
    {
        // Null if the DLL or the provider is unavailable; the && below then returns false before
        // Api() is used.
        BCRYPT_ALG_HANDLE hmac = HmacProvider();
        return hmac && Ok(Api().DeriveKeyPBKDF2(hmac, const_cast<PUCHAR>(password), ULONG(passwordLen),
                                                const_cast<PUCHAR>(salt), ULONG(saltLen), iterations, out,
                                                ULONG(outLen), 0));
    }

    std::unique_ptr<ZipAesEcb> NewAesEcb(const uint8_t* key, size_t keyLen) override
    {
        BCRYPT_ALG_HANDLE aes = AesProvider();
        BCRYPT_KEY_HANDLE handle = nullptr;
        // A null buffer of size 0 lets CNG allocate the key object itself, to be freed with
        // DestroyKey. The key length is left for CNG to judge.
        if (!aes || !Ok(Api().GenerateSymmetricKey(aes, &handle, nullptr, 0, const_cast<PUCHAR>(key),
                                                   ULONG(keyLen), 0)))
            return nullptr;
        return std::unique_ptr<ZipAesEcb>(new CngAesEcb(handle));
    }

    std::unique_ptr<ZipHmacSha1> NewHmacSha1(const uint8_t* key, size_t keyLen) override
    {
        BCRYPT_ALG_HANDLE hmac = HmacProvider();
        BCRYPT_HASH_HANDLE hash = nullptr;
        if (!hmac ||
            !Ok(Api().CreateHash(hmac, &hash, nullptr, 0, const_cast<PUCHAR>(key), ULONG(keyLen), 0)))
            return nullptr;
        return std::unique_ptr<ZipHmacSha1>(new CngHmacSha1(hash));
    }

private:
    // Scoped lock, so the several returns in the provider functions all release it.
    class Hold {
    public:
        explicit Hold(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
        ~Hold() { ReleaseSRWLockExclusive(&lock_); }

    private:
        SRWLOCK& lock_;
    };
    BCRYPT_ALG_HANDLE HmacProvider()
    {
        Hold hold(lock_);
        // Covers two cases with one return: the provider is already open, or the DLL is unusable
        // and hmac_ is still null.
        if (hmac_ || !LoadBcrypt())
            return hmac_;
        if (!Ok(Api().OpenAlgorithmProvider(&hmac_, BCRYPT_SHA1_ALGORITHM, nullptr,
                                            BCRYPT_ALG_HANDLE_HMAC_FLAG)))
            hmac_ = nullptr;
        return hmac_;
    }
    // Keys take over the provider's chaining mode, so ECB is set before the handle is given out
    // and before the lock is released.
    BCRYPT_ALG_HANDLE AesProvider()
    {
        Hold hold(lock_);
        if (aes_ || !LoadBcrypt())
            return aes_;
        // The property's size is in bytes and counts the terminating null: "ChainingModeECB" is 15
        // characters, so 16 * 2 = 32.
        if (!Ok(Api().OpenAlgorithmProvider(&aes_, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
            aes_ = nullptr;
        } else if (!Ok(Api().SetProperty(
                       aes_, BCRYPT_CHAINING_MODE,
                       reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_ECB)),
                       sizeof(BCRYPT_CHAIN_MODE_ECB), 0))) {
            // A provider without ECB set must not be kept, or later calls would return it as
            // ready.
            Api().CloseAlgorithmProvider(aes_, 0);
            aes_ = nullptr;
        }
        return aes_;
    }

    // Guards hmac_ and aes_ while they are being opened. Callers use the returned handle after the
    // lock is released, which works since an opened provider is not closed again.
    SRWLOCK lock_ = SRWLOCK_INIT;
    BCRYPT_ALG_HANDLE hmac_ = nullptr;
    BCRYPT_ALG_HANDLE aes_ = nullptr;
};

}  // namespace

ZipCrypto& CngCrypto()
{
    static CngCryptoImpl crypto;
    return crypto;
}
