#pragma once
// The events screen opened the way the player opens it: the events record from a 10180 reply written here,
// the home page, then a button of its event bar. The writer takes the tabs, the lottery's cards and the
// board's lines; the rest of the record is one of each kind.
#include "../hub/HomePageTestSupport.h"
#include "../model/ServicesTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "model/GameData.h"
#include "model/records/ActivityData.h"
#include "services/GameActivity.h"

#include "engine/Director.h"

#include <string>
#include <vector>

namespace test_support {

struct EventCard {
    int status = 0;
    int item = 0;
    int picture = 0;
    std::string name;
    int frame = 1;
};

struct EventsRecord {
    int tabs = 7;
    std::vector<EventCard> cards;
    std::string cost = "每次20元宝";
    int time = 3;
    std::vector<std::string> lines;
    int sourceStatus = 1;
    int vipGiftStatus = 1;
    int monthCardStatus = 1;
};

inline std::string tabName(int index) {
    return "活动" + std::to_string(index);
}

inline std::vector<EventCard> sixCards(int drawn = 0) {
    std::vector<EventCard> cards;
    for (int i = 0; i < 6; ++i)
        cards.push_back({i < drawn ? 1 : 0, 3001 + i, 40001 + i, "奖品" + std::to_string(i), 1 + i % 5});
    return cards;
}

// The lottery's cards as 10182 and 10180 carry them: count, cards, then `time`.
inline ReplyWriter& writeCards(ReplyWriter& w, const std::vector<EventCard>& cards) {
    w.i8(static_cast<int>(cards.size()));
    for (const EventCard& c : cards)
        w.i8(c.status).i32(c.item).i32(c.picture).str(c.name).i8(c.frame);
    return w;
}

// A 10182 body.
inline ReplyWriter cardsReply(const std::vector<EventCard>& cards, int time) {
    ReplyWriter w;
    writeCards(w, cards).i8(time);
    return w;
}

inline EventsRecord eventsWith(std::vector<EventCard> cards, int tabs = 7, std::vector<std::string> lines = {}) {
    EventsRecord r;
    r.cards = std::move(cards);
    r.tabs = tabs;
    r.lines = std::move(lines);
    return r;
}

inline ReplyWriter eventsBody(const EventsRecord& r) {
    ReplyWriter w;
    w.i8(r.tabs);
    for (int i = 0; i < r.tabs; ++i)
        w.i8(i).i32(i + 1).i8(i == 1 ? 0 : 1).i32(0).str(tabName(i));
    writeCards(w, r.cards).str(r.cost).i8(r.time);
    w.str("暗号榜").i8(static_cast<int>(r.lines.size()));
    for (const std::string& line : r.lines)
        w.str(line);
    w.str("左上").str("中间").str("左下").str("右下");
    w.i8(r.sourceStatus).i8(r.vipGiftStatus).i8(1);
    writeReward(w, "vip", 1);
    w.i8(r.monthCardStatus).i8(1);
    writeReward(w, "month", 2);
    writeEventPrivilegesAndExchanges(w);
    return w;
}

class GameActivityTest : public GameHomePageTest {
protected:
    void SetUp() override {
        GameHomePageTest::SetUp();
        registerGameActivityScreen();
        // Past the hub's own first request at 1 s.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        // Every event-bar button shown: the altar's and the first charge's limits, and the claim states.
        deliver(10130, ReplyWriter().i16(50).i16(50).i16(50).i16(1).i16(1));
    }
    void TearDown() override {
        GameGc::disappear();
        GameHomePageTest::TearDown();
    }

    // Opens the home page and taps event-bar button `button`.
    GameActivity* openFromBar(const EventsRecord& record, int button = 0) {
        deliver(10180, eventsBody(record));
        if (open() == nullptr)
            return nullptr;
        tapMenu(GameHomePage::kEventRowTag, button);
        stage.advance(0.2);
        sent.clear();
        return screen();
    }
    GameActivity* screen() const { return world ? world->openScreen<GameActivity>() : nullptr; }
    engine::Node* content() const { return at(screen(), {GameActivity::kContentTag}); }
    engine::Node* contentChild(int tag) const { return at(content(), {tag}); }
    ScrollMenu* tabs() const { return screen() ? screen()->tabRow() : nullptr; }
    std::string titleText() const {
        return textOf(at(content(), {GameActivity::kTitleBarTag, GameActivity::kTitleTextTag}));
    }
    void tapTab(int index) {
        ScrollMenu* row = tabs();
        ASSERT_NE(row, nullptr);
        ScrollButton* item = row->getMenuItems(index);
        ASSERT_NE(item, nullptr);
        tapButton(item);
        stage.advance(0.3);
    }
    ActivityData* eventsModel() const { return GameData::getInstance()->activityData.get(); }
    // Fixes the clock's time of day, from which the lottery seeds its shuffle.
    static void fixClock(long epochSeconds) {
        engine::Director::getInstance()->getClock().setTimeOfDayBase(epochSeconds);
    }
};

} // namespace test_support
