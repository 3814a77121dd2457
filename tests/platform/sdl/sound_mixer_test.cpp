#include "platform/sdl/sound_mixer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

class SoundMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        test::WriteWav(dir / "sounds/click.wav", 1.0);
        test::WriteWav(dir / "sounds/music/theme.wav", 3.0);
        dir.Write("sounds/broken.wav", "RIFF nonsense");
    }
    void TearDown() override { SDL_Quit(); }
    test::TempDir dir;
};

TEST_F(SoundMixerTest, OpensOnTheDummyDriverAndKnowsTheClips) {
    SoundMixer mixer(dir.path(), true);
    ASSERT_TRUE(mixer.IsOpen());
    EXPECT_EQ(mixer.Driver(), "dummy");
    EXPECT_TRUE(mixer.HasClip("sounds/click.wav"));
    EXPECT_TRUE(mixer.HasClip("sounds/music/theme.wav"));
    EXPECT_FALSE(mixer.HasClip("sounds/broken.wav"));
}

// A page's mixer finds its clips at once and decodes them one a call, after the first frame: an
// owner asking early counts as playing and starts once its clip is decoded, the clip asked for
// first decoded first.
TEST_F(SoundMixerTest, ClipsDecodedLaterStartForWhoeverAskedMeanwhile) {
    test::WriteWav(dir / "sounds/click.ogg", 1.0);  // the same clip as click.wav: one file decoded
    SoundMixer mixer(dir.path(), true, SoundMixer::Decoding::Later);
    ASSERT_TRUE(mixer.IsOpen());
    EXPECT_EQ(mixer.ClipCount(), 0u);
    EXPECT_EQ(mixer.PendingCount(), 3u);  // click, theme, broken

    const int music = 0, button = 0, cancelled = 0, broken = 0;
    mixer.Play(&button, "sounds/click.wav", false);
    mixer.Play(&cancelled, "sounds/music/theme.wav", true);
    mixer.Play(&broken, "sounds/broken.wav", false);
    mixer.Stop(&cancelled);
    EXPECT_TRUE(mixer.IsPlaying(&button));
    EXPECT_TRUE(mixer.IsPlaying(&broken));
    EXPECT_FALSE(mixer.IsPlaying(&cancelled));
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing sounds before its clip is decoded";

    EXPECT_TRUE(mixer.DecodeNext());
    EXPECT_TRUE(mixer.HasClip("sounds/click.wav")) << "the clip asked for first goes first";
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer.Play(&music, "sounds/music/theme.wav", true);
    while (mixer.DecodeNext()) {
    }
    EXPECT_EQ(mixer.PendingCount(), 0u);
    EXPECT_EQ(mixer.ClipCount(), 2u);
    EXPECT_TRUE(mixer.IsPlaying(&button));
    EXPECT_TRUE(mixer.IsPlaying(&music));
    EXPECT_FALSE(mixer.IsPlaying(&cancelled)) << "stopped before its clip was decoded";
    EXPECT_FALSE(mixer.IsPlaying(&broken)) << "its clip cannot be decoded";
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_FALSE(mixer.DecodeNext());
}

// A page's sounds come in a second download after its first frame: a clip asked for before its
// file came waits and starts once it has arrived and is decoded, before clips nobody asked for;
// one that never comes is said once when nothing more is to come, and its owner stops waiting.
TEST_F(SoundMixerTest, ClipsThatArriveLaterStartForWhoeverAskedBefore) {
    std::filesystem::remove_all(dir / "sounds");
    test::WriteWav(dir / "sounds/click.wav", 1.0);
    SoundMixer mixer(dir.path(), true, SoundMixer::Decoding::Later);
    ASSERT_TRUE(mixer.IsOpen());
    mixer.SetClipsToCome(true);
    Log::ClearRecent();
    const int music = 0, never = 0;
    mixer.Play(&music, "sounds/music/theme.wav", true);
    mixer.Play(&never, "sounds/none.wav", false);
    EXPECT_TRUE(mixer.IsPlaying(&music));
    EXPECT_TRUE(mixer.IsPlaying(&never));
    EXPECT_FALSE(mixer.DecodeNext()) << "click decoded; nothing asked for is listed yet";
    EXPECT_TRUE(mixer.HasClip("sounds/click.wav"));
    EXPECT_EQ(Mix_Playing(-1), 0);

    test::WriteWav(dir / "sounds/music/theme.wav", 3.0);
    test::WriteWav(dir / "sounds/coin.wav", 1.0);
    mixer.AddArrivedClips();
    mixer.SetClipsToCome(false);
    EXPECT_EQ(mixer.PendingCount(), 2u) << "click, read before, is not listed twice";
    EXPECT_FALSE(mixer.IsPlaying(&never));
    EXPECT_TRUE(mixer.IsPlaying(&music));
    EXPECT_TRUE(mixer.DecodeNext());
    EXPECT_TRUE(mixer.HasClip("sounds/music/theme.wav")) << "the clip asked for goes first";
    EXPECT_FALSE(mixer.HasClip("sounds/coin.wav"));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(mixer.DecodeNext());
    EXPECT_EQ(mixer.ClipCount(), 3u);
    int lines = 0;
    for (const auto& l : Log::Recent()) lines += l.find("sounds/none") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The browser build ships Ogg copies of the WAV files the scenes name.
TEST(SoundMixerClipName, DropsOnlyTheFileNamesExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"sounds/click.wav", "sounds/click"},
        {"sounds/click.ogg", "sounds/click"},
        {"sounds/music/theme.v2.wav", "sounds/music/theme.v2"},
        {"sounds/noextension", "sounds/noextension"},
        {"sounds.d/click", "sounds.d/click"},
        {"sounds/.hidden", "sounds/.hidden"},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(SoundMixer::ClipName(path), name) << path;
}

TEST_F(SoundMixerTest, EachOwnerPlaysOnItsOwnChannel) {
    SoundMixer mixer(dir.path(), true);
    // Owners are told apart by address, so two ints of equal value still count as two.
    const int music = 0, button = 0;
    mixer.Play(&music, "sounds/music/theme.wav", true);
    mixer.Play(&button, "sounds/click.wav", false);
    EXPECT_TRUE(mixer.IsPlaying(&music));
    EXPECT_TRUE(mixer.IsPlaying(&button));
    mixer.Stop(&button);
    EXPECT_FALSE(mixer.IsPlaying(&button));
    EXPECT_TRUE(mixer.IsPlaying(&music));                // stopping one owner leaves the other
    mixer.Play(&music, "sounds/music/theme.wav", true);  // replaying restarts, still one channel
    mixer.Stop(&music);
    EXPECT_FALSE(mixer.IsPlaying(&music));
}

TEST_F(SoundMixerTest, UnknownClipsAreSaidOnceAndNotPlayed) {
    SoundMixer mixer(dir.path(), true);
    // Drops lines logged earlier, so the count below covers just these three plays.
    Log::ClearRecent();
    const int owner = 0;
    for (int i = 0; i < 3; ++i) mixer.Play(&owner, "sounds/none.wav", false);
    EXPECT_FALSE(mixer.IsPlaying(&owner));
    int lines = 0;
    for (const auto& l : Log::Recent()) lines += l.find("sounds/none.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SoundMixerTest, ADriverThatCannotOpenFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "purrlens-no-such-driver", 1);
    {
        SoundMixer mixer(dir.path(), false);
        EXPECT_TRUE(mixer.IsOpen());
        EXPECT_EQ(mixer.Driver(), "dummy");
        const int owner = 0;
        mixer.Play(&owner, "sounds/click.wav", false);
    }
    // The variable goes back first, because SDL_ResetHint returns the hint to what the environment
    // says; later tests need the dummy driver again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SoundOutput, IsFoundThroughAServerOrAPcmDeviceAndNothingElse) {
    test::TempDir root;
    const auto dev = root.path() / "snd";
    const auto runtime = root.path() / "run";
    std::filesystem::create_directories(dev);
    std::filesystem::create_directories(runtime);
    // A machine without a sound card still has the timer and sequencer nodes.
    for (const char* node : {"timer", "seq"}) std::ofstream(dev / node).put('\n');
    EXPECT_FALSE(SoundMixer::HasSoundOutput(dev, runtime, false));
    // Absent folders count as no output.
    EXPECT_FALSE(SoundMixer::HasSoundOutput(root.path() / "absent", "", false));
    EXPECT_TRUE(SoundMixer::HasSoundOutput(root.path() / "absent", "", true)) << "PULSE_SERVER set";

    std::filesystem::create_directories(runtime / "pulse");
    std::ofstream(runtime / "pulse" / "native").put('\n');
    EXPECT_TRUE(SoundMixer::HasSoundOutput(dev, runtime, false));
    // Each source is removed before the next is tried, so every true answer rests on one source
    // alone.
    std::filesystem::remove_all(runtime / "pulse");
    std::ofstream(runtime / "pipewire-0").put('\n');
    EXPECT_TRUE(SoundMixer::HasSoundOutput(dev, runtime, false));
    std::filesystem::remove(runtime / "pipewire-0");

    std::ofstream(dev / "pcmC0D0p").put('\n');
    EXPECT_TRUE(SoundMixer::HasSoundOutput(dev, runtime, false));
}

}  // namespace
}  // namespace purrlens
