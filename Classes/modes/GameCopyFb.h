#pragma once
// The panel of one dungeon copy (hub screen tag 32): three difficulty rows with their stamina cost,
// entries left today and a fight button, and the copy's reward text. Kinds 0, 1 and 2 differ in pictures,
// text and the fight channel (6 + kind). Reply 10251 fills the rows; rows it does not deliver stay locked.
// The server decides stamina and entries; the panel only runs the bag-full check before a fight.

#include "hub/GuidedModes.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/Scene.h"

#include <memory>
#include <vector>

class ByteArray;

// One difficulty row of the last 10251.
struct CopyFb_Date {
    signed char differently = 0;
    signed char time = 0;
    signed char costPhy = 0;
    // 1 for every delivered row: only then is its fight button enabled.
    signed char state = 0;
    int copyID = 0;
};

// Fills the hub's copy opener; the app calls it at launch.
void registerGameCopyFbScreen();

class GameCopyFb : public HubScreen, public GuidedCopyPanel {
public:
    static constexpr int kTag = screen_tag::GameCopyFb;
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kRowsTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kRewardTag = 3;
    // Children of a row.
    static constexpr int kFightTag = 0;
    static constexpr int kCostTag = 1;
    static constexpr int kTimesTag = 2;
    static constexpr int kDifficultyTag = 3;
    static constexpr int kCopyIdTag = 4;
    static constexpr int kCombatTag = 5;
    // Children of the title bar and of the reward frame.
    static constexpr int kCloseTag = 1;
    static constexpr int kRewardLabelTag = 0;
    static constexpr int kRowCount = 3;

    static GameCopyFb* create();
    GameCopyFb();
    ~GameCopyFb() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual signed char gettype() const { return m_type; }
    virtual void settype(signed char type) { m_type = type; }

    // Builds the panel of that kind with locked, empty rows.
    bool gameInit(char type);
    // Reply 10251 after the event id the dispatch read.
    void recv_Data_CopyFb_Open(ByteArray* reply, ActionId actionId, int copyID);
    void onRefreshInterface(const std::vector<std::unique_ptr<CopyFb_Date>>& rows);
    void onFightCallback(engine::Object* sender) override;
    void onCloseCallback(engine::Object* sender);

    const std::vector<std::unique_ptr<CopyFb_Date>>& rows() const { return m_rows; }
    engine::Node* row(int index) const;

private:
    void clearMemory();
    engine::Node* makeRow(int index, float width);
    void showRow(engine::Node* row, const CopyFb_Date& data);
    void writeGuideRects();

    signed char m_type = 0;
    std::vector<std::unique_ptr<CopyFb_Date>> m_rows;
};
