#pragma once
// The reward centre: a modal dialog listing the rewards waiting for the player, one row each with its
// title, reward icons and a receive button, and a receive-all button. The server does the claiming; the
// dialog sends the claims and shows a row's new state when the server confirms it. It keeps its own copy
// of the entries (the model may replace its list while the dialog is up). Missing art keeps the layout's
// sizes. Main thread only.

#include "hub/HubPanel.h"
#include "model/ScreenViews.h"
#include "model/records/AttendanceBook_Reward.h"

#include "engine/TableView.h"

#include <vector>

// Fills the hub's reward-centre opener; the app calls it at launch.
void registerGameRewardCentreScreen();

class GameRewardCentre : public HubPanel,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate,
                         public RewardCentreView {
public:
    // Children of the dialog: two clear window-sized layers, then the panel.
    static constexpr int kBackTag = 0;
    static constexpr int kFrontTag = 1;
    static constexpr int kPanelTag = 2;
    // In the panel.
    static constexpr int kHeadingTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kReceiveAllTag = 2;
    static constexpr int kListTag = 3;
    // In a cell, its row; in a row.
    static constexpr int kRowTag = 0;
    static constexpr int kRowBackgroundTag = 0;
    static constexpr int kPlateTag = 1;
    static constexpr int kPlateTitleTag = 0;
    static constexpr int kIconsTag = 2;
    static constexpr int kReceiveTag = 3;
    static constexpr int kRidTag = 4;
    // In a reward icon.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconPictureTag = 1;
    static constexpr int kIconNameTag = 2;
    static constexpr int kIconCountTag = 3;

    static constexpr float kCellWidth = 285;
    static constexpr float kCellHeight = 95;
    static constexpr float kListHeight = 380;
    static constexpr int kClaimReply = 10148;
    static constexpr int kClaimAllReply = 10149;
    static constexpr int kClickSound = 500;

    static GameRewardCentre* create();
    GameRewardCentre();
    ~GameRewardCentre() override;
    bool init() override;

    // ---- properties, in slot order ----
    virtual int getHornTag() const { return m_hornTag; }
    virtual void setHornTag(int value) { m_hornTag = value; }
    virtual int getHeadlineTag() const { return m_headlineTag; }
    virtual void setHeadlineTag(int value) { m_headlineTag = value; }
    virtual int getOperationTag() const { return m_operationTag; }
    virtual void setOperationTag(int value) { m_operationTag = value; }

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Builds the dialog on a copy of the entries; always true.
    bool rewardDialogBox(const std::vector<AttendanceBook_Reward*>& entries);
    // 10148 confirmed: the row of `rid` (when on screen) is enabled only for state 1.
    void setButtonState(int istaus, int rid) override;
    void setButtonState(engine::Node* node, char state, int rid);

    engine::Node* rewardlayer(const AttendanceBook_Reward& entry);
    void setrewadlayer(engine::Node* row, const AttendanceBook_Reward& entry);
    engine::Node* makeRewardForm(const IntroduceStruct& reward);

    void onReceiveCallback(engine::Object* sender);
    void ondetermineCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    const std::vector<AttendanceBook_Reward>& entries() const { return m_entries; }
    engine::TableView* list() const;

private:
    void fillIcons(engine::Node* row, const AttendanceBook_Reward& entry);

    int m_hornTag = 3;
    int m_headlineTag = 4;
    int m_operationTag = 6;
    std::vector<AttendanceBook_Reward> m_entries;
};
