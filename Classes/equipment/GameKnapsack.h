#pragma once
// The bag (hub screen tag 13): three tabs (cards, equipment, materials) listing what the player owns as
// rows with their operations, the fill count over the capacity, extending, re-sorting, hiding the rows in
// use and decomposing through the shared picker. The lists keep record ids and are rebuilt from the model
// on every refresh; a record the model no longer holds is skipped and its row's buttons do nothing. Every
// reply handler dismisses the wait overlay of its own ID, whatever the reply is about.

#include "cards/GameAdditionExt.h"
#include "equipment/EquipmentRow.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

#include <cstdint>
#include <vector>

class Button;
class ByteArray;
struct Card_Details;
struct Item_Details;

// Fills the hub's bag opener; the app calls it at launch.
void registerGameKnapsackScreen();

class GameKnapsack : public HubScreen,
                     public GameTableViewDelegate,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public GameAdditionExtDelegate {
public:
    static constexpr int kTag = screen_tag::GameKnapsack;
    static constexpr char kCardsTab = 0;
    static constexpr char kEquipmentTab = 1;
    static constexpr char kMaterialsTab = 2;
    // On the screen.
    static constexpr int kContentTag = 1;
    static constexpr int kPopupTag = 2;
    // In the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kFrameTag = 3;
    static constexpr int kInfoTag = 4;
    static constexpr int kListTag = 5;
    static constexpr int kNothingTag = 6;
    static constexpr int kOrnamentTag = 7;
    // In the title.
    static constexpr int kTitlePlateTag = 0;
    static constexpr int kTitleCaptionTag = 1;
    static constexpr int kTitleCloseTag = 2;
    // In the info bar.
    static constexpr int kInfoNameTag = 1;
    static constexpr int kInfoCountTag = 2;
    static constexpr int kDecomposeTag = 3;
    static constexpr int kExtendTag = 4;
    static constexpr int kSortTag = 5;
    static constexpr int kToggleTag = 6;
    // In the toggle view, and in its node.
    static constexpr int kToggleNodeTag = 0;
    static constexpr int kToggleHalfTag = 0;
    static constexpr int kToggleTextTag = 1;
    // In the list area; a cell's row.
    static constexpr int kTableTag = 0;
    static constexpr int kRowTag = 0;
    // In a row node: the plates, the layer holding the content, the content.
    static constexpr int kRowPlateTag = equipment_row::kRowPlateTag;
    static constexpr int kRowInnerPlateTag = equipment_row::kRowInnerPlateTag;
    static constexpr int kRowLayerTag = equipment_row::kRowLayerTag;
    static constexpr int kRowContentTag = equipment_row::kRowContentTag;
    // In a row's content.
    static constexpr int kIconTag = 1;
    static constexpr int kAttributesTag = 2;
    static constexpr int kLifeTag = 2;
    static constexpr int kFirstButtonTag = 3;
    static constexpr int kAttackTag = 3;
    static constexpr int kSecondButtonTag = 4;
    static constexpr int kStrengthenTag = 4;
    static constexpr int kDescriptionTag = 5;
    static constexpr int kEvolveTag = 5;
    static constexpr int kNameTag = 6;
    static constexpr int kMarkerTag = 7;
    static constexpr int kIdTag = equipment_row::kIdTag;
    static constexpr int kKindTag = 9;
    static constexpr int kDescriptionTextTag = 0;
    // An icon holds the tags of equipment_row.

    // The bag's own atlas: frame names ending in ".png" come from it.
    static constexpr const char* kAtlas = "forGui/ks";
    static constexpr float kCellWidth = 302;
    static constexpr float kCellHeight = 70;
    static constexpr int kExtendReply = 10715;
    static constexpr int kPriority = -129;

    // Loaded again before each build: another screen may have purged it.
    static void loadAtlas();

    static GameKnapsack* create();
    GameKnapsack();
    ~GameKnapsack() override;
    bool init() override;

    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }
    std::int8_t showState() const { return m_iShow; }

    // Builds the whole screen on tab `tab`.
    bool gameInit(char tab);
    // Rebuilds the lists for `tab` (sorted as a whole with `sort`), keeps the rows in view with `keepOffset`.
    void onRefreshInterface(char tab, bool sort, bool keepOffset, bool show);
    void clearMemory();

    // ---- replies ----
    void recv_Data_Knapsack_Mod(ByteArray* reply, ActionId actionId);
    void recv_Data_Decomposition(ByteArray* reply, ActionId actionId);
    // After the model has stored the new capacity.
    void recv_Data_Extend();

    // ---- buttons ----
    void onCloseCallback(engine::Object* sender);
    void onExtendCallback(engine::Object* sender);
    void onSortCallback(engine::Object* sender);
    void onDecompositionCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);
    void onScreeningOptionCallback(GameAdditionExt* popup, int option) override;

    // ---- rows (GameKnapsackRows.cpp) ----
    engine::Node* makeOneCardFrom(int index, const engine::Size& viewSize);
    void setOneFCardrom(engine::Node* row, int index, const engine::Size& viewSize);
    engine::Node* makeIconForm(const Item_Details* item, const Card_Details* card, int step,
                               engine::SEL_MenuHandler viewHandler, const engine::Size& viewSize);
    engine::Node* makeOneItemContFrom(const Item_Details& item, const engine::Size& viewSize,
                                      const engine::Size& rowSize);
    engine::Node* makeOneCardContFrom(const Card_Details& card, const engine::Size& viewSize,
                                      const engine::Size& rowSize);
    engine::Node* makeSignStrForm(const char* image, const std::string& text, int value, const engine::Color3B& colour);
    engine::Node* makeSignStrForm(const std::string& text, const engine::Color3B& colour);

    void onViewEquipmentCallback(engine::Object* sender);
    void onViewItemCallback(engine::Object* sender);
    void onViewCardCallback(engine::Object* sender);
    void onIntensifyCallback(engine::Object* sender);
    void onRefineCallback(engine::Object* sender);
    void onAuthenticateCallback(engine::Object* sender);
    void onUseCallback(engine::Object* sender);
    void onDiscardCallback(engine::Object* sender);
    void onUpgradeCallback(engine::Object* sender);
    void onAdvanceCallback(engine::Object* sender);

    // ---- the show toggle and the table ----
    bool notifyForIndex(GameTableView* view, int previous, int row) override;
    void rollDidPopup(GameTableView*, engine::Touch*) override;
    void rollDidScroll(GameTableView*, engine::Touch*) override;
    void rollDidPress(GameTableView*, engine::Touch*, int) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // The ids the current tab shows, in list order.
    const std::vector<std::int32_t>& shownIds() const;
    // The tab's full list, whatever the toggle.
    const std::vector<std::int32_t>& fullIds() const;
    engine::TableView* table() const;

private:
    void assignment();
    void classify();
    void buildLists(char tab);
    void sortFullList(char tab);
    int capacity(char tab) const;
    engine::Node* content() const;
    engine::Node* makeTitleForm(char tab);
    engine::Node* makeLabelForm(char tab);
    engine::Node* makeListFrame(const engine::Size& size);
    engine::Node* makeExplainForm(char tab);
    // Name, count over capacity, decompose button and toggle for `tab`; `count` is the number shown.
    void setExplainForm(char tab, int count);
    engine::Node* makeListArea();
    void setNothingShown();
    void layoutFrames();
    // The bag's own buttons on the row's content.
    Button* rowButton(engine::SEL_MenuHandler handler, engine::Node* face, const engine::Size& viewSize);
    void fillRow(engine::Node* row, int index, const engine::Size& viewSize);
    void openGoodsDetail(Item_Details* item, bool operations);
    // The id in the hidden label of the pressed button's row content; 0 when there is none.
    static std::int32_t rowId(engine::Object* sender);
    Item_Details* listedItem(const std::vector<std::int32_t>& list, std::int32_t id) const;
    Card_Details* listedCard(std::int32_t id) const;
    float listHeight() const;
    // Where the rows' buttons take touches: the band the table shows.
    engine::Rect rowViewRect(const engine::Size& viewSize) const;

    std::int8_t m_forGui = 0;
    std::vector<std::int32_t> m_equipAll;
    std::vector<std::int32_t> m_materials;
    std::vector<std::int32_t> m_cardsAll;
    std::vector<std::int32_t> m_equipFree;
    std::vector<std::int32_t> m_cardsFree;
    std::int8_t m_iShow = 1;
};
