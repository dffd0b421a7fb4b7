// Icon, bitmaps and sounds: present under the names the program uses, and
// well-formed enough for the platform to decode.
#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>
#include "win/resources.h"

#include "internal/resources.h"

namespace {

// Each named WAVE resource must exist, be longer than the 44-byte canonical header, and carry the
// RIFF and WAVEfmt tags at offsets 0 and 8; byte 20 is the low byte of the format tag, where 1
// means PCM.
TEST(BinaryResources, EverySoundIsPcmWave) {
  for (const wchar_t* name : {L"SOUND_RESULT", L"SOUND_RING", L"SOUND_RING_2S", L"SOUND_GPSWARNING", L"RINGINSOUND",
                              L"LEFTSOUND", L"BETWEENSOUND", L"RIGHTSOUND", L"LEFTRIGHTSOUND"}) {
    SCOPED_TRACE(std::wstring(name).c_str());
    HRSRC r = FindResourceW(nullptr, name, L"WAVE");
    ASSERT_NE(r, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
    // The size check comes before the memcmp calls so that reads up to offset 23 stay inside the
    // resource.
    ASSERT_GT(SizeofResource(nullptr, r), 44u);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(bytes[20], 1);  // PCM
  }
  // An unknown name must give null, not some default sound.
  EXPECT_EQ(FindResourceW(nullptr, L"NOSUCHSOUND", L"WAVE"), nullptr);
}

TEST(BinaryResources, IconAndBitmapsDecode) {
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(108));
  ASSERT_NE(icon, nullptr);
  const plat::Image* image = plat::IconImage(icon);
  ASSERT_NE(image, nullptr);
  // The width check backs the centre index below: 16 * 32 + 16 = 528 is row 16, column 16 of a
  // 32-pixel-wide image.
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->alpha[0], 0);                          // corner is transparent
  EXPECT_EQ(image->pixels[16 * 32 + 16], 0xD21E1Eu);      // red centre
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(108)), icon);  // shared

  // Bitmaps are looked up both by string name and by integer id, and each must decode to a
  // non-empty image.
  for (LPCWSTR name : std::initializer_list<LPCWSTR>{L"ARR_RE2", L"ARR_DI34_200", L"ARR601_240_BMP", MAKEINTRESOURCEW(201), MAKEINTRESOURCEW(204),
                       MAKEINTRESOURCEW(211), MAKEINTRESOURCEW(216)}) {
    const plat::BinaryResource* r = plat::FindBinaryResource(RT_BITMAP, name);
    ASSERT_NE(r, nullptr);
    plat::Image img;
    ASSERT_TRUE(plat::DecodeImage(r->data, r->size, &img));
    EXPECT_GT(img.width, 0);
  }
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

TEST(BinaryResources, DamagedImagesAreRefused) {
  const plat::BinaryResource* r = plat::FindBinaryResource(RT_BITMAP, L"ARR_RE2");
  ASSERT_NE(r, nullptr);
  plat::Image img;
  // Truncated copies of one bitmap (empty, 10 bytes, 60 bytes, half, and all but the last byte)
  // must each make DecodeImage return false.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{60}, r->size / 2, r->size - 1}) {
    EXPECT_FALSE(plat::DecodeImage(r->data, cut, &img)) << cut;
  }
}

}  // namespace
