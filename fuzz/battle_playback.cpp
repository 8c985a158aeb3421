// Plays one fight record (reply 10242) to its end on the real battle screen of the real hub, in virtual
// time. The first byte sets the stage: the mode channel, how many waves, the frame length, and whether the
// player taps skip and speed once the record plays; the rest is the record's body, played again for every
// wave the battle asks for. Whatever the bytes, nothing may crash or read outside the body, every turn ends
// within the time bound, a battle that ended shows its result, its defeat panel or hands back to the
// tutorial, a refused record leaves the battle with no clearing request, at most one clearing request goes
// out, and closing the battle frees the model's set-up record.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "battle/GameBattle.h"
#include "hub/GameWorld.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "services/GameSocial.h"
#include "tutorial/GameGuideManage.h"

#include "platform/TalkingDataStub.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Every clearing channel, the tutorial's, and one past the clearing channels.
constexpr int kChannels[] = {0, 1, 2, 3, 4, 5, 6, GameBattle::kTutorialChannel, 9};
constexpr double kFrames[] = {1.0 / 30, 0.1, 0.5, 2.0};
// A few frames at the chosen length (the taps land while the record plays), then long frames that finish
// any delay a record can ask for: each long frame takes the playback at least one step on.
constexpr int kShortFrames = 24;
constexpr double kLongFrame = 60;
constexpr int kLongFramesBase = 32;
constexpr double kBannerSeconds = 4;
constexpr int kFriendDuelChannel = 2;
constexpr double kWaveSeconds = 3;

struct Stage {
    int channel = 0;
    int waves = 1;
    double frame = 0.1;
    bool skip = false;
    bool speed = false;
};

Stage stageOf(std::uint8_t b) {
    Stage s;
    s.channel = kChannels[(b & 0x0F) % std::size(kChannels)];
    s.waves = 1 + (b >> 4 & 0x03) % 3;
    s.frame = kFrames[b >> 6 & 0x03];
    s.skip = (b & 0x10) != 0 && (b & 0x20) == 0;
    s.speed = (b & 0x08) != 0;
    return s;
}

using fuzz_world::Writer;

void lineup(Writer& w, int firstId) {
    w.i8(GameBattle::kSeats);
    for (int seat = 0; seat < GameBattle::kSeats; ++seat) {
        const int id = firstId + seat;
        w.i8(1).i32(id).i32(100 + id).i8(seat == 4 ? 1 : 0).i32(id).str("兵").i8(100).i8(1).i8(3).i32(10);
    }
}

std::vector<std::uint8_t> setUp(const Stage& s) {
    Writer w;
    w.i8(s.channel).i8(0).i32(1).i32(1).i8(1).i8(s.waves).i32(1);
    lineup(w, 1);
    lineup(w, 11);
    return w.bytes();
}

std::vector<std::uint8_t> wave() {
    Writer w;
    lineup(w, 21);
    lineup(w, 11);
    return w.bytes();
}

struct World : HubWorld {
    std::vector<int> sent;

    World() {
        // The hub's horn takes a tip on one call and shows it on the next: left running, an input would end
        // holding one more or one fewer than it started with.
        hub->unschedule(schedule_selector(GameWorld::onHornCallback));
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int, int) {
            sent.push_back(action);
            delete body;
        });
    }

    GameBattle* battle() const { return dynamic_cast<GameBattle*>(hub->getScreen(GameBattle::kTag)); }

    int count(int action) const {
        int n = 0;
        for (int a : sent)
            n += a == action ? 1 : 0;
        return n;
    }

    // Runs frames until the turn is over: the battle is gone, over, or waits for its next wave.
    // A story dialogue over the battle is read on: a tap on the window's centre every third of a second.
    void readDialogue(int frameNumber) {
        GameBattle* b = battle();
        if (b == nullptr || b->getChildByTag(GameBattle::kDialogueTag) == nullptr || frameNumber % 10 != 0)
            return;
        engine::Director* director = engine::Director::getInstance();
        const engine::Size window = director->getWinSize();
        const engine::Point at = director->convertToUI(engine::Point(window.width / 2, window.height / 2));
        director->handleTouchBegin(0, at.x, at.y);
        director->handleTouchEnd(0, at.x, at.y);
    }

    bool playTurn(const Stage& s, std::size_t size) {
        const int asked = count(GameBattle::kNextTurnReply);
        auto over = [&] {
            GameBattle* b = battle();
            return b == nullptr ||
                   (!b->getPlaybacking() && (b->getGameOver() || count(GameBattle::kNextTurnReply) > asked));
        };
        bool tapped = false;
        for (int i = 0; i < kShortFrames && !over(); ++i) {
            frame(s.frame);
            readDialogue(i);
            GameBattle* b = battle();
            if (tapped || b == nullptr || !b->getPlaybacking())
                continue;
            tapped = true;
            if (s.skip)
                b->onSkipCallback(nullptr);
            if (s.speed)
                b->onRateCallback(nullptr);
        }
        const int longFrames = kLongFramesBase + static_cast<int>(size);
        for (int i = 0; i < longFrames && !over(); ++i) {
            frame(kLongFrame);
            readDialogue(i);
        }
        return over();
    }

    void run(double seconds, double step) {
        for (double t = 0; t < seconds; t += step)
            frame(step);
    }

    // The battle closes as the hub closes any screen; the next input opens a new one.
    void tidy() {
        hub->getShowingForm()->removeAllChildrenWithCleanup(true);
        hub->getShowingExtForm()->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        // A record on the tutorial's channel hands back to the tutorial, whose overlay would swallow the
        // next input's taps: every input starts with the controller the launch made.
        GameGuideManage::getInstance()->exitGuide();
        GameGuideManage::purgeInstance();
        TutorialGuideSeam::set(GameGuideManage::getInstance());
        frame();
        sent.clear();
        // The sound and analytics stand-ins record every call; an input keeps no record of its own.
        engine::AudioEngine::getInstance()->clearCalls();
        platform::TalkingDataStub::reset();
    }
};

bool showsResult(GameBattle* battle) {
    Node* content = battle->getChildByTag(GameBattle::kContentTag);
    return content != nullptr && content->getChildByTag(GameBattle::kResultTag) != nullptr;
}

int clearingRequests(const World& world, int channel) {
    const int reply = clearingReplyOf(channel);
    return reply != 0 ? world.count(reply) : 0;
}

// A refused record leaves as the defeat panel does: some modes open their screen only on the reply to
// their open request, so the battle stays until it comes.
// The friend duel goes back to the friends screen.
bool askedTheWayBack(const World& world, int channel) {
    if (channel == kFriendDuelChannel)
        return world.hub->getScreen(GameSocial::kTag) != nullptr;
    for (int request : {10121, 10720, 10730, 10740, 10750})
        if (world.count(request) > 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const Stage s = stageOf(data[0]);
    world.deliver(10240, setUp(s));
    fuzzCheck(world.battle() != nullptr);
    const std::vector<std::uint8_t> record(data + 1, data + size);
    for (int turn = 1; turn <= s.waves; ++turn) {
        world.deliver(GameBattle::kFightReply, record);
        fuzzCheck(world.playTurn(s, size));
        GameBattle* battle = world.battle();
        if (battle == nullptr || battle->getGameOver())
            break;
        world.deliver(GameBattle::kNextTurnReply, wave());
        world.run(kWaveSeconds, 0.5);
    }
    world.run(kBannerSeconds, 0.5);
    GameBattle* battle = world.battle();
    if (s.channel == GameBattle::kTutorialChannel) {
        fuzzCheck(battle == nullptr || !battle->getGameOver());
    } else if (battle == nullptr) {
        // A refused record takes the player back, and nothing is cleared.
        fuzzCheck(clearingRequests(world, s.channel) == 0);
        fuzzCheck(s.channel != kFriendDuelChannel || askedTheWayBack(world, s.channel));
    } else {
        // A win above the clearing channels shows no result screen: there is no clearing to show.
        const bool noResult = s.channel > 8 && battle->getVictory();
        fuzzCheck(!battle->getGameOver() || noResult || showsResult(battle) || askedTheWayBack(world, s.channel));
    }
    fuzzCheck(clearingRequests(world, s.channel) <= 1);
    world.tidy();
    return 0;
}
