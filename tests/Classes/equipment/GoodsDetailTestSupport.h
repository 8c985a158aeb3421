#pragma once
// The item detail popup's test world: the card screens' hub with the bag loaded from item records written
// field by field (every list the popup reads under the test's control), and the popup opened the way its
// openers open it.

#include "../cards/CardsTestSupport.h"

#include "equipment/GameGoodsDetail.h"

#include "support/Golden.h"

#include <string>
#include <vector>

namespace test_support {

struct DetailEntry {
    std::string headline = "head";
    std::string content = "text";
    std::string contentExt = "more";
    int kind = 0;
    std::int32_t value = 0;
};

struct DetailItem {
    std::int32_t gid = 601;
    std::int32_t tableId = 7001;
    int type = 0;
    int useType = 3;
    std::string name = "青龙刀";
    std::int32_t level = 9;
    int star = 3;
    int step = 4;
    int quality = 2;
    int attribute = 1;
    std::int32_t exp = 30;
    std::int32_t nextExp = 120;
    int authenticate = 1;
    std::vector<DetailEntry> attributes = {}; // kind 0
    std::vector<DetailEntry> hidden = {};     // kind 2, listed with the attributes
    std::vector<DetailEntry> extras = {};     // kind 1
    std::vector<DetailEntry> destinies = {};
    std::vector<DetailEntry> suits = {};
    std::vector<DetailEntry> combinations = {};
    std::string description = "a blade";
};

inline void writeDetailItem(ReplyWriter& w, const DetailItem& item) {
    w.i32(item.gid).i32(item.tableId).i8(1).i8(item.type).i16(1).i8(item.useType).i8(0).i8(0).str(item.name);
    w.i32(40100).i32(50100).i32(item.level).i8(item.star).i8(item.step).i8(item.quality).i8(item.attribute);
    w.i32(item.exp).i32(item.nextExp).i16(1).i8(item.authenticate).i8(0).i8(0).i8(0).i8(0);
    for (const auto* list : {&item.attributes, &item.hidden, &item.extras}) {
        w.i8(static_cast<int>(list->size()));
        for (const DetailEntry& e : *list)
            w.i8(0).str(e.headline).i32(e.value);
    }
    w.i8(static_cast<int>(item.destinies.size()));
    for (const DetailEntry& e : item.destinies)
        w.str(e.headline).i8(e.kind).str(e.content).i32(e.value);
    for (const auto* list : {&item.suits, &item.combinations}) {
        w.i8(static_cast<int>(list->size()));
        for (const DetailEntry& e : *list)
            w.i32(e.value).str(e.headline).str(e.content).str(e.contentExt);
    }
    w.str(item.description);
}

// The bar flags, priority and arguments of one way of opening the popup.
struct DetailOpener {
    const char* name;
    char channel;
    char operations;
    bool upgradeAllowed;
    bool horn;
};

class GoodsDetailTest : public CardsTest {
protected:
    void load(const std::vector<DetailItem>& items) {
        ReplyWriter w;
        w.i16(static_cast<int>(items.size()));
        for (const DetailItem& item : items)
            writeDetailItem(w, item);
        deliver(11002, w);
    }
    GameGoodsDetail* open(std::int32_t gid, const DetailOpener& opener = {"bag", 0, 0, true, true}) {
        GoodsDetailOpening opening;
        opening.channel = opener.channel;
        opening.item = gd()->getOneGoods(gid);
        opening.operations = opener.operations;
        opening.change = opener.upgradeAllowed;
        opening.horn = opener.horn;
        opening.onChange = [this] { ++changes; };
        if (!WorldScreens::showGoodsDetail(opening))
            return nullptr;
        // Past the tap guard of the sliding rows.
        stage.advance(0.5);
        return detail();
    }
    GameGoodsDetail* detail() const { return panelOnHub<GameGoodsDetail>(); }
    engine::Node* panel() const { return at(detail()->column(), {GameGoodsDetail::kAttributePanelTag}); }
    // The container's sections present, by tag.
    std::vector<int> sections() const {
        std::vector<int> tags;
        for (int tag = GameGoodsDetail::kExtraAttributesTag; tag <= GameGoodsDetail::kDescriptionTag; ++tag)
            if (detail()->column()->getChildByTag(tag) != nullptr)
                tags.push_back(tag);
        return tags;
    }
    // The content a section box holds.
    engine::Node* section(int tag) const { return at(detail()->column(), {tag, GameGoodsDetail::kSectionContentTag}); }

    int changes = 0;
};

} // namespace test_support

namespace test_support {

// The same with the host's placeholder art and sizes: pictures are drawn sprites of their layout sizes.
class GoodsDetailArtTest : public GoodsDetailTest {
protected:
    void SetUp() override {
        GoodsDetailTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        useHostPlaceholderSizes();
    }
    void TearDown() override {
        engine::setPlaceholderSizes({});
        GoodsDetailTest::TearDown();
    }
};

} // namespace test_support
