/*
 * Builds clearing replies and the result screen that reads them. A test fills a Body,
 * clearingReply turns it into the bytes of one action, and the fixture's lookups then read the
 * screen's nodes by tag. ClearingTest::SetUp prepares art, strings and the player record;
 * showResult must run next, because panel, grid, counterText, barPercent and upGradeForm all start
 * from the screen it stores. Placeholder sizes and cached strings outlive a single test, so
 * TearDown resets both.
 */
#pragma once
// The result screen's test world: a battle opened by its set-up reply, the result screen put on the battle's
// content layer (z 4, tag 4) as the battle's end does, the player record from a 10100 reply, placeholder art
// with the host's sizes, and the seven clearing bodies written byte by byte.
#include "BattleTestSupport.h"

#include "../hub/WorldTestSupport.h"
#include "../model/ModelTestSupport.h"

#include "battle/GameClearing_0.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "support/Golden.h"
#include "support/Hex.h"

#include <string>
#include <vector>

namespace test_support {

using test_support::CardSpec;
using test_support::ItemSpec;
using test_support::ReplyWriter;

// The fields of any clearing body; each writer takes the ones its reply carries.
struct Body {
    int channel = 0;
    int difficulty = 1;
    int chapter = 7;
    int section = 3;
    std::string text = "第七章 险关";
    // Carried only by 10260 and 10253; the other replies leave the cards out, whatever is set
    // here.
    std::vector<CardSpec> cards;
    std::vector<ItemSpec> items;
    int coins = 45;
    int exp = 120;
    int upGrade = 0;
    std::string upgradeInfo = "开放新功能";
    // Carried only by 10733 and 10755.
    int reputation = 30;
};

// The count goes out as a single byte ahead of the entries, so a list must stay short enough for
// it. An empty list still writes its 0, which keeps the fields after it in place.
inline void writeCards(ReplyWriter& w, const std::vector<CardSpec>& cards) {
    w.i8(static_cast<int>(cards.size()));
    for (const CardSpec& card : cards)
        test_support::writeCard(w, card);
}

inline void writeItems(ReplyWriter& w, const std::vector<ItemSpec>& items) {
    w.i8(static_cast<int>(items.size()));
    for (const ItemSpec& item : items)
        test_support::writeItem(w, item);
}

// The reply of `action` for the body, in its server's field order.
inline ReplyWriter clearingReply(int action, const Body& b) {
    ReplyWriter w;
    switch (action) {
    case 10260:
        w.i8(b.channel).i8(b.difficulty).i32(b.chapter).i32(b.section).str(b.text);
        writeCards(w, b.cards);
        writeItems(w, b.items);
        w.i32(b.coins).i32(b.exp).i8(b.upGrade).str(b.upgradeInfo);
        break;
    // The same lists as in 10260, but here they close the body after the numbers, and no section
    // is sent.
    case 10253:
        w.i8(b.channel).i8(b.difficulty).i32(b.chapter).str(b.text).i32(b.coins).i32(b.exp).i8(b.upGrade);
        w.str(b.upgradeInfo);
        writeCards(w, b.cards);
        writeItems(w, b.items);
        break;
    case 10745:
        w.i8(b.channel).str(b.text);
        writeItems(w, b.items);
        w.i32(b.coins).i32(b.exp).i8(b.upGrade).str(b.upgradeInfo);
        break;
    // Coins end this body: there is no experience and no upgrade part.
    case 10726:
        w.i8(b.channel).str(b.text);
        writeItems(w, b.items);
        w.i32(b.coins);
        break;
    case 10733:
        w.i8(b.channel).str(b.text).i32(b.coins).i32(b.reputation);
        break;
    // Reputation comes before coins here, the reverse of 10733. Both are 32-bit, so a swap would
    // still decode, with the two values exchanged.
    case 10755:
        w.i8(b.channel).i8(b.difficulty).i32(b.chapter).str(b.text).i32(b.reputation).i32(b.coins);
        break;
    case 10169:
        w.i8(b.channel).str(b.text);
        break;
    // An action without a layout gives an empty body.
    default:
        break;
    }
    return w;
}

// The table id is derived from the id: card 5 gets 105, while itemSpec gives item 5 the table id
// 205. Ids from 1 to 99 therefore never share a table id between cards and items.
inline CardSpec cardSpec(int id, const std::string& name, int star = 3) {
    CardSpec c;
    c.cid = id;
    c.tableId = 100 + id;
    c.name = name;
    c.star = star;
    return c;
}

inline ItemSpec itemSpec(int id, const std::string& name, int sums = 1) {
    ItemSpec i;
    i.gid = id;
    i.tableId = 200 + id;
    i.name = name;
    i.sums = sums;
    return i;
}

class ClearingTest : public test_support::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        test_support::useHostPlaceholderSizes();
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        // Purged once the string files are in place, so that the next lookup reads them instead of
        // strings cached earlier.
        PurgeLocalizedStringCached();
        deliver(10100, test_support::headline(hero));
    }
    void TearDown() override {
        BattleTest::TearDown();
        // The sizes are global to the engine; an empty set keeps them from reaching the next test.
        engine::setPlaceholderSizes({});
        PurgeLocalizedStringCached();
    }

    // A battle of that channel, ended: the result screen on its content layer, the time scale back to 1.0.
    GameClearing_0* showResult(int channel, int result = 1, int star = 3) {
        test_support::SetUp s;
        s.channel = channel;
        // Without a battle there is no layer to hold the screen; the null lets the caller's
        // assertion stop the test.
        if (open(s) == nullptr)
            return nullptr;
        screen = GameClearing_0::create();
        // Stars are passed on for channel 0 alone: showResult(3) hands over 0 although star
        // defaults to 3.
        screen->gameInit(1, static_cast<int8_t>(result), static_cast<int8_t>(channel == 0 ? star : 0));
        // Channel, difficulty and ids are set before addChild, so whatever the screen does on
        // entering the scene already sees them.
        screen->setChannel(static_cast<int8_t>(channel));
        screen->setDifficultyValue(static_cast<int8_t>(s.difficulty));
        screen->setChapterID(s.chapter);
        screen->setSectionID(s.section);
        engine::Node* content = at(battle, {GameBattle::kContentTag});
        const engine::Size size = content->getContentSize();
        // With the anchor counted and set to the middle, half the layer's size as position centres
        // the screen.
        screen->ignoreAnchorPointForPosition(false);
        screen->setAnchorPoint(engine::Point(0.5f, 0.5f));
        screen->setPosition(size.width / 2, size.height / 2);
        content->addChild(screen, GameBattle::kResultTag, GameBattle::kResultTag);
        stage.director()->getScheduler()->setTimeScale(1.0f);
        stage.frame();
        // Cleared after the frame, so requests sent while the screen opened are dropped and a test
        // sees only those it causes itself.
        sent.clear();
        return screen;
    }

    engine::Node* panel(int tag) const {
        return at(screen, {GameClearing_0::kContentTag, GameClearing_0::kPanelTag, tag});
    }
    engine::Node* grid() const { return at(panel(GameClearing_0::kRewardBoxTag), {GameClearing_0::kGridTag}); }
    std::string counterText(int tag) const {
        return test_support::textOf(
            at(panel(tag), {GameClearing_0::kCounterIconTag, GameClearing_0::kCounterLabelTag}));
    }
    float barPercent() const {
        auto* timer = dynamic_cast<engine::ProgressTimer*>(
            at(panel(GameClearing_0::kExpBarTag), {GameClearing_0::kBarProgressTag}));
        // -1 is no possible percentage, so a missing bar cannot pass for an empty one.
        return timer != nullptr ? timer->getPercentage() : -1;
    }
    engine::Node* upGradeForm() const {
        return at(screen, {GameClearing_0::kContentTag, GameClearing_0::kUpGradeFormTag});
    }
    // Anywhere on the screen away from its buttons.
    void tapScreen() {
        stage.tap(engine::Point(20, 20));
        stage.frame();
    }

    test_support::HeroBytes hero;
    // Null until showResult has run; each further call replaces it with the new battle's screen.
    GameClearing_0* screen = nullptr;
};

} // namespace test_support
