#pragma once
// The bag's test world: the card screens' world with the bag's opener registered, the bag opened through
// the hub's goto, and the bag's nodes found by their tags: the rows by the ids in their hidden labels.

#include "../cards/CardsTestSupport.h"

#include "equipment/GameKnapsack.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"

#include "engine/LabelTTF.h"
#include "engine/TableView.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

class KnapsackTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        registerGameKnapsackScreen();
    }
    void TearDown() override {
        GameGc::disappear();
        CardsTest::TearDown();
    }

    GameKnapsack* openBag(char tab) {
        world->gotoKnapsack(tab);
        stage.advance(0.5);
        return bag();
    }
    GameKnapsack* bag() const { return dynamic_cast<GameKnapsack*>(world->getScreen(screen_tag::GameKnapsack)); }
    engine::Node* content() const { return at(bag(), {GameKnapsack::kContentTag}); }
    engine::Node* info(int tag) const { return at(content(), {GameKnapsack::kInfoTag, tag}); }
    std::string countText() const {
        auto* count = dynamic_cast<engine::LabelTTF*>(info(GameKnapsack::kInfoCountTag));
        return count != nullptr ? count->getString() : std::string("?");
    }
    engine::Node* nothingText() const { return at(content(), {GameKnapsack::kNothingTag}); }
    engine::TableView* table() const { return bag() != nullptr ? bag()->table() : nullptr; }

    // The row content of the cell at `index`, or null.
    engine::Node* rowContent(unsigned int index) const {
        engine::TableView* view = table();
        engine::TableViewCell* cell = view != nullptr ? view->cellAtIndex(index) : nullptr;
        return at(cell, {GameKnapsack::kRowTag, GameKnapsack::kRowLayerTag, GameKnapsack::kRowContentTag});
    }
    static int idOf(engine::Node* content) {
        auto* id = dynamic_cast<engine::LabelTTF*>(at(content, {GameKnapsack::kIdTag}));
        return id != nullptr ? std::atoi(id->getString().c_str()) : 0;
    }
    // The row content of the listed record with this id, or null.
    engine::Node* rowOf(int id) const {
        engine::TableView* view = table();
        const auto n = static_cast<unsigned int>(view != nullptr ? bag()->shownIds().size() : 0);
        for (unsigned int i = 0; i < n; ++i)
            if (engine::Node* row = rowContent(i); row != nullptr && idOf(row) == id)
                return row;
        return nullptr;
    }
    // The ids of the drawn rows, top to bottom.
    std::vector<int> rowIds() const {
        std::vector<int> ids;
        engine::TableView* view = table();
        const auto n = static_cast<unsigned int>(view != nullptr ? bag()->shownIds().size() : 0);
        for (unsigned int i = 0; i < n; ++i)
            if (engine::Node* row = rowContent(i))
                ids.push_back(idOf(row));
        return ids;
    }
    static bool shown(engine::Node* node) { return node != nullptr && node->isVisible(); }

    // Buttons are tapped past their tap guards.
    void tapAfterGuard(engine::Node* button) {
        stage.advance(0.5);
        tapButton(button);
    }
    void tapRowButton(int id, int tag) { tapAfterGuard(at(rowOf(id), {tag})); }
    void tapView(int id) { tapAfterGuard(at(rowOf(id), {GameKnapsack::kIconTag, equipment_row::kIconViewTag})); }
    void tapToggle() {
        stage.advance(0.5);
        tapRow(at(content(), {GameKnapsack::kInfoTag, GameKnapsack::kToggleTag, GameKnapsack::kToggleNodeTag}));
    }
    void tapTab(int index) {
        auto* menu = dynamic_cast<ScrollMenu*>(at(content(), {GameKnapsack::kTabsTag}));
        ASSERT_NE(menu, nullptr);
        stage.advance(0.5);
        tapRow(menu->getMenuItems(index));
    }
    void pushItem(const ItemSpec& item) {
        ReplyWriter w;
        w.i8(0);
        writeItem(w, item);
        deliver(11150, w);
    }
    void dropItem(std::int32_t id) { deliver(11150, ReplyWriter().i8(1).i32(id)); }
};

} // namespace test_support
