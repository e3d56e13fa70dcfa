// Traditional PKWARE encryption: three 32-bit keys stirred with the CRC-32 table.
#include "codec.h"

namespace {

// Decrypts a stream in place with three keys that the password sets and each decrypted byte moves
// on. The factory spends the 12-byte header first, so the data must follow from their first byte,
// in order and once.
class PkwareDecryptor : public ZipDecryptor {
public:
    explicit PkwareDecryptor(const std::string& password) : table_(ZipCrcTable())
    {
        for (unsigned char c : password)
            Update(c);
    }

    void Decrypt(uint8_t* data, size_t n) override
    {
        for (size_t i = 0; i < n; i++) {
            data[i] ^= KeyByte();
            // The keys advance on the plain byte, so this comes after the XOR.
            Update(data[i]);
        }
    }

private:
    uint32_t Crc(uint32_t crc, uint8_t b) const { return uint32_t(table_[(crc ^ b) & 0xFF]) ^ (crc >> 8); }
    void Update(uint8_t plain)
    {
        keys_[0] = Crc(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = Crc(keys_[2], uint8_t(keys_[1] >> 24));
    }
    uint8_t KeyByte() const
    {
        // The mask keeps the product within 32 bits: a low half of 0x7890 gives t = 0x7892 and the
        // byte 0xAB.
        uint32_t t = (keys_[2] | 2) & 0xFFFF;
        return uint8_t((t * (t ^ 1)) >> 8);
    }

    const uint32_t* table_;
    uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

}  // namespace

std::unique_ptr<ZipDecryptor> NewPkwareDecryptor(const std::string& password, const uint8_t header[12],
                                                 uint8_t check)
{
    std::unique_ptr<PkwareDecryptor> decryptor(new PkwareDecryptor(password));
    uint8_t plain[12];
    for (int i = 0; i < 12; i++)
        plain[i] = header[i];
    decryptor->Decrypt(plain, 12);
    // One byte is compared, so about one wrong password in 256 passes too.
    if (plain[11] != check)
        return nullptr;
    return std::unique_ptr<ZipDecryptor>(decryptor.release());
}
