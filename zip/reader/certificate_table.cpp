// Probing a file's PE headers for the certificate table.
#include "certificate_table.h"

#include "format.h"

using namespace zipfmt;

ZipCertificateTable FindCertificateTable(ZipFile& file)
{
    // Read up to the security directory of PE32+, the longer optional header.
    uint8_t dos[kDosHeaderSize];
    // Sized to end just after the security directory's entry in the longer layout.
    uint8_t pe[kPeOptionalHeader + kPe32PlusDirectories + (kPeSecurityDirectory + 1) * kPeDirectorySize];
    if (!file.ReadAt(0, dos, sizeof dos) || Le16(dos) != kDosMagic)
        return {};
    uint64_t at = Le32(dos + kDosPeHeader);
    // A file that ends before this many bytes gives no table, even when its shorter PE32 header
    // would fit.
    if (!file.ReadAt(at, pe, sizeof pe) || Le32(pe) != kPeSignature)
        return {};
    const uint8_t* optional = pe + kPeOptionalHeader;
    size_t directories = Le16(optional) == kPe32PlusMagic ? kPe32PlusDirectories
                         : Le16(optional) == kPe32Magic   ? kPe32Directories
                                                          : 0;
    const uint8_t* security = optional + directories + kPeSecurityDirectory * kPeDirectorySize;
    // The optional header must reach past the security entry, and the directory count, stored in
    // the four bytes before the first directory, must include it.
    if (directories == 0 || Le16(pe + kPeOptionalSize) < security + kPeDirectorySize - optional ||
        Le32(optional + directories - 4) <= kPeSecurityDirectory)
        return {};
    uint64_t start = Le32(security), size = Le32(security + 4);
    uint64_t fileSize = file.Size();
    // The table must lie behind the headers read and end the file exactly: in 1,000,000 bytes, a
    // start of 990,000 needs a size of 10,000. Testing start against fileSize first keeps the
    // subtraction from wrapping.
    if (size == 0 || start < at + sizeof pe || start > fileSize || fileSize - start != size)
        return {};
    return {start, size};
}
