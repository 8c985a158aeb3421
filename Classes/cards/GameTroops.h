#pragma once
// The lineup screen (hub screen tag 1): the seat strip, the selected member's large card with the six
// slots of its active suit, its values, bonds and skills, and the buttons that change the lineup. Every
// change is made by the server; the screen sends the request and the model's troop replies refresh it
// (setSeatLinkShow). The troop is always read from the model when drawn, so a record a reply replaced is
// never read. Taps and operations on a seat that is not occupied send nothing.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/GuidedLineup.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"

#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

class GameAddition;
class TroopsData;
struct TeamMember;

// Fills the hub's lineup opener; the app calls it at launch.
void registerGameTroopsScreen();

class GameTroops : public HubScreen, public GameTableViewDelegate, public TroopsView, public GuidedLineup {
public:
    static constexpr int kTag = screen_tag::GameTroops;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kFogTag = 1;
    static constexpr int kPanelTag = 3;
    static constexpr int kStripTag = 4;
    static constexpr int kBannerTag = 5;
    static constexpr int kStripTableTag = 1;
    // Children of the member panel.
    static constexpr int kSuitSwitchTag = 1;
    static constexpr int kExplainTag = 2;
    static constexpr int kEmbattleTag = 3;
    static constexpr int kLevelTag = 4;
    static constexpr int kCardTableTag = 5;
    static constexpr int kIntensifyTag = 6;
    static constexpr int kWearingTag = 7;
    static constexpr int kDecorationTag = 8;
    static constexpr int kValuesTag = 9;
    static constexpr int kBondsTag = 10;
    static constexpr int kSkillsTag = 11;
    static constexpr int kOperationsTag = 12;
    // Seat icon children.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconThumbTag = 1;
    static constexpr int kIconLeaderTag = 2;
    static constexpr int kIconTextTag = 3;
    static constexpr int kIconSelectedTag = 4;
    // Card table children: slots 0 to 5 and the large card.
    static constexpr int kLargeCardTag = 10;
    static constexpr int kCardPictureTag = 2;
    static constexpr int kCardPlateTag = 0;
    static constexpr int kCardNameTag = 1;
    static constexpr int kSlotPictureTag = 1;
    static constexpr int kSlotAddTag = 0;
    static constexpr int kSlotThumbTag = 2;
    static constexpr int kSlotNameTag = 3;
    static constexpr int kSlotLevelTag = 4;
    static constexpr int kSlotEffectTag = 5;
    static constexpr int kSlotStepTag = 6;
    // The picker the lineup opens sits on the screen under this tag.
    static constexpr int kPickerTag = 2;
    static constexpr int kEffectTag = 2;
    static constexpr int kTouchPriority = -128;
    // The tables sit one step above the screen's swallowing -128.
    static constexpr int kTablePriority = -129;
    // Pickers and detail views opened over the lineup, at its tables' priority, are asked first: they come later.
    static constexpr int kPopupPriority = kTablePriority;
    static constexpr int kClosedSeat = 2;
    static constexpr int kSlots = 6;
    static constexpr float kNoticeSeconds = 0.5f;
    static constexpr float kNoticeDelay = 1.0f;
    static constexpr float kNoticeMoveSeconds = 2.0f;
    static constexpr float kFogSeconds = 0.1f;

    static GameTroops* create();
    GameTroops();
    ~GameTroops() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool gameInit(TroopsData* troops);

    // ---- what the model refreshes ----
    void setSeatLinkShow(TroopsData* troops, int seat) override;
    void setSeatLinkShow_0(TroopsData* troops) override;
    void upDataEmbattleCallback() override;
    void appendNotices(const std::vector<std::string>& notices) override;
    void playCartoon(int effect, int tag, float frameTime, float x, float y, int loop, float scale) override;

    void setTeamMemberShow(engine::Node* panel, TeamMember* member, int seat, int suit, bool keepSwitch) override;
    void setSIconForm(engine::Node* icon, TeamMember* member, bool selected) override;

    // ---- taps ----
    bool notifyForIndex(GameTableView* view, int previous, int index) override;
    void rollDidPopup(GameTableView* view, engine::Touch* touch) override;
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView* view, engine::Touch* touch, int row) override;
    void gotoAddition();
    // The card picker for a seat (purpose 2, enrolment `kind`), every seated card kept out, as child 2.
    void openCardPicker(char kind, int seat, std::int32_t targetId, int menuPriority) override;
    void onOperationCallback(engine::Object* sender) override;
    void onWearingCallback(engine::Object* sender) override;
    void onIntensifyCallback(engine::Object* sender) override;
    void onEmbattleCallback(engine::Object* sender);
    void onExplainCallback(engine::Object* sender);

    // ---- properties ----
    int getSelectSeat() const override { return m_selectSeat; }
    void setSelectSeat(int value) override { m_selectSeat = value; }
    virtual int getSelectSuitIndex() const { return m_selectSuitIndex; }
    virtual void setSelectSuitIndex(int value) { m_selectSuitIndex = value; }
    virtual std::int8_t getMaxSeat() const { return m_maxSeat; }
    virtual void setMaxSeat(std::int8_t value) { m_maxSeat = value; }
    virtual float getScopePosX() const { return m_scopePosX; }
    virtual void setScopePosX(float value) { m_scopePosX = value; }
    const std::vector<std::string>& notices() const { return m_notices; }

    engine::Node* content() const;
    engine::Node* panel() const;
    GameTableView* strip() const;
    GameTableView* cardTable() const;
    // The model's troop, or null.
    static TroopsData* troop();
    // The member at the selected seat, or null.
    TeamMember* selectedMember() const;

private:
    void buildPanel(engine::Node* panel, TeamMember* member);
    // The tutorial's target boxes of the lineup's widgets.
    void writeGuideRects();
    void buildStrip(engine::Node* content, TroopsData* troops);
    engine::Node* makeSeatIcon(TeamMember* member, bool selected);
    engine::Node* makeLargeCard();
    engine::Node* makeSlot(int index);
    void showSlot(engine::Node* slot, TeamMember* member, int suit, int index);
    void showValues(engine::Node* panel, TeamMember* member, int suit);
    void moveSelection(int from, int to);
    // The next open seat from `seat` going `step` (+1 or -1), wrapping; `seat` itself when none is open.
    int nextOpenSeat(int seat, int step) const;
    void openCardDetail(TeamMember& member);
    void openSlot(TeamMember& member, int slot);
    void addPicker(GameAddition* picker);
    void openItemPicker(TeamMember& member, int slot, bool change);
    void onBondNotice(float dt);
    void onFog(float dt);

    std::vector<std::string> m_notices;
    int m_selectSeat = 0;
    int m_selectSuitIndex = 0;
    std::int8_t m_maxSeat = 0;
    float m_scopePosX = 0;
};
