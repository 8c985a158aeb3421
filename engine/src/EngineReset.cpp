/*
 * Resets the engine's shared singletons and caches in one fixed sequence.
 */
#include "engine/EngineReset.h"

#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/MessageBox.h"
#include "engine/NotificationCenter.h"
#include "engine/Object.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

void purgeEngineState(bool alsoFileSettings) {
    Director::purge();
    NotificationCenter::purge();
    SpriteFrameCache::purge();
    AnimationCache::purge();
    TextureCache::purge();
    FontCache::purge();
    MenuItemFont::purgeDefaults();
    LabelBMFont::purgeCachedData();
    // Optional, because this also drops the resource root, search paths, writable path and
    // language.
    if (alsoFileSettings)
        FileUtils::purge();
    AudioEngine::end();
    clearMessageBoxRecord();
    // Drained last, so objects autoreleased during the purges above are released too.
    PoolManager::drain();
}

} // namespace engine
