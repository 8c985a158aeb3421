#pragma once
// Where the model's decoders call out into the hub, its screens, the wait overlay and the tutorial. Those
// units set the hooks when they exist; until then each does nothing (the screen queries answer "not open"),
// so the model decodes and can be observed on its own. The model calls a hub hook only while a hub is
// registered, and passes it. Main thread only.

#include <functional>
#include <string>
#include <vector>

class GameWorld;
class TroopsData;
struct Hero;
struct CopyFb_Kid;
struct Athletics_Kid;

struct ModelHooks {
    // The player's id on every full player record; unset, the request dispatcher's actor id.
    std::function<int()> actorId;
    // GameGc::disappear(actionId, false).
    std::function<void(int actionId)> disappearWaitOverlay = [](int) {};

    // GameWorld::updataLoading(text): one step of the loading overlay.
    std::function<void(GameWorld*, const std::string& text)> updataLoading = [](GameWorld*, const std::string&) {};
    // GameWorld::updataHeadline(hero): the whole status bar from the record.
    std::function<void(GameWorld*, Hero* hero)> updataHeadlineAll = [](GameWorld*, Hero*) {};
    // GameWorld::updataHeadline(null, part): 0 stamina ball, 1 experience ball, 2 texts, -1 everything.
    std::function<void(GameWorld*, int part)> updataHeadline = [](GameWorld*, int) {};
    // GameWorld::updataDownLine(null).
    std::function<void(GameWorld*)> updataDownLine = [](GameWorld*) {};
    // GameWorld::setOneOperationKid(entry, index) for each pop-menu.
    std::function<void(GameWorld*, CopyFb_Kid*, int index)> setOneOperationKidCopyFb = [](GameWorld*, CopyFb_Kid*,
                                                                                          int) {};
    std::function<void(GameWorld*, Athletics_Kid*, int index)> setOneOperationKidAthletics = [](GameWorld*,
                                                                                                Athletics_Kid*, int) {};
    // GameWorld::setOperationForm(bottom menu, button, sparkle).
    std::function<void(GameWorld*, int button, bool sparkle)> setOperationForm = [](GameWorld*, int, bool) {};
    // GameWorld::cut_over_guide(level, 0).
    std::function<void(GameWorld*, int level, int)> cut_over_guide = [](GameWorld*, int, int) {};

    // The home page open and found: GameHomePage::makeSurpriseCartoon().
    std::function<bool(GameWorld*)> isHomePageOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*)> homePageSurpriseCartoon = [](GameWorld*) {};
    // The chapter map open and found: GameWorldCopyFB::makeSurpriseCartoon().
    std::function<bool(GameWorld*)> isWorldCopyFBOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*)> worldCopyFBSurpriseCartoon = [](GameWorld*) {};

    // The lineup screen (GameWorld::getTroopsPTO() not null) and what the troop decoders ask of it.
    std::function<bool(GameWorld*)> isTroopsOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*, TroopsData*, int key)> setSeatLinkShow = [](GameWorld*, TroopsData*, int) {};
    std::function<void(GameWorld*, TroopsData*)> setSeatLinkShow_0 = [](GameWorld*, TroopsData*) {};
    std::function<void(GameWorld*)> upDataEmbattleCallback = [](GameWorld*) {};
    // Destiny notices, two texts each (card name, destiny name), appended to the screen's notice list.
    std::function<void(GameWorld*, const std::vector<std::string>& notices)> appendTroopsNotices =
        [](GameWorld*, const std::vector<std::string>&) {};
    // GameEffectCache::playCartoon_Recycle(lineup screen, effect, tag, frame time, (x, y), loop, scale).
    std::function<void(GameWorld*, int effect, int tag, float frameTime, float x, float y, int loop, float scale)>
        playTroopsCartoon = [](GameWorld*, int, int, float, float, float, int, float) {};

    static ModelHooks& instance() {
        static ModelHooks hooks;
        return hooks;
    }
    // Back to doing nothing (tests).
    static void reset() { instance() = ModelHooks(); }
};
