#pragma once
// Background music and sound effects without a sound device: every call is recorded in order
// and the playing state is kept so tests and the host can see what would be heard. Nothing ever
// finishes on its own (there is no clock for a sound's length); music and effects play until
// stopped. A bad argument (null path, unknown id) logs a hint or is ignored; playEffect then
// returns 0, which is never a valid id. Main thread only.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One recorded call: its name (the method's), and the arguments it had (path, loop, effect id,
// volume as asked, 1 for stopBackgroundMusic(true)); fields a call has no argument for are empty
// or zero. playEffect records the id it returned.
struct AudioCall {
    std::string call;
    std::string path;
    bool loop = false;
    unsigned id = 0;
    float value = 0;
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Frees the engine and its record; the next getInstance() starts fresh.
    static void end();

    // ---- background music ----
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    // releaseData also forgets the track, so a later rewind does not restart it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Restarts the current track from its beginning, unpaused.
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // ---- effects ----
    void preloadEffect(const char* path);
    // Ids start at 1 and are never reused.
    unsigned playEffect(const char* path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    // Pauses every playing effect; resumeAllEffects() resumes only those, so an effect paused on
    // its own before stays paused.
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops the effects playing this file and forgets its preload.
    void unloadEffect(const char* path);
    float getEffectsVolume() const { return m_effectsVolume; }
    // Clamped to 0..1.
    void setEffectsVolume(float volume);

    // ---- what a test or the host can look at ----
    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The current track ("" when none), whether it loops, was started and not stopped, is paused.
    const std::string& backgroundMusicPath() const { return m_musicPath; }
    bool backgroundMusicLoops() const { return m_musicLoop; }
    bool isBackgroundMusicStarted() const { return m_musicPlaying; }
    bool isBackgroundMusicPaused() const { return m_musicPaused; }
    bool isBackgroundMusicPreloaded(const std::string& path) const { return m_preloadedMusic.count(path) > 0; }
    // An effect exists from playEffect until it is stopped; paused ones still exist.
    bool isEffectActive(unsigned id) const { return m_effects.count(id) > 0; }
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    bool isEffectLooping(unsigned id) const;
    std::string effectPath(unsigned id) const;
    // Ids of the active effects in increasing order.
    std::vector<unsigned> activeEffects() const;
    bool isEffectPreloaded(const std::string& path) const { return m_preloadedEffects.count(path) > 0; }

    // The record keeps this many recent calls; older ones are dropped in bulk.
    static constexpr std::size_t kMaxRecordedCalls = 20000;
    // Like a sound pool's stream limit: a new effect beyond it stops the oldest one.
    static constexpr std::size_t kMaxActiveEffects = 64;

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
        bool pausedByAll = false;
    };
    AudioEngine() = default;
    ~AudioEngine() = default;
    void record(const char* call, const char* path = nullptr, bool loop = false, unsigned id = 0, float value = 0);
    float clampVolume(const char* call, float volume, float current);

    std::vector<AudioCall> m_calls;
    std::string m_musicPath;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    std::set<std::string> m_preloadedMusic;

    std::map<unsigned, Effect> m_effects;
    unsigned m_nextEffectId = 1;
    float m_effectsVolume = 1;
    std::set<std::string> m_preloadedEffects;
};

} // namespace engine
