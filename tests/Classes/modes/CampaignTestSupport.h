/*
 * Turns plain Section and Chapter values into the byte body of a 10200 reply, and gives tests a
 * fixture that feeds such replies to the hub and looks at the screen they produce. Data runs from
 * the structs through writeSection and writeChapter into campaignReply, and load delivers one body
 * per difficulty. The openers then go through the hub's goto, and the finders walk the node tree
 * by tag. Call load before openChapter, which looks its chapter up in the loaded data. Both
 * openers clear sent at the end, so a test sees just the requests made after opening.
 */
#pragma once
// The campaign screen's test world: a hub on stage, the player from a 10100 reply, the campaign from 10200
// replies written here from the byte layout, and the screen opened through the hub's goto.
#include "../hub/WorldTestSupport.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/records/WorldCopyFBData.h"
#include "modes/GameWorldCopyFB.h"

#include "engine/ScrollView.h"

#include <string>
#include <vector>

namespace test_support {

using namespace test_support;

// Tests fill this by position, so the field order is part of its use: {202, 2, 0} sets id, status
// and star and leaves the rest at their defaults.
struct Section {
    std::int32_t id = 0;
    // In threeChapters 1 stands for passed, 2 for being played and 0 for locked; Chapter uses the
    // same values.
    int status = 1;
    int star = 3;
    int times = 3;
    int plot = 0;
    std::string name = "";
    int boss = 0;
};

struct Chapter {
    std::int32_t id = 0;
    int status = 1;
    int star = 4;
    int posX = 0;
    int posY = 0;
    std::vector<Section> sections = {};
    std::vector<std::int32_t> stories = {};
    int chest0 = 0;
    int chest1 = 0;
    std::string name = "";
};

// The reply has no field names, so order and widths are the format: one changed width shifts
// everything read after it.
inline void writeSection(ReplyWriter& w, const Section& s) {
    // An unnamed section gets a name from its id, so section 101 goes out as "关卡101".
    const std::string name = s.name.empty() ? "关卡" + std::to_string(s.id) : s.name;
    w.i32(s.id).str(name).i32(1).i8(6).i8(s.times);
    w.i16(4100).str("守将").i8(2);
    // The number of drops that follow; it must equal the loop's bound, or the status byte is read
    // from the wrong place.
    w.i8(2);
    for (int i = 0; i < 2; ++i)
        w.str("掉落" + std::to_string(i)).i32(42000 + i).i8(i + 1);
    w.i8(s.status).i8(s.star).i8(s.plot).i16(300 + s.id).i8(s.boss);
}

inline void writeChapter(ReplyWriter& w, const Chapter& c) {
    const std::string name = c.name.empty() ? "第" + std::to_string(c.id) + "章" : c.name;
    w.i32(c.id).i16(c.id).str(name).i32(2000 + c.id).i8(0).i8(c.status).i8(c.star).i16(c.posX).i16(c.posY);
    // List lengths travel as a single byte ahead of their entries, here and for the sections
    // below.
    w.i8(static_cast<int>(c.stories.size()));
    for (std::int32_t id : c.stories)
        w.i32(id);
    w.i8(0);
    w.i8(static_cast<int>(c.sections.size()));
    for (const Section& s : c.sections)
        writeSection(w, s);
    const int states[] = {c.chest0, c.chest1};
    for (int chest = 0; chest < 2; ++chest) {
        // Both chests are written even at state 0, and the closing 2 counts the gifts from the
        // loop below.
        w.i8(states[chest]).str(chest == 0 ? "三星宝箱" : "五星宝箱").i8(2);
        for (int i = 0; i < 2; ++i)
            w.str("礼" + std::to_string(i)).i32(43000 + i).i8(i);
    }
}

// A 10200 body for one difficulty of `difficulties`.
inline ReplyWriter campaignReply(int difficulties, int difficulty, int openLevel, const std::vector<Chapter>& list) {
    ReplyWriter w;
    w.i8(difficulties).i8(difficulty).i16(openLevel).i8(static_cast<int>(list.size()));
    for (const Chapter& c : list)
        writeChapter(w, c);
    return w;
}

// Three chapters across the map: passed, being played, locked.
inline std::vector<Chapter> threeChapters() {
    // Chapter 2 mixes the three section states: 201 passed with 3 stars, 202 being played, 203
    // locked.
    return {
        {1, 1, 5, 200, 900, {{101, 1, 5}, {102, 1, 4}}},
        {2, 2, 0, 600, 700, {{201, 1, 3}, {202, 2, 0}, {203, 0, 0}}},
        {3, 0, 0, 1100, 500, {{301, 0, 0}}},
    };
}

class CampaignTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Lets the hub's opening requests go out first, so that the clear below drops them.
        stage.advance(1.1);
        sent.clear();
        registerGameWorldCopyFBScreen();
        deliver(10100, headline(hero));
        // Room in every bag unless a test fills them.
        limits(50, 50, 50);
    }

    void limits(int cards, int materials, int equipment) {
        deliver(10130, ReplyWriter().i16(cards).i16(materials).i16(equipment).i16(0).i16(0));
    }
    void load(const std::vector<Chapter>& easy, const std::vector<Chapter>& hard = {},
              const std::vector<Chapter>& hell = {}, int hardLevel = 30) {
        // One reply per difficulty, 0 to 2. Hell opens ten levels after hard, so the default 30
        // gives 40.
        deliver(10200, campaignReply(3, 0, 1, easy));
        deliver(10200, campaignReply(3, 1, hardLevel, hard));
        deliver(10200, campaignReply(3, 2, hardLevel + 10, hell));
    }
    WorldCopyFBData* data() const { return GameData::getInstance()->worldCopyFBData.get(); }

    GameWorldCopyFB* openMap() {
        world->gotoWroldCopyFB(data(), nullptr, 0);
        stage.advance(0.2);
        sent.clear();
        return screen();
    }
    GameWorldCopyFB* openChapter(std::int32_t id, int difficulty = 0) {
        // Set before the goto so that the current difficulty matches the one the chapter is taken
        // from.
        data()->difficultyValueCur = difficulty;
        world->gotoWroldCopyFB(data(), data()->chapter(difficulty, id), 1);
        stage.advance(0.2);
        sent.clear();
        return screen();
    }
    GameWorldCopyFB* screen() const { return dynamic_cast<GameWorldCopyFB*>(world->getScreen(GameWorldCopyFB::kTag)); }
    engine::Node* layer() const { return at(screen(), {GameWorldCopyFB::kContentTag}); }
    engine::Node* barrier(int index) const {
        GameTableView* table = screen()->barrierTable();
        return table ? table->getChildByTag(index) : nullptr;
    }
    engine::Node* panel(int tag) const { return at(layer(), {GameWorldCopyFB::kPanelTag, tag}); }
    engine::Node* rotateButton() const {
        return at(layer(),
                  {GameWorldCopyFB::kPanelTag, GameWorldCopyFB::kHolderTag, GameWorldCopyFB::kRotateButtonTag});
    }
    engine::Node* body(int row, int tag) const {
        return at(screen()->sectionRow(row), {GameWorldCopyFB::kBodyTag, tag});
    }
    engine::Node* head(int row, int tag) const {
        return at(screen()->sectionRow(row), {GameWorldCopyFB::kHeadTag, tag});
    }
    engine::Node* carnet(int tag) const {
        CopyFb_Chapter* chapter = screen()->currentChapter();
        // The strip's row comes right after the sections, so a chapter with three sections has it
        // at row 3. Without a current chapter, row -1 is asked for.
        const int strip = chapter ? static_cast<int>(chapter->sectionMap.size()) : -1;
        return at(screen()->sectionRow(strip), {GameWorldCopyFB::kCarnetInnerTag, tag});
    }
    bool unfolded(int row) const {
        engine::Node* b = body(row, GameWorldCopyFB::kFightTag);
        // Visibility is read from the fight node's parent, because folding hides that container
        // and not the node itself.
        engine::Node* shown = b ? b->getParent() : nullptr;
        return shown != nullptr && shown->isVisible();
    }
    // Taps a row's head the way a player does: the list's table sees a tap there.
    void tapHead(int row) {
        engine::Node* h = at(screen()->sectionRow(row), {GameWorldCopyFB::kHeadTag});
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(h, nullptr);
        const engine::Size size = h->getContentSize();
        stage.tap(h->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
        stage.frame();
    }
    // Buttons take no second tap within their guard; tests wait it out between taps.
    void settle() { stage.advance(0.5); }
    std::vector<GamePopUpData>& popups() { return GamePopUpManage::getInstance()->getGameCueDate(); }
    std::string tipText() const {
        engine::Node* panels = world->getShowingExtForm();
        return panels && panels->getChildrenCount() > 0 ? "tip" : "";
    }

    HeroBytes hero;
};

} // namespace test_support
