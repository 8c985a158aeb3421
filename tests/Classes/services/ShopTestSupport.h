/*
 * Builds server reply bodies from small structs and opens the shop or top-up with the taps a
 * player would make. A test describes shelves of offers, and openShop turns them into bytes and
 * delivers them before it taps the entry. SetUp has to run first, since it packages the files,
 * registers both openers and stops the world's repeating data request. Both open methods end by
 * clearing the list of sent messages, so a test sees just what follows.
 */
#pragma once
// The shop and top-up on the real hub: the packaged strings and tables, both openers registered, the shop
// filled from a 10155 reply and the player's VIP values from a 10109 reply.
#include "../hub/HomePageTestSupport.h"

#include "services/GameMarket.h"
#include "services/GameMarketExt.h"
#include "services/GameTopup.h"

#include "platform/KavoSdkStub.h"
#include "platform/TalkingDataStub.h"

#include <string>
#include <vector>

namespace test_support {

struct MarketOffer {
    int id;
    int price;
    int discount = 0;
    int limit = 0;
    int ilimit = 0;
    int buyTag = 0;
    int costType = 0;
    std::string name = "宝箱";
};

struct MarketShelf {
    int number;
    std::vector<MarketOffer> offers;
};

// The order of the writes is the layout of the body and differs from the order of the struct's
// fields: buyTag and costType come before the price. Price and limit take 16 bits each, ilimit and
// the discount 8.
inline ReplyWriter& offerBody(ReplyWriter& w, const MarketOffer& o) {
    w.i32(o.id).i8(o.buyTag).i8(o.costType).i16(o.price).i16(o.limit).i8(o.ilimit).i8(o.discount).i32(20001);
    return w.str(o.name).str("好东西");
}

// A 10155 body.
inline ReplyWriter shopReply(const std::vector<MarketShelf>& shelves) {
    ReplyWriter w;
    w.i8(static_cast<int>(shelves.size()));
    for (const MarketShelf& s : shelves) {
        w.i8(s.number).i16(static_cast<int>(s.offers.size()));
        for (const MarketOffer& o : s.offers)
            offerBody(w, o);
    }
    return w;
}

// A 10109 body: level, accumulated, needed.
inline ReplyWriter vipReply(int level, int accumulated, int needed) {
    return ReplyWriter().i32(level).i32(accumulated).i32(needed);
}

class ShopTest : public GameHomePageTest {
protected:
    // The files are packaged ahead of the base SetUp, so they are in place for whatever it starts.
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, KitFiles::read(kAssets + strings));
        files.packaged("text/topupValue.plist", KitFiles::read(kAssets + "text/topupValue.plist"));
        for (int level = 0; level <= 15; ++level) {
            const std::string name = "text/vip_" + std::to_string(level) + ".plist";
            files.packaged(name, KitFiles::read(kAssets + name));
        }
        GameHomePageTest::SetUp();
        registerGameMarketScreen();
        registerGameTopupScreen();
        platform::KavoSdkStub::reset();
        platform::TalkingDataStub::reset();
        // With the repeating request stopped, time that a test advances does not add that message
        // to the ones it checks.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
    }
    void TearDown() override {
        // The stubs are reached through static calls and outlive the fixture, so they are reset
        // before and after a test.
        platform::KavoSdkStub::reset();
        platform::TalkingDataStub::reset();
        GameHomePageTest::TearDown();
    }
    engine::Node* barEntry(int entry) const {
        return at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag, entry, GameWorld::kEntryButtonTag});
    }
    // The shop as the player opens it: the bottom bar's shop entry.
    GameMarket* openShop(const std::vector<MarketShelf>& shelves) {
        deliver(10155, shopReply(shelves));
        goHome();
        tapButton(barEntry(5));
        stage.advance(0.3);
        sent.clear();
        return shop();
    }
    // Top-up as the player opens it: the status bar's gold "+".
    GameTopup* openTopup() {
        goHome();
        tapButton(at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag, GameWorld::kGoldPlusTag}));
        stage.advance(0.3);
        sent.clear();
        return topup();
    }
    void goHome() {
        // Opens the page only when there is none, so both open methods can be used again within
        // one test.
        if (page() == nullptr)
            open();
    }
    bool barShown(int tag) const { return at(world, {GameWorld::kFormLayerTag, tag})->isVisible(); }
    GameMarket* shop() const { return world->openScreen<GameMarket>(); }
    GameTopup* topup() const { return world->openScreen<GameTopup>(); }
};

} // namespace test_support
