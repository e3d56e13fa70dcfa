// The kit's CRC-32 (folded with carry-less multiplication where the processor can) equals
// zlib's for every length and alignment around its block sizes, continued or not.
#include <gtest/gtest.h>
#include <zlib.h>

#include "codec.h"
#include "test_support.h"

TEST(CrcTest, EqualsZlibAcrossLengthsAndAlignments)
{
    Bytes data(3 * 4096 + 123);
    uint32_t state = 7;
    for (uint8_t& b : data)
        b = uint8_t((state = state * 1103515245u + 12345u) >> 24);
    const size_t lengths[] = {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 2048, 4095, 12000};
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t n : lengths) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", " << n << " bytes");
            const uint8_t* p = data.data() + offset;
            uint32_t seed = uint32_t(crc32(0, p + n, 100));  // continuing a CRC, not only starting one
            EXPECT_EQ(ZipCrc32(0, p, n), uint32_t(crc32(0, p, uInt(n))));
            EXPECT_EQ(ZipCrc32(seed, p, n), uint32_t(crc32(seed, p, uInt(n))));
        }
    }
}

TEST(CrcTest, ChunkedEqualsWhole)
{
    Bytes data(100000, 0xA5);
    for (size_t i = 0; i < data.size(); i += 7)
        data[i] = uint8_t(i);
    uint32_t chunked = 0;
    for (size_t at = 0; at < data.size(); at += 2048)
        chunked = ZipCrc32(chunked, data.data() + at, std::min<size_t>(2048, data.size() - at));
    EXPECT_EQ(chunked, uint32_t(crc32(0, data.data(), uInt(data.size()))));
    EXPECT_EQ(ZipCrc32(0, "123456789", 9), 0xCBF43926u);  // the CRC-32 check value
}
