/*
 * Checks when clips play, pause, loop and end, and which of them reach a sound device. AudioTest
 * repeats its cases without and with a device, since the timing must be the same in both.
 * DeviceOpenedLater starts sounds first and opens the device afterwards, and the last test feeds
 * computed waves to the treble filter directly.
 */
#include "platform/audio/audio.h"

#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_device.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

// Every case runs silently, and again on a device that plays into nothing.
class AudioTest : public test::SceneTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // SDL reads this variable when it opens audio, so it has to be set first.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (GetParam()) {
      ASSERT_TRUE(Audio::OpenDevice());
    }
    source.clip = AudioClip::Find("scratching");
    // The timings below count on a clip of exactly one second.
    ASSERT_FLOAT_EQ(source.clip->Length(), 1);
  }

  void TearDown() override {
    // The pause belongs to all audio and not to the source, so it would carry over into the next
    // case.
    Audio::SetPaused(false);
    Audio::CloseDevice();
  }

  AudioSource& source = Scene::Add("source").Add<AudioSource>();
};

TEST_P(AudioTest, AClipResumesWherePausedAndEndsOnTime) {
  source.Play();
  RunFor(0.6);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  RunFor(5);
  source.Play();
  Audio::SetPaused(true);
  RunFor(5);
  Audio::SetPaused(false);
  // Only played time counts: 0.6 + 0.36 = 0.96 seconds is still within the clip, and another 0.08
  // passes its end. Neither pause of 5 seconds adds anything.
  RunFor(0.36);
  EXPECT_TRUE(source.IsPlaying());
  RunFor(0.08);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioTest, ALoopRunsUntilItsSourceIsDisabled) {
  source.loop = true;
  source.Play();
  RunFor(3);
  EXPECT_TRUE(source.IsPlaying());
  source.SetEnabled(false);
  // Playing a disabled source has no effect, so disabling is more than a single stop.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioTest, OneShotsOverlapAndAreDroppedWhileTheSoundIsOff) {
  std::vector<float> volumes;
  Audio::OnClipStarted().Add(&source, [&](const AudioClip&, float volume) { volumes.push_back(volume); });
  source.volume = 0.5f;
  for (int i = 0; i < 40; ++i) source.PlayOneShot(source.clip, 0.5f);
  log.Expect("no_such_sound");
  source.PlayOneShot(AudioClip::Find("no_such_sound"));
  Audio::SetPaused(true);
  source.PlayOneShot(source.clip);
  // Source and shot volumes multiply: 0.5 x 0.5 = 0.25. Exactly 40 entries also show that the
  // unknown clip and the shot during the pause started nothing.
  EXPECT_EQ(volumes, std::vector<float>(40, 0.25f));
}

INSTANTIATE_TEST_SUITE_P(WithDevice, AudioTest, testing::Bool());

// The game opens the device on a thread of its own once its first picture is shown, after the first sounds
// have begun.
class DeviceOpenedLater : public test::SceneTest {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { Audio::CloseDevice(); }

  AudioSource& Source(const std::string& name, bool loop) {
    AudioSource& source = Scene::Add(name).Add<AudioSource>();
    source.clip = AudioClip::Find("scratching");
    source.loop = loop;
    return source;
  }
};

TEST_F(DeviceOpenedLater, PlaysTheSoundsThatBeganBeforeAndGoOn) {
  AudioSource& ended = Source("ended", false);
  AudioSource& stopped = Source("stopped", true);
  AudioSource& going = Source("going", false);
  AudioSource& music = Source("music", true);
  ended.Play();
  stopped.Play();
  RunFor(0.6);
  going.Play();
  music.Play();
  stopped.Stop();
  RunFor(0.6);
  ASSERT_FALSE(ended.IsPlaying());

  Audio::OpenDeviceAhead();
  ASSERT_TRUE(Audio::OpenDevice());
  // At 1.2 seconds the first clip has run out and the second was stopped. The one begun at 0.6 and
  // the loop remain, and the device must take up just these two.
  EXPECT_EQ(SoundDevice::Current()->PlayingCount(), 2);
  going.Stop();
  EXPECT_EQ(SoundDevice::Current()->PlayingCount(), 1);
  music.PlayOneShot(music.clip);
  EXPECT_EQ(SoundDevice::Current()->PlayingCount(), 2);
}

TEST_F(DeviceOpenedLater, IsClosedAgainWhenTheGameEndsWhileItOpens) {
  Source("music", true).Play();
  Audio::OpenDeviceAhead();
  Audio::CloseDevice();
  EXPECT_FALSE(SoundDevice::Current());
  // The music still counts as playing, so frames must also run with the device gone.
  RunFor(0.1);
}

TEST(HighFrequencyCut, MufflesTrebleAndKeepsBass) {
  const auto loudness = [](float hertz, float gain) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 8000; ++i) {
      // Halving the index gives left and right the same value, so 8000 samples are 4000 stereo
      // pairs.
      samples.push_back(static_cast<std::int16_t>(10000 * std::sin(2 * kPi * hertz * (i / 2) / 44100)));
    }
    HighFrequencyCut cut;
    cut.Restart(gain);
    cut.Filter(samples);
    // Leaves out the first half, where the filter is still settling. At a gain of 0.05 the 6000
    // hertz wave must drop from 10000 to below 2200, while 100 hertz stays above 9700.
    return std::ranges::max(std::span(samples).last(4000));
  };
  EXPECT_GT(loudness(6000, 1), 9900);
  EXPECT_LT(loudness(6000, 0.05f), 2200);
  EXPECT_GT(loudness(100, 0.05f), 9700);
}

}  // namespace
}  // namespace lumen
