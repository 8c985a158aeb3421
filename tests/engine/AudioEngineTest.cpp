/*
 * Drives the audio engine and checks both the state it reports for music and effects and the list
 * of calls it records. One test plays through a long scenario and compares the recorded calls as
 * text; the other covers bad paths, calls with no music, unloading and the limit on active
 * effects. The engine is a shared instance, so the fixture ends it before and after each test and
 * fetches it again in between.
 */
#include "engine/AudioEngine.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left behind. The effect ids 1, 2 and 3 expected below
        // depend on a fresh engine.
        AudioEngine::end();
        // Without this, logContains could match a message logged by an earlier test.
        clearLogRecord();
        audio = AudioEngine::getInstance();
    }
    void TearDown() override { AudioEngine::end(); }
    // Borrowed from the engine's own instance and valid until end() is called.
    AudioEngine* audio = nullptr;
};

// Gives one line such as playEffect(sfx/tap.wav,once,1,0.000000). std::to_string writes six
// decimals, so a value of 1.5 reads 1.500000.
std::string describe(const AudioCall& c) {
    return c.call + "(" + c.path + "," + (c.loop ? "loop" : "once") + "," + std::to_string(c.id) + "," +
           std::to_string(c.value) + ")";
}

// Keeps the calls in order, so one comparison checks their sequence and number as well as their
// arguments.
std::vector<std::string> describeAll(const std::vector<AudioCall>& calls) {
    std::vector<std::string> out;
    for (const AudioCall& c : calls)
        out.push_back(describe(c));
    return out;
}

TEST_F(AudioEngineTest, RecordsCallsAndTracksMusicAndEffects) {
    audio->playBackgroundMusic("music/hub.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->backgroundMusicLoops());
    EXPECT_EQ(audio->backgroundMusicPath(), "music/hub.mp3");

    // Paused music counts as started but not as playing; stopping it, further down, clears both.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(audio->isBackgroundMusicStarted());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    unsigned tap = audio->playEffect("sfx/tap.wav");
    unsigned coin = audio->playEffect("sfx/coin.wav", true);
    EXPECT_EQ(tap, 1u);
    EXPECT_EQ(coin, 2u);
    EXPECT_TRUE(audio->isEffectLooping(coin));
    EXPECT_FALSE(audio->isEffectLooping(tap));

    // An effect paused on its own stays paused when the others resume.
    audio->pauseEffect(tap);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(tap));
    EXPECT_TRUE(audio->isEffectPaused(coin));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(tap));
    EXPECT_TRUE(audio->isEffectPlaying(coin));
    audio->resumeEffect(tap);
    EXPECT_TRUE(audio->isEffectPlaying(tap));

    audio->stopEffect(tap);
    EXPECT_FALSE(audio->isEffectActive(tap));
    EXPECT_EQ(audio->activeEffects(), std::vector<unsigned>{coin});
    // The id of the stopped effect is not handed out again: the same file gets 3, not 1.
    EXPECT_EQ(audio->playEffect("sfx/tap.wav"), 3u);

    // Volumes are clamped to the range 0 to 1 in the engine's state, but the recorded calls keep
    // the values as passed, 1.5 and -0.25.
    audio->setEffectsVolume(1.5f);
    audio->setBackgroundMusicVolume(-0.25f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicStarted());

    // Queries leave no entry. An argument that a call does not have appears as an empty path,
    // once, 0 or 0.000000.
    const std::vector<std::string> expected = {
        "playBackgroundMusic(music/hub.mp3,loop,0,0.000000)",
        "pauseBackgroundMusic(,once,0,0.000000)",
        "resumeBackgroundMusic(,once,0,0.000000)",
        "playEffect(sfx/tap.wav,once,1,0.000000)",
        "playEffect(sfx/coin.wav,loop,2,0.000000)",
        "pauseEffect(,once,1,0.000000)",
        "pauseAllEffects(,once,0,0.000000)",
        "resumeAllEffects(,once,0,0.000000)",
        "resumeEffect(,once,1,0.000000)",
        "stopEffect(,once,1,0.000000)",
        "playEffect(sfx/tap.wav,once,3,0.000000)",
        "setEffectsVolume(,once,0,1.500000)",
        "setBackgroundMusicVolume(,once,0,-0.250000)",
        "stopBackgroundMusic(,once,0,0.000000)",
    };
    EXPECT_EQ(describeAll(audio->calls()), expected);
    audio->clearCalls();
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(AudioEngineTest, EdgesOfTheLifecycle) {
    // A bad path is recorded, hinted at and changes nothing.
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
    audio->playBackgroundMusic("");
    EXPECT_TRUE(logContains("AudioEngine::playEffect with no path"));
    EXPECT_FALSE(audio->isBackgroundMusicStarted());
    EXPECT_TRUE(audio->activeEffects().empty());
    // Both rejected calls are in the record, one with a null path and one with an empty path. The
    // id 0 returned above stands for no effect, as real ids start at 1.
    EXPECT_EQ(audio->calls().size(), 2u);

    // Pause and resume without music do nothing; rewind restarts a stopped track.
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicStarted());
    audio->playBackgroundMusic("music/battle.mp3");
    audio->pauseBackgroundMusic();
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Passing true also forgets the track and its preloaded data, so the rewind that follows has
    // nothing to restart, unlike the one after the plain stop.
    audio->stopBackgroundMusic(true);
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicStarted());
    EXPECT_EQ(audio->backgroundMusicPath(), "");
    EXPECT_FALSE(audio->isBackgroundMusicPreloaded("music/battle.mp3"));

    // Unloading stops that file's effects only; stopAll stops the rest.
    audio->preloadEffect("sfx/hit.wav");
    EXPECT_TRUE(audio->isEffectPreloaded("sfx/hit.wav"));
    unsigned hit1 = audio->playEffect("sfx/hit.wav");
    unsigned hit2 = audio->playEffect("sfx/hit.wav", true);
    unsigned coin = audio->playEffect("sfx/coin.wav");
    // Both effects playing this file stop, the looping one included, and the file no longer counts
    // as preloaded. The coin effect goes on.
    audio->unloadEffect("sfx/hit.wav");
    EXPECT_FALSE(audio->isEffectActive(hit1));
    EXPECT_FALSE(audio->isEffectActive(hit2));
    EXPECT_FALSE(audio->isEffectPreloaded("sfx/hit.wav"));
    EXPECT_EQ(audio->effectPath(coin), "sfx/coin.wav");
    // An id that was never given out is accepted without effect.
    audio->stopEffect(999);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->activeEffects().empty());

    // Past the stream limit the oldest effect is stopped; ids keep counting.
    unsigned first = 0;
    // The <= makes one play more than the limit, so exactly one effect, the first, has to give
    // way.
    for (std::size_t i = 0; i <= AudioEngine::kMaxActiveEffects; ++i) {
        unsigned id = audio->playEffect("sfx/tap.wav");
        if (i == 0)
            first = id;
    }
    EXPECT_FALSE(audio->isEffectActive(first));
    EXPECT_EQ(audio->activeEffects().size(), AudioEngine::kMaxActiveEffects);
    // The newest effect is last in the list. The loop handed out consecutive ids, so its id is the
    // first one plus the limit.
    EXPECT_EQ(audio->activeEffects().back(), first + AudioEngine::kMaxActiveEffects);
}

} // namespace
