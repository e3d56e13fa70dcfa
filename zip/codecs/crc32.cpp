// CRC-32 (the ZIP and zlib polynomial, reflected). With PCLMULQDQ, 64-byte blocks are folded by
// carry-less multiplication (Intel's "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ"), some ten times faster than tables; other processors and the tails go a byte at a
// time. Small: the stub carries no tables, the one it needs is made at first use.
#include <cstring>

#include "codec.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <cpuid.h>
#include <immintrin.h>
#define SFX_CRC_FOLDING 1
#endif

const uint32_t* ZipCrcTable()
{
    static const struct Table {
        uint32_t entries[256];
        Table()
        {
            for (uint32_t i = 0; i < 256; i++) {
                uint32_t c = i;
                for (int k = 0; k < 8; k++)
                    c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                entries[i] = c;
            }
        }
    } table;
    return table.entries;
}

namespace {

// On the register value (not inverted).
uint32_t BytewiseCrc(uint32_t crc, const uint8_t* p, size_t n)
{
    const uint32_t* table = ZipCrcTable();
    while (n--)
        crc = table[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#ifdef SFX_CRC_FOLDING
#define SFX_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

SFX_FOLDING_TARGET inline __m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x times its constants (low and high halves), plus next: 128 bits carried 512 or 128 further.
SFX_FOLDING_TARGET inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)),
                         next);
}

// n >= 64 and a multiple of 16; on the register value.
SFX_FOLDING_TARGET uint32_t FoldedCrc(uint32_t crc, const uint8_t* p, size_t n)
{
    // x^(4*128+64), x^(4*128) mod P; x^(128+64), x^128 mod P; x^64 mod P; P and its Barrett mu.
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    for (p += 64, n -= 64; n >= 64; p += 64, n -= 64) {
        x1 = Fold(x1, k1k2, Load(p));
        x2 = Fold(x2, k1k2, Load(p + 16));
        x3 = Fold(x3, k1k2, Load(p + 32));
        x4 = Fold(x4, k1k2, Load(p + 48));
    }
    x1 = Fold(Fold(Fold(x1, k3k4, x2), k3k4, x3), k3k4, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = Fold(x1, k3k4, Load(p));
    // 128 bits to 64, then Barrett reduction to 32.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

// cpuid directly: the compiler's feature test brings in a table of every known processor.
bool DetectFolding()
{
    unsigned eax, ebx, ecx = 0, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (ecx & bit_PCLMUL) && (ecx & bit_SSE4_1);
}

bool HasFolding()
{
    static const bool has = DetectFolding();
    return has;
}
#endif

}  // namespace

uint32_t ZipCrc32(uint32_t crc, const void* data, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    crc = ~crc;
#ifdef SFX_CRC_FOLDING
    if (n >= 64 && HasFolding()) {
        size_t blocks = n & ~size_t(15);
        crc = FoldedCrc(crc, p, blocks);
        p += blocks;
        n -= blocks;
    }
#endif
    return ~BytewiseCrc(crc, p, n);
}
