// BMP and ICO decoding for bitmap and icon resources. Every read is checked
// against the resource's size: a damaged file yields false, not a crash.
#include <cstring>

#include "internal/resources.h"

namespace plat {
namespace {

// The U16 and U32 reads are little-endian and unchecked, so callers must check Has first.
struct Reader {
  const uint8_t* data;
  size_t size;
  // offset <= size is tested before size - offset, so the subtraction cannot wrap. Example: with
  // size 10, Has(8, 2) is true and Has(8, 3) is false.
  bool Has(size_t offset, size_t n) const { return offset <= size && n <= size - offset; }
  uint32_t U16(size_t o) const { return data[o] | (data[o + 1] << 8); }
  uint32_t U32(size_t o) const {
    return static_cast<uint32_t>(data[o]) | (static_cast<uint32_t>(data[o + 1]) << 8) |
           (static_cast<uint32_t>(data[o + 2]) << 16) | (static_cast<uint32_t>(data[o + 3]) << 24);
  }
};

// The largest width or height accepted from any header.
constexpr int kMaxSide = 4096;

// Decodes a device-independent bitmap whose info header starts at infoAt and
// whose pixels start at bitsAt (0: right after the palette). An icon's DIB
// stores twice its height (colour rows, then a 1-bit transparency mask).
bool DecodeDib(const Reader& r, size_t infoAt, size_t bitsAt, bool isIcon, Image* out) {
  if (!r.Has(infoAt, 40)) return false;
  const uint32_t headerSize = r.U32(infoAt);
  if (headerSize < 40 || !r.Has(infoAt, headerSize)) return false;
  const int32_t width = static_cast<int32_t>(r.U32(infoAt + 4));
  int32_t height = static_cast<int32_t>(r.U32(infoAt + 8));
  const uint32_t bpp = r.U16(infoAt + 14);
  const uint32_t compression = r.U32(infoAt + 16);
  uint32_t colorsUsed = r.U32(infoAt + 32);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // An icon header counts both the colour rows and the mask rows. Example: 32 by 64 is decoded as
  // 32 by 32.
  if (isIcon) height /= 2;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  // Only uncompressed data passes, or bitfields at 32 bits, whose masks are skipped rather than
  // applied.
  if (compression != 0 && !(compression == 3 && bpp == 32)) return false;

  size_t paletteAt = infoAt + headerSize;
  if (compression == 3 && headerSize == 40) paletteAt += 12;  // three channel masks follow
  uint32_t paletteCount = 0;
  if (bpp <= 8) {
    // colorsUsed 0 means a full palette of 2^bpp entries.
    paletteCount = colorsUsed ? colorsUsed : (1u << bpp);
    if (paletteCount > 256) return false;
  }
  if (!r.Has(paletteAt, paletteCount * 4)) return false;
  if (bitsAt == 0) bitsAt = paletteAt + paletteCount * 4;

  // Rows are padded to 4 bytes. Example: width 3 at 24 bits is 72 bits, so (72 + 31) / 32 = 3
  // words, or 12 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  if (!r.Has(bitsAt, stride * height)) return false;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t maskAt = bitsAt + stride * height;
  // The mask applies only to icons below 32 bits, and only if all of it is present; otherwise
  // every pixel stays opaque.
  const bool hasMask = isIcon && bpp != 32 && r.Has(maskAt, maskStride * height);

  out->width = width;
  out->height = height;
  out->pixels.assign(static_cast<size_t>(width) * height, 0);
  out->alpha.assign(static_cast<size_t>(width) * height, 255);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up unless the height was negative, so stored row height-1 becomes
    // output row 0.
    const int srcRow = topDown ? y : height - 1 - y;
    const uint8_t* row = r.data + bitsAt + stride * srcRow;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = 0;
      uint8_t a = 255;
      if (bpp == 32) {
        rgb = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16);
        a = row[x * 4 + 3];
        if (a) anyAlpha = true;
      } else if (bpp == 24) {
        rgb = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      } else {
        uint32_t index;
        if (bpp == 8) index = row[x];
        else if (bpp == 4) index = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
        else index = (row[x / 8] >> (7 - x % 8)) & 1;
        // An index past the palette fails the decode, even though out already holds the size and
        // part of the pixels.
        if (index >= paletteCount) return false;
        const size_t p = paletteAt + index * 4;
        rgb = r.data[p] | (r.data[p + 1] << 8) | (r.data[p + 2] << 16);
      }
      // BMP stores blue first: rgb now holds 0x00RRGGBB already.
      const size_t at = static_cast<size_t>(y) * width + x;
      out->pixels[at] = rgb;
      out->alpha[at] = a;
      if (hasMask) {
        const uint8_t* mrow = r.data + maskAt + maskStride * srcRow;
        // A set mask bit makes the pixel fully transparent.
        if ((mrow[x / 8] >> (7 - x % 8)) & 1) out->alpha[at] = 0;
      }
    }
  }
  // A 32-bit bitmap whose alpha bytes are all zero carries no alpha at all.
  if (bpp == 32 && !anyAlpha) std::memset(out->alpha.data(), 255, out->alpha.size());
  return true;
}

bool DecodeIco(const Reader& r, Image* out) {
  // The header must be reserved 0 and type 1, so other types are rejected.
  if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) return false;
  const uint32_t count = r.U16(4);
  if (count == 0 || !r.Has(6, count * 16)) return false;
  uint32_t best = 0;
  int bestArea = -1;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t e = 6 + i * 16;
    // A stored size of 0 means 256.
    const int w = r.data[e] ? r.data[e] : 256;
    const int h = r.data[e + 1] ? r.data[e + 1] : 256;
    // The largest area wins, and a tie keeps the earlier entry. Example: 16x16 then 0x0 picks the
    // second, at 256x256.
    if (w * h > bestArea) {
      bestArea = w * h;
      best = i;
    }
  }
  const size_t e = 6 + best * 16;
  const uint32_t bytes = r.U32(e + 8);
  const uint32_t offset = r.U32(e + 12);
  if (!r.Has(offset, bytes)) return false;
  // The sub-reader makes offsets relative to the image, and bitsAt 0 places the pixels right after
  // the palette.
  Reader sub{r.data + offset, bytes};
  return DecodeDib(sub, 0, 0, true, out);
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Image* out) {
  if (data == nullptr || out == nullptr) return false;
  Reader r{data, size};
  // A BMP starts with a 14-byte file header holding the pixel offset at byte 10. Anything else is
  // tried as an icon.
  if (r.Has(0, 14) && data[0] == 'B' && data[1] == 'M') {
    const uint32_t bitsAt = r.U32(10);
    // 0 is rejected here because DecodeDib takes it as "right after the palette".
    if (bitsAt == 0) return false;
    return DecodeDib(r, 14, bitsAt, false, out);
  }
  return DecodeIco(r, out);
}

}  // namespace plat
