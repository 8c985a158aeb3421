// Atlas and particle plists as text: the frame rectangles, offsets and emitter values they carry.
#include "InputScope.h"
#include "engine/Director.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One dictionary feeds both the frame cache and the particle system; text that yields none goes
// straight to the drain.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    using namespace engine;
    // Built with an explicit length, so zero bytes inside the input do not cut it short.
    std::string text(reinterpret_cast<const char*>(data), size);
    Dictionary* plist = dictionaryFromPlistText(text);
    if (plist) {
        auto* texture = new Texture2D();
        const unsigned char pixels[16 * 16 * 4] = {};
        texture->initWithRGBA(pixels, 16, 16, true);
        SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(plist, texture, "fuzz.plist");
        // The cache is shared between runs, so it is purged to keep one input's frames from
        // reaching the next.
        SpriteFrameCache::purge();
        auto* particles = new ParticleSystemQuad();
        particles->initWithDictionary(plist, "");
        particles->update(0.1f);
        particles->release();
        texture->release();
    }
    PoolManager::drain();
    return 0;
}
