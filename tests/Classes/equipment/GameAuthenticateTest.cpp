// The appraisal screen opened through the hub's goto on a model filled from reply bytes: the hidden rows
// and what the 10541 reply reveals, the appraise button's request, the replies it cannot use, and the
// close by channel.
#include "KnapsackTestSupport.h"

#include "equipment/GameAuthenticate.h"

#include "support/LabelText.h"

using namespace test_support;
using engine::Node;
using A = GameAuthenticate;

namespace {

class GameAuthenticateTest : public KnapsackTest {
protected:
    void SetUp() override {
        KnapsackTest::SetUp();
        registerGameAuthenticateScreen();
    }

    A* open(std::int32_t gid, char channel = 0) {
        world->gotoAuthenticate(gd()->getOneGoods(gid), channel);
        stage.advance(0.5);
        return screen();
    }
    A* screen() const { return dynamic_cast<A*>(world->getScreen(screen_tag::GameAuthenticate)); }
    Node* intro(int list, int row) const { return at(screen()->panel(), {A::kIntroTag, list, row}); }
    Node* bar(int tag) const { return at(screen()->panel(), {A::kBarTag, tag}); }
    Node* preview(std::initializer_list<int> path) const {
        Node* node = at(screen()->panel(), {A::kPreviewTag});
        for (int tag : path)
            node = node != nullptr ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    // Which rows 1 to `rows` + 1 of a list show, as '1' and '0'.
    std::string shownRows(int list, int rows) const {
        std::string out;
        for (int r = 1; r <= rows + 1; ++r)
            out += shown(intro(list, r)) ? '1' : '0';
        return out;
    }
};

ItemSpec unappraised(std::int32_t gid, int authenticate = 0) {
    return {.gid = gid,
            .type = 0,
            .attributes = {{0, "攻击", 30}},
            .extras = {{2, "命中", 7}},
            .hidden = {{1, "暴击", 4}, {2, "闪避", 5}, {3, "格挡", 6}},
            .authenticate = authenticate,
            .level = 9};
}

TEST_F(GameAuthenticateTest, AppraisingRevealsTheRowsAndTheValues) {
    loadItems({unappraised(7)});
    ASSERT_NE(open(7), nullptr);
    // Two base entries and three extra ones on two rows; only the not-appraised rows show.
    EXPECT_EQ(shownRows(A::kAttributeListTag, 2), "001");
    EXPECT_EQ(shownRows(A::kExtraListTag, 2), "001");
    EXPECT_EQ(labelText(preview({A::kHiddenColumnTag, 0})), "攻击: ????");
    // The hidden kind is not previewed.
    EXPECT_EQ(preview({A::kHiddenColumnTag, 1}), nullptr);
    EXPECT_FALSE(shown(preview({A::kValueColumnTag})));

    tapButton(bar(A::kAppraiseTag));
    expectOnly(10541, "00000007");
    EXPECT_TRUE(GameGc::isShow());

    ItemSpec appraised = unappraised(7, 1);
    appraised.attributes = {{0, "攻击", 42}};
    appraised.level = 10;
    pushItem(appraised);
    deliver(10541, ReplyWriter().i32(7));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(shownRows(A::kAttributeListTag, 2), "110");
    EXPECT_EQ(shownRows(A::kExtraListTag, 2), "110");
    EXPECT_TRUE(shown(preview({A::kValueColumnTag})));
    EXPECT_EQ(labelText(preview({A::kValueColumnTag, 0})), "攻击: 42");
    EXPECT_EQ(labelText(preview({A::kPreviewLevelTag})), "Lev:10");
    Node* effects = at(screen(), {A::kContentTag, A::kEffectTag});
    ASSERT_NE(effects, nullptr);

    // Appraised now: the button asks nothing more.
    tapButton(bar(A::kAppraiseTag));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAuthenticateTest, APieceAppraisedAlreadyOpensRevealed) {
    loadItems({unappraised(7, 1)});
    ASSERT_NE(open(7), nullptr);
    EXPECT_EQ(shownRows(A::kAttributeListTag, 2), "110");
    EXPECT_TRUE(shown(preview({A::kValueColumnTag})));
    tapButton(bar(A::kAppraiseTag));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAuthenticateTest, RepliesItCannotUseStillDropTheirOverlay) {
    loadItems({unappraised(7), unappraised(8)});
    ASSERT_NE(open(7), nullptr);
    const std::vector<std::pair<const char*, ReplyWriter>> cases = {
        {"an item the model does not hold", ReplyWriter().i32(999)},
        {"another item", ReplyWriter().i32(8)},
        {"no body", ReplyWriter()},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        GameGc::show(10541);
        deliver(10541, body);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(shownRows(A::kAttributeListTag, 2), "001");
    }
}

TEST_F(GameAuthenticateTest, CloseReturnsByChannel) {
    loadItems({unappraised(7)});
    ASSERT_NE(open(7, 0), nullptr);
    tapButton(bar(A::kCloseTag));
    stage.advance(0.5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(bag(), nullptr);

    // A channel it does not know stays.
    ASSERT_NE(open(7, 5), nullptr);
    tapButton(bar(A::kCloseTag));
    stage.advance(0.5);
    EXPECT_NE(screen(), nullptr);
}

} // namespace
