// Deflate64 (method 9), PKWARE's "enhanced deflate": Deflate with a 64 KB window, length code
// 285 taking 16 extra bits from a base of 3 and distance codes 30 and 31 (to 65,536). Decoded
// here: zlib reads only the 32 KB form. Input is kept until a whole unit (a block header, a
// symbol with its extra bits) is there, so that any split of the data decodes alike.
#include <cstring>

#include "codec.h"
#include "zip_error.h"

namespace {

constexpr size_t kWindowSize = 65536;
// A unit has to fit whole: with the buffer full and the unit still incomplete, Take could add
// nothing and each retry would stop at the same place.
constexpr size_t kInputSize = 4096;  // far above the longest unit, a dynamic header (< 700 bytes)
constexpr int kMaxBits = 15;

// Indexed by symbol - 257. Symbol 265 gives index 8, base 11 and 1 extra bit, so lengths 11 and
// 12; symbol 285 gives index 28, so 3 to 65,538.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
constexpr uint32_t kDistanceBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                        49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                        2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr uint8_t kDistanceExtra[32] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                        7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr uint8_t kLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

[[noreturn]] void Damaged()
{
    throw ZipError(kZipDeflate64Data);
}

// A canonical Huffman code: the number of codes of each length and the symbols in code order.
struct Huffman {
    uint16_t count[kMaxBits + 1];
    uint16_t symbol[288];

    // Takes one code length per symbol, 0 for a symbol not in use. Symbols of equal length are
    // stored in rising order, shorter lengths first, which is the order DecodeSymbol counts in.
    void Build(const uint8_t* lengths, int n)
    {
        std::memset(count, 0, sizeof count);
        for (int i = 0; i < n; i++)
            count[lengths[i]]++;
        // left counts the codes still free at each length. The fixed literal code has 24 codes of
        // 7 bits, 152 of 8 and 112 of 9: 128 - 24 = 104, 208 - 152 = 56, 112 - 112 = 0. A
        // remainder above 0 passes here; DecodeSymbol refuses the unassigned codes if they turn
        // up.
        int left = 1;
        for (int len = 1; len <= kMaxBits; len++) {
            left = 2 * left - count[len];
            if (left < 0)
                Damaged();  // more codes than lengths allow
        }
        // Where each length's symbols start: for the fixed literal code 0 for 7 bits, 24 for 8 and
        // 176 for 9. The extra element takes the write at len + 1 = 16.
        uint16_t offsets[kMaxBits + 2] = {};
        for (int len = 1; len <= kMaxBits; len++)
            offsets[len + 1] = uint16_t(offsets[len] + count[len]);
        for (int i = 0; i < n; i++)
            if (lengths[i])
                symbol[offsets[lengths[i]]++] = uint16_t(i);
    }
};

class Deflate64Decoder : public ZipDecoder {
public:
    // The window is left unfilled: Codes refuses a distance beyond position_, so no byte is read
    // before it was written.
    Deflate64Decoder() : window_(new uint8_t[kWindowSize]) {}

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        Take(in, inLen);
        out_ = out;
        outLeft_ = outLen;
        // Each Step does one unit, or part of a copy or stored run. A unit cut short must change
        // nothing that outlives it except bitPos_, restored here, and final_, which Header reads
        // again; so the methods test short_ before they write output or change state_.
        while (outLeft_ > 0 && state_ != kDone) {
            size_t mark = bitPos_;
            short_ = false;
            Step();
            if (short_) {
                bitPos_ = mark;  // the unit is not all there yet
                break;
            }
        }
        if (state_ == kDone)
            *ended = true;
        return outLen - outLeft_;
    }

private:
    enum State { kHeader, kStored, kCodes, kCopy, kDone };

    // Moves what is unread to the front of the input and as much of `in` as fits behind it.
    void Take(const uint8_t*& in, size_t& inLen)
    {
        // Only bytes read to their end are dropped: at bit 27 three bytes go and bitPos_ becomes
        // 3, inside the byte now in front.
        size_t first = bitPos_ >> 3;
        std::memmove(input_, input_ + first, inputLen_ - first);
        inputLen_ -= first;
        bitPos_ &= 7;
        size_t take = inLen < kInputSize - inputLen_ ? inLen : kInputSize - inputLen_;
        std::memcpy(input_ + inputLen_, in, take);
        inputLen_ += take;
        in += take;
        inLen -= take;
    }

    // The next n (<= 16) bits, least significant first; 0 with short_ set when they are not there.
    uint32_t Bits(int n)
    {
        if (bitPos_ + size_t(n) > inputLen_ * 8) {
            short_ = true;
            return 0;
        }
        const uint8_t* p = input_ + (bitPos_ >> 3);
        // Three bytes suffice, as a start at bit 7 plus 16 bits ends within 24. At bitPos_ 13 with
        // n = 5, the shift is 5 and the value takes three bits of byte 1 and two of byte 2.
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        v = (v >> (bitPos_ & 7)) & ((1u << n) - 1);
        bitPos_ += size_t(n);
        return v;
    }

    int DecodeSymbol(const Huffman& h)
    {
        // first is the lowest code of the current length and index the place of its symbol. In the
        // fixed literal code, 00110000 is 24 after seven bits, not below the count of 24; then
        // index = 24, first = 48, and the eighth bit makes code 48, which gives symbol[24], the
        // literal 0.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxBits; len++) {
            code |= int(Bits(1));
            if (short_)
                return 0;
            int count = h.count[len];
            if (code - first < count)
                return h.symbol[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        Damaged();  // a code the table does not hold
    }

    void Put(uint8_t byte)
    {
        window_[position_++ & (kWindowSize - 1)] = byte;
        *out_++ = byte;
        outLeft_--;
    }

    void Step()
    {
        switch (state_) {
        case kHeader:
            return Header();
        case kStored:
            return Stored();
        case kCodes:
            return Codes();
        case kCopy:
            return Copy();
        case kDone:
            return;
        }
    }

    void Header()
    {
        final_ = Bits(1) != 0;
        uint32_t type = Bits(2);
        if (short_)
            return;
        if (type == 0) {
            bitPos_ = (bitPos_ + 7) & ~size_t(7);
            uint32_t length = Bits(16), complement = Bits(16);
            if (short_)
                return;
            if (length != (~complement & 0xFFFF))
                Damaged();
            storedLeft_ = length;
            state_ = kStored;
        } else if (type == 1) {
            uint8_t lengths[288 + 32];
            std::memset(lengths, 8, 144);
            std::memset(lengths + 144, 9, 112);
            std::memset(lengths + 256, 7, 24);
            std::memset(lengths + 280, 8, 8);
            std::memset(lengths + 288, 5, 32);
            literals_.Build(lengths, 288);
            distances_.Build(lengths + 288, 32);
            state_ = kCodes;
        } else if (type == 2) {
            Dynamic();
        } else {
            Damaged();
        }
    }

    void Dynamic()
    {
        int literalCount = int(Bits(5)) + 257, distanceCount = int(Bits(5)) + 1, codeCount = int(Bits(4)) + 4;
        if (short_)
            return;
        if (literalCount > 286)
            Damaged();
        uint8_t lengths[288 + 32] = {};
        for (int i = 0; i < codeCount; i++)
            lengths[kLengthOrder[i]] = uint8_t(Bits(3));
        if (short_)
            return;
        Huffman lengthCode;
        lengthCode.Build(lengths, 19);
        std::memset(lengths, 0, 19);
        // Literal and distance lengths form one run, so a repeat may cross from one into the
        // other; only the total bounds it.
        for (int i = 0; i < literalCount + distanceCount;) {
            int symbol = DecodeSymbol(lengthCode);
            if (short_)
                return;
            if (symbol < 16) {
                lengths[i++] = uint8_t(symbol);
                continue;
            }
            // Symbols 17 and 18 repeat zero (3 to 10 and 11 to 138 times), 16 the previous length
            // (3 to 6 times).
            uint8_t repeated = 0;
            int times;
            if (symbol == 16) {
                if (i == 0)
                    Damaged();  // nothing to repeat
                repeated = lengths[i - 1];
                times = 3 + int(Bits(2));
            } else if (symbol == 17) {
                times = 3 + int(Bits(3));
            } else {
                times = 11 + int(Bits(7));
            }
            if (short_)
                return;
            if (i + times > literalCount + distanceCount)
                Damaged();
            while (times--)
                lengths[i++] = repeated;
        }
        if (lengths[256] == 0)
            Damaged();  // no end of block
        literals_.Build(lengths, literalCount);
        distances_.Build(lengths + literalCount, distanceCount);
        state_ = kCodes;
    }

    void Stored()
    {
        size_t available = inputLen_ - (bitPos_ >> 3);
        // An empty stored block passes this test even with no input left, copies nothing and moves
        // on below.
        if (available == 0 && storedLeft_ > 0) {
            short_ = true;
            return;
        }
        size_t n = storedLeft_;
        if (n > available)
            n = available;
        if (n > outLeft_)
            n = outLeft_;
        const uint8_t* p = input_ + (bitPos_ >> 3);
        for (size_t i = 0; i < n; i++)
            Put(p[i]);
        bitPos_ += 8 * n;
        storedLeft_ -= n;
        if (storedLeft_ == 0)
            state_ = final_ ? kDone : kHeader;
    }

    void Codes()
    {
        int symbol = DecodeSymbol(literals_);
        if (short_)
            return;
        if (symbol < 256) {
            Put(uint8_t(symbol));
            return;
        }
        if (symbol == 256) {
            state_ = final_ ? kDone : kHeader;
            return;
        }
        symbol -= 257;
        // The fixed code also holds symbols 286 and 287, which have no length; they arrive here as
        // 29 and 30.
        if (symbol >= 29)
            Damaged();
        uint32_t length = kLengthBase[symbol] + Bits(kLengthExtra[symbol]);
        int code = DecodeSymbol(distances_);
        if (short_)
            return;
        uint32_t distance = kDistanceBase[code] + Bits(kDistanceExtra[code]);
        if (short_)
            return;
        if (distance > position_)
            Damaged();  // before the start of the data
        // All bits of the unit are read, so the copy may begin; what does not fit in out stays in
        // copyLeft_ for kCopy in a later call.
        copyLeft_ = length;
        distance_ = distance;
        state_ = kCopy;
        Copy();
    }

    void Copy()
    {
        // One byte at a time, as source and target may overlap: distance 1 with length 5 writes
        // the last byte five more times. Distance 65,536 reads the slot that Put is about to
        // overwrite.
        while (copyLeft_ > 0 && outLeft_ > 0) {
            Put(window_[(position_ - distance_) & (kWindowSize - 1)]);
            copyLeft_--;
        }
        if (copyLeft_ == 0)
            state_ = kCodes;
    }

    std::unique_ptr<uint8_t[]> window_;
    uint64_t position_ = 0;               // bytes decoded so far
    uint8_t input_[kInputSize + 2] = {};  // Bits() reads up to two bytes past the data
    size_t inputLen_ = 0;
    size_t bitPos_ = 0;
    bool short_ = false;
    State state_ = kHeader;
    bool final_ = false;
    size_t storedLeft_ = 0;
    uint32_t copyLeft_ = 0, distance_ = 0;
    Huffman literals_, distances_;
    uint8_t* out_ = nullptr;
    size_t outLeft_ = 0;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewDeflate64Decoder()
{
    return std::unique_ptr<ZipDecoder>(new Deflate64Decoder);
}
