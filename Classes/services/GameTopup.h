#pragma once
// Top-up (hub screen tag 36): a VIP panel (level, a bar of the recharge towards the next level, what is
// still missing, the level's four privileges) over eight amounts from the packaged table. Tapping an
// amount asks the game server for an order of exactly that row; the payment itself is the channel's, and
// the push 8305 redraws the panel. The screen never changes the model: the bar and the sentence clamp
// what they show, the model keeps the server's values.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/TableView.h"

#include <map>
#include <string>

class ByteArray;

// Fills the hub's top-up opener; the app calls it at launch.
void registerGameTopupScreen();

class GameTopup : public HubScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameTopup;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kPanelTag = 2;
    static constexpr int kTableTag = 3;
    // In the title.
    static constexpr int kTitleFrameTag = 0;
    static constexpr int kTitleCaptionTag = 1;
    static constexpr int kTitleCloseTag = 2;
    // In the VIP panel.
    static constexpr int kPanelBoxTag = 0;
    static constexpr int kVipFormTag = 1;
    static constexpr int kSentenceTag = 2;
    static constexpr int kPrivilegeButtonTag = 3;
    static constexpr int kPrivilegesTag = 4;
    static constexpr int kGiftTag = 5;
    // In the VIP form.
    static constexpr int kBadgeTag = 0;
    static constexpr int kVipDigitsTag = 1;
    static constexpr int kVipBarTag = 2;
    // In the privileges layer, its strip, and an icon.
    static constexpr int kPlateTag = 0;
    static constexpr int kStripTag = 1;
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconPictureTag = 1;
    static constexpr int kIconNameTag = 2;
    static constexpr int kIconCountTag = 3;
    // In a cell, its container, and a row.
    static constexpr int kContainerTag = 0;
    static constexpr int kRowTag = 1;
    static constexpr int kRowFrameTag = 0;
    static constexpr int kRowButtonTag = 1;
    static constexpr int kRowPlateTag = 2;
    static constexpr int kRowGainTag = 3;
    static constexpr int kRowAmountTag = 4;
    static constexpr int kRowFlagTag = 5;
    static constexpr int kPlateTextTag = 0;
    // In the gain line.
    static constexpr int kGainIconTag = 0;
    static constexpr int kGainAmountTag = 1;
    static constexpr int kGainPlusTag = 2;
    static constexpr int kGainBonusIconTag = 3;
    static constexpr int kGainBonusTag = 4;

    static constexpr int kRows = 8;
    static constexpr float kCellWidth = 260;
    static constexpr float kCellHeight = 55;
    static constexpr int kShownVipLimit = 10;
    static constexpr int kOrderKind = 6;
    static constexpr int kOrderReply = 8999;
    static constexpr int kGiftReply = 8306;

    static GameTopup* create();
    GameTopup();
    ~GameTopup() override;
    // The base layers, and the amount table read once.
    bool init() override;

    bool gameInit();
    // Redraws the VIP panel from the model.
    void onRefreshInterface();
    // Push 8305: a payment was credited.
    void recv_Data_Pay(ByteArray* reply, ActionId actionId);

    void onCloseCallback(engine::Object* sender);
    void onRechargeCallback(engine::Object* sender);
    void onPrivilegeCallback(engine::Object* sender);
    void onGetGiftCallback(engine::Object* sender);

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    engine::Node* content() const { return getChildByTag(kContentTag); }
    engine::Node* panel() const;
    engine::TableView* table() const;
    const std::map<int, std::string>& amounts() const { return m_amounts; }
    // The next level the sentence names.
    static int nextLevel(int vipLevel);

private:
    engine::Node* makeDetailsFrom(const char* box);
    void setDetailsFrom(engine::Node* panel);
    engine::Node* makeVipFrom(const char* badge);
    void setVipFrom(engine::Node* form);
    engine::Node* makeSentence(float panelWidth);
    engine::Node* makeIconFrom(int index);
    void setIconFrom(engine::Node* icon, int index);
    engine::Node* makeRechargeFrom(unsigned int index);
    engine::Node* makeOneRechargeFrom(int amount, int bonus, int flag);
    engine::Node* makeSignForm(const char* icon, int amount, int bonus);

    std::map<int, std::string> m_amounts;
};
