// The platform hooks of the ZIP kit: everything that differs between the Windows stub and the
// native build comes in through these, installed once at start-up with SetZipHooks().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A read-only file, read at absolute offsets.
class ZipFile {
public:
    virtual ~ZipFile() = default;
    virtual uint64_t Size() const = 0;
    // Reads exactly n bytes at offset; false on any shortfall or error.
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t n) = 0;
};

// AES-ECB encryption of whole 16-byte blocks with one key.
class ZipAesEcb {
public:
    virtual ~ZipAesEcb() = default;
    virtual void EncryptBlocks(const uint8_t* in, uint8_t* out, size_t blocks) = 0;
};

// HMAC-SHA1, fed incrementally.
class ZipHmacSha1 {
public:
    virtual ~ZipHmacSha1() = default;
    virtual void Update(const uint8_t* data, size_t n) = 0;
    virtual void Finish(uint8_t mac[20]) = 0;
};

class ZipCrypto {
public:
    virtual ~ZipCrypto() = default;
    // PBKDF2-HMAC-SHA1; false when the back end fails.
    virtual bool Pbkdf2Sha1(const uint8_t* password, size_t passwordLen, const uint8_t* salt, size_t saltLen,
                            unsigned iterations, uint8_t* out, size_t outLen) = 0;
    // Null when the back end fails.
    virtual std::unique_ptr<ZipAesEcb> NewAesEcb(const uint8_t* key, size_t keyLen) = 0;
    virtual std::unique_ptr<ZipHmacSha1> NewHmacSha1(const uint8_t* key, size_t keyLen) = 0;
};

// A thread running the tasks handed to it, one at a time; destroying it waits for the task in
// hand and ends the thread.
class ZipThread {
public:
    virtual ~ZipThread() = default;
    // Hands it run(arg), once the task before was waited for.
    virtual void Start(void (*run)(void*), void* arg) = 0;
    // Returns once the task handed last has ended.
    virtual void Wait() = 0;
};

struct ZipHooks {
    // Opens a file for reading (others may read, not write). Throws ZipError with a C runtime
    // error number (2 not found, 13 access denied, 5 I/O ...) when it cannot.
    std::unique_ptr<ZipFile> (*openFile)(const char* path);
    // A name stored in the OEM code page (MS-DOS and Windows hosts without UTF-8 marks) into
    // UTF-8; null takes the stored bytes as UTF-8. The kit replaces what is invalid either way.
    std::string (*oemToUtf8)(const std::string& name);
    // The system's message for its last error in UTF-8, or empty when there is none.
    std::string (*systemErrorText)();
    ZipCrypto* crypto;
    // Threads that one large entry decodes on where its method allows; 0 and 1 keep it on the
    // reader's.
    unsigned pieceThreads;
};

void SetZipHooks(const ZipHooks& hooks);
// Sets pieceThreads alone, which the run's settings decide after start-up.
void SetZipPieceThreads(unsigned threads);
// A thread waiting for tasks; null when it cannot be started. Defined by the platform's hooks
// apart from them, so that only the decoders that run pieces link it in.
std::unique_ptr<ZipThread> NewZipThread();
const ZipHooks& GetZipHooks();
