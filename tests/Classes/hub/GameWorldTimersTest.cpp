// The hub's clocks and its loading overlay: the first data request, the periodic sync, the horn and chat
// strips, the popup poll, the overlay's steps and what it holds back, and the hub's teardown.
#include "WorldTestSupport.h"

#include "tutorial/GameGuideManage.h"

#include "engine/Scheduler.h"

#include <climits>
#include <sys/time.h>

using namespace test_support;

namespace {

// Runs the hub on the stage's clock and checks when commands leave it, when strips and popups
// appear, and what the loading overlay holds back. Replies feed the chat queues, the hub's timers
// consume them, and the recorded send times are compared with the moment the hub was entered.
// Since timers fire on frames, expected times are met to within one frame of this length. The last
// tests cover what a hub clears when it goes and how the login record's switches govern its sound.
constexpr double kFrame = 1.0 / 30;

class GameWorldTimersTest : public WorldTest {
protected:
    void SetUp() override {
        // Taken before the base set-up, because that already starts the hub's timers and runs a
        // frame.
        entered = stage.now();
        WorldTest::SetUp();
    }
    engine::Node* chatStrip() const { return world->getHornExtForm(); }
    // Gives an empty string when the strip has no label, as the text reader accepts a null node.
    std::string chatText() const { return textOf(chatStrip()->getChildByTag(0)); }
    void chat(const std::string& text) { deliver(10800, ReplyWriter().str(text)); }

    double entered = 0;
};

// Compares times relative to origin, allowing one frame and a hair for rounding. A wrong count
// ends this helper but not the test that called it. The index printed on failure counts from one,
// since it has already been advanced.
void expectTimes(const std::vector<double>& times, std::initializer_list<double> expected, double origin) {
    ASSERT_EQ(times.size(), expected.size());
    std::size_t i = 0;
    for (double at : expected)
        EXPECT_NEAR(times[i++] - origin, at, kFrame + 1e-6) << i;
}

TEST_F(GameWorldTimersTest, TheInitialDataIsAskedForOnceAfterOneSecond) {
    // Runs well past the first second so that a repeated request would be caught.
    stage.advance(4);
    expectTimes(sentTimes(11000), {1.0}, entered);
    EXPECT_EQ(lastSent(11000)->body, "\x63");
}

TEST_F(GameWorldTimersTest, TheSyncGoesEveryFiveSecondsAfterThreeAndEveryDthTickInAFastBattle) {
    struct Case {
        float scale;
        // Real seconds, while the ticks follow scaled time. 18.5 / 2.5 = 7.4 real seconds cover
        // 18.5 scaled ones, so ticks fall at 3, 8, 13 and 18; at speed 2.5 every second one sends,
        // which makes 2 sends. At 0.5, 17 real seconds cover 8.5 scaled ones: ticks at 3 and 8,
        // and both send.
        double run;
        int ticks;
        int sends;
    };
    // Ticks fall at 3, 8, 13 ... scaled seconds after the start.
    const Case cases[] = {{1.0f, 14, 3, 3}, {2.5f, 18.5 / 2.5, 4, 2}, {0.5f, 8.5 / 0.5, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        sent.clear();
        // Drops the timer of the previous pass so that the three-second delay starts afresh at the
        // new speed.
        world->unschedule(schedule_selector(GameWorld::onSync_Updata));
        world->setScheduleNo(0);
        world->setSync(true);
        stage.director()->getScheduler()->setTimeScale(c.scale);
        const double start = stage.now();
        world->startSync_Updata();
        stage.advance(c.run);
        EXPECT_EQ(world->getScheduleNo(), c.ticks);
        EXPECT_EQ(sentCount(50000), c.sends);
        // Only at speed 1 do the recorded real times equal the scaled tick times.
        if (c.scale == 1.0f)
            expectTimes(sentTimes(50000), {3, 8, 13}, start);
    }
}

TEST_F(GameWorldTimersTest, TheSyncStaysQuietWhileOffAndWrapsItsCounterAtTheTop) {
    world->startSync_Updata();
    stage.advance(9);
    EXPECT_EQ(sentCount(50000), 0);
    // While the sync is off a tick is not even counted.
    EXPECT_EQ(world->getScheduleNo(), 0);
    // Both values must lead to 0: from INT_MAX - 1 the next count would be INT_MAX, and from
    // INT_MAX it would overflow. The wrapping tick still sends.
    for (int before : {INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(before);
        sent.clear();
        world->setSync(true);
        world->setScheduleNo(before);
        world->onSync_Updata(0);
        EXPECT_EQ(world->getScheduleNo(), 0);
        EXPECT_EQ(sentCount(50000), 1);
    }
}

TEST_F(GameWorldTimersTest, TwoChatMessagesShowOnTheSecondAndFourthHornTicks) {
    // Horn ticks at 0.5, 9.5, 18.5, 27.5 and 36.5 s; the messages come after the first.
    stage.advance(0.6);
    chat("第一条");
    chat("第二条");
    EXPECT_FALSE(chatStrip()->isVisible());
    // Advances to a fixed time after entry, not by a fixed amount: the target of 9.6 s less the
    // time already elapsed. Errors of a frame therefore do not add up over the later steps.
    stage.advance(9.5 + 0.1 - stage.now() + entered);
    EXPECT_FALSE(chatStrip()->isVisible()) << "tick 1 takes the empty entry";
    stage.advance(18.6 - stage.now() + entered);
    ASSERT_TRUE(chatStrip()->isVisible());
    EXPECT_EQ(chatText(), "第一条");
    // On screen for 10.1 s, so gone at 28.6 s; tick 3 takes the second empty entry.
    stage.advance(28.7 - stage.now() + entered);
    EXPECT_FALSE(chatStrip()->isVisible());
    // The label is removed as well, not just hidden with the strip.
    EXPECT_EQ(chatStrip()->getChildrenCount(), 0u);
    // The horn strip had a random tip waiting, so the first message reached it on tick 3.
    EXPECT_EQ(textOf(world->hornFormPTO()->getChildByTag(GameWorld::kHornTextTag)), "第一条");
    stage.advance(36.6 - stage.now() + entered);
    ASSERT_TRUE(chatStrip()->isVisible());
    EXPECT_EQ(chatText(), "第二条");
}

TEST_F(GameWorldTimersTest, ChatRepliesThatCannotBeReadAreDroppedAndTheQueuesAreBounded) {
    stage.advance(0.6);
    // Remembered rather than taken as zero, since the hub may put tips of its own in this queue.
    const std::size_t tips = world->tipQueue().size();
    world->recv_Data_Chat(nullptr, 10800);
    // The string announces more bytes than the shortened body holds, so neither queue may take any
    // part of it.
    const ReplyWriter cut = ReplyWriter().str("半条消息");
    deliver(10800, cut, cut.size() - 2);
    EXPECT_EQ(world->tipQueue().size(), tips);
    EXPECT_TRUE(world->chatQueue().empty());
    // Each readable message goes into both queues, so both reach the limit. The newest entry
    // survives the trimming.
    for (int i = 0; i < 40; ++i)
        chat("m" + std::to_string(i));
    EXPECT_EQ(world->chatQueue().size(), GameWorld::kQueueLimit);
    EXPECT_EQ(world->tipQueue().size(), GameWorld::kQueueLimit);
    EXPECT_EQ(world->chatQueue().back(), "m39");
}

TEST_F(GameWorldTimersTest, TheSeedIsTheMillisecondsSinceTheStoredTime) {
    timeval stored{};
    gettimeofday(&stored, nullptr);
    stored.tv_sec -= 2;
    // Moves the stored time half a second further back, 2.5 s in all, with the microseconds kept
    // in range. From 100.7 s it becomes 98.2; from 100.2 s the microseconds go up to 700000 and
    // the next step borrows a second, giving 97.7.
    stored.tv_usec -= stored.tv_usec >= 500000 ? 500000 : -500000;
    if (stored.tv_usec >= 500000)
        stored.tv_sec -= 1;
    const int first = world->makeSeed(stored);
    EXPECT_GE(first, 2500);
    // The seed uses the real clock, not the stage's, so 200 ms are allowed for the test's own
    // running time.
    EXPECT_LT(first, 2700);
    EXPECT_LT(world->makeSeed(stored), 50) << "the stored time moved to now";
}

// ---- loading overlay ----

TEST_F(GameWorldTimersTest, SettingTheLoadingTwiceLeavesOneOverlay) {
    world->setLoading();
    world->setLoading();
    int overlays = 0;
    // Walks the children because a lookup by tag would stop at the first match and miss a second
    // overlay.
    for (engine::Node* child : world->getChildren())
        overlays += child->getTag() == GameWorld::kLoadingTag;
    EXPECT_EQ(overlays, 1);
    EXPECT_TRUE(world->iLoading());
    world->removeLoading();
    EXPECT_FALSE(world->iLoading());
    // With no overlay up, removing it or advancing it must simply do nothing.
    world->removeLoading();
    world->updataLoading("nothing to advance");
}

TEST_F(GameWorldTimersTest, EachStepAdvancesTheTextUpToAHundred) {
    world->setLoading();
    auto text = [&] { return textOf(at(world, {GameWorld::kLoadingTag, GameLoading::kTextTag})); };
    EXPECT_EQ(text(), "loading....");
    // The percentage is the step out of 18, rounded down: 2 of 18 is 11.1 and shows 11%, 17 of 18
    // is 94.4 and shows 94%. Step 19 stays at 100%. The pairs must ascend, because the steps done
    // carry over from one to the next.
    const std::pair<int, const char*> steps[] = {
        {1, "游戏加载:5%"}, {2, "游戏加载:11%"}, {17, "游戏加载:94%"}, {18, "游戏加载:100%"}, {19, "游戏加载:100%"}};
    int done = 0;
    for (const auto& [step, shown] : steps) {
        for (; done < step; ++done)
            world->updataLoading("step");
        EXPECT_EQ(text(), shown) << step;
    }
    auto* loading = dynamic_cast<GameLoading*>(world->getChildByTag(GameWorld::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    // At the top of a short the count must stay put; wrapping to a negative number would spoil the
    // percentage.
    loading->setCurlength(SHRT_MAX);
    world->updataLoading("one more than the count holds");
    EXPECT_EQ(loading->getCurlength(), SHRT_MAX);
    EXPECT_EQ(text(), "游戏加载:100%");
}

TEST_F(GameWorldTimersTest, WhileLoadingTouchesReachNothingAndPopupsWait) {
    deliver(10100, headline(HeroBytes{}));
    int opened = 0;
    WorldScreens::instance().topup = [&]() -> engine::Node* {
        ++opened;
        return engine::Layer::create();
    };
    world->setLoading();
    engine::Node* plus = bar(GameWorld::kGoldPlusTag);
    tapButton(plus);
    EXPECT_EQ(opened, 0);
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, "排队的消息"));
    // Four times the half-second within which a waiting popup appears once the overlay has gone,
    // so the overlay is what holds it back.
    stage.advance(2);
    EXPECT_FALSE(GamePopUpManage::getInstance()->isShow());

    world->removeLoading();
    // One extra frame, because the poll may land just after the half second.
    stage.advance(0.5 + kFrame);
    EXPECT_TRUE(GamePopUpManage::getInstance()->isShow());
    // Takes the popup down and lets a frame pass, so the second tap meets neither overlay nor
    // popup.
    GamePopUpManage::getInstance()->disappear();
    stage.frame();
    tapButton(plus);
    EXPECT_EQ(opened, 1);
}

TEST_F(GameWorldTimersTest, EveryScreenQueryIsNullBeforeTheFirstGotoAndWhileLoading) {
    for (bool loading : {false, true}) {
        SCOPED_TRACE(loading);
        if (loading)
            world->setLoading();
        // Asking for the base node type would match any screen at all, so null here means that
        // none is open.
        EXPECT_EQ(world->openScreen<engine::Node>(), nullptr);
        EXPECT_EQ(world->getTroopsPTO(), nullptr);
        EXPECT_EQ(world->getBattlePTO(), nullptr);
// The row's state is pasted into a helper macro's name, and that macro decides whether the row
// yields a check. Rows added to the screen list are thus covered without a change here.
#define KESTREL_TAG_QUERY(name, tag, folder, state, ...)                                                               \
    KESTREL_IF_HOSTED_##state(EXPECT_EQ(world->getScreen(tag), nullptr) << #name;)
        KESTREL_SCREENS(KESTREL_TAG_QUERY)
#undef KESTREL_TAG_QUERY
    }
}

TEST_F(GameWorldTimersTest, ALeavingHubClearsWhatPointedAtIt) {
    // Set by hand so that there is a pointer for the leaving hub to clear.
    GameGuideManage::getInstance()->setPToGameWorld(world);
    stage.run(engine::Scene::create());
    stage.frame();
    EXPECT_EQ(GameData::getInstance()->getPToGameWorld(), nullptr);
    EXPECT_EQ(GameGuideManage::getInstance()->getPToGameWorld(), nullptr);
    EXPECT_EQ(GameWorld::running(), nullptr);
}

} // namespace

namespace {

TEST_F(GameWorldTimersTest, MusicAndEffectsFollowTheSwitchesOfTheLoginRecord) {
    struct Case {
        bool music;
        bool sound;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.music);
        Loginsrv login = record();
        login.music = c.music;
        login.sound = c.sound;
        saveRecord(login);
        // The hub made by the fixture has already made audio calls of its own, which must not be
        // counted. The record is saved before the new hub is made, since the preloading happens as
        // its scene is built and run.
        engine::AudioEngine::getInstance()->clearCalls();
        // This replaces the fixture's hub, so the checks below look up the running one. gameInit
        // is not called for it, which shows that the sound does not depend on it.
        stage.run(GameWorld::scene());
        EXPECT_EQ(GameWorld::running()->getMusic(), c.music);
        EXPECT_EQ(audioCalls("preloadBackgroundMusic", "music/100.mp3"), c.music ? 1 : 0);
        for (const char* effect : {"music/500.mp3", "music/501.mp3", "music/502.mp3"})
            EXPECT_EQ(audioCalls("preloadEffect", effect), c.sound ? 1 : 0) << effect;
        EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 0) << "not before 0.5 s";
        stage.advance(0.6);
        EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), c.music ? 1 : 0);
        stage.advance(2);
        EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), c.music ? 1 : 0) << "once";
    }
}

} // namespace
