#include "host/render/blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {

void BlendRow(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour) {
  int done = 0;
#if defined(__SSE2__)
  // Two pixels at once, each channel in 16 bits: the same sums and the same exact division by
  // 255 as BlendPixel, side by side. Glyph rows are only a few pixels wide, so two at a time
  // leaves the fewest over.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(127);
  const __m128i one = _mm_set1_epi16(1);
  // The colour's top byte counts as 0, and so does the result's, as in BlendPixel.
  const __m128i channels = _mm_set1_epi32(0xFFFFFF);
  const __m128i over = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour & 0xFFFFFF)), zero);
  for (; done + 2 <= count; done += 2) {
    uint16_t two_coverages;
    std::memcpy(&two_coverages, coverage + done, sizeof two_coverages);
    if (two_coverages == 0) continue;
    // Each coverage repeated for the four bytes of its pixel.
    __m128i cover = _mm_cvtsi32_si128(two_coverages);
    cover = _mm_unpacklo_epi8(cover, cover);
    cover = _mm_unpacklo_epi16(cover, cover);
    const __m128i covered = _mm_unpacklo_epi8(cover, zero);
    const __m128i under = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + done));
    const __m128i below = _mm_unpacklo_epi8(under, zero);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(over, covered),
                                _mm_mullo_epi16(below, _mm_sub_epi16(full, covered)));
    sum = _mm_add_epi16(sum, half);
    sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), _mm_srli_epi16(sum, 8)), 8);
    const __m128i blended = _mm_and_si128(_mm_packus_epi16(sum, sum), channels);
    // A pixel without coverage keeps every byte.
    const __m128i bare = _mm_cmpeq_epi32(cover, zero);
    const __m128i result =
        _mm_or_si128(_mm_and_si128(bare, under), _mm_andnot_si128(bare, blended));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels + done), result);
  }
#endif
  const uint32_t solid = colour & 0xFFFFFF;
  for (; done < count; ++done) {
    if (coverage[done] == 255) {
      pixels[done] = solid;
    } else if (coverage[done] != 0) {
      pixels[done] = BlendPixel(pixels[done], colour, coverage[done]);
    }
  }
}

}  // namespace host
