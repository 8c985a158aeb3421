#pragma once
// The mercenary hire screen (hub screen tag 9) between a campaign stage and its formation: the server's offer
// as a list, up to one, two or three picks by the player's level, the refresh (10221) and the hire (10222)
// with the sum of the picks' costs, then the formation screen. Picks live in the offer's `select` bytes;
// rows are found again by the mercenary id they show, and a row or id the offer no longer holds is skipped.
// A refused hire leaves the screen as it was. Main thread only.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"
#include "net/ActionId.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <cstdint>
#include <memory>
#include <vector>

class ByteArray;
struct Lansquenet;
struct LansquenetData;

// Fills the hub's hire opener; the app calls it at launch.
void registerGameHireScreen();

class GameHire : public HubScreen,
                 public GameTableViewDelegate,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate,
                 public HireView {
public:
    static constexpr int kTag = screen_tag::GameHire;
    // Children of the screen and of the content layer.
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    static constexpr int kBackdropTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kTitleTag = 3;
    static constexpr int kButtonRowTag = 4;
    static constexpr int kTitleCloseTag = 1;
    static constexpr int kRefreshTag = 0;
    static constexpr int kEmbattleTag = 1;
    static constexpr int kCloseTag = 2;
    // A cell holds its row (tag 0): the background (0) and the front layer (1) with these children.
    static constexpr int kRowTag = 0;
    static constexpr int kRowBackTag = 0;
    static constexpr int kFrontTag = 1;
    static constexpr int kPortraitTag = 0;
    static constexpr int kLifeTag = 2;
    static constexpr int kAttackTag = 3;
    static constexpr int kCoinTag = 5;
    static constexpr int kCostTag = 6;
    static constexpr int kCostCaptionTag = 7;
    static constexpr int kCaptionTag = 9;
    static constexpr int kCombatTag = 10;
    static constexpr int kTickTag = 11;
    static constexpr int kIdTag = 12;

    static constexpr int kScreenPriority = -128;
    static constexpr int kControlPriority = -129;
    static constexpr float kListWidth = 302;
    static constexpr float kEmptyListWidth = 280;
    static constexpr float kTipSeconds = 2.0f;
    static constexpr ActionId kRefreshReply = 10221;
    static constexpr ActionId kHireReply = 10222;

    // How many mercenaries a player of `level` may take.
    static signed char memberLimit(int level);

    static GameHire* create();
    GameHire();
    ~GameHire() override;

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    bool gameInit(LansquenetData* offer, char channel, char difficulty, int chapterID, int sectionID);
    // After the model replaced the offer (10221).
    void refreshLansquenet() override;
    // 10222: one byte, 1 when the hire is accepted.
    void recv_Data_Cost(ByteArray* reply, ActionId actionId);

    // ---- the engine table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    void onRefreshCallback(engine::Object* sender);
    void onEmbattleCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    // ---- properties, in slot order ----
    virtual signed char getChannel() const { return m_channel; }
    virtual void setChannel(signed char value) { m_channel = value; }
    virtual signed char getDifficultyValueCur() const { return m_difficulty; }
    virtual void setDifficultyValueCur(signed char value) { m_difficulty = value; }
    virtual int getChapterID() const { return m_chapterID; }
    virtual void setChapterID(int value) { m_chapterID = value; }
    virtual int getSectionID() const { return m_sectionID; }
    virtual void setSectionID(int value) { m_sectionID = value; }
    virtual signed char getMemberNum() const { return m_memberNum; }
    virtual void setMemberNum(signed char value) { m_memberNum = value; }
    virtual signed char getMemberNumMax() const { return m_memberNumMax; }
    virtual void setMemberNumMax(signed char value) { m_memberNumMax = value; }
    virtual int getPreviousIndex() const { return m_previousIndex; }
    virtual void setPreviousIndex(int value) { m_previousIndex = value; }

    engine::TableView* list() const;
    engine::Node* makeLansquenetForm(const Lansquenet& mercenary);
    void setLansquenetForm(engine::Node* row, const Lansquenet& mercenary);

private:
    engine::Node* content() const;
    float listHeight() const;
    engine::TableView* makeList(float width);
    // The i-th mercenary of the offer in id order; null past its end.
    Lansquenet* mercenaryAt(unsigned int index) const;
    Lansquenet* mercenaryOf(engine::TableViewCell* cell) const;
    void redraw(unsigned int index);
    void sumMember();
    void tip(const char* key) const;
    void writeGuideTargets();
    // The picks leave the offer, the formation is rebuilt with them and the formation screen opens.
    void toEmbattle();

    LansquenetData* m_offer = nullptr;
    signed char m_channel = 0;
    signed char m_difficulty = 0;
    int m_chapterID = 0;
    int m_sectionID = 0;
    signed char m_memberNum = 0;
    signed char m_memberNumMax = 1;
    int m_previousIndex = 0;
    std::vector<std::unique_ptr<Lansquenet>> m_hired;
    float m_titleHeight = 0;
};
