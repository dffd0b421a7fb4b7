// PlaySoundW and MessageBeep without an audio device: what is recorded, and
// the no-stop, loop and stop rules; a device that will not open stays quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "automation_sound.h"
#include "internal/resources.h"
#include "sound/sound_engine.h"
#include "user_test_support.h"

namespace {

// An 8-bit mono PCM WAVE of the given length at 1000 frames per second.
std::vector<uint8_t> MakeWave(int ms, int channels = 1, int bits = 8) {
  // With a rate of 1000 frames per second, milliseconds map straight to frames: MakeWave(100)
  // gives 100 frames, and MakeWave(30000) gives 30000, well inside 32 bits.
  const uint32_t rate = 1000;
  const uint32_t frames = rate * ms / 1000;
  // This is the number of bytes per frame: 1 for 8-bit mono and 4 for 16-bit stereo.
  const uint32_t blockAlign = channels * bits / 8;
  const uint32_t dataBytes = frames * blockAlign;
  std::vector<uint8_t> w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    w.push_back(static_cast<uint8_t>(v));
    w.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size counts everything after its own eight bytes, which is the 36 bytes of WAVE tag
  // and fmt chunk plus the data; the whole header is 44 bytes, so MakeWave(100) is 144 bytes long.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  // This is a 16-byte fmt chunk with format tag 1, plain PCM; the tag sits at byte 20 and the
  // chunk length at bytes 16 and 17, which the damage cases in WaveDecode overwrite.
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * blockAlign);
  u16(blockAlign);
  u16(bits);
  tag("data");
  u32(dataBytes);
  // Sample bytes follow i * 37 cut to 8 bits, so frame 1 of an 8-bit mono wave holds 37.
  for (uint32_t i = 0; i < dataBytes; ++i) w.push_back(static_cast<uint8_t>(i * 37));
  return w;
}

class SoundTest : public ::testing::Test {
 protected:
  // The resource entries point into shortWave_ and longWave_, so those vectors are filled first
  // and must stay unchanged while the set is registered; clearing the records leaves each test
  // with only its own requests.
  void SetUp() override {
    shortWave_ = MakeWave(100);
    longWave_ = MakeWave(30000);  // far longer than any test step takes
    binaries_[0] = {L"WAVE", {L"TICK", -1}, shortWave_.data(), shortWave_.size()};
    binaries_[1] = {L"WAVE", {L"LONGSOUND", -1}, longWave_.data(), longWave_.size()};
    // Only the binary table, with its count of 2, is given; the other tables are empty.
    set_ = {nullptr, 0, nullptr, 0, binaries_, 2, nullptr, 0};
    plat::RegisterResourceSet(&set_);
    AutomationClearSoundRecords();
  }
  void TearDown() override {
    // This stops whatever still plays, such as LONGSOUND, before its resource is unregistered and
    // the fixture's buffers go away.
    PlaySoundW(nullptr, nullptr, SND_ASYNC);
    plat::UnregisterResourceSet(&set_);
  }

  std::vector<uint8_t> shortWave_, longWave_;
  plat::BinaryResource binaries_[2];
  plat::ResourceSet set_;
};

// With SND_NOSTOP a request fails while another sound is playing, so a true result from these
// flags shows that nothing was sounding.
const DWORD kResultFlags = SND_RESOURCE | SND_ASYNC | SND_NOSTOP;

TEST_F(SoundTest, RequestsAreRecordedWithNameFlagsAndTime) {
  EXPECT_TRUE(PlaySoundW(L"tick", nullptr, kResultFlags));  // names ignore case
  EXPECT_FALSE(PlaySoundW(L"NOSUCHSOUND", nullptr, SND_RESOURCE | SND_ASYNC));
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_TRUE(MessageBeep(0xFFFFFFFF));

  // Every request is recorded in call order, failed ones too, which gives two plays and two beeps
  // here; AutomationSoundsPlayed lists only the requests that played.
  const auto records = AutomationSoundRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].kind, AutomationSoundRecord::Kind::kPlay);
  EXPECT_EQ(records[0].name, L"tick");
  EXPECT_EQ(records[0].flags, static_cast<uint32_t>(kResultFlags));
  EXPECT_TRUE(records[0].played);
  EXPECT_EQ(records[1].name, L"NOSUCHSOUND");
  EXPECT_FALSE(records[1].played);
  EXPECT_EQ(records[2].kind, AutomationSoundRecord::Kind::kBeep);
  EXPECT_EQ(records[2].flags, static_cast<uint32_t>(MB_ICONEXCLAMATION));
  EXPECT_EQ(records[3].flags, 0xFFFFFFFFu);
  EXPECT_LE(records[0].timeMs, records[3].timeMs);
  EXPECT_EQ(AutomationSoundsPlayed(), std::vector<std::wstring>{L"tick"});
}

// A machine with sound enabled but no device that opens: the sounds are
// recorded as without a device, and the terminal gets one line at most, none
// of it from the sound libraries themselves.
TEST_F(SoundTest, ADeviceThatCannotOpenLeavesOneLineAndTheRecord) {
  const usertest::SavedEnvironment environment{"ZOZOZ_HEADLESS", "DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER",
                                               "AUDIODEV"};
  setenv("ZOZOZ_HEADLESS", "0", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99,0", 1);  // no such card
  // Anything the sound path writes to the terminal while the device fails to open is captured for
  // the two checks below.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(PlaySoundW(L"TICK", nullptr, SND_RESOURCE | SND_ASYNC));
  EXPECT_TRUE(MessageBeep(MB_OK));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  const auto records = AutomationSoundRecords();
  ASSERT_EQ(records.size(), 2u);
  // The request still counts as played, although no device opened.
  EXPECT_TRUE(records[0].played);
  EXPECT_EQ(AutomationSoundsPlayed(), std::vector<std::wstring>{L"TICK"});
}

TEST_F(SoundTest, NoStopIsRefusedWhileASoundPlaysAndPlainPlayReplaces) {
  ASSERT_TRUE(PlaySoundW(L"LONGSOUND", nullptr, SND_RESOURCE | SND_ASYNC));
  // LONGSOUND lasts 30 seconds, so it is still playing, and the no-stop request is refused without
  // changing the current sound.
  EXPECT_FALSE(PlaySoundW(L"TICK", nullptr, kResultFlags));
  EXPECT_EQ(AutomationCurrentSound(), L"LONGSOUND");
  // A beep mixes in; it does not end the sound.
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(AutomationCurrentSound(), L"LONGSOUND");
  EXPECT_TRUE(PlaySoundW(L"TICK", nullptr, SND_RESOURCE | SND_ASYNC));
  EXPECT_EQ(AutomationCurrentSound(), L"TICK");
  EXPECT_EQ(AutomationSoundsPlayed(), (std::vector<std::wstring>{L"LONGSOUND", L"TICK"}));
}

TEST_F(SoundTest, ASoundEndsAfterItsLength) {
  ASSERT_TRUE(PlaySoundW(L"TICK", nullptr, kResultFlags));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // TICK lasts 100 ms. Polling every 20 ms for up to 10 seconds waits for it to end; if it never
  // ends, the no-stop request below fails the test.
  while (!AutomationCurrentSound().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(PlaySoundW(L"TICK", nullptr, kResultFlags));
}

TEST_F(SoundTest, LoopPlaysUntilNullStopsIt) {
  ASSERT_TRUE(PlaySoundW(L"TICK", nullptr, SND_RESOURCE | SND_ASYNC | SND_LOOP));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // longer than the sound itself
  // TICK is still current after more than two of its lengths, so the loop has restarted it.
  EXPECT_EQ(AutomationCurrentSound(), L"TICK");
  EXPECT_FALSE(PlaySoundW(L"TICK", nullptr, kResultFlags));

  // Stopping with a null name succeeds and is recorded as kStop, the third of the four records:
  // loop play, refused no-stop, stop, play.
  EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_ASYNC | SND_LOOP));
  EXPECT_EQ(AutomationCurrentSound(), L"");
  EXPECT_TRUE(PlaySoundW(L"TICK", nullptr, kResultFlags));
  const auto records = AutomationSoundRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2].kind, AutomationSoundRecord::Kind::kStop);
}

TEST_F(SoundTest, SynchronousAndMemorySounds) {
  EXPECT_TRUE(PlaySoundW(L"TICK", nullptr, SND_RESOURCE));  // returns once played
  EXPECT_EQ(AutomationCurrentSound(), L"");
  // With SND_MEMORY the name argument is the WAVE bytes themselves, and the current sound is then
  // reported as (memory).
  EXPECT_TRUE(PlaySoundW(reinterpret_cast<LPCWSTR>(shortWave_.data()), nullptr, SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(AutomationCurrentSound(), L"(memory)");
  const std::vector<uint8_t> notWave(64, 'x');
  // These 64 bytes have no RIFF header and are refused.
  EXPECT_FALSE(PlaySoundW(reinterpret_cast<LPCWSTR>(notWave.data()), nullptr, SND_MEMORY | SND_ASYNC));
}

// The condition is checked before the deadline on each pass, so one that is already true returns
// at once; otherwise it polls every 10 ms and returns false once timeoutMs has passed.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// With a sound card (SDL's dummy driver stands in for one) the device is
// open only while something sounds and a short idle time after: an open
// device wakes SDL's audio thread for every buffer, sound or silence.
TEST(SdlOutput, TheDeviceIsOpenOnlyWhileSoundsPlay) {
  const usertest::SavedEnvironment environment{"SDL_AUDIODRIVER"};
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A 300 ms idle time keeps the waits short; it is set back to 2000 at the end of the test.
  plat::sound::SetDeviceIdleCloseMs(300);
  auto out = plat::sound::OpenSdlOutput();
  ASSERT_NE(out, nullptr);
  auto beep = std::make_shared<const plat::sound::Pcm>(plat::sound::SynthesiseBeep(MB_OK, out->Rate()));
  out->Play(plat::sound::kVoiceBeep, beep, false);
  EXPECT_TRUE(out->DeviceOpen());
  EXPECT_TRUE(WaitUntil([&] { return !out->DeviceOpen(); })) << "closes once the beep has ended";

  // The same beep now plays on the sound voice and loops.
  out->Play(plat::sound::kVoiceSound, beep, true);
  EXPECT_TRUE(WaitUntil([&] { return out->DeviceOpen(); })) << "opens again for the next sound";
  // Waiting the beep's length plus 600 ms, twice the 300 ms idle time beyond the end, would have
  // closed the device for a sound that had ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(beep->DurationMs() + 600));
  EXPECT_TRUE(out->DeviceOpen()) << "a looping sound keeps it open";
  out->Stop(plat::sound::kVoiceSound);
  EXPECT_TRUE(WaitUntil([&] { return !out->DeviceOpen(); })) << "closes once the loop is stopped";
  plat::sound::SetDeviceIdleCloseMs(2000);
}

TEST(WaveDecode, FormatsAndDamage) {
  plat::sound::Pcm pcm;
  const auto mono8 = MakeWave(100);
  ASSERT_TRUE(plat::sound::DecodeWave(mono8.data(), mono8.size(), &pcm));
  EXPECT_EQ(pcm.rate, 1000);
  EXPECT_EQ(pcm.Frames(), 100u);
  // Samples are interleaved left and right, so samples[2] and [3] are frame 1. Its byte 37 becomes
  // (37 - 128) * 256 = -23296: unsigned 8-bit centred on 128, scaled to 16 bits.
  EXPECT_EQ(pcm.samples[2], pcm.samples[3]);  // mono goes to both sides
  EXPECT_EQ(pcm.samples[2], static_cast<int16_t>((37 - 128) * 256));

  const auto stereo16 = MakeWave(50, 2, 16);
  ASSERT_TRUE(plat::sound::DecodeWave(stereo16.data(), stereo16.size(), &pcm));
  EXPECT_EQ(pcm.Frames(), 50u);

  // A cut data chunk plays as far as it goes.
  ASSERT_TRUE(plat::sound::DecodeWave(mono8.data(), mono8.size() - 40, &pcm));
  // 144 - 40 = 104 bytes leaves 60 of the 100 data bytes after the 44-byte header, so 60 frames.
  EXPECT_EQ(pcm.Frames(), 60u);

  auto compressed = mono8;
  compressed[20] = 2;  // not PCM
  EXPECT_FALSE(plat::sound::DecodeWave(compressed.data(), compressed.size(), &pcm));
  auto badChunk = mono8;
  badChunk[16] = 0xFF;  // fmt chunk longer than the file
  badChunk[17] = 0xFF;
  EXPECT_FALSE(plat::sound::DecodeWave(badChunk.data(), badChunk.size(), &pcm));
  // Cuts inside the RIFF header, inside the fmt chunk, and at the end of the header with no data
  // chunk are all refused.
  for (size_t cut : {size_t{0}, size_t{11}, size_t{30}, size_t{44}}) {
    EXPECT_FALSE(plat::sound::DecodeWave(mono8.data(), cut, &pcm)) << cut;
  }

  // Two stereo frames, (0,0) then (1000,1000), doubled to 2000 Hz give four frames; the test
  // expects samples[2], the left sample of the second frame, to lie halfway at 500.
  const plat::sound::Pcm doubled = plat::sound::Resample(plat::sound::Pcm{1000, {0, 0, 1000, 1000}}, 2000);
  EXPECT_EQ(doubled.Frames(), 4u);
  EXPECT_EQ(doubled.samples[2], 500);
}

}  // namespace
