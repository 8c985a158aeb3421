#pragma once
// The reward centre: a modal dialog listing the rewards waiting for the player, one row each with its
// title, reward icons and a receive button, and a receive-all button. The server does the claiming; the
// dialog sends the claims and shows a row's new state when the server confirms it. It keeps its own copy
// of the entries (the model may replace its list while the dialog is up). Missing art keeps the layout's
// sizes. Main thread only.

#include "model/ScreenViews.h"
#include "model/records/AttendanceBook_Reward.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <vector>

// Fills the hub's reward-centre opener; the app calls it at launch.
void registerGameRewardCentreScreen();

class GameRewardCentre : public engine::Layer,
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
    ~GameRewardCentre() override;
    bool init() override;

    // ---- properties, in slot order ----
    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuHandlerPriorityAsRewrite; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuHandlerPriorityAsRewrite = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }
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

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    // Shows or hides the hub's three bars now.
    void setfullScreen(bool horn, bool headline, bool operation);
    // The bars closing restores.
    void setOriginal(bool horn, bool headline, bool operation);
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
    int buttonPriority() const { return m_menuHandlerPriorityAsRewrite - 1; }
    void fillIcons(engine::Node* row, const AttendanceBook_Reward& entry);
    void closeNow();

    int m_menuHandlerPriorityAsRewrite = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
    int m_hornTag = 3;
    int m_headlineTag = 4;
    int m_operationTag = 6;
    std::vector<AttendanceBook_Reward> m_entries;
};
