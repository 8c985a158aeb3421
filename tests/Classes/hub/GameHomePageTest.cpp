// The home page opened through the hub's goto: folded on open, the joint and its guard, what each building
// sends or opens, the badges, the reward centre's replies, the tutorial start, the next target and the jar
// countdown.
#include "HomePageTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"
#include "hub/GameHomePage.h"
#include "model/records/Debriefing.h"
#include "model/records/FriendsData.h"
#include "model/records/HomePageData.h"
#include "model/records/Mail.h"
#include "model/records/MailData.h"
#include "model/records/Pal.h"
#include "model/records/Reward_Centre.h"
#include "support/GuideBoxCheck.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Containers.h"
#include "engine/Log.h"

using namespace test_support;
using test_support::GameHomePageTest;

namespace {

// Opens the page again for a positive, a negative and a zero angle. The angle handed in must not
// matter: the page always ends at minus kJointAngle, the folded side, with both menus hidden.
TEST_F(GameHomePageTest, OpensFoldedWithTheTownWhateverTheJointAngle) {
    for (float angle : {45.0f, -45.0f, 0.0f}) {
        SCOPED_TRACE(angle);
        ASSERT_NE(open(angle), nullptr);
        EXPECT_TRUE(world->getHomePage());
        EXPECT_EQ(page()->getDtJointAngle(), -GameHomePage::kJointAngle);
        EXPECT_FALSE(content(GameHomePage::kPortraitRowTag)->isVisible());
        EXPECT_FALSE(content(GameHomePage::kLandscapeColumnTag)->isVisible());
        // The effects (8, 9, 12) need their art; everything else is there without it.
        for (int tag = 0; tag <= GameHomePage::kSurpriseLayerTag; ++tag) {
            const bool effect = tag == GameHomePage::kSparkleATag || tag == GameHomePage::kSparkleBTag ||
                                tag == GameHomePage::kBannerEffectTag;
            EXPECT_TRUE(effect || building(tag) != nullptr) << tag;
        }
        // The material box exists from the start, as the loop above has checked, but is not shown.
        EXPECT_FALSE(building(GameHomePage::kMaterialBoxTag)->isVisible());
        // Without a reward-centre list its button stays hidden.
        EXPECT_FALSE(content(GameHomePage::kRewardCentreTag)->isVisible());
    }
}

TEST_F(GameHomePageTest, TheJointUnfoldsInAFifthOfASecondAndIgnoresTapsDuringItsGuard) {
    ASSERT_NE(open(), nullptr);
    engine::Node* row = content(GameHomePage::kPortraitRowTag);
    engine::Node* column = content(GameHomePage::kLandscapeColumnTag);
    // The folded places are noted before the tap because the moves are checked as distances from
    // them: 224 to the left for the row, 168 up for the column.
    const engine::Point rowFolded = row->getPosition();
    const engine::Point columnFolded = column->getPosition();
    engine::Node* joint = content(GameHomePage::kJointTag);

    tapButton(joint);
    EXPECT_TRUE(page()->getLanching());
    EXPECT_TRUE(row->isVisible());
    // The hub's angle turns at the tap itself, before the movement is over, so a page opened later
    // would learn the new state at once.
    EXPECT_EQ(world->getJointAngle(), GameHomePage::kJointAngle);
    // Between two limits: past the 0.2 s movement, so the end positions can be compared exactly,
    // yet inside the 0.4 s guard that the next taps test.
    stage.advance(0.25);
    EXPECT_FLOAT_EQ(row->getPositionX(), rowFolded.x - 224);
    EXPECT_FLOAT_EQ(column->getPositionY(), columnFolded.y + 168);
    // Still inside the 0.4 s guard: the joint and the buildings are ignored.
    tapButton(joint);
    tapButton(building(GameHomePage::kTavernTag));
    // Had the second tap counted, the joint would have turned back to minus kJointAngle.
    EXPECT_EQ(page()->getDtJointAngle(), GameHomePage::kJointAngle);
    EXPECT_EQ(sentCount(10620), 0);

    // Brings the time since the first tap to at least 0.45 s, beyond the guard, so the next tap on
    // the joint folds the menus.
    stage.advance(0.2);
    EXPECT_FALSE(page()->getLanching());
    tapButton(joint);
    stage.advance(0.25);
    // Folding hides the menus only once they are back, so visibility is checked after the movement
    // and not right after the tap.
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(column->isVisible());
    EXPECT_FLOAT_EQ(row->getPositionX(), rowFolded.x);
    EXPECT_EQ(world->getJointAngle(), -GameHomePage::kJointAngle);
}

TEST_F(GameHomePageTest, TavernAndHotelSendTheirRequestUnderTheWaitOverlay) {
    struct Case {
        int building;
        int request;
    };
    for (const Case& c : {Case{GameHomePage::kTavernTag, 10620}, Case{GameHomePage::kHotelTag, 10730}}) {
        SCOPED_TRACE(c.request);
        ASSERT_NE(open(), nullptr);
        // Raised by hand, so that finding it lowered below shows that a tap on a building also
        // ends the dungeon menu's state.
        world->setLanchingCopyFB(true);
        // The hotel stands at the town's right end: scroll there first.
        if (c.building == GameHomePage::kHotelTag) {
            auto* view = dynamic_cast<engine::ScrollView*>(content(GameHomePage::kScrollTag));
            view->setContentOffset(view->minContainerOffset());
            stage.frame();
        }
        tapButton(building(c.building));
        EXPECT_EQ(sentActions(), std::vector<int>{c.request});
        ASSERT_NE(GameGc::getInstance(), nullptr);
        // The overlay carries the number of the request it waits for, which tells it apart from
        // one raised by something else.
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.request);
        EXPECT_FALSE(world->getLanchingCopyFB());
        GameGc::disappear();
    }
}

TEST_F(GameHomePageTest, BadgesCountTheModelsRecordsCappedAtNinetyNine) {
    GameData* model = GameData::getInstance();
    model->friendsData = std::make_unique<FriendsData>();
    // 120 applicants are more than a badge can show: the model's counter keeps 120, and only the
    // badge stops at 99.
    for (int id = 0; id < 120; ++id)
        model->friendsData->applicants[id] = std::make_unique<Pal>();
    model->mailData = std::make_unique<MailData>();
    for (int id = 0; id < 3; ++id) {
        auto mail = std::make_unique<Mail>();
        // Only mail 0 gets status 1; mails 1 and 2 keep 0 and are the two that count.
        mail->iStatus = id == 0 ? 1 : 0;
        // The key id % 2 puts mails 0 and 2 in group 0 and mail 1 in group 1, so the expected 2
        // comes out only if both groups are counted.
        model->mailData->mails[static_cast<std::int8_t>(id % 2)][id] = std::move(mail);
    }
    model->debriefing = std::make_unique<Debriefing>();
    auto label = std::make_unique<Debriefing_Label>();
    for (int id = 0; id < 4; ++id) {
        label->nodes[id] = std::make_unique<Debriefing_Node>();
        // States 1, 1, 1 and 2: the node in state 2 is left out, which gives the 3 expected below.
        label->nodes[id]->state = id < 3 ? 1 : 2;
    }
    model->debriefing->labels[0] = std::move(label);
    ASSERT_NE(open(), nullptr);

    // These slots hold the counts behind the badges: 6 for friends, 5 for mail, 3 for daily tasks.
    // They are filled on the way to opening the page and are not capped.
    const Variable_Const* limits = model->variable_Const.get();
    EXPECT_EQ(limits->get(6), 120);
    EXPECT_EQ(limits->get(5), 2);
    EXPECT_EQ(limits->get(3), 3);
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kPortraitRowTag, 0)), 99);
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kPortraitRowTag, 2)), 2);
    // badgeCount gives -1 for a button with no visible badge, which is different from a badge
    // reading 0.
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kPortraitRowTag, 1)), -1);
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kLandscapeColumnTag, 2)), 3);
    // Nothing waits for sign-in: that badge is hidden.
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kLandscapeColumnTag, 0)), -1);
}

TEST_F(GameHomePageTest, TheRewardCentreOpensItsListAndFollowsTheRemainingCount) {
    // An empty list object is enough to show the button; what hides it on opening is having no
    // object at all.
    GameData::getInstance()->reward_Centre = std::make_unique<Reward_Centre>();
    ASSERT_NE(open(), nullptr);
    engine::Node* centre = content(GameHomePage::kRewardCentreTag);
    ASSERT_TRUE(centre->isVisible());
    tapButton(at(centre, {0}));
    EXPECT_EQ(sentCount(10146), 1);
    EXPECT_TRUE(GameGc::isShow());

    ReplyWriter list;
    list.i8(2);
    // Entry 7 is sent first with a 2 after its text, entry 8 second with a 1. The 1 marks a reward
    // that can be claimed, so 8 has to move to the front.
    list.i32(7).str("登录奖励").str("text").i8(2).i8(0);
    list.i32(8).str("补偿").str("text").i8(1).i8(0);
    deliver(10146, list);
    EXPECT_FALSE(GameGc::isShow());
    const auto& rewards = GameData::getInstance()->reward_Centre->reward_CentreVec;
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->rid, 8); // claimable first

    // This reply carries only the number of rewards left. 0 hides the button and 3 brings it back
    // on the same page, without opening it again.
    deliver(10147, ReplyWriter().i16(0));
    EXPECT_FALSE(centre->isVisible());
    deliver(10147, ReplyWriter().i16(3));
    EXPECT_TRUE(centre->isVisible());
}

TEST_F(GameHomePageTest, ACutRewardCentreListKeepsTheOldOneAndStillTakesTheOverlayDown) {
    ASSERT_NE(open(), nullptr);
    ReplyWriter list;
    list.i8(1).i32(7).str("登录奖励").str("text").i8(1).i8(1).reward(1, "金币", 2000);
    const std::size_t whole = list.bytes().size();
    // Tries each possible cut, from no bytes at all up to one byte short of the whole reply, so
    // that every field, including those of the nested reward, is cut at some point.
    for (std::size_t keep = 0; keep < whole; ++keep) {
        SCOPED_TRACE(keep);
        // Called directly because the button is hidden while there is no list. It puts the overlay
        // up again, so each round has one for the cut reply to take down.
        page()->onRewardCentreCallback(nullptr);
        deliver(10146, list, keep);
        EXPECT_FALSE(GameGc::isShow());
        // The old list here is none at all: a reply that stops halfway must not leave a partly
        // filled object in the model.
        EXPECT_EQ(GameData::getInstance()->reward_Centre, nullptr);
    }
    // The same bytes uncut are accepted, which shows that the rounds above failed because of the
    // cut and not because of the content.
    deliver(10146, list);
    ASSERT_NE(GameData::getInstance()->reward_Centre, nullptr);
    EXPECT_EQ(GameData::getInstance()->reward_Centre->reward_CentreVec.size(), 1u);
}

TEST_F(GameHomePageTest, NextTargetRowsByLevel) {
    engine::Dictionary* targets = explain_art::packagedTable("text/toTarget.plist");
    ASSERT_NE(targets, nullptr);
    struct Case {
        int level;
        int tag;
        const char* text;
    };
    // The rows sit at the edges of the level bands. Level 4 still aims at 5, while level 5 has
    // reached it and moves on to 10; level 34 aims at 35. From 35 on no target is left, and the
    // result falls back to tag 0 with its text of level 5.
    const Case cases[] = {{0, 0, "5级"},   {1, 1, "5级"},   {4, 1, "5级"},    {5, 2, "10级"},   {11, 3, "12级"},
                          {15, 5, "16级"}, {19, 7, "20级"}, {29, 11, "30级"}, {34, 16, "35级"}, {35, 0, "5级"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameHomePage::returnTag(static_cast<std::int16_t>(c.level)), c.tag);
        EXPECT_EQ(GameHomePage::targetLevelText(static_cast<std::int16_t>(c.level)), c.text);
        // The panel the button opens names the same level.
        auto* entry = dynamic_cast<engine::Dictionary*>(
            targets->objectForKey("toTarget_" + std::to_string(GameHomePage::returnTag(c.level))));
        ASSERT_NE(entry, nullptr);
        const engine::String* title = entry->valueForKey("titStr");
        ASSERT_NE(title, nullptr);
        // The button's text and the panel's title must agree: if the packaged table or the level
        // bands change alone, the player would be promised one level and shown another.
        EXPECT_NE(title->str().find(c.text), std::string::npos);
    }
}

TEST_F(GameHomePageTest, EventSevenShowsTheNextTargetUntilLevelThirtySix) {
    for (int level : {35, 36}) {
        SCOPED_TRACE(level);
        hero.level = level;
        // The level reaches the model through the headline reply, and before the page opens, since
        // the page decides at opening whether button 7 is shown.
        deliver(10100, headline(hero));
        ASSERT_NE(open(), nullptr);
        engine::Node* seven = menu(GameHomePage::kEventRowTag, 7);
        EXPECT_EQ(seven->isVisible(), level < 36);
        // Both levels are past the last target, so both carry the fallback text, also on the
        // hidden button.
        EXPECT_EQ(textOf(seven->getChildByTag(GameHomePage::kTargetLevelTag)), "5级");
        GameData::getInstance()->setToTargetInfo(false);
        // Hidden, the button takes no tap; its callback still opens the panel.
        if (seven->isVisible())
            tapMenu(GameHomePage::kEventRowTag, 7);
        else
            page()->onActivityOperationPortraitCallback(seven->getChildByTag(7));
        EXPECT_TRUE(GameData::getInstance()->getToTargetInfo());
        EXPECT_NE(world->getShowingExtForm()->getChildrenCount(), 0u);
    }
}

TEST_F(GameHomePageTest, StoredChaptersStartByLevel) {
    struct Case {
        int chapter;
        int level;
        std::vector<GuideStep> steps;
        bool announced;
    };
    // Chapter and level decide together. Chapter 5 starts its own first step at level 2 but goes
    // on to chapter 6 at level 3. Chapter 19 brings the board at level 15 and nothing at all at
    // level 16. No row has both a step and an announcement: the board is asked for only when no
    // chapter starts.
    const Case cases[] = {
        {5, 3, {GuideStep::Step6_0}, false},
        {5, 2, {GuideStep::Step5_0}, false},
        {19, 16, {}, false},
        {19, 15, {}, true},
        {8, 4, {GuideStep::Step8_0}, false},
        {27, 30, {}, true},
    };
    for (const Case& c : cases) {
        // Puts both numbers into one trace: chapter 19 at level 16 reads 1916.
        SCOPED_TRACE(c.chapter * 100 + c.level);
        Loginsrv login = this->record();
        login.guideStep = static_cast<std::int16_t>(c.chapter);
        // Saved before the page opens, because the stored chapter is read while opening.
        saveRecord(login);
        hero.level = c.level;
        deliver(10100, headline(hero));
        // The recorder lives on from case to case; without this the steps of earlier rows would be
        // compared again.
        tutorial->clearEntered();
        ASSERT_NE(open(45, true), nullptr);
        stage.advance(0.5);
        EXPECT_EQ(tutorial->entered(), c.steps);
        EXPECT_EQ(sentCount(10145), c.announced ? 1 : 0);
        // The board's request waits behind the overlay, which its reply takes down.
        EXPECT_EQ(GameGc::isShow(), c.announced);
        EXPECT_EQ(GameGuideManage::getInstance()->getPToGameWorld(), world);
        // The board's reply is not delivered here, so its overlay would otherwise still be up when
        // the next case begins.
        GameGc::disappear();
    }
}

TEST_F(GameHomePageTest, ChapterThreeOpensTheChapterMapAfterThePageIsIn) {
    // An empty node stands in for the map, since only the change of screen matters here.
    WorldScreens::instance().worldCopyFB = [](WorldCopyFBData*, CopyFb_Chapter*, char) {
        return engine::Node::create();
    };
    Loginsrv login = this->record();
    login.guideStep = 3;
    saveRecord(login);
    // Called directly with no frame run afterwards, so the page can still be seen in place before
    // the map replaces it.
    world->gotoHomePage(&homeRecord, 45, true);
    // The goto ends with the page in place; the map follows on the next frame.
    EXPECT_NE(page(), nullptr);
    EXPECT_TRUE(world->getHomePage());
    stage.advance(0.1);
    EXPECT_TRUE(world->getWorldCopyFB());
    EXPECT_FALSE(world->getHomePage());
    // The page is gone once the map is up, so a page pointer kept from before must not be used
    // after this.
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(tutorial->entered(), std::vector<GuideStep>{GuideStep::Step3_0});
    EXPECT_TRUE(tutorial->takesOverAt(GuideStep::Step3_0));
    // A chapter started: no announcement.
    stage.advance(1.0);
    // The extra second leaves time for a late request; the page's departure must not set off the
    // board either.
    EXPECT_EQ(sentCount(10145), 0);
}

TEST_F(GameHomePageTest, TheTutorialFindsTheTownsWidgets) {
    ASSERT_NE(open(), nullptr);
    using engine::Node;
    // A menu node's button sits at the node's corner: the box follows the button's picture, not the node.
    const auto held = [](Node* holder, int tag) { return holder ? holder->getChildByTag(tag) : nullptr; };
    // Pairs each tutorial slot with the node the player would press. HomeForge belongs to the
    // building tagged kMailBoxTag, so go by this table and not by the names when moving a
    // building.
    const struct {
        GuideSlot slot;
        Node* button;
    } cases[] = {
        {GuideSlot::HomeTavern9_1, building(GameHomePage::kTavernTag)},
        {GuideSlot::HomeHotel, building(GameHomePage::kHotelTag)},
        {GuideSlot::HomeForge, building(GameHomePage::kMailBoxTag)},
        {GuideSlot::HomeJar, held(building(GameHomePage::kJarTag), GameHomePage::kJarButtonTag)},
        {GuideSlot::HomeRewardCentre, held(content(GameHomePage::kRewardCentreTag), 0)},
        {GuideSlot::HomeEvents, held(menu(GameHomePage::kEventRowTag, 1), 1)},
        {GuideSlot::HomeMonthCard, held(menu(GameHomePage::kEventRowTag, 6), 6)},
        {GuideSlot::HomeNextTarget, held(menu(GameHomePage::kEventRowTag, 7), 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.slot));
        // held passes a null holder on as null, so an absent menu stops the test here with its
        // slot named.
        ASSERT_NE(c.button, nullptr);
        // Centre and size are checked separately: the centre must match where the picture is
        // drawn, the size must be the button's own content size.
        EXPECT_EQ(test_support::centreOf(tutorial->rect(c.slot)),
                  test_support::centreOf(test_support::drawnRect(c.button)));
        EXPECT_EQ(tutorial->rect(c.slot).size, c.button->getContentSize());
    }
    // Two chapters point at the same tavern, so both slots must hold the same box.
    EXPECT_EQ(tutorial->rect(GuideSlot::HomeTavern14_1), tutorial->rect(GuideSlot::HomeTavern9_1));
}

TEST_F(GameHomePageTest, TheBuildingsBoxesLieOverTheirPicturesAndATapThereOpensThem) {
    struct Case {
        int building;
        GuideSlot slot;
        int request;
    };
    for (const Case& c : {Case{GameHomePage::kTavernTag, GuideSlot::HomeTavern9_1, 10620},
                          Case{GameHomePage::kHotelTag, GuideSlot::HomeHotel, 10730}}) {
        SCOPED_TRACE(c.request);
        ASSERT_NE(open(), nullptr);
        world->setLanchingCopyFB(true);
        // The town is scrolled to bring the building in, which stores the boxes again.
        page()->scrollToBuilding(c.building);
        stage.frame();
        // Read only after the scroll and a frame: the building has moved, and a box taken earlier
        // would send the tap to its old place.
        const engine::Point centre = test_support::centreOf(tutorial->rect(c.slot));
        EXPECT_EQ(centre, test_support::centreOf(test_support::drawnRect(building(c.building))));
        // The tap uses the tutorial's box alone, so it proves that a player who follows the
        // guide's frame really hits the building.
        stage.tap(centre);
        stage.frame();
        EXPECT_EQ(sentActions(), std::vector<int>{c.request});
        GameGc::disappear();
    }
}

TEST_F(GameHomePageTest, TheTownScrollsOnlyWithinItsPicture) {
    ASSERT_NE(open(), nullptr);
    auto* view = dynamic_cast<engine::ScrollView*>(content(GameHomePage::kScrollTag));
    ASSERT_NE(view, nullptr);
    // The furthest the town may move left: a picture 1000 wide in a window of 320 gives -680.
    const float limit = -(view->getContentSize().width - view->getViewSize().width);
    // The town must be wider than its window. With a positive limit, std::clamp below would get
    // its bounds in the wrong order, which is undefined.
    ASSERT_LT(limit, 0);
    // One position too far right, one too far left and one allowed: they must end at 0, at the
    // limit and unchanged.
    for (float x : {40.0f, limit - 50, limit / 2}) {
        SCOPED_TRACE(x);
        // Moves the container itself, past the view's own handling, so that the correction can
        // only come from the page's scroll callback called next.
        view->getContainer()->setPosition(engine::Point(x, 0));
        page()->scrollViewDidScroll(view);
        EXPECT_FLOAT_EQ(view->getContainer()->getPositionX(), std::clamp(x, limit, 0.0f));
    }
}

TEST_F(GameHomePageTest, TheJarCountdownRunsAndShowsOnlyBeforeTheFirstKick) {
    for (int kicks : {0, 1}) {
        SCOPED_TRACE(kicks);
        // Set before opening, since the page takes the number of kicks from this record when it is
        // built.
        homeRecord.kickTime = static_cast<std::int8_t>(kicks);
        ASSERT_NE(open(), nullptr);
        engine::Node* countdown = at(building(GameHomePage::kJarTag), {GameHomePage::kJarCountdownTag});
        ASSERT_NE(countdown, nullptr);
        stage.advance(1.0);
        // Expected for both values: after a kick the countdown is hidden but keeps running, so its
        // text is right whenever it is shown again.
        EXPECT_EQ(textOf(countdown), "01:02:04");
        EXPECT_EQ(countdown->isVisible(), kicks == 0);
    }
    // A countdown that has run past its end stays at zero and does not print negative parts.
    EXPECT_EQ(GameHomePage::countdownText(-5), "00:00:00");
}

TEST_F(GameHomePageTest, FogDriftsLeftAndWrapsToTheTownsRightEnd) {
    ASSERT_NE(open(), nullptr);
    engine::Node* fog = building(GameHomePage::kFogTag);
    const float width = page()->town()->getContentSize().width;
    const float own = fog->getContentSize().width;
    // One full crossing is the town's width plus the fog's own width, from just outside the right
    // edge to just outside the left, divided into kFogSteps equal steps.
    const float step = (width + own) / GameHomePage::kFogSteps;
    const float start = fog->getPositionX();
    // Called by hand with no time passed, and it still moves a whole step: the distance depends on
    // the number of calls, not on the elapsed time.
    page()->onFogCartoon(0);
    EXPECT_FLOAT_EQ(fog->getPositionX(), start - step);
    // Half a step before the fog, placed by its middle, is fully out on the left at minus half its
    // width. The next step crosses that line, so it has to reappear fully outside the right end,
    // at half its width beyond the town.
    fog->setPositionX(-own / 2 + step / 2);
    page()->onFogCartoon(0);
    EXPECT_FLOAT_EQ(fog->getPositionX(), own / 2 + width);
}

TEST_F(GameHomePageTest, ASurpriseIconFliesToItsBuildingAndGoes) {
    ASSERT_NE(open(), nullptr);
    IntroduceStruct entry;
    entry.type = 4;
    entry.values[1] = 3001;
    entry.values[2] = 2;
    // Put straight into the page's queue, so the test needs no server reply to start a flight.
    page()->surpriseQueue().push_back(entry);
    engine::Node* flights = building(GameHomePage::kSurpriseLayerTag);
    stage.advance(1.0);
    ASSERT_EQ(flights->getChildrenCount(), 1u);
    // The entry leaves the queue when its icon is made; if it stayed, the same surprise would fly
    // again.
    EXPECT_TRUE(page()->surpriseQueue().empty());
    engine::Node* icon = flights->getChildren().front();
    // Up, down, then three quarters of the way to the material box.
    stage.advance(0.55);
    EXPECT_GT(icon->getPositionX(), 60);
    EXPECT_LT(icon->getPositionX(), 132);
    EXPECT_LT(icon->getPositionY(), 185);
    stage.advance(0.2);
    // The icon has to remove itself at the end of its flight, or the layer would gain a node with
    // each surprise.
    EXPECT_EQ(flights->getChildrenCount(), 0u);
}

TEST_F(GameHomePageTest, TheThirdChapterFollowsOnFromChapterTwoStepTwentyNine) {
    // Has to be set before the page opens, because opening it is what makes the tutorial go on to
    // the next chapter.
    tutorial->standAt(GuideStep::Step2_29);
    ASSERT_NE(open(), nullptr);
    const std::vector<GuideStep>& entered = tutorial->entered();
    // Searches the list instead of comparing all of it, so other steps entered on the way do not
    // matter.
    EXPECT_NE(std::find(entered.begin(), entered.end(), GuideStep::Step3_0), entered.end());
}

TEST_F(GameHomePageTest, AJarTapSendsOneDrawUntilItsReplyArrives) {
    ASSERT_NE(open(), nullptr);
    engine::Node* jar = at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag});
    tapButton(jar);
    // The second tap comes while the first draw is still waiting for its reply and must not send
    // another, which would use up a second draw.
    tapButton(jar);
    ASSERT_EQ(sentActions(), std::vector<int>{10142});
    EXPECT_EQ(sent[0].body, "");
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10142);
    // A cut reply still takes the overlay down; a whole one as well.
    deliver(10142, ReplyWriter().i16(1));
    EXPECT_FALSE(GameGc::isShow());
    // Lets the button's own tap guard run out; otherwise the next tap would be dropped for that
    // reason and not tell anything about the reply.
    stage.advance(0.3);
    tapButton(jar);
    deliver(10142, ReplyWriter().i32(3));
    EXPECT_FALSE(GameGc::isShow());
    // One draw before the cut reply and one after it: the cut reply has also freed the jar for a
    // new draw.
    EXPECT_EQ(sentCount(10142), 2);
}

TEST_F(GameHomePageTest, AJarTapWithAFullBagOffersTheExtensionAndDrawsNothing) {
    ASSERT_NE(open(), nullptr);
    // Limits in the server's order: cards, materials, equipment, two badges; one card fills the card bag.
    deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
    // With the card limit at 1 this single card fills the bag, while the limits of 50 leave room
    // for materials and equipment.
    auto card = std::make_unique<Card_Details>();
    card->cid = 900;
    GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    // Emptied along with the sent requests, so the single pop-up found below is the one the tap
    // caused.
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    sent.clear();
    tapButton(at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag}));
    EXPECT_EQ(sentCount(10142), 0);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
}

TEST_F(GameHomePageTest, TheJarStateReplyRewritesTheDrawsLeftAndTheCountdown) {
    GameData* model = GameData::getInstance();
    // The page is opened on the model's own record, not on the fixture's homeRecord, so the jar's
    // reply and the page work on the same object. The page gets a plain pointer, and the model
    // keeps ownership.
    model->homePageData = std::make_unique<HomePageData>();
    model->homePageData->kickTime = 2;
    world->gotoHomePage(model->homePageData.get(), 45, false);
    stage.advance(0.2);
    engine::Node* jarNode = building(GameHomePage::kJarTag);
    engine::Node* kick = at(jarNode, {GameHomePage::kJarKickTag});
    engine::Node* countdown = at(jarNode, {GameHomePage::kJarCountdownTag});
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->isVisible());

    // 90 seconds to wait and no draws left: the kick sign goes, and the countdown takes its place.
    deliver(10141, ReplyWriter().i32(90).i8(0));
    EXPECT_FALSE(kick->isVisible());
    EXPECT_EQ(page()->getSecondsCountDown(), 90);
    stage.advance(1.0);
    // 90 seconds less the one that has passed is 89, shown as one minute and 29 seconds. The old
    // count must not go on beside the new one.
    EXPECT_EQ(textOf(countdown), "00:01:29");
    EXPECT_TRUE(countdown->isVisible());
}

TEST_F(GameHomePageTest, EventButtonsOpenTheEventsScreenOnTheirTab) {
    ScrollMenu* tabs = nullptr;
    // Builds just enough of the events screen for the page to find the tab row along its tag path.
    // The row is passed out through tabs so the test can ask which tab is selected.
    WorldScreens::instance().activity = [&tabs](ActivityData*) -> engine::Node* {
        // The events screen's tab row: content 1, header strip 1, row 0.
        engine::Node* screen = engine::Layer::create();
        engine::Node* content = engine::Node::create();
        engine::Node* form = engine::Node::create();
        tabs = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, engine::Rect(0, 0, 300, 40), 0, 0,
                                               ScrollMenu::kGrowDownwards, false, -130);
        for (int i = 0; i < 5; ++i) {
            ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
            // Each item gets a face for both states, with a size, so the row has something to lay
            // out and to switch between.
            for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed}) {
                engine::Node* face = engine::Node::create();
                face->setContentSize(engine::Size(50, 40));
                item->setImageForState(face, state);
            }
            tabs->addMenuItems(item, nullptr);
        }
        // The row starts on tab 0, so a selection of 1 to 4 later on is the work of the page's
        // callback.
        tabs->setMenuItemSelected(0, false);
        form->addChild(tabs, 0, 0);
        content->addChild(form, 1, 1);
        screen->addChild(content, 1, 1);
        return screen;
    };
    // Indexed by the button's tag: button 5 leads to tab 3, and buttons 0 and 1 share tab 0. The
    // -1 entries, 4 and 7, name no tab and are left out of the loop.
    const int expected[GameHomePage::kEventButtons] = {0, 0, 1, 2, -1, 3, 4, -1};
    for (int tag : {0, 1, 2, 3, 5, 6}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(open(), nullptr);
        // Reset so that the check after the callback proves a new events screen was built in this
        // round.
        tabs = nullptr;
        page()->onActivityOperationPortraitCallback(menu(GameHomePage::kEventRowTag, tag)->getChildByTag(tag));
        ASSERT_NE(tabs, nullptr);
        EXPECT_TRUE(world->getActivity());
        EXPECT_EQ(tabs->getMenuItemSelected(), expected[tag]);
    }
}

TEST_F(GameHomePageTest, ALevelUpOnTheHomePagePlaysTheLevelUpAndCloses) {
    ASSERT_NE(open(), nullptr);
    hero.level = 21;
    // The level arrives as a push while the page is open, and the panel must come up without a
    // tap.
    deliver(10102, ReplyWriter().i32(21));
    engine::Node* panels = world->getShowingExtForm();
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    auto* panel = dynamic_cast<GameExplain*>(panels->getChildren().front());
    ASSERT_NE(panel, nullptr);
    // The new level in digits, not an empty rewards page with buttons.
    stage.advance(1.6);
    EXPECT_EQ(textOf(at(panel, {GameExplain::kContentLayerTag, GameExplain::kCartoonNodeTag, 1})), "21");
    // 5.3 seconds after the push in total. The panel has to go by itself, as nothing here closes
    // it.
    stage.advance(3.7);
    EXPECT_EQ(panels->getChildrenCount(), 0u);
}

TEST_F(GameHomePageTest, ALevelUpOnTheHomePageMovesTheNextTargetAndTheLevelPlate) {
    struct Case {
        int level;
        const char* target;
        bool shown;
    };
    // A pushed level-up crossing target rows, then past the last target.
    const Case cases[] = {{7, "10级", true}, {10, "12级", true}, {36, "5级", false}};
    // Starts at level 4, whose target is 5, so the first push to 7 must change the text to 10.
    hero.level = 4;
    deliver(10100, headline(hero));
    ASSERT_NE(open(), nullptr);
    engine::Node* seven = menu(GameHomePage::kEventRowTag, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(textOf(seven->getChildByTag(GameHomePage::kTargetLevelTag)), "5级");
    // The page is not opened again between the cases: the same button has to follow each push, and
    // at 36 it has to hide while already on screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        deliver(10102, ReplyWriter().i32(c.level));
        stage.frame();
        EXPECT_EQ(textOf(seven->getChildByTag(GameHomePage::kTargetLevelTag)), c.target);
        EXPECT_EQ(seven->getChildrenCount(), 3u) << "one label, not one more per level-up";
        EXPECT_EQ(seven->isVisible(), c.shown);
        // The plate belongs to the hub's headline and not to the page, so one push has to reach
        // both.
        EXPECT_EQ(textOf(at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag, GameWorld::kLevelPlateTag,
                                    GameWorld::kPlateLabelTag})),
                  std::to_string(c.level));
    }
}

} // namespace
