#pragma once
// Equipment enchant (hub screen tag 17): the player switches on up to two of the item's extra attributes
// (each adds 100 to the cost shown) and asks for the enchant with 10521; the reply gives every extra
// attribute's new value and change. The hub opens it directly. A reply that does not fit its layout or
// names another item changes nothing but still drops its wait overlay.

#include "equipment/EquipUpgradeScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

class GameTableView;

// Fills the hub's enchant opener; the app calls it at launch.
void registerGameEnchantScreen();

class GameEnchant : public EquipUpgradeScreen, public engine::ScrollViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameEnchant;
    // Form layer, past the frame's card, panel and the extra-attribute table (the preview's tag).
    static constexpr int kCostTag = 3;
    static constexpr int kStripTag = 4;
    static constexpr int kCloseTag = 0;
    static constexpr int kSureTag = 2;
    // The extra-attribute table.
    static constexpr int kTableBoxTag = kShellBoxTag;
    static constexpr int kTableTitleTag = kShellTitleTag;
    static constexpr int kTableViewTag = 2;
    // An extra-attribute row: its frame, text, switch and hidden selection flag.
    static constexpr int kRowFrameTag = 0;
    static constexpr int kRowTextTag = 1;
    static constexpr int kRowSwitchTag = 2;
    static constexpr int kRowFlagTag = 3;
    static constexpr int kCostPerSelection = 100;
    static constexpr int kParticleEffect = 3102;
    static constexpr int kFrameEffect = 3108;

    static GameEnchant* create();
    GameEnchant();

    bool gameInit(Item_Details* item, char channel);

    void recv_Equipment_Enchant(ByteArray* reply, ActionId actionId);
    void onEnchantSureCallback(engine::Object* sender);

    // The selection switch of the tapped row.
    bool notifyForIndex(GameTableView* view, int previous, int index) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override;

    std::int8_t getMaxNums() const { return m_maxNums; }
    void setMaxNums(std::int8_t value) { m_maxNums = value; }
    std::int8_t getMemberNum() const { return m_memberNum; }
    void setMemberNum(std::int8_t value) { m_memberNum = value; }
    // The screen's copy of the item's extra attributes, one per row (flag in the third integer).
    const std::vector<IntroduceStruct>& attExtVec() const { return m_attExtVec; }
    GameTableView* table() const;

    // Counts the selected entries into memberNum; whether the count has reached `max`.
    bool sumMember(const std::vector<IntroduceStruct>& list, int max);

private:
    engine::Node* makePreviewForm(const Item_Details& item, const char* boxTexture, const std::string& title);
    static engine::Node* makeAttributeForm(const char* frameName, const std::string& text, int flag);
    static void setAttributeForm(engine::Node* row, const std::string& text, int flag);
    static void addRow(engine::Node* holder, int i, const std::string& text, int flag);
    void onRefreshInterface(Item_Details& item, const std::vector<IntroduceStruct>& entries,
                            const std::vector<int>& changes);
    void showCost();
    void playEnchantOfCartoon(int particleEffect, int frameEffect) { playSuccessCartoon(particleEffect, frameEffect); }

    std::int8_t m_maxNums = 2;
    std::int8_t m_memberNum = 0;
    std::vector<IntroduceStruct> m_attExtVec;
};
