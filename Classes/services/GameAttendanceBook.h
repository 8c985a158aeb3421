#pragma once
// The sign-in book (hub screen tag 33): login, sign-in and ranking tabs, each a list of the server's reward
// entries with a stamp on those reached, the tab's counter and two of the player's currencies. It sends
// nothing; the model's 10211 updates redraw it on tab 0. It reads the model's current book on every redraw,
// so a new 10210 while it is open never leaves it on a freed one; a missing book, tab or entry shows an
// empty list. Missing art keeps the layout's sizes. Main thread only.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <array>
#include <cstdint>
#include <vector>

struct AttendanceBook;
struct AttendanceBook_Reward;
struct IntroduceStruct;
class ScrollMenu;

// Fills the hub's sign-in book opener; the app calls it at launch.
void registerGameAttendanceBookScreen();

class GameAttendanceBook : public HubScreen,
                           public GameTableViewDelegate,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate,
                           public AttendanceBookView {
public:
    static constexpr int kTag = screen_tag::GameAttendanceBook;
    static constexpr int kTabs = 3;
    // Children of the screen.
    static constexpr int kBackTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr int kListTag = 4;
    static constexpr int kDecorationTag = 5;
    // Children of the backdrop.
    static constexpr int kBackdropBoxTag = 0;
    // Children of the title bar and of its currency header.
    static constexpr int kHeaderTag = 0;
    static constexpr int kTitleFrameTag = 1;
    static constexpr int kTitleCaptionTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr int kHeaderPlateTag = 0;
    static constexpr int kGameCoinsTag = 1;
    static constexpr int kGoldCoinsTag = 2;
    // Children of the panel.
    static constexpr int kPanelBoxTag = 0;
    static constexpr int kCountLineTag = 2;
    // In the row list, its table; in a cell, its row.
    static constexpr int kTableTag = 0;
    static constexpr int kRowTag = 0;
    // Children of a row.
    static constexpr int kPlateTag = 0;
    static constexpr int kTitlePlateTag = 1;
    static constexpr int kStripTag = 2;
    static constexpr int kSidePlateTag = 3;
    static constexpr int kStampTag = 4;
    static constexpr int kRidTag = 5;
    static constexpr int kPlateTextTag = 0;
    // Children of a reward icon.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconPictureTag = 1;
    static constexpr int kIconNameTag = 2;
    static constexpr int kIconCountTag = 3;
    // A tab image's badge, and the badge's digits.
    static constexpr int kBadgeTag = 0;
    static constexpr int kBadgeDigitsTag = 0;

    static constexpr float kCellWidth = 280;
    static constexpr float kCellHeight = 90;
    static constexpr int kRankingTab = 2;

    static GameAttendanceBook* create();
    GameAttendanceBook();
    ~GameAttendanceBook() override;
    bool init() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // ---- table, in slot order ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // ---- properties, in slot order ----
    virtual AttendanceBook* getAttendanceBookPTO() const { return m_attendanceBookPTO; }
    virtual void setAttendanceBookPTO(AttendanceBook* book) { m_attendanceBookPTO = book; }
    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t tab) { m_forGui = tab; }
    virtual std::int8_t getSelectAD() const { return m_selectAD; }
    virtual void setSelectAD(std::int8_t tab) { m_selectAD = tab; }

    bool gameInit(AttendanceBook* book, int tab);
    void onRefreshInterface(AttendanceBook* book, int tab) override;
    void onSelectLabelCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    // Counts the claimable entries per tab and shows them on the tab badges.
    void setNumsConten(AttendanceBook* book);
    void clearMemory() { m_tabCounts.fill(0); }

    engine::Node* makeRewadFrom(AttendanceBook* book, unsigned int index);
    void setRewardFrom(engine::Node* row, unsigned int index);
    engine::Node* makeRewardForm(const IntroduceStruct& entry, int tab);

    const std::array<int, kTabs>& tabCounts() const { return m_tabCounts; }
    // The shown tab's entries in row order: claimable ones by id, then the rest by id.
    std::vector<const AttendanceBook_Reward*> rowOrder() const;
    ScrollMenu* tabs() const;
    engine::TableView* table() const;

private:
    void buildTitle(engine::Node* content);
    void buildTabs(engine::Node* content, float titleBottom);
    void buildPanel(engine::Node* content, float tabsBottom);
    void showCountLine();
    void refreshCurrencies();
    engine::Node* content() const { return getChildByTag(kContentTag); }
    // The model's book now (the stored pointer may be one the model has since replaced).
    static AttendanceBook* book();

    AttendanceBook* m_attendanceBookPTO = nullptr;
    std::int8_t m_forGui = 0;
    std::int8_t m_selectAD = 0;
    std::array<int, kTabs> m_tabCounts{};
};
