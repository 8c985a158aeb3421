#pragma once
// The arena ladder (hub screen tag 29): the player's standing over a scrolling list of opponents, each
// with a fight or a view button, and the lucky-ranking and nobility popups. Every 10730 reply builds it
// anew; the server decides every fight. A reply that does not read whole leaves the list as it was.

#include "modes/Pothunter.h"

#include "modes/ModeScreen.h"

#include "hub/ScreenTags.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include "engine/TableView.h"

#include <memory>
#include <vector>

class ByteArray;

// Fills the hub's arena opener; the app calls it at launch.
void registerGameAthleticsScreen();

class GameAthletics : public ModeScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameAthletics;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTableHostTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kHeaderTag = 3;
    static constexpr int kTableTag = 2;
    // Children of the title and the header.
    static constexpr int kCombatFormTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kFightTipTag = 3;
    static constexpr int kRankingLineTag = 3;
    static constexpr int kReputationLineTag = 4;
    static constexpr int kLuckinessTag = 5;
    static constexpr int kInquireTag = 6;
    // A row: the frame, the body; inside the body:
    static constexpr int kRowBodyTag = 1;
    static constexpr int kPlateTag = 0;
    static constexpr int kRowRankingTag = 1;
    static constexpr int kCardStripTag = 2;
    static constexpr int kOperationTag = 3;
    static constexpr int kRewardLineTag = 4;
    static constexpr int kViewFlagTag = 5;
    static constexpr int kIdTag = 6;
    static constexpr int kBadgeTag = 7;
    static constexpr int kShownIcons = 3;

    static GameAthletics* create();
    GameAthletics();
    ~GameAthletics() override;

    bool notifyForIndex(GameTableView*, int, int) override { return false; }

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    virtual signed char getForGui() const { return m_forGui; }
    virtual void setForGui(signed char value) { m_forGui = value; }
    virtual signed char getTimeCur() const { return m_timeCur; }
    virtual void setTimeCur(signed char value) { m_timeCur = value; }
    virtual signed char gettimeMax() const { return m_timeMax; }
    virtual void settimeMax(signed char value) { m_timeMax = value; }
    virtual int getRanking() const { return m_ranking; }
    virtual void setRanking(int value) { m_ranking = value; }

    bool gameInit();
    void recv_Data_Athletics_Open(ByteArray* reply, ActionId actionId);
    void recv_Data_Athletics_Luckiness(ByteArray* reply, ActionId actionId);
    void onRefreshInterface();
    void onOperationCallback(engine::Object* sender);
    void onLuckinessCallback(engine::Object* sender);
    void onInquireCallback(engine::Object* sender);
    void clearMemory();

    const std::vector<std::unique_ptr<Pothunter>>& opponents() const { return m_opponents; }
    engine::TableView* table() const;

private:
    engine::Node* makeSomeOnePothunterForm(const Pothunter& opponent, const engine::Size& rowSize);
    void setSomeOnePothunterForm(engine::Node* row, const Pothunter& opponent, const engine::Size& rowSize);
    // A recycled row also gets a new button and badge.
    void fillRow(engine::Node* row, const Pothunter& opponent, const engine::Size& rowSize, bool recycled);
    void fillPlate(engine::Node* plate, const Pothunter& opponent);
    engine::Node* makeCardStrip(const Pothunter& opponent, float width);
    engine::Node* makeOperationButton(const Pothunter& opponent, const engine::Size& rowSize, bool fresh);
    engine::Node* makeBadge(const Pothunter& opponent, const engine::Size& rowSize);
    void layOutHeader();

    std::vector<std::unique_ptr<Pothunter>> m_opponents;
    std::vector<IntroduceStruct> m_luckyFirst;
    std::vector<IntroduceStruct> m_luckySecond;
    signed char m_timeCur = 0;
    signed char m_timeMax = 0;
    int m_ranking = 0;
    signed char m_forGui = 0;
};
