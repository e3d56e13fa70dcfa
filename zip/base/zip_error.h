// ZipError: the one exception type of the ZIP kit, carrying a condition code.
#pragma once

#include <string>

// The C runtime's error numbers that the program raises itself; ZipError describes them as the
// C runtime does.
enum ZipErrno : int {
    kErrnoNoEntry = 2,   // ENOENT
    kErrnoIo = 5,        // EIO
    kErrnoInvalid = 22,  // EINVAL
};

// Condition codes beyond the C runtime's error numbers (1..30).
enum ZipCondition : int {
    kZipBadFile = 101,       // damaged or not a zip file
    kZipBadCrc = 102,        // CRC-32 mismatch
    kZipNoCallback = 103,    // spanned archive
    kZipBadPassword = 113,   // no password or a wrong one
    kZipNoCentralDir = 120,  // no end-of-central-directory record
    kZipNoZip64Dir = 121,    // Zip64 end record not where expected
    kZipBadAesCode = 123,    // WinZip AES authentication code mismatch
    kZipZlibStream = 503,
    kZipZlibData = 504,
    kZipNoMemory = 505,
    kZipZlibBuffer = 506,
    kZipZlibVersion = 507,
    kZipBzSequence = 600,  // 600..608: libbzip2's BZ_SEQUENCE_ERROR (-1) .. BZ_CONFIG_ERROR (-9)
    kZipBzInternal = 609,  // libbzip2's internal consistency check failed
    kZipLzma = 700,        // 700 + liblzma's lzma_ret: 703 unsupported check .. 711 programming error
    kZipZstdFormat = 800,  // not a Zstandard frame, or one of a version or with options zstd lacks
    kZipZstdWindow = 801,  // a window larger than the decoder takes
    kZipZstdData = 802,
    kZipZstdChecksum = 803,
    kZipZstdMemory = 804,
    kZipZstdDictionary = 805,  // the frame needs a dictionary
    kZipDeflate64Data = 900,
};

class ZipError {
public:
    // A code the table has no text for also takes the system's message and the C runtime's
    // error number of this moment, which later calls would overwrite.
    explicit ZipError(int code);
    int Code() const { return code_; }
    // The user-visible text: the table's for the code, else the system's message, else the
    // table's for the runtime error number.
    std::string Description() const;

private:
    int code_;
    int runtimeError_ = 0;
    std::string systemText_;
};

// The fixed text for a code, or nullptr when the table has none.
const char* ZipErrorTableText(int code);
