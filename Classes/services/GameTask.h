#pragma once
// The daily tasks (hub screen tag 22): three tabs, one per task group in ascending key order, each listing
// its tasks (completed ones first) with a badge of the tasks waiting to be collected, and one button that
// collects the shown group. The server does the collecting; a reply that does not read whole changes nothing.
// The screen follows the model's task record, so a record the model replaces is never read after it goes.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <array>
#include <vector>

class ByteArray;
struct Debriefing;
struct Debriefing_Label;
struct Debriefing_Node;
struct IntroduceStruct;

// Fills the hub's task opener; the app calls it at launch.
void registerGameTaskScreen();

class GameTask : public HubScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameTask;
    static constexpr int kPanelTag = 1;
    // Children of the panel.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kFrameTag = 3;
    static constexpr int kListTag = 5;
    static constexpr int kFloorTag = 6;
    static constexpr int kButtonBarTag = 7;
    // In the backdrop.
    static constexpr int kBackdropTileTag = 3;
    // In the title.
    static constexpr int kTitleFrameTag = 1;
    static constexpr int kTitleCaptionTag = 2;
    static constexpr int kTitleCloseTag = 3;
    // In the list layer, and in a cell.
    static constexpr int kTableTag = 0;
    static constexpr int kRowTag = 0;
    // In the button bar.
    static constexpr int kOneKeyTag = 0;
    static constexpr int kCloseTag = 1;
    // In a tab image, and in a badge.
    static constexpr int kBadgeTag = 1;
    static constexpr int kBadgeDigitsTag = 0;
    // In a row.
    static constexpr int kRowBackTag = 0;
    static constexpr int kRowIdTag = 1;
    static constexpr int kRowRewardsTag = 2;
    static constexpr int kRowContentTag = 3;
    static constexpr int kRowStateTag = 4;
    static constexpr int kProgressTextTag = 0;
    // In a reward icon.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconPictureTag = 1;
    static constexpr int kIconCountTag = 2;
    static constexpr int kIconNameTag = 3;

    static constexpr int kTabs = 3;
    static constexpr int kBadgeLimit = 99;
    static constexpr float kCellWidth = 280;
    static constexpr float kCellHeight = 76;
    static constexpr float kListWidth = 285;
    static constexpr int kOneKeyReply = 10198;
    static constexpr int kAddReply = 10199;

    static GameTask* create();
    GameTask();
    ~GameTask() override;
    bool init() override;

    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    virtual char getType() const { return m_type; }
    virtual void setType(char value) { m_type = value; }

    // Builds the screen on the record; false without the panel.
    bool gameInit(Debriefing* data, char type);
    // Shows tab `type`: every group takes it as its type, the badges recount, the list reloads.
    void onRefreshInterface(Debriefing* data, char type);

    void onSelectLabelCallback(engine::Object* sender);
    void onOneKayDoWithCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // ---- replies ----
    void recv_Data_Debriefing_Get_Reward(ByteArray* reply, ActionId actionId, char count);
    void recv_Data_Debriefing_Get_Reward_One_Key_Auto(ByteArray* reply, ActionId actionId);
    void recv_Data_Debriefing_Add(ByteArray* reply, ActionId actionId);

    // ---- builders ----
    engine::Node* makeBackdropForm(const char* image);
    engine::Node* makeSignForm(const char* frameName, const char* titleKey);
    engine::Node* makeLabelForm(int count, const engine::Size& size);
    engine::Node* makeNumsForm(int count);
    void setNumsForm(engine::Node* badge, int count);
    void setNumsConten(Debriefing* data);
    engine::Node* makeTaksFrom(const Debriefing_Node& task);
    void setTaksFrom(engine::Node* row, const Debriefing_Node& task);
    engine::Node* makeIconForm(const IntroduceStruct& reward);

    Debriefing* data() const;
    // The group tab `index` shows, or null.
    Debriefing_Label* group(int index) const;
    // The shown group's tasks in list order.
    std::vector<const Debriefing_Node*> shownTasks() const;
    int newCount(int tab) const { return tab >= 0 && tab < kTabs ? m_newCounts[static_cast<std::size_t>(tab)] : 0; }
    engine::TableView* table() const;

private:
    // Removes the collected tasks of `count` entries; nothing when the entries do not read whole.
    void collect(ByteArray* reply, std::size_t count);
    engine::Node* tabImage(int index, int state);
    engine::Node* stateForm(const Debriefing_Node& task, const engine::Size& rowSize);

    char m_type = 0;
    std::array<int, kTabs> m_newCounts{};
};
