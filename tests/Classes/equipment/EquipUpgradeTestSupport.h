#pragma once
// The equipment upgrade screens' test world: the card upgrade world (shipped strings, the bag's and the home
// page's openers as markers) with the forge's opener as a marker too, the equipment bag's limit, and the
// frame's nodes found by their tags.

#include "../cards/CardUpgradeTestSupport.h"

#include "equipment/EquipUpgradeScreen.h"

#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "app/TextUtils.h"

#include <string>
#include <vector>

namespace test_support {

class EquipUpgradeTest : public CardUpgradeTest {
protected:
    using Frame = EquipUpgradeScreen;

    void SetUp() override {
        CardUpgradeTest::SetUp();
        WorldScreens::instance().stove = [this](char tab) -> engine::Node* {
            opened.push_back("stove " + std::to_string(tab));
            return engine::Layer::create();
        };
    }

    // The equipment bag's limit, as the server's limits reply sends it.
    void equipmentLimit(int items) { deliver(10130, ReplyWriter().i16(50).i16(50).i16(items).i16(0).i16(0)); }

    // A piece of equipment with attributes (kind 0), hidden attributes (kind 2) and extra attributes (kind 1).
    static ItemSpec gear(std::int32_t gid, std::vector<Attribute> attributes, std::vector<Attribute> hidden = {},
                         std::vector<Attribute> extra = {}) {
        ItemSpec item;
        item.gid = gid;
        item.name = "青龙刀";
        item.level = 10;
        item.attributes = std::move(attributes);
        item.extras = std::move(hidden);
        item.hidden = std::move(extra);
        return item;
    }

    static engine::Node* formOf(engine::Node* screen, std::initializer_list<int> path) {
        engine::Node* node = at(screen, {card_upgrade::kContentTag, Frame::kFormTag});
        for (int tag : path)
            node = node != nullptr ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    static engine::Node* attributeList(engine::Node* screen) {
        return formOf(screen, {Frame::kPanelTag, Frame::kPanelListsTag, Frame::kAttributeListTag});
    }
    static engine::Node* extraList(engine::Node* screen) {
        return formOf(screen, {Frame::kPanelTag, Frame::kPanelListsTag, Frame::kExtraListTag});
    }
    // The texts of the attribute panel's rows, top to bottom.
    static std::vector<std::string> panelAttributes(engine::Node* screen) {
        std::vector<std::string> texts;
        engine::Node* list = attributeList(screen);
        for (int i = 0; list != nullptr && list->getChildByTag(i + 1) != nullptr; ++i)
            texts.push_back(shown(at(list, {i + 1, i})));
        return texts;
    }
    // The extra-attribute rows as "left | right" ("left |" for a row with only a left entry).
    static std::vector<std::string> panelExtras(engine::Node* screen) {
        std::vector<std::string> rows;
        engine::Node* list = extraList(screen);
        for (int r = 1; list != nullptr && list->getChildByTag(r) != nullptr; ++r) {
            engine::Node* right = at(list, {r, Frame::kRowRightTag});
            rows.push_back(shown(at(list, {r, Frame::kRowLeftTag})) + " |" +
                           (right != nullptr ? " " + shown(right) : ""));
        }
        return rows;
    }
    // The text of a strings-file format with one number.
    static std::string filled(const char* key, int number) { return fillNumbers(text(key), {number}); }
    static std::vector<std::string> kinds(const std::vector<IntroduceStruct>& list) {
        std::vector<std::string> out;
        for (const IntroduceStruct& entry : list)
            out.push_back(entry.headline + "/" + std::to_string(entry.type));
        return out;
    }
};

} // namespace test_support
