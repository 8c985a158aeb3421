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
struct WorldCopyFBData;
struct CopyFb_Chapter;
struct WipeOutData;
struct BattleData;
struct CopyFb_Kid;
struct Athletics_Kid;
struct HomePageData;
struct Mail;
struct MailData;
struct Activity_Label;
struct AttendanceBook;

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

    // ---- campaign progress, sweeps, mercenaries and battle set-up ----
    // GameWorld::gotoWroldCopyFB(data, chapter, flag): reopens the chapter map.
    std::function<void(GameWorld*, WorldCopyFBData*, CopyFb_Chapter*, char flag)> gotoWroldCopyFB =
        [](GameWorld*, WorldCopyFBData*, CopyFb_Chapter*, char) {};
    // On the open chapter map (isWorldCopyFBOpen): GameWorldCopyFB::updataCarnet(chapter) and
    // makeWipeOutPopu(runs).
    std::function<void(GameWorld*, CopyFb_Chapter*)> updataCarnet = [](GameWorld*, CopyFb_Chapter*) {};
    std::function<void(GameWorld*, const std::vector<WipeOutData>& runs)> makeWipeOutPopu =
        [](GameWorld*, const std::vector<WipeOutData>&) {};
    // The hire screen (tag 9) open: GameHire::refreshLansquenet().
    std::function<bool(GameWorld*)> isHireOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*)> refreshLansquenet = [](GameWorld*) {};
    // GameWorld::gotoBattle(battle): opens the battle screen.
    std::function<void(GameWorld*, BattleData*)> gotoBattle = [](GameWorld*, BattleData*) {};

    // ---- mail, shop, friends, events, achievements, sign-in, reward centre, entering the world ----
    // LocalizedString(key): the key itself while no strings are loaded.
    std::function<std::string(const std::string& key)> localizedText = [](const std::string& key) { return key; };
    // GameWorld::gotoHomePage(record, joint angle, flag), removeLoading(), setSync(on), startSync_Updata().
    std::function<void(GameWorld*, HomePageData*, float jointAngle, bool)> gotoHomePage = [](GameWorld*, HomePageData*,
                                                                                             float, bool) {};
    std::function<void(GameWorld*)> removeLoading = [](GameWorld*) {};
    std::function<void(GameWorld*, bool on)> setSync = [](GameWorld*, bool) {};
    std::function<void(GameWorld*)> startSync_Updata = [](GameWorld*) {};
    // The mailbox (getMailPTO() not null): onCallIstatus(mail, 1) and onRefreshInterface(mails, 0).
    std::function<bool(GameWorld*)> isMailOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*, Mail*, int)> mailOnCallIstatus = [](GameWorld*, Mail*, int) {};
    std::function<void(GameWorld*, MailData*, int)> mailRefresh = [](GameWorld*, MailData*, int) {};
    // The friends screen: GameSocial::onRefreshInterface().
    std::function<bool(GameWorld*)> isSocialOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*)> socialRefresh = [](GameWorld*) {};
    // The events screen: GameActivity::setActivityLabel(null, tab).
    std::function<bool(GameWorld*)> isActivityOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*, Activity_Label*)> setActivityLabel = [](GameWorld*, Activity_Label*) {};
    // The sign-in book: GameAttendanceBook::onRefreshInterface(book, 0).
    std::function<bool(GameWorld*)> isAttendanceBookOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*, AttendanceBook*, int)> attendanceBookRefresh = [](GameWorld*, AttendanceBook*, int) {
    };
    // The reward-centre panel (child 0 of the hub's panel layer) and GameRewardCentre::setButtonState.
    std::function<bool(GameWorld*)> isRewardCentreOpen = [](GameWorld*) { return false; };
    std::function<void(GameWorld*, int istaus, int rid)> rewardCentreButtonState = [](GameWorld*, int, int) {};

    static ModelHooks& instance() {
        static ModelHooks hooks;
        return hooks;
    }
    // Back to doing nothing (tests).
    static void reset() { instance() = ModelHooks(); }
};
