/*
 * Tracks the requested music and effects as plain state; the methods here open no sound device.
 * Requests are logged through record(), ignored ones included, and then change the music fields or
 * the m_effects map. An effect is addressed by the id playEffect() hands out and stays active
 * until it is stopped, unloaded or pushed out by the limit. One lazily created instance holds all
 * of this until end() deletes it.
 */
#include "engine/AudioEngine.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
AudioEngine* g_audio = nullptr;

// Null and empty both count as missing. Callers return on true, before a null pointer could be
// turned into a std::string.
bool missingPath(const char* call, const char* path) {
    if (path && *path)
        return false;
    log("engine: AudioEngine::%s with no path ignored; hint: pass the sound file's path", call);
    return true;
}
} // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio)
        g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::end() {
    // Volumes, recorded calls and active effects go with the instance. Pointers obtained earlier
    // dangle, and the next getInstance() starts afresh.
    delete g_audio;
    g_audio = nullptr;
}

void AudioEngine::record(const char* call, const char* path, bool loop, unsigned id, float value) {
    // Dropping the older half at once keeps the list bounded without shifting it on every call
    // past the limit.
    if (m_calls.size() >= kMaxRecordedCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + kMaxRecordedCalls / 2);
    m_calls.push_back(AudioCall{call, path ? path : "", loop, id, value});
}

float AudioEngine::clampVolume(const char* call, float volume, float current) {
    // NaN needs its own test because std::clamp would pass it through: its comparisons are all
    // false. Other values are clamped, so 1.7 becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) {
        log("engine: AudioEngine::%s(NaN) ignored; hint: a volume is 0..1", call);
        return current;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

// ---- background music ----

void AudioEngine::preloadBackgroundMusic(const char* path) {
    record("preloadBackgroundMusic", path);
    if (missingPath("preloadBackgroundMusic", path))
        return;
    m_preloadedMusic.insert(path);
}

void AudioEngine::playBackgroundMusic(const char* path, bool loop) {
    record("playBackgroundMusic", path, loop);
    if (missingPath("playBackgroundMusic", path))
        return;
    m_preloadedMusic.insert(path);
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    // A new track starts unpaused even if the previous one was paused.
    m_musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // The flag travels in the value slot of the record, as 1 or 0.
    record("stopBackgroundMusic", nullptr, false, 0, releaseData ? 1.0f : 0.0f);
    m_musicPlaying = false;
    m_musicPaused = false;
    if (!releaseData)
        return;
    // The erase needs m_musicPath, so it comes before the clear. Without releaseData the path and
    // loop flag survive, which lets rewindBackgroundMusic() start the stopped track again.
    m_preloadedMusic.erase(m_musicPath);
    m_musicPath.clear();
    m_musicLoop = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Stopped music cannot become paused, so a paused track also counts as playing.
    if (m_musicPlaying)
        m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (m_musicPlaying)
        m_musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    if (m_musicPath.empty())
        return;
    m_musicPlaying = true;
    m_musicPaused = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The record keeps the raw argument, while m_musicVolume gets the clamped one.
    record("setBackgroundMusicVolume", nullptr, false, 0, volume);
    m_musicVolume = clampVolume("setBackgroundMusicVolume", volume, m_musicVolume);
}

// ---- effects ----

void AudioEngine::preloadEffect(const char* path) {
    record("preloadEffect", path);
    if (missingPath("preloadEffect", path))
        return;
    m_preloadedEffects.insert(path);
}

unsigned AudioEngine::playEffect(const char* path, bool loop) {
    if (missingPath("playEffect", path)) {
        record("playEffect", path, loop);
        return 0;
    }
    // Taken after the path check, so a rejected call uses up no id, and before record(), so the
    // log carries it.
    unsigned id = m_nextEffectId++;
    record("playEffect", path, loop, id);
    // Makes room before inserting. The effect pushed out then answers false to the playing, paused
    // and looping queries.
    if (m_effects.size() >= kMaxActiveEffects)
        m_effects.erase(m_effects.begin());
    m_preloadedEffects.insert(path);
    m_effects[id] = Effect{path, loop, false, false};
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", nullptr, false, id);
    m_effects.erase(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect", nullptr, false, id);
    auto it = m_effects.find(id);
    if (it == m_effects.end())
        return;
    it->second.paused = true;
    // An individual pause takes the effect out of the group pause, so resumeAllEffects() will
    // leave it paused.
    it->second.pausedByAll = false;
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect", nullptr, false, id);
    auto it = m_effects.find(id);
    if (it == m_effects.end())
        return;
    it->second.paused = false;
    it->second.pausedByAll = false;
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, effect] : m_effects) {
        // Effects already paused keep their pausedByAll value: one paused by hand stays paused
        // after resumeAllEffects().
        if (effect.paused)
            continue;
        effect.paused = true;
        effect.pausedByAll = true;
    }
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : m_effects) {
        if (!effect.pausedByAll)
            continue;
        effect.paused = false;
        effect.pausedByAll = false;
    }
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    m_effects.clear();
}

void AudioEngine::unloadEffect(const char* path) {
    record("unloadEffect", path);
    if (missingPath("unloadEffect", path))
        return;
    std::string name = path;
    // Every active instance of the sound stops too, and their ids become unknown.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.path == name; });
    m_preloadedEffects.erase(name);
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume", nullptr, false, 0, volume);
    m_effectsVolume = clampVolume("setEffectsVolume", volume, m_effectsVolume);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    auto it = m_effects.find(id);
    return it != m_effects.end() && !it->second.paused;
}

bool AudioEngine::isEffectPaused(unsigned id) const {
    auto it = m_effects.find(id);
    return it != m_effects.end() && it->second.paused;
}

bool AudioEngine::isEffectLooping(unsigned id) const {
    auto it = m_effects.find(id);
    return it != m_effects.end() && it->second.loop;
}

std::string AudioEngine::effectPath(unsigned id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? std::string() : it->second.path;
}

std::vector<unsigned> AudioEngine::activeEffects() const {
    std::vector<unsigned> ids;
    ids.reserve(m_effects.size());
    for (const auto& entry : m_effects)
        ids.push_back(entry.first);
    return ids;
}

} // namespace engine
