#pragma once
// The treasure plunder (hub screen tag 26): the treasures of the selected type, a disk with the selected
// treasure's fragments and the escape and protection countdowns (type 0), and the list of players holding
// a fragment the player lacks, each with a rob button (type 1). The server decides every outcome. A reply
// that does not read whole changes neither the lists nor the view.

#include "modes/Defier.h"
#include "modes/FormulaAsItem.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "SkeletonFramework/Kit/Screen/DiskForm.h"
#include "hub/GuidedPlunder.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <memory>
#include <string>
#include <vector>

class ByteArray;

// Fills the hub's plunder opener; the app calls it at launch.
void registerGameRobScreen();

class GameRob : public HubScreen,
                public GameTableViewDelegate,
                public engine::TableViewDataSource,
                public engine::TableViewDelegate,
                public GuidedRob {
public:
    static constexpr int kTag = screen_tag::GameRob;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBoxTag = 0;
    static constexpr int kBackdropTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kPictureTag = 3;
    static constexpr int kStripTag = 4;
    static constexpr int kExplainTag = 5;
    static constexpr int kDiskTag = 6;
    static constexpr int kListTag = 6;
    static constexpr int kTitleTag = 7;
    static constexpr int kBottomTag = 8;
    // The title's close button; the strip's row; the list's table.
    static constexpr int kTitleCloseTag = 2;
    static constexpr int kRowTag = 0;
    static constexpr int kTableTag = 0;
    // The bottom bar of the treasure view.
    static constexpr int kCompoundTag = 0;
    static constexpr int kEscapeTag = 1;
    static constexpr int kReturnTag = 2;
    // The disk.
    static constexpr int kDiskBackTag = screen_kit::kDiskBackTag;
    static constexpr int kSlotsTag = screen_kit::kDiskSlotsTag;
    static constexpr int kCentreTag = screen_kit::kDiskCentreTag;
    static constexpr int kEscapeFormTag = 3;
    static constexpr int kProtectFormTag = 4;
    static constexpr int kSlots = 6;
    // A countdown form; a fragment icon.
    static constexpr int kCountTitleTag = 0;
    static constexpr int kCountTimeTag = 1;
    static constexpr int kIconThumbTag = 0;
    static constexpr int kIconNameTag = 1;
    static constexpr int kIconCountTag = 2;
    // The opponent view's operation form.
    static constexpr int kRefreshTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kHintTag = 2;
    // An opponent row.
    static constexpr int kRowFrameTag = 0;
    static constexpr int kRowIconsTag = 1;
    static constexpr int kRowNameTag = 2;
    static constexpr int kRowProbabilityTag = 3;
    static constexpr int kRowRobTag = 4;
    static constexpr int kRowIdTag = 5;
    static constexpr int kShownIcons = 3;

    static GameRob* create();
    GameRob();
    ~GameRob() override;

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    virtual signed char getType() const { return m_type; }
    virtual void setType(signed char value) { m_type = value; }
    virtual int getEscapeCountDown() const { return m_escapeCountDown; }
    virtual void setEscapeCountDown(int value) { m_escapeCountDown = value; }
    virtual int getProtectCountDown() const { return m_protectCountDown; }
    virtual void setProtectCountDown(int value) { m_protectCountDown = value; }
    virtual int getSecondCountDown() const { return m_secondCountDown; }
    virtual void setSecondCountDown(int value) { m_secondCountDown = value; }
    // Wider than a byte: a type block may hold more than 127 treasures.
    virtual int getTypeSelect() const { return m_typeSelect; }
    virtual void setTypeSelect(int value) { m_typeSelect = value; }
    virtual signed char getM_label() const { return m_label; }
    virtual void setM_label(signed char value) { m_label = value; }
    virtual int getMgid() const { return m_mgid; }
    virtual void setMgid(int value) { m_mgid = value; }
    virtual signed char getTime() const { return m_time; }
    virtual void setTime(signed char value) { m_time = value; }

    // The treasure view (GameRobTreasures.cpp).
    bool gameInit(char type);
    void clearMemory();
    void stopSchedule();
    void makeOneAction();
    void onReleaseLayerCallback();
    void recv_Data_Rob(ByteArray* reply, ActionId actionId);
    void recv_Data_Rob_Escape(ByteArray* reply, ActionId actionId);
    void recv_Data_Rob_Compound(ByteArray* reply, ActionId actionId);
    void onSelectTypeLabelCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);
    void onFightCallback(engine::Object* sender) override;
    void onCompoundCallback(engine::Object* sender) override;
    void onEscapeCallback(engine::Object* sender);
    void onExplainCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    void onSecondsCountDown(float dt);
    void onEscapeCountDown(float dt);
    void onProtectCountDown(float dt);

    // The disk and its parts (GameRobDisk.cpp).
    engine::Node* makeDiskForm(const char* background, const char* secondBackground, const char* centre,
                               const char* slot);
    void setDiskForm(engine::Node* disk, FormulaAsItem* treasure, bool escapeRuns);
    void setEscapeForm(engine::Node* disk, int seconds, bool restart);
    engine::Node* makeCountDown(int seconds, const std::string& title);
    engine::Node* makeDebrisIcon(int icon, int status, const std::string& name, int temp, int temp1);
    engine::Node* makeRobIcon(FormulaAsItem* treasure, bool selected);
    engine::Node* makeRobLabel(const engine::Size& size, std::vector<FormulaAsItem*>& list);

    // The opponent view (GameRobDefier.cpp).
    bool gameInit_Defier(char type);
    void recv_Data_Rob_Defier(ByteArray* reply, ActionId actionId);
    void recv_Data_Rob_Refresh(ByteArray* reply, ActionId actionId);
    // Reads an opponent list; false, with the stored one kept, when it does not read whole.
    bool recv_Data_Rob_Defier_Data(ByteArray* reply);
    void onRefreshInterface(std::vector<std::unique_ptr<Defier>>& opponents, int time);
    void onRefreshCallback(engine::Object* sender);
    void onRobCallback(engine::Object* sender) override;
    void onSetGuide();

    const std::vector<std::unique_ptr<FormulaAsItem>>& treasures() const { return m_treasures; }
    const std::vector<std::unique_ptr<Defier>>& opponents() const { return m_opponents; }
    // The treasures under the selected tab, in stored order.
    std::vector<FormulaAsItem*> currentList() const;
    FormulaAsItem* selectedTreasure() const;
    engine::Node* content() const { return getChildByTag(kContentTag); }
    engine::Node* disk() const;
    engine::TableView* table() const;

private:
    void buildTreasureView();
    void rebuildRow();
    // The disk for the selected treasure, or a fresh empty one when the tab holds none.
    void redrawDisk();
    void showProtection(engine::Node* disk, FormulaAsItem* treasure);
    // The screen's clock of seconds with a reply's span added, and the span left until such an end; a
    // lying span stops at the int's ends instead of wrapping.
    int clockPlus(int seconds) const;
    int secondsUntil(int end) const;
    void writeTreasureGuides();
    // A node's box in the screen's own space, which is the window's: the screen fills the window from
    // its origin, and whatever moves the hub's host meanwhile stays out.
    engine::Rect guideRect(engine::Node* node) const;
    engine::Node* makeTitForm();
    engine::Node* makeBackdropForm();
    engine::Node* makeTypeTabs(float y);
    engine::Node* makeListArea();
    engine::Node* makeOperationForm(int time, const engine::Size& size);
    engine::Node* makeDefierOneForm(const Defier& opponent, const char* frame, const engine::Size& size);
    void setDefierOneForm(engine::Node* row, const engine::Size& size, const Defier& opponent);
    void fillDefierRow(engine::Node* row, const Defier& opponent);
    engine::Node* makeIconForm(int icon, const char* frame);

    std::vector<std::unique_ptr<FormulaAsItem>> m_treasures;
    std::vector<std::unique_ptr<Defier>> m_opponents;
    int m_typeCount = 0;
    signed char m_type = 0;
    int m_escapeCountDown = 0;
    int m_protectCountDown = 0;
    int m_secondCountDown = 0;
    int m_typeSelect = 0;
    signed char m_label = 0;
    int m_mgid = 0;
    signed char m_time = 0;
};
