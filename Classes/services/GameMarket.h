#pragma once
// The shop (hub screen tag 28): four shelves as tabs, each a list of the model's offers with their price
// (struck and discounted when the offer has a discount) and a buy button that opens the buy dialog; a VIP
// header with the recharge button and a bar of the recharge towards the next VIP level. The shop keeps no
// goods: it reads the model's shop on every draw and finds an offer again by its id, so an offer gone from
// the model is never read; the server decides every purchase.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/TableView.h"

class ByteArray;
struct Commodity;
struct MarketData;

// Fills the hub's shop opener; the app calls it at launch.
void registerGameMarketScreen();

class GameMarket : public HubScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameMarket;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kGoodsTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kVipTag = 3;
    static constexpr int kBarTag = 4;
    static constexpr int kFloorTag = 5;
    // The buy dialog, on the shop itself.
    static constexpr int kDialogTag = 2;
    // In the title.
    static constexpr int kTitleFrameTag = 0;
    static constexpr int kTitleCaptionTag = 1;
    static constexpr int kTitleCloseTag = 2;
    // In the goods frame, and in its holder.
    static constexpr int kTabsTag = 0;
    static constexpr int kBoxTag = 1;
    static constexpr int kHolderTag = 2;
    static constexpr int kTableTag = 0;
    // In the VIP header.
    static constexpr int kVipBackTag = 0;
    static constexpr int kVipLabelTag = 1;
    static constexpr int kVipRechargeTag = 2;
    static constexpr int kVipLevelTag = 3;
    static constexpr int kVipBadgeTag = 4;
    static constexpr int kVipExplainTag = 5;
    // In a cell, and in a row.
    static constexpr int kRowTag = 0;
    static constexpr int kRowFrameTag = 0;
    static constexpr int kRowNameTag = 1;
    static constexpr int kRowDescriptionTag = 2;
    static constexpr int kRowPriceTag = 3;
    static constexpr int kRowBuyTag = 4;
    static constexpr int kRowIdTag = 5;
    static constexpr int kRowPictureTag = 6;
    static constexpr int kRowDiscountTag = 7;
    // In the price layer.
    static constexpr int kDiscountPriceTag = 0;
    static constexpr int kListPriceTag = 1;
    // In the picture layer.
    static constexpr int kPictureFrameTag = 0;
    static constexpr int kPictureIconTag = 1;
    static constexpr int kPictureButtonTag = 2;

    static constexpr int kShelves = 4;
    static constexpr float kCellWidth = 272;
    static constexpr float kCellHeight = 66;
    static constexpr float kListWidth = 285;
    static constexpr int kBuyReply = 10156;

    static GameMarket* create();
    GameMarket();
    ~GameMarket() override;
    bool init() override;

    virtual MarketData* getMarketDataPTO() const { return m_marketData; }
    virtual void setMarketDataPTO(MarketData* value) { m_marketData = value; }
    virtual char getForGui() const { return m_forGui; }
    virtual void setForGui(char value) { m_forGui = value; }

    // Builds the screen; false without the content layer.
    bool gameInit(MarketData* data);
    // Reloads the shown shelf, the VIP level and the bar.
    bool onRefreshInterface(MarketData* data);
    // Reply 10156: the goods and the currency come by other messages.
    void recv_Data_Market_Buy(ByteArray* reply, ActionId actionId);

    void onCloseCallback(engine::Object* sender);
    void onRechargeCallback(engine::Object* sender);
    void onExplainCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);
    void onViewCallback(engine::Object* sender);
    void onBuyCallback(engine::Object* sender);

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // ---- builders ----
    engine::Node* makeAssTitForm(const char* background, const char* label, const char* rechargeNormal,
                                 const char* rechargePressed, int vip);
    void setAssTitForm(engine::Node* header, int vip);
    engine::Node* makeOneMarketFrom(MarketData* data, unsigned int index);
    void setOneMarkertFrom(engine::Node* row, unsigned int index);

    engine::TableView* table() const;
    engine::Node* content() const { return getChildByTag(kContentTag); }
    // Offer `index` of the shown shelf in ascending id, or null.
    const Commodity* offerAt(unsigned int index) const;

private:
    MarketData* data() const;
    const Commodity* offerById(int id) const;
    void fillRow(engine::Node* row, const Commodity& offer);
    engine::Node* makePrices(const Commodity& offer);
    engine::Node* makePicture(const Commodity& offer, const engine::Size& rowSize);
    int percent() const;
    int vipLevel() const;

    MarketData* m_marketData = nullptr;
    char m_forGui = 1;
};
