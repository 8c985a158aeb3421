#pragma once
// Another player's lineup, read-only, on the hub's panel layer: the seat strip, the selected member's
// large card, the six slots of its active suit, values, bonds, combat value and skills. It owns the team
// it shows (the hub hands it over from reply 10820) and frees it when it goes. It sends nothing.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "hub/HubScreen.h"

#include "engine/Scene.h"

#include <memory>
#include <string>
#include <vector>

class TroopsData;
struct Card_Details;
struct TeamMember;

// Hands the hub the reader and view of reply 10820 (WorldScreens::troopsDetails).
void registerGameTroopsDetailsView();

class GameTroopsDetails : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kContentTag = 1;
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kStripTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr int kTitleNameTag = 1;
    static constexpr int kCloseTag = 2;
    // Member panel children.
    static constexpr int kSuitTabsTag = 0;
    static constexpr int kCardTableTag = 2;
    static constexpr int kDecorationTag = 4;
    static constexpr int kValuesTag = 5;
    static constexpr int kBondsTag = 6;
    static constexpr int kSkillsTag = 7;
    // Card table children.
    static constexpr int kLargeCardTag = 10;
    static constexpr int kCardPictureTag = 2;
    static constexpr int kCardPlateTag = 4;
    static constexpr int kCardLevelTag = 5;
    static constexpr int kSlotPictureTag = 1;
    static constexpr int kSlotThumbTag = 2;
    // Seat icon children.
    static constexpr int kIconTextTag = 3;
    static constexpr int kIconSelectedTag = 4;
    static constexpr int kSlots = 6;

    static GameTroopsDetails* create();
    GameTroopsDetails();
    ~GameTroopsDetails() override;

    bool init() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // Takes over the team and the cards its members point at.
    void adopt(std::unique_ptr<TroopsData> troop, std::vector<std::unique_ptr<Card_Details>> cards);
    // Builds the view; the title carries the name of the client model's player record.
    bool gameInit(TroopsData* troop);
    void onCloseCallback(engine::Object* sender);

    bool notifyForIndex(GameTableView* view, int previous, int index) override;
    void rollDidPopup(GameTableView* view, engine::Touch* touch) override;
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView* view, engine::Touch* touch, int row) override;

    virtual int getSelectSeat() const { return m_selectSeat; }
    virtual void setSelectSeat(int value) { m_selectSeat = value; }
    virtual float getScopePosX() const { return m_scopePosX; }
    virtual void setScopePosX(float value) { m_scopePosX = value; }

    TroopsData* troop() const { return m_troop; }
    engine::Node* panel() const;
    GameTableView* strip() const;
    GameTableView* cardTable() const;

private:
    void showMember(TeamMember* member);
    void setIcon(engine::Node* icon, TeamMember* member, bool selected);

    TroopsData* m_troop = nullptr;
    std::unique_ptr<TroopsData> m_ownTroop;
    std::vector<std::unique_ptr<Card_Details>> m_cards;
    int m_selectSeat = 0;
    float m_scopePosX = 0;
};
