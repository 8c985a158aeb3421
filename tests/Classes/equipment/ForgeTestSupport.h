/*
 * Lets a test describe a recipe or blueprint as a small struct, turn it into reply bytes or a
 * model item, and read the two screens back as strings, ids and nodes. The lookups store no
 * pointers: they ask the hub for the screen again on each call, so a result is good only while
 * that screen stays open. A test therefore calls openForge or openCrafting first and checks the
 * result for null. Delivering the bytes from recipeReply is left to the test.
 */
#pragma once
// The forge's and crafting's test world: the bag's world with both openers registered, each screen opened
// through the hub's goto, its nodes found by their tags, and the recipe replies written byte by byte.

#include "KnapsackTestSupport.h"

#include "equipment/GameCompound.h"
#include "equipment/GameStove.h"

#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include <string>
#include <vector>

namespace test_support {

// The defaults describe a material in short supply, one needed and none owned, so a test that
// wants enough of it must set owned.
struct MaterialSpec {
    std::int32_t image = 0;
    std::string name = "stone";
    int needed = 1;
    int owned = 0;
    std::string info = "about stone";
};

struct RecipeSpec {
    int operation = 1;
    std::int32_t blueprint = 0;
    std::vector<MaterialSpec> materials = {};
    std::int32_t product = 4100;
    std::string productName = "sword";
    std::string productInfo = "a sword";
    std::int32_t cost = 0;
};

inline ReplyWriter recipeReply(const RecipeSpec& recipe) {
    ReplyWriter w;
    // The count is taken from the vector, so it matches the entries that follow: two materials
    // write 2 and then two groups, while none write 0 and the product comes next. The order of the
    // writes is the wire format; moving one shifts everything after it.
    w.i8(recipe.operation).i32(recipe.blueprint).i8(static_cast<int>(recipe.materials.size()));
    for (const MaterialSpec& m : recipe.materials)
        w.i32(m.image).str(m.name).i16(m.needed).i16(m.owned).str(m.info);
    w.i32(recipe.product).str(recipe.productName).str(recipe.productInfo).i32(recipe.cost);
    return w;
}

// A blueprint of the first tab (miniType 16) or the second (15).
inline ItemSpec blueprintItem(std::int32_t gid, int miniType = GameCompound::kFirstMiniType) {
    // The gid is part of the name, so blueprints 12 and 13 read "plan 12" and "plan 13" and can be
    // told apart.
    return {.gid = gid, .type = 1, .name = "plan " + std::to_string(gid), .miniType = miniType, .step = 0};
}

class ForgeTest : public KnapsackTest {
protected:
    void SetUp() override {
        KnapsackTest::SetUp();
        registerGameStoveScreen();
        registerGameCompoundScreen();
    }

    GameStove* openForge() {
        world->gotoStove(GameStove::kEquipmentKind);
        stage.advance(0.5);
        return forge();
    }
    // Null when the hub has no screen under this tag or when it is of another class.
    GameStove* forge() const { return dynamic_cast<GameStove*>(world->getScreen(screen_tag::GameStove)); }
    engine::Node* forgeContent() const { return at(forge(), {GameStove::kContentTag}); }
    engine::Node* header(int tag) const { return at(forgeContent(), {GameStove::kHeaderTag, tag}); }
    std::string forgeCount() const {
        auto* count = dynamic_cast<engine::LabelTTF*>(header(GameStove::kHeaderCountTag));
        // A missing label reads as "?", so a test's comparison fails with a visible value and no
        // null pointer is followed.
        return count != nullptr ? count->getString() : std::string("?");
    }
    // The empty text, found past the list panel that shares its tag.
    engine::Node* forgeNothing() const {
        // A lookup by tag alone could stop at the panel, so the class is checked as well. The
        // forge must be open.
        for (engine::Node* node : forgeContent()->getChildren())
            if (node->getTag() == GameStove::kNothingTag && dynamic_cast<engine::LabelTTF*>(node) != nullptr)
                return node;
        return nullptr;
    }
    engine::Node* forgeRow(unsigned int index) const {
        engine::TableView* view = forge() != nullptr ? forge()->table() : nullptr;
        engine::TableViewCell* cell = view != nullptr ? view->cellAtIndex(index) : nullptr;
        return at(cell, {GameStove::kRowTag, GameStove::kRowLayerTag, GameStove::kRowContentTag});
    }
    std::vector<int> forgeRowIds() const {
        std::vector<int> ids;
        const auto n = static_cast<unsigned int>(forge() != nullptr ? forge()->shownIds().size() : 0);
        // Counts up to the number of shown ids but reads the ids from the row nodes, skipping an
        // index without one: five shown ids with three rows present give three entries, in table
        // order.
        for (unsigned int i = 0; i < n; ++i)
            if (engine::Node* row = forgeRow(i))
                ids.push_back(idOf(row));
        return ids;
    }
    engine::Node* forgeRowOf(int id) const {
        const auto n = static_cast<unsigned int>(forge() != nullptr ? forge()->shownIds().size() : 0);
        for (unsigned int i = 0; i < n; ++i)
            if (engine::Node* row = forgeRow(i); row != nullptr && idOf(row) == id)
                return row;
        // Null covers both an id the forge does not list and a listed one that has no row node at
        // the moment.
        return nullptr;
    }
    void tapForgeSwitch() {
        stage.advance(0.5);
        tapRow(at(forgeContent(), {GameStove::kHeaderTag, GameStove::kSwitchTag, GameStove::kSwitchNodeTag}));
    }

    GameCompound* openCrafting() {
        world->gotoCompound();
        stage.advance(0.5);
        return crafting();
    }
    GameCompound* crafting() const { return dynamic_cast<GameCompound*>(world->getScreen(screen_tag::GameCompound)); }
    engine::Node* craftingContent() const { return at(crafting(), {GameCompound::kContentTag}); }
    engine::Node* stripMenu() const {
        return at(craftingContent(), {GameCompound::kStripTag, GameCompound::kStripMenuTag});
    }
    // Crafting must be open, as the disk is asked of the screen directly. The index serves as the
    // slot's tag.
    engine::Node* slot(int index) const { return at(crafting()->disk(), {GameCompound::kSlotsTag, index}); }
    std::string costText() const {
        auto* cost = dynamic_cast<engine::LabelTTF*>(at(crafting()->sign(), {GameCompound::kSignCostTag}));
        return cost != nullptr ? cost->getString() : std::string("?");
    }
    void tapCompound() {
        stage.advance(0.5);
        tapButton(at(crafting()->sign(), {GameCompound::kSignButtonTag}));
    }
    void tapCraftingTab(int index) {
        auto* menu = dynamic_cast<ScrollMenu*>(at(craftingContent(), {GameCompound::kTabsTag}));
        // A failed ASSERT_NE leaves only this helper, so the calling test runs on with the failure
        // recorded and no tab tapped.
        ASSERT_NE(menu, nullptr);
        stage.advance(0.5);
        tapRow(menu->getMenuItems(index));
    }
};

} // namespace test_support
