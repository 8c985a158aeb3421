/*
 * Fills the friends model from byte-built replies, opens the friends screen on it and reads back
 * what the screen shows. The open method delivers the reply first and then hands the resulting
 * record to gotoSocial, so the rows come from those bytes. The readers look nodes up by their tags
 * on each call and keep no pointers, so they also work after the screen has rebuilt its rows. The
 * helpers that tap let 0.3 seconds pass before they return, so a reader can follow them directly.
 */
#pragma once
// The friends screen through the hub's goto on a model filled from a 10170 reply, and readers for its rows,
// bars and search box. Buttons are tapped where they are drawn.

#include "../hub/WorldTestSupport.h"

#include "services/GameSocial.h"
#include "services/GameSocialExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/GameHomePage.h"
#include "model/GameData.h"
#include "model/records/FriendsData.h"

#include "engine/EditBox.h"

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// One struct serves three row layouts: applyId is written for applicants only and getState for
// friends only, so setting either for another kind of row has no effect.
struct PalBytes {
    int id;
    std::string name;
    int applyId = 0;
    int getState = 0;
    int level = 22;
    int combat = 7000;
};

// A 10170 body: the friends, the requests, the gift count and the player's id.
inline ReplyWriter friendsReply(const std::vector<PalBytes>& friends, const std::vector<PalBytes>& applicants,
                                int gifts = 20, int playerId = 10001) {
    // The two lists differ at both ends of a row. An applicant's row starts with the applyId and
    // ends with a fixed 0, while a friend's row starts with the id and ends with getState.
    ReplyWriter w;
    w.i8(static_cast<int>(friends.size()));
    for (const PalBytes& p : friends)
        w.i32(p.id).str(p.name).i16(p.level).i32(p.combat).i32(1).i8(1).i8(0).i8(0).i8(p.getState);
    w.i8(static_cast<int>(applicants.size()));
    for (const PalBytes& p : applicants)
        w.i32(p.applyId).i32(p.id).str(p.name).i16(p.level).i32(p.combat).i32(1).i8(1).i8(0).i8(0).i8(0);
    return w.i8(gifts).i32(playerId);
}

// A 10171 or 10172 body.
inline ReplyWriter strangersReply(const std::vector<PalBytes>& players) {
    ReplyWriter w;
    w.i8(static_cast<int>(players.size()));
    for (const PalBytes& p : players)
        w.i32(p.id).str(p.name).i16(p.level).i32(p.combat).i32(2).i8(2).i8(0).i8(0).i8(0);
    return w;
}

inline std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The unsigned char keeps bytes above 127 positive, so the shift gives an index from 0 to 15:
    // E5 becomes 14 and 5, written as "E5". With a signed char the index could be negative.
    for (unsigned char c : bytes)
        out += std::string{digits[c >> 4], digits[c & 15]};
    return out;
}

class SocialTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, KitFiles::read(kAssets + strings));
        WorldTest::SetUp();
        registerGameSocialScreen();
        registerGameHomePageScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        sent.clear();
    }
    void TearDown() override {
        // The popup manager is a singleton that outlives the fixture, so entries left in its list
        // would reach the next test.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        WorldTest::TearDown();
    }

    // The two friends differ in getState, 0 for the first and 1 for the second, so one default
    // screen has a row of each kind.
    static std::vector<PalBytes> defaultFriends() { return {{10033, "关羽"}, {10047, "小乔", 0, 1, 19}}; }
    static std::vector<PalBytes> defaultApplicants() { return {{10051, "黄忠", 77, 0, 21, 6800}}; }

    GameSocial* open(const std::vector<PalBytes>& friends = defaultFriends(),
                     const std::vector<PalBytes>& applicants = defaultApplicants()) {
        deliver(10170, friendsReply(friends, applicants));
        world->gotoSocial(model()->friendsData.get());
        stage.advance(0.2);
        sent.clear();
        return social();
    }
    static GameData* model() { return GameData::getInstance(); }
    GameSocial* social() const { return world->openScreen<GameSocial>(); }
    engine::Node* panel() const { return social() ? social()->panel() : nullptr; }
    ScrollMenu* tabs() const { return dynamic_cast<ScrollMenu*>(at(panel(), {GameSocial::kTabsTag})); }
    void selectTab(int tab) {
        // The tab already selected is not tapped again, so asking for it sends no extra tap to the
        // menu.
        if (tabs()->getMenuItemSelected() != tab)
            tapButton(tabs()->getMenuItems(tab));
        stage.advance(0.3);
    }
    engine::Node* content(int index) const { return at(social()->row(index), {GameSocial::kRowContentTag}); }
    Button* rowButton(int index, int tag) const { return dynamic_cast<Button*>(at(content(index), {tag})); }
    Button* barButton(int tag) const { return dynamic_cast<Button*>(at(panel(), {GameSocial::kBarTag, tag})); }
    // The request bar's agree-all (0) and refuse-all (1) buttons, both under the bar's button tag.
    Button* requestBarButton(int index) const {
        engine::Node* bar = at(panel(), {GameSocial::kBarTag});
        int seen = 0;
        if (bar == nullptr)
            return nullptr;
        // Both buttons carry the same tag, so they are told apart by their order among the bar's
        // children. The count rises only for children that are Buttons: for index 1 the first
        // button compares 0 with 1 and is passed over, and the second matches.
        for (engine::Node* node : bar->getChildren())
            if (auto* button = dynamic_cast<Button*>(node); button && seen++ == index)
                return button;
        return nullptr;
    }
    Button* searchButton() const {
        return dynamic_cast<Button*>(at(panel(), {GameSocial::kSearchTag, GameSocial::kSearchButtonTag}));
    }
    std::string rowNames() const {
        std::string names;
        // Stops at the first missing row and puts a space after each name, the last one included,
        // so the default friends read as "关羽 小乔 ".
        for (int i = 0; social()->row(i) != nullptr; ++i)
            names += textOf(at(content(i), {GameSocial::kNameTag})) + " ";
        return names;
    }
    std::string giftCount() const {
        return textOf(at(panel(), {GameSocial::kBarTag, GameSocial::kCountFrameTag, GameSocial::kCountTag}));
    }
    static std::string richNumber(int n) { return richBlock(std::to_string(n), engine::Color3B{255, 255, 255}); }
    // Types into the search box as a player does: a tap on the box, then the keys.
    void type(const std::string& text) {
        // The box is emptied first so that the result is the given text alone, and the keys are
        // sent only once the tap has made this box the active one. A failed ASSERT leaves this
        // helper but not the test that called it.
        engine::EditBox* box = social()->searchBox();
        ASSERT_NE(box, nullptr);
        box->setText("");
        tapRow(box);
        ASSERT_EQ(engine::EditBox::activeEditBox(), box);
        box->insertText(text);
        box->sendReturn();
        stage.advance(0.3);
    }
    GameSocialExt* menu() const { return dynamic_cast<GameSocialExt*>(at(social(), {GameSocial::kMenuTag})); }
    // One digit per bar, in the order horn, head line, operation: "101" means that only the head
    // line is hidden.
    std::string bars() const {
        std::string shown;
        for (int tag : {GameWorld::kHornFormTag, GameWorld::kHeadLineFormTag, GameWorld::kOperationFormTag})
            shown += at(world, {GameWorld::kFormLayerTag, tag})->isVisible() ? '1' : '0';
        return shown;
    }
};

} // namespace test_support
