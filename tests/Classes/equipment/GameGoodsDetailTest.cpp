/*
 * Opens the item detail popup as its different openers do and checks its buttons, sections,
 * layout, scrolling, tips and tutorial hook. Most tests load an item built by appraisedBlade, open
 * it by its gid and look nodes up by tag. Loading must come first, as the popup is opened on an
 * item of the model. Requests gather in sent, answers come in through deliver, and timed effects
 * move when the stage is advanced. Loops close each popup before opening the next, so that lookups
 * do not find the old one. The last test needs no stage and calls the popup's value helpers on
 * bare records.
 */
#include "GoodsDetailTestSupport.h"

#include "../SkeletonFramework/Kit/OverlaySupport/EffectAtlas.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "model/GuideSlot.h"

#include "engine/LabelTTF.h"
#include "engine/ScrollView.h"
#include "support/GuideBoxCheck.h"
#include "support/TutorialGuideDouble.h"

using namespace test_support;
using engine::Node;
using engine::Point;

namespace {

// Shown on the panel as "atk:5", the first of the three attribute lines.
const DetailEntry kAtk{.headline = "atk", .value = 5};

// Fills each list the popup can make a section of, so a section missing in a test is due to the
// item's kind or appraisal and not to empty data. Two attributes and one hidden one give three
// lines, the destinies have one marked and one plain kind, and the suit has three pieces. Kind and
// appraisal keep the defaults of DetailItem, and tests override them as needed.
DetailItem appraisedBlade() {
    DetailItem item;
    item.attributes = {kAtk, {.headline = "def", .value = 7}};
    item.hidden = {{.headline = "crit", .value = 2}};
    item.extras = {{.headline = "hit", .value = 3}};
    item.destinies = {{.headline = "fate", .kind = 1}, {.headline = "bond", .kind = 0}};
    item.suits = {{.contentExt = "two pieces", .value = 1}, {.value = 2}, {.value = 3}};
    item.combinations = {{.contentExt = "with the shield", .value = 4}};
    return item;
}

// A button that is missing, or a node of another class, counts as not live, just as a disabled one
// does. A false here therefore does not prove that a grey button is drawn.
bool live(GameGoodsDetail* popup, int tag) {
    auto* button = dynamic_cast<Button*>(popup->operationButton(tag));
    return button != nullptr && !button->isDisabled();
}

std::string outlinedText(Node* node) {
    // Gives "?" for a missing node or another kind of label, so a wrong node shows up as a text
    // mismatch instead of a null access.
    auto* label = dynamic_cast<LabelExtShadow*>(node);
    return label != nullptr ? label->getString() : "?";
}

} // namespace

TEST_F(GoodsDetailTest, OperationButtonsFollowTheOpener) {
    load({appraisedBlade()});
    struct Case {
        DetailOpener opener;
        bool enhance, refine, enchant, change;
    };
    // In these rows the three upgrade buttons go live or grey together, following the opener's
    // first flag. The picker and the lineup share channel 1 but differ in all four buttons, so the
    // channel by itself does not decide them.
    const Case cases[] = {
        {{"bag equipment row", 0, 0, true, true}, true, true, true, false},
        {{"bag material row", 0, 0, false, true}, false, false, false, false},
        {{"forge", 2, 0, true, true}, true, true, true, false},
        {{"picker", 1, 0, false, false}, false, false, false, false},
        {{"lineup", 1, 1, true, false}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener.name);
        GameGoodsDetail* popup = open(601, c.opener);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getChannel(), c.opener.channel);
        EXPECT_EQ(live(popup, GameGoodsDetail::kEnhanceTag), c.enhance);
        EXPECT_EQ(live(popup, GameGoodsDetail::kRefineTag), c.refine);
        EXPECT_EQ(live(popup, GameGoodsDetail::kEnchantTag), c.enchant);
        EXPECT_EQ(live(popup, GameGoodsDetail::kChangeTag), c.change);
        // A grey button takes no tap: the popup stays and nothing is sent.
        if (!c.change) {
            tapButton(popup->operationButton(GameGoodsDetail::kChangeTag));
            EXPECT_EQ(detail(), popup);
        }
        // Closes the popup before the next case opens its own, since detail looks up the one on
        // show.
        popup->onCloseCallback(nullptr);
    }
    // The live change button of the lineup case is never tapped, so the counter of changes must
    // still be 0 after all five cases.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GoodsDetailTest, EnhanceAsksForTheOpeningWithThePopupsChannel) {
    load({appraisedBlade()});
    GameGoodsDetail* popup = open(601, {"forge", 2, 0, true, true});
    tapButton(popup->operationButton(GameGoodsDetail::kEnhanceTag));
    // Hex 259 is gid 601, and 02 is the channel the forge opened the popup with. The popup closes
    // at once while the overlay stays up for the answer.
    expectOnly(10500, "00000259 02");
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(GoodsDetailTest, RefineAndEnchantOpenTheirScreensWithTheItemAndChannel) {
    load({appraisedBlade()});
    std::vector<std::pair<std::int32_t, char>> opened;
    // Stands in for both screens: it notes the gid and channel it was given and returns an empty
    // layer. A null item is noted as 0, so it would fail the comparison rather than crash.
    auto record = [&](Item_Details* item, char channel) -> Node* {
        opened.emplace_back(item != nullptr ? item->gid : 0, channel);
        return engine::Layer::create();
    };
    WorldScreens::instance().refine = record;
    WorldScreens::instance().enchant = record;
    for (int tag : {GameGoodsDetail::kRefineTag, GameGoodsDetail::kEnchantTag}) {
        // Opened anew for each button, because tapping one closes the popup.
        GameGoodsDetail* popup = open(601, {"lineup", 1, 1, true, false});
        tapButton(popup->operationButton(tag));
        EXPECT_EQ(detail(), nullptr);
    }
    // Both buttons must hand on the same gid and the popup's channel 1.
    const std::vector<std::pair<std::int32_t, char>> expected = {{601, 1}, {601, 1}};
    EXPECT_EQ(opened, expected);
    // The enchant button comes last in the loop, so its layer is the one still registered with the
    // world. Unlike enhance, neither button sends a request.
    EXPECT_NE(world->getScreen(screen_tag::GameEnchant), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GoodsDetailTest, AnItemGoneSinceOpeningOnlyClosesThePopup) {
    load({appraisedBlade()});
    GameGoodsDetail* popup = open(601, {"lineup", 1, 1, true, false});
    // This reply removes the item from the model while the popup is open. The assertion confirms
    // that it is gone before the tap, otherwise the test would prove nothing.
    deliver(11150, ReplyWriter().i8(1).i32(601));
    ASSERT_EQ(gd()->getOneGoods(601), nullptr);
    // The popup must look the item up again instead of using what it was opened with. Finding
    // none, it sends no request and just closes.
    tapButton(popup->operationButton(GameGoodsDetail::kEnhanceTag));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(GoodsDetailTest, TheQueryAsksWhereTheItemDropsAndTheAnswerShowsForTwoSeconds) {
    load({appraisedBlade()});
    GameGoodsDetail* popup = open(601);
    tapButton(at(popup->column(), {GameGoodsDetail::kAttributePanelTag, GameGoodsDetail::kQueryTag}));
    // Hex 1b59 is 7001, so the query carries a different number from the item's gid, 601.
    expectOnly(10910, "01 00001b59");
    EXPECT_TRUE(GameGc::isShow());
    deliver(10910, ReplyWriter().str("第3章掉落"));
    EXPECT_FALSE(GameGc::isShow());
    // Counts the tips on the form where the world shows its popups, so the same check works before
    // and after the tip's time is up.
    auto countTips = [&] {
        int tips = 0;
        for (Node* child : world->getShowingExtForm()->getChildren())
            tips += dynamic_cast<GameTip*>(child) != nullptr ? 1 : 0;
        return tips;
    };
    EXPECT_EQ(countTips(), 1);
    // Just past the two seconds, so the tip is gone, while the popup beneath it has to be the same
    // object as before.
    stage.advance(2.1);
    EXPECT_EQ(countTips(), 0);
    EXPECT_EQ(detail(), popup) << "the popup stays up under the tip";
}

TEST_F(GoodsDetailTest, SectionsFollowTheItemsKindAndAppraisal) {
    using T = GameGoodsDetail;
    // The sections are listed in the order the popup is expected to give them, so a change of
    // order fails as well as a missing one.
    struct Case {
        const char* name;
        int type;
        int authenticate;
        std::vector<int> sections;
        bool effects;
        bool useTypeShown;
        bool attributeLines;
    };
    // Types 0 and 4 have the same sections when appraised, but the effects play for type 0 alone.
    // An appraised material of type 2 shows its attributes and combinations but no extras,
    // destinies or suit, and without appraisal just the description is left.
    const Case cases[] = {
        {"unappraised equipment", 0, 0, {T::kDescriptionTag}, false, true, false},
        {"appraised equipment",
         0,
         1,
         {T::kExtraAttributesTag, T::kDestiniesTag, T::kSuitTag, T::kCombinationsTag, T::kDescriptionTag},
         true,
         true,
         true},
        {"appraised type 4",
         4,
         1,
         {T::kExtraAttributesTag, T::kDestiniesTag, T::kSuitTag, T::kCombinationsTag, T::kDescriptionTag},
         false,
         true,
         true},
        {"appraised material", 2, 1, {T::kCombinationsTag, T::kDescriptionTag}, false, false, true},
        {"unappraised material", 1, 0, {T::kDescriptionTag}, false, false, false},
    };
    // Attribute 1 plays effects 3201 and 3206.
    packageEffect(files, 3201, 2);
    // Both effects are packaged once, ahead of the loop, so a case without them is down to the
    // item and not to absent files.
    packageEffect(files, 3206, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetailItem item = appraisedBlade();
        item.type = c.type;
        item.authenticate = c.authenticate;
        load({item});
        GameGoodsDetail* popup = open(601);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(sections(), c.sections);
        Node* large = at(popup->column(), {T::kLargePictureTag});
        // The two layers, one by each tag, come and go together: a case expects both or neither.
        EXPECT_EQ(large->getChildByTag(T::kEffectBackTag) != nullptr, c.effects);
        EXPECT_EQ(large->getChildByTag(T::kEffectFrontTag) != nullptr, c.effects);
        EXPECT_EQ(panel()->getChildByTag(T::kUseTypeTag)->isVisible(), c.useTypeShown);
        Node* attributes = panel()->getChildByTag(T::kAttributesRowTag);
        ASSERT_NE(attributes, nullptr);
        // An appraised item has a node with one child for each line. An unappraised one has a
        // single label under the same tag, whose text in this test is the key of the string.
        if (c.attributeLines)
            EXPECT_EQ(attributes->getChildrenCount(), 3u) << "the hidden attribute is listed too";
        else
            EXPECT_EQ(outlinedText(attributes), "Equipment_Authenticate_Str_UnDo");
        popup->onCloseCallback(nullptr);
    }
}

TEST_F(GoodsDetailTest, ThreeAttributesShareTheStripTwoAndOne) {
    DetailItem item = appraisedBlade();
    load({item});
    open(601);
    Node* lines = panel()->getChildByTag(GameGoodsDetail::kAttributesRowTag);
    const float w = panel()->getContentSize().width;
    // The strip is the panel's width less 8 at each side, and the lines stand at its first and
    // third quarter. With a width of 416 that is x 108 and 308. The height of 40 is cut into
    // sixths: the first two lines lie at about 33.3, the third at 20 under the first.
    const Point expected[] = {{(w - 16) / 4 + 8, 40 - 40.0f / 6},
                              {(w - 16) / 4 * 3 + 8, 40 - 40.0f / 6},
                              {(w - 16) / 4 + 8, 40 - 40.0f / 6 * 3}};
    // The hidden attribute comes after the two plain ones.
    const char* texts[] = {"atk:5", "def:7", "crit:2"};
    for (int i = 0; i < 3; ++i) {
        Node* line = lines->getChildByTag(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(outlinedText(line), texts[i]);
        EXPECT_NEAR(line->getPositionX(), expected[i].x, 0.01);
        EXPECT_NEAR(line->getPositionY(), expected[i].y, 0.01);
    }
}

TEST_F(GoodsDetailTest, DestinyHeadlinesAreGreenForAMarkedKind) {
    load({appraisedBlade()});
    open(601);
    Node* lines = section(GameGoodsDetail::kDestiniesTag);
    // Kind 1 gives green and kind 0 white, in the order of the item's destinies.
    const engine::Color3B colours[] = {{0, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 2; ++i) {
        auto* headline = dynamic_cast<engine::LabelTTF*>(at(lines, {i, 0, GameGoodsDetail::kFormLabelTag}));
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->getColor(), colours[i]);
    }
    // The first entry lowest.
    EXPECT_LT(lines->getChildByTag(0)->getPositionY(), lines->getChildByTag(1)->getPositionY());
}

TEST_F(GoodsDetailTest, ASuitOfThreeGivesThreeGainLinesAndThreeEvenTiles) {
    load({appraisedBlade()});
    open(601);
    Node* suit = section(GameGoodsDetail::kSuitTag);
    // Child 0 of the section holds the gain lines. The row of tiles carries the same tag as the
    // section around it, so the search has to start from the section.
    Node* gains = suit->getChildByTag(0);
    ASSERT_EQ(gains->getChildrenCount(), 3u);
    auto* row = dynamic_cast<GameTableView*>(suit->getChildByTag(GameGoodsDetail::kSuitTag));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getRoll());
    const float w = GameGoodsDetail::kSectionWidth;
    for (int i = 0; i < 3; ++i) {
        // Tiles are centred at one, three and five sixths of the width less 8, moved right by 4.
        // For a width of 308 that gives 54, 154 and 254.
        EXPECT_NEAR(row->getChildByTag(i)->getPositionX(), (w - 8) * (2 * i + 1) / 6 + 4, 0.01);
        // Each gain line lies below the next one, so the first is lowest. The last has no
        // neighbour and is compared with a height it cannot reach.
        EXPECT_LT(gains->getChildByTag(i)->getPositionY(), i < 2 ? gains->getChildByTag(i + 1)->getPositionY() : 1e9);
    }
}

TEST_F(GoodsDetailTest, AShortBodyHangsFromTheTopAndALongOneStopsAtItsEnds) {
    DetailItem shortItem = appraisedBlade();
    // Without appraisal just the description section is left, which makes the body shorter than
    // its view.
    shortItem.authenticate = 0;
    DetailItem longItem = appraisedBlade();
    longItem.gid = 602;
    load({shortItem, longItem});

    GameGoodsDetail* popup = open(601);
    engine::ScrollView* body = popup->scroll();
    Node* column = popup->column();
    // Negative when the column is shorter than the view. A column of 300 in a view of 400 gives
    // -100, and a position of 100 then puts its top edge at the view's top.
    const float surplus = column->getContentSize().height - body->getViewSize().height;
    ASSERT_LT(surplus, 0);
    // Worked out once from the first popup and used again for the second, which relies on both
    // having their body in the same place.
    const Point middle =
        body->convertToWorldSpace(Point(body->getViewSize().width / 2, body->getViewSize().height / 2));
    // The drag is tried both ways, and the second of waiting lets any spring back finish before
    // the position is read.
    for (float dy : {-120.0f, 120.0f}) {
        stage.drag(middle, Point(middle.x, middle.y + dy));
        stage.advance(1);
        EXPECT_NEAR(column->getPositionY(), -surplus, 0.01);
    }
    popup->onCloseCallback(nullptr);

    popup = open(602);
    body = popup->scroll();
    column = popup->column();
    // Positive now. For a column of 700 in a view of 400 the position runs from -300, with the top
    // in view, to 0, with the bottom in view.
    const float longSurplus = column->getContentSize().height - body->getViewSize().height;
    ASSERT_GT(longSurplus, 0);
    EXPECT_NEAR(column->getPositionY(), -longSurplus, 0.01) << "opens on its top";
    // Dragging down at the top and far up past the bottom: it stops at each end.
    stage.drag(middle, Point(middle.x, middle.y - 200));
    stage.advance(1);
    EXPECT_NEAR(column->getPositionY(), -longSurplus, 0.01);
    // Much longer than a column's surplus is expected to be, so the stop at 0 comes from the limit
    // and not from the length of the drag.
    stage.drag(middle, Point(middle.x, middle.y + 2000), 20);
    stage.advance(1);
    EXPECT_NEAR(column->getPositionY(), 0, 0.01);
}

TEST_F(GoodsDetailTest, ATapOnATileShowsItsTextAndADragShowsNothing) {
    load({appraisedBlade()});
    GameGoodsDetail* popup = open(601);
    // As with the suit, the row of tiles has the tag of its section.
    auto* row = dynamic_cast<GameTableView*>(
        at(section(GameGoodsDetail::kCombinationsTag), {GameGoodsDetail::kCombinationsTag}));
    ASSERT_NE(row, nullptr);
    // Bring the combinations into view: they lie near the bottom of the body.
    popup->scroll()->setContentOffset(Point(0, 0));
    Node* tile = row->getChildByTag(0);
    // Taken after the scroll, since the tile's place on the screen moves with the column.
    const Point at0 =
        tile->convertToWorldSpace(Point(tile->getContentSize().width / 2, tile->getContentSize().height / 2));
    auto tip = [&]() -> GameTip* {
        for (Node* child : world->getShowingExtForm()->getChildren())
            if (auto* found = dynamic_cast<GameTip*>(child))
                return found;
        return nullptr;
    };
    // Presses and releases on the same tile but moves 40 sideways between, which has to count as
    // scrolling the row and not as a tap.
    stage.drag(at0, Point(at0.x + 40, at0.y));
    EXPECT_EQ(tip(), nullptr);
    // Gives the row time to come to rest before the tap, so that the tile is back under the point.
    stage.advance(0.5);
    stage.tap(at0);
    ASSERT_NE(tip(), nullptr);
    // The tip takes its text from the entry's contentExt. After the release the index of the tile
    // is kept while the touch flag is down again.
    EXPECT_EQ(tip()->getText()->getUrlString(), "with the shield");
    EXPECT_EQ(popup->getCurrentIndex(), 0);
    EXPECT_FALSE(popup->getTouch());
    stage.advance(2.1);
    EXPECT_EQ(tip(), nullptr);
    // A press the row reports past its list (the list changed under it) shows nothing on release.
    popup->rollDidPress(row, nullptr, 5);
    // The handlers are called directly because no real tap can give index 5 in a row of one tile.
    // The release has to clear the touch flag even when there is no entry to show.
    popup->rollDidPopup(row, nullptr);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_FALSE(popup->getTouch());
}

TEST_F(GoodsDetailTest, TheRefineButtonsBoxGoesToItsSlotAndStep21_8RunsOnlyAt21_7) {
    load({appraisedBlade()});
    // Made before any popup, as the button's box is handed over and the step entered while the
    // popup opens.
    TutorialGuideDouble guide;
    for (bool at21_7 : {true, false}) {
        SCOPED_TRACE(at21_7 ? "at 21_7" : "elsewhere");
        if (at21_7)
            guide.standAt(GuideStep::Step21_7);
        else
            guide.standAt(GuideStep::Step21_0);
        // One guide serves both passes, so the Step21_8 entered in the first would otherwise still
        // be listed in the second.
        guide.clearEntered();
        GameGoodsDetail* popup = open(601, {"lineup", 1, 1, true, false});
        Node* refine = popup->operationButton(GameGoodsDetail::kRefineTag);
        // The box is handed over in both passes. The current step decides just whether the next
        // step is entered.
        const engine::Rect box = guide.rect(GuideSlot::GoodsRefineButton);
        // Over the picture the button draws, centred on its origin.
        const Point centre = test_support::centreOf(test_support::drawnRect(refine));
        EXPECT_NEAR(box.getMidX(), centre.x, 0.01);
        EXPECT_NEAR(box.getMidY(), centre.y, 0.01);
        // The centre follows the drawn picture, but the width is that of the button's content
        // size.
        EXPECT_EQ(box.size.width, refine->getContentSize().width);
        const std::vector<GuideStep> expected =
            at21_7 ? std::vector<GuideStep>{GuideStep::Step21_8} : std::vector<GuideStep>{};
        EXPECT_EQ(guide.entered(), expected);
        popup->onCloseCallback(nullptr);
    }
}

// A plain test without a fixture, as the two helpers are static and need nothing but a record.
TEST(GoodsDetailValues, ExperienceFractionsAndNames) {
    struct Case {
        std::int32_t exp, next;
        float fraction;
    };
    // 30 of 120 gives 0.25. A next value of 0 or less gives 0 instead of a division by it, and the
    // result is held between 0 and 1: 200 of 100 stays at 1 and -5 of 100 at 0.
    const Case cases[] = {{30, 120, 0.25f}, {5, 0, 0}, {200, 100, 1}, {-5, 100, 0}, {5, -1, 0}};
    for (const Case& c : cases) {
        Item_Details item;
        item.value1 = c.exp;
        item.value2 = c.next;
        EXPECT_FLOAT_EQ(GameGoodsDetail::expFraction(item), c.fraction) << c.exp << "/" << c.next;
    }
    Item_Details item;
    // The name starts with what the label would read as a tag. Put into the markup unchanged right
    // after the opening tag, it would give two in a row, which the search below rules out.
    item.nickName = "<t>x";
    item.authenticate = 0;
    const std::string markup = GameGoodsDetail::nameMarkup(item);
    EXPECT_EQ(markup.find("<t><t>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<m>0,0,2<m/>"), std::string::npos);
}
