#pragma once
// The card and item picker: a full-screen multi-select list that other screens open over themselves with
// a purpose code (Channel), filters, the objects to keep out and the purpose's parameters. Its confirm
// sends the one request of the purpose and closes; the reply goes to the opener or the model. Rows keep
// the ids of their records and look them up again when drawn or sent, so a record freed meanwhile is
// never read (its row draws empty and is not sent). An empty list shows a notice; purposes 1, 2 and 6
// send nothing without a ticked row, an unknown purpose sends nothing; every path closes the picker.

#include "cards/GameAdditionExt.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "hub/GuidedLineup.h"
#include "hub/HubScreen.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

struct Card_Details;
struct Item_Details;

// One row of the list.
struct AdditionItem {
    static constexpr std::int8_t kCard = 0;
    static constexpr std::int8_t kAttributeItem = 1;
    static constexpr std::int8_t kTextItem = 2;
    static constexpr std::int8_t kUserDefinedStar = 99;

    std::int8_t kind = kCard;
    Card_Details* card = nullptr;
    Item_Details* item = nullptr;
    bool selected = false;
    bool userDefined = false;
    std::string tag = "define";
    std::int8_t star = 0;
    // The record's instance id (0 for a user-defined row): what taps and the confirm use.
    std::int32_t id = 0;
    // The id of the record a user-defined row holds.
    std::int32_t heldId = 0;
};

// An object kept out of the list; either may be null.
struct BundledObject {
    Item_Details* item = nullptr;
    Card_Details* card = nullptr;
};

// The parameters of the purpose's request.
struct BundledVariate {
    std::int8_t reserved = 0;
    std::int8_t kind = 0;
    std::int16_t seat = 0;
    int targetId = 0;
    std::string text;
};

class GameAddition : public HubScreen,
                     public GameTableViewDelegate,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public GameAdditionExtDelegate,
                     public GuidedPicker {
public:
    // What is listed (ForGui).
    static constexpr char kListCards = 0;
    static constexpr char kListItems = 1;
    // Purpose codes.
    static constexpr std::int8_t kRefine = 0;
    static constexpr std::int8_t kEquipment = 1;
    static constexpr std::int8_t kEnrollment = 2;
    static constexpr std::int8_t kIntensify = 5;
    static constexpr std::int8_t kDecomposition = 6;
    // Children (z equals the tag).
    static constexpr int kContentTag = 1;
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kBoxTag = 2;
    static constexpr int kCounterTag = 3;
    static constexpr int kListTag = 4;
    static constexpr int kBottomTag = 5;
    static constexpr int kCounterTitleTag = 1;
    static constexpr int kCounterTextTag = 2;
    static constexpr int kSureTag = 1;
    static constexpr int kScreeningTag = 0;
    static constexpr int kCloseTag = 2;
    static constexpr int kQuickSelectTag = 2;
    // Row form children.
    static constexpr int kRowFormTag = 1;
    static constexpr int kRowIconTag = 0;
    static constexpr int kRowValuesTag = 1;
    static constexpr int kRowTextTag = 2;
    static constexpr int kRowTickTag = 3;
    static constexpr int kRowNameTag = 6;
    static constexpr int kRowStateTag = 7;
    static constexpr int kRowIdTag = 8;
    static constexpr int kIconButtonTag = 9;
    static constexpr float kRowWidth = 302;
    static constexpr float kRowHeight = 70;
    static constexpr float kTipSeconds = 2.0f;

    static GameAddition* create();
    GameAddition();
    ~GameAddition() override;

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // ---- set before gameInit ----
    void setBundled(const BundledObject& object);
    void setBundledVariate(const BundledVariate& variate);
    void setUserDefined(const AdditionItem& row);
    bool gameInit(char forGui, char channel, short maxNums);

    // ---- properties ----
    std::int16_t getMaxNums() const override { return m_maxNums; }
    virtual void setMaxNums(std::int16_t value) { m_maxNums = value; }
    std::int16_t getMemberNum() const override { return m_memberNum; }
    virtual void setMemberNum(std::int16_t value) { m_memberNum = value; }
    virtual std::int8_t getAstrict() const { return m_astrict; }
    virtual void setAstrict(std::int8_t value) { m_astrict = value; }
    virtual std::int8_t getType() const { return m_type; }
    virtual void setType(std::int8_t value) { m_type = value; }
    virtual std::int8_t getIStatus() const { return m_iStatus; }
    virtual void setIStatus(std::int8_t value) { m_iStatus = value; }
    virtual std::int8_t getAuthenticate() const { return m_authenticate; }
    virtual void setAuthenticate(std::int8_t value) { m_authenticate = value; }

    // ---- the list ----
    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView*, unsigned int) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView*) override;
    void onScreeningOptionCallback(GameAdditionExt* popup, int option) override;

    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }
    virtual std::int8_t getChannel() const { return m_channel; }
    virtual void setChannel(std::int8_t value) { m_channel = value; }
    virtual int getPreviousIndex() const { return m_previousIndex; }
    virtual void setPreviousIndex(int value) { m_previousIndex = value; }

    // ---- callbacks ----
    void onCloseCallback(engine::Object* sender);
    void onSureItemCallback(engine::Object* sender) override;
    void onScreeningCallback(engine::Object* sender);
    void onViewCardCallback(engine::Object* sender);
    void onViewItemCallback(engine::Object* sender);
    void onScreeningOptionCallback(char option);

    // Counts the ticked rows into MemberNum; whether the count has reached `limit`.
    bool sumMember(const std::vector<AdditionItem>& rows, int limit);
    void setExplainForm(engine::Node* counterPanel, int ticked, int maximum) override;
    void setSomeOneItemForm(engine::Node* rowNode, const AdditionItem& row, bool selected);

    // ---- what the tutorial's card steps do ----
    int entryCount() const override { return static_cast<int>(m_rows.size()); }
    std::int32_t entryId(int index) const override;
    bool entrySelected(int index) const override;
    void setEntrySelected(int index, bool selected) override;
    engine::Node* rowShowing(std::int32_t id) const override;
    bool recount() override { return sumMember(m_rows, m_maxNums); }
    void markRow(engine::Node* row, int index, bool selected) override;
    engine::Node* confirmButton() const override;

    // The rows in list order.
    const std::vector<AdditionItem>& rows() const { return m_rows; }
    // Ticks or unticks the row at `index` as a tap would.
    void tapRow(int index);
    engine::TableView* table() const;

    // Highest key first (star, step, level); equal keys keep the later row first; user-defined rows stay.
    static void sortRows(std::vector<AdditionItem>& rows);
    static long long sortKey(const AdditionItem& row);

private:
    void listCards();
    void listItems();
    bool passesUse(int inUse) const;
    void buildScreen();
    engine::Node* makeRowForm(const AdditionItem& row);
    void refillRowForm(engine::Node* form, const AdditionItem& row);
    void redrawVisibleTicks();
    void refreshCounter();
    int rowIndexForId(std::int32_t id) const;
    int rowIndexForSender(engine::Object* sender) const;
    std::vector<int> tickedIds() const;
    void sendPurpose();
    void restoreBarsAndClose();
    // The tutorial's target boxes: the first card row and the confirm button.
    void writeGuideRects();

public:
    // Stores the tutorial's boxes and hands over to its card step when one waits here.
    void onSetGuide();

private:
    std::vector<AdditionItem> m_rows;
    std::vector<std::int32_t> m_keptCards;
    std::vector<std::int32_t> m_keptItems;
    std::int32_t m_firstKeptItem = 0;
    std::vector<BundledVariate> m_variates;
    std::int16_t m_maxNums = 0;
    std::int16_t m_memberNum = 0;
    std::int8_t m_astrict = -1;
    std::int8_t m_type = -1;
    std::int8_t m_iStatus = -1;
    std::int8_t m_authenticate = -1;
    std::int8_t m_forGui = 0;
    std::int8_t m_channel = 0;
    int m_previousIndex = 0;
    float m_listHeight = 0;
};
