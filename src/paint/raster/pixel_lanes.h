#pragma once

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define ZEMARILL_SSE2_LANES 1
#endif
// Eight lanes where the compiler can build single functions for a wider instruction set than the
// whole program's, which then runs them only on a machine that has it.
#if defined(ZEMARILL_SSE2_LANES) && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define ZEMARILL_AVX2_LANES 1
#endif

namespace zemarill {

// Every channel of a premultiplied pixel times factor / 256, factor 0 to 256, two channels at a time.
inline QRgb multiplyChannels(QRgb pixel, int factor)
{
    const auto f = std::uint32_t(factor);
    const std::uint32_t redBlue = ((pixel & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen = ((pixel >> 8 & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// A premultiplied colour laid at a cover (0 to 256) over a premultiplied pixel: no cover leaves
// the pixel as it was, full cover of an opaque colour leaves the colour alone.
inline QRgb blendAtCover(QRgb pixel, QRgb premultiplied, int cover)
{
    const QRgb source = multiplyChannels(premultiplied, cover);
    return source + multiplyChannels(pixel, 256 - qAlpha(source) - (qAlpha(source) >> 7));
}

// Four (or eight) pixels' worth of a raster's arithmetic side by side: floats, whole numbers, and the blend
// of a colour over four pixels at four covers. Each lane's result is what the same operations in
// plain floats and whole numbers give it, so a picture comes out the same with either set.
struct PortableLanes {
    static constexpr int width = 4;
    using Floats = std::array<float, 4>;
    using Ints = std::array<std::int32_t, 4>;
    using Colour = QRgb; // premultiplied

    static Colour colour(QRgb premultiplied) { return premultiplied; }
    static Floats floats(float v) { return {v, v, v, v}; }
    static Ints ints(std::int32_t v) { return {v, v, v, v}; }
    static Ints laneIndex() { return {0, 1, 2, 3}; }
    template <typename Op>
    static Floats each(const Floats &a, const Floats &b, Op op)
    {
        return {op(a[0], b[0]), op(a[1], b[1]), op(a[2], b[2]), op(a[3], b[3])};
    }
    static Floats add(const Floats &a, const Floats &b) { return each(a, b, [](float x, float y) { return x + y; }); }
    static Floats sub(const Floats &a, const Floats &b) { return each(a, b, [](float x, float y) { return x - y; }); }
    static Floats mul(const Floats &a, const Floats &b) { return each(a, b, [](float x, float y) { return x * y; }); }
    static Floats min(const Floats &a, const Floats &b) { return each(a, b, [](float x, float y) { return y < x ? y : x; }); }
    static Floats max(const Floats &a, const Floats &b) { return each(a, b, [](float x, float y) { return x < y ? y : x; }); }
    static Floats sqrt(const Floats &a) { return {std::sqrt(a[0]), std::sqrt(a[1]), std::sqrt(a[2]), std::sqrt(a[3])}; }
    static Floats toFloats(const Ints &a) { return {float(a[0]), float(a[1]), float(a[2]), float(a[3])}; }
    static Ints add(const Ints &a, const Ints &b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }
    // Towards zero, as a cast does.
    static Ints truncated(const Floats &a)
    {
        return {std::int32_t(a[0]), std::int32_t(a[1]), std::int32_t(a[2]), std::int32_t(a[3])};
    }
    // The lanes below `count` as they are, the others 0.
    static Ints firstLanes(const Ints &a, std::int32_t count)
    {
        return {count > 0 ? a[0] : 0, count > 1 ? a[1] : 0, count > 2 ? a[2] : 0, count > 3 ? a[3] : 0};
    }
    static bool anyCover(const Ints &covers) { return (covers[0] | covers[1] | covers[2] | covers[3]) != 0; }
    static void blend(QRgb *pixels, Colour colour, const Ints &covers)
    {
        for (std::size_t i = 0; i < 4; ++i)
            pixels[i] = blendAtCover(pixels[i], colour, covers[i]);
    }
};

#ifdef ZEMARILL_SSE2_LANES
struct Sse2Lanes {
    static constexpr int width = 4;
    using Floats = __m128;
    using Ints = __m128i;
    using Colour = __m128i; // a premultiplied colour's channels in sixteen bits, twice

    static Colour colour(QRgb premultiplied)
    {
        return _mm_unpacklo_epi8(_mm_set1_epi32(std::int32_t(premultiplied)), _mm_setzero_si128());
    }
    static Floats floats(float v) { return _mm_set1_ps(v); }
    static Ints ints(std::int32_t v) { return _mm_set1_epi32(v); }
    static Ints laneIndex() { return _mm_setr_epi32(0, 1, 2, 3); }
    static Floats add(Floats a, Floats b) { return _mm_add_ps(a, b); }
    static Floats sub(Floats a, Floats b) { return _mm_sub_ps(a, b); }
    static Floats mul(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    // As the portable lanes' comparisons: the second operand when the two are equal or either is NaN.
    static Floats min(Floats a, Floats b) { return _mm_min_ps(b, a); }
    static Floats max(Floats a, Floats b) { return _mm_max_ps(b, a); }
    static Floats sqrt(Floats a) { return _mm_sqrt_ps(a); }
    static Floats toFloats(Ints a) { return _mm_cvtepi32_ps(a); }
    static Ints add(Ints a, Ints b) { return _mm_add_epi32(a, b); }
    static Ints truncated(Floats a) { return _mm_cvttps_epi32(a); }
    static Ints firstLanes(Ints a, std::int32_t count)
    {
        return _mm_and_si128(a, _mm_cmplt_epi32(laneIndex(), _mm_set1_epi32(count)));
    }
    static bool anyCover(Ints covers)
    {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(covers, _mm_setzero_si128())) != 0xFFFF;
    }
    // The portable blend's arithmetic per channel, in sixteen bits: a channel times a cover or a
    // pixel's remainder is at most 255 × 256.
    static void blend(QRgb *pixels, Colour colour, Ints covers)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i pairs = _mm_packs_epi32(covers, covers); // c0 c1 c2 c3 c0 c1 c2 c3
        const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs); // c0 c0 c1 c1 c2 c2 c3 c3
        const auto half = [&](__m128i pixel, __m128i cover) {
            const __m128i source = _mm_srli_epi16(_mm_mullo_epi16(colour, cover), 8);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
            const __m128i keep = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), alpha), _mm_srli_epi16(alpha, 7));
            return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(pixel, keep), 8));
        };
        auto *const at = reinterpret_cast<__m128i *>(pixels);
        const __m128i four = _mm_loadu_si128(at);
        const __m128i low = half(_mm_unpacklo_epi8(four, zero), _mm_unpacklo_epi32(doubled, doubled));
        const __m128i high = half(_mm_unpackhi_epi8(four, zero), _mm_unpackhi_epi32(doubled, doubled));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
};
#endif

#ifdef ZEMARILL_AVX2_LANES
// Sse2Lanes' arithmetic on eight lanes. Each function is built for AVX2 alone, so only code that
// has asked the machine whether it has AVX2 calls them; the blend works in each half of the
// register as Sse2Lanes' does on the whole.
struct Avx2Lanes {
    static constexpr int width = 8;
    using Floats = __m256;
    using Ints = __m256i;
    using Colour = __m256i;

    [[gnu::target("avx2")]] static Colour colour(QRgb premultiplied)
    {
        return _mm256_unpacklo_epi8(_mm256_set1_epi32(std::int32_t(premultiplied)), _mm256_setzero_si256());
    }
    [[gnu::target("avx2")]] static Floats floats(float v) { return _mm256_set1_ps(v); }
    [[gnu::target("avx2")]] static Ints ints(std::int32_t v) { return _mm256_set1_epi32(v); }
    [[gnu::target("avx2")]] static Ints laneIndex() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    [[gnu::target("avx2")]] static Floats add(Floats a, Floats b) { return _mm256_add_ps(a, b); }
    [[gnu::target("avx2")]] static Floats sub(Floats a, Floats b) { return _mm256_sub_ps(a, b); }
    [[gnu::target("avx2")]] static Floats mul(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
    [[gnu::target("avx2")]] static Floats min(Floats a, Floats b) { return _mm256_min_ps(b, a); }
    [[gnu::target("avx2")]] static Floats max(Floats a, Floats b) { return _mm256_max_ps(b, a); }
    [[gnu::target("avx2")]] static Floats sqrt(Floats a) { return _mm256_sqrt_ps(a); }
    [[gnu::target("avx2")]] static Floats toFloats(Ints a) { return _mm256_cvtepi32_ps(a); }
    [[gnu::target("avx2")]] static Ints add(Ints a, Ints b) { return _mm256_add_epi32(a, b); }
    [[gnu::target("avx2")]] static Ints truncated(Floats a) { return _mm256_cvttps_epi32(a); }
    [[gnu::target("avx2")]] static Ints firstLanes(Ints a, std::int32_t count)
    {
        return _mm256_and_si256(a, _mm256_cmpgt_epi32(_mm256_set1_epi32(count), laneIndex()));
    }
    [[gnu::target("avx2")]] static bool anyCover(Ints covers)
    {
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(covers, _mm256_setzero_si256())) != -1;
    }
    [[gnu::target("avx2")]] static void blend(QRgb *pixels, Colour colour, Ints covers)
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i pairs = _mm256_packs_epi32(covers, covers);
        const __m256i doubled = _mm256_unpacklo_epi16(pairs, pairs);
        const auto half = [&](__m256i pixel, __m256i cover) __attribute__((target("avx2"))) {
            const __m256i source = _mm256_srli_epi16(_mm256_mullo_epi16(colour, cover), 8);
            const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
            const __m256i keep =
                _mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256), alpha), _mm256_srli_epi16(alpha, 7));
            return _mm256_add_epi16(source, _mm256_srli_epi16(_mm256_mullo_epi16(pixel, keep), 8));
        };
        auto *const at = reinterpret_cast<__m256i *>(pixels);
        const __m256i eight = _mm256_loadu_si256(at);
        const __m256i low = half(_mm256_unpacklo_epi8(eight, zero), _mm256_unpacklo_epi32(doubled, doubled));
        const __m256i high = half(_mm256_unpackhi_epi8(eight, zero), _mm256_unpackhi_epi32(doubled, doubled));
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
};
#endif

} // namespace zemarill
