#pragma once
// The forge (hub screen tag 7): the player's equipment as worn pieces, then unappraised, then appraised,
// each part sorted by star, step and level. A row appraises its piece, opens its detail popup or leads to
// enchanting. The lists keep record ids and are rebuilt from the model on every refresh; a row whose record
// is gone does nothing. The appraisal reply dismisses its own wait overlay whatever it holds.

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
struct Item_Details;

// Fills the hub's forge opener; the app calls it at launch.
void registerGameStoveScreen();

class GameStove : public HubScreen,
                  public GameTableViewDelegate,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameStove;
    static constexpr char kCardsKind = 0;
    static constexpr char kEquipmentKind = 1;
    static constexpr char kMaterialsKind = 2;
    // On the screen.
    static constexpr int kContentTag = 1;
    // In the content layer; the empty text shares the list's tag.
    static constexpr int kBackdropTag = 0;
    static constexpr int kFrameTag = 1;
    static constexpr int kHeaderTag = 2;
    static constexpr int kTitleTag = 3;
    static constexpr int kListTag = 5;
    static constexpr int kNothingTag = 5;
    static constexpr int kOrnamentTag = 6;
    // In the title bar.
    static constexpr int kTitlePlateTag = 0;
    static constexpr int kTitleCaptionTag = 1;
    static constexpr int kTitleCloseTag = 2;
    // In the header block; the switch's node and its parts.
    static constexpr int kHeaderNameTag = 1;
    static constexpr int kHeaderCountTag = 2;
    static constexpr int kSwitchTag = 3;
    static constexpr int kSwitchNodeTag = 0;
    static constexpr int kSwitchHalfTag = 0;
    static constexpr int kSwitchTextTag = 1;
    // In the list panel; a cell's row; the row's layer and content.
    static constexpr int kTableTag = 0;
    static constexpr int kRowTag = 0;
    static constexpr int kRowLayerTag = equipment_row::kRowLayerTag;
    static constexpr int kRowContentTag = equipment_row::kRowContentTag;
    // In a row's content.
    static constexpr int kIconTag = 1;
    static constexpr int kAttributesTag = 2;
    static constexpr int kActionTag = 3;
    static constexpr int kNameTag = 6;
    static constexpr int kWornTag = 7;
    static constexpr int kIdTag = equipment_row::kIdTag;
    // An icon holds the tags of equipment_row.

    static constexpr const char* kAtlas = "forGui/ks";
    static constexpr float kCellWidth = 302;
    static constexpr float kCellHeight = 70;
    static constexpr int kPriority = -129;
    static constexpr int kAppraiseReply = 10541;
    // The enchant screen and the detail popup return here on this channel.
    static constexpr char kChannel = 2;

    static GameStove* create();
    GameStove();
    ~GameStove() override;
    bool init() override;

    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }
    std::int8_t showState() const { return m_iShow; }

    bool gameInit(char kind);
    // Rebuilds the lists, the header and the table in place.
    void onRefreshInterface(char kind);
    void clearMemory();

    // Reply 10541: a piece was appraised.
    void recv_Data_Stove_Mod(ByteArray* reply, ActionId actionId);

    void onCloseCallback(engine::Object* sender);
    void onViewEquipmentCallback(engine::Object* sender);
    void onAuthenticateCallback(engine::Object* sender);
    void onEnchantCallback(engine::Object* sender);

    // ---- the hide switch and the table ----
    bool notifyForIndex(GameTableView* view, int previous, int row) override;
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // The ids the table shows, in list order.
    const std::vector<std::int32_t>& shownIds() const { return m_iShow == 1 ? m_equipFree : m_equipAll; }
    const std::vector<std::int32_t>& allIds() const { return m_equipAll; }
    engine::TableView* table() const;

private:
    void classify();
    void assignment();
    void buildLists(char kind);
    int capacity() const;
    engine::Node* content() const;
    engine::Node* makeTitleForm();
    engine::Node* makeExplainForm();
    void setExplainForm();
    engine::Node* makeListPanel(float height);
    // The bottom of the title bar.
    float titleBottom() const;
    // Where the table's band starts above the window's bottom: the rows' buttons take touches only above it.
    float listBottom() const;

    // ---- rows (GameStoveRows.cpp) ----
    engine::Node* makeOneItemFrom(int index, const engine::Size& viewSize);
    void setOneItemFrom(engine::Node* row, int index, const engine::Size& viewSize);
    engine::Node* makeOneItemContFrom(const Item_Details& item, const engine::Size& viewSize,
                                      const engine::Size& rowSize);
    engine::Node* makeIconForm(const Item_Details& item, const engine::Size& viewSize);
    Button* rowButton(engine::SEL_MenuHandler handler, engine::Node* face, const engine::Size& viewSize);
    // The listed record behind the pressed button's row, or null.
    Item_Details* rowItem(engine::Object* sender) const;

    std::int8_t m_forGui = 0;
    std::vector<std::int32_t> m_equipAll;
    std::vector<std::int32_t> m_materials;
    std::vector<std::int32_t> m_cardsAll;
    std::vector<std::int32_t> m_equipFree;
    std::vector<std::int32_t> m_cardsFree;
    std::int8_t m_iShow = 1;
    float m_listHeight = 0;
};
