#pragma once
// The tavern (hub screen tag 23): three faces on one layer — the recruit panels with the free-draw
// countdown, the result of a draw or purchase, and the destiny shop with six offers. The server decides
// every draw; the screen sends the kind and shows what the reply carries. A reply that does not read to
// its end changes nothing but the wait overlay, so the face on screen always matches the stored lists.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/GuidedCards.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ByteArray;
struct Card_Details;

// Fills the hub's tavern opener; the app calls it at launch.
void registerGameTavernScreen();

// One destiny offer; a bought slot is drawn as an empty place.
struct Destiny_Card {
    bool bought = false;
    std::unique_ptr<Card_Details> card;
};

class GameTavern : public HubScreen, public GameTableViewDelegate, public GuidedTavern {
public:
    static constexpr int kTag = screen_tag::GameTavern;
    static constexpr int kContentTag = 1;
    // Faces.
    static constexpr char kPanelsFace = 0;
    static constexpr char kShopFace = 1;
    static constexpr char kResultFace = 2;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kStripTag = 1;
    static constexpr int kPanelLayerTag = 2;
    static constexpr int kTitleTag = 1;
    static constexpr int kCardAreaTag = 0;
    static constexpr int kSlotTableTag = 2;
    static constexpr int kBarTag = 3;
    // Currency strip: combat value, game coins, gold coins; each an icon and a number.
    static constexpr int kCombatGroupTag = 1;
    static constexpr int kGameCoinsGroupTag = 2;
    static constexpr int kGoldGroupTag = 3;
    static constexpr int kGroupIconTag = 0;
    static constexpr int kGroupNumberTag = 1;
    // A panel: its button, its cost line, its countdown holder (time label and digits inside).
    static constexpr int kPanelButtonTag = 0;
    static constexpr int kPanelCostTag = 1;
    static constexpr int kHolderTag = 2;
    static constexpr int kHolderLabelTag = 0;
    static constexpr int kHolderTimeTag = 1;
    static constexpr int kDestinyPanel = 3;
    // Result bar buttons, shop signs (button and line).
    static constexpr int kViewButtonTag = 0;
    static constexpr int kContinueButtonTag = 1;
    static constexpr int kExitButtonTag = 2;
    static constexpr int kRefreshSignTag = 0;
    static constexpr int kBuySignTag = 1;
    static constexpr int kBackSignTag = 2;
    static constexpr int kSignButtonTag = 0;
    static constexpr int kSignLineTag = 1;
    // Large card form.
    static constexpr int kStarsTag = 1;
    static constexpr int kArtTag = 2;
    static constexpr int kCareerTag = 3;
    static constexpr int kLevelTag = 4;
    static constexpr int kNameTag = 5;
    // Small card form.
    static constexpr int kFormBackTag = 1;
    static constexpr int kFormCardTag = 2;
    static constexpr int kFormStarsTag = 3;
    static constexpr int kSelectionTag = 4;
    static constexpr int kPriceTag = 5;
    static constexpr int kEffectTag = 10;

    static constexpr int kTouchPriority = -128;
    static constexpr int kControlPriority = -129;
    // The card view opened over a face, at the face's button priority, is asked first: it comes later.
    static constexpr int kPopupPriority = kControlPriority;
    static constexpr int kSlots = 6;
    static constexpr int kDrawEffect = 3106;
    static constexpr int kRefreshItemTable = 178;
    static constexpr int kPopActionTag = 0;
    static constexpr float kPopSeconds = 0.1f;

    static GameTavern* create();
    GameTavern();
    ~GameTavern() override;

    bool init() override;
    void onExit() override;

    // ---- faces ----
    void gameInit(char forGui, bool withGuide);
    void onRefreshInterface(int secondsCommon, int secondsEpic, short onePrice, short tenPrice, short refreshPrice,
                            short recruitPrice);
    void showInterface(const std::vector<std::unique_ptr<Card_Details>>& cards, char forGui);
    void buyInterface(const std::vector<Destiny_Card>& slots, char forGui);
    void onRefreshInterface_Destiny(const std::vector<Destiny_Card>& slots);

    // ---- taps ----
    void onCommonCallback(engine::Object* sender) override;
    void onOneEpicCallback(engine::Object* sender);
    void onTenEpicCallback(engine::Object* sender);
    void onDestinyCallback(engine::Object* sender);
    void onViewCallback(engine::Object* sender);
    void onContinueCallback(engine::Object* sender);
    void onOneRecruitCallback(engine::Object* sender);
    void onTenRecruitCallback(engine::Object* sender);
    void onExitCallback(engine::Object* sender) override;
    void onRecruitCallback(engine::Object* sender);
    void onRefreshCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    bool notifyForIndex(GameTableView* view, int previous, int current) override;
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}

    // ---- replies ----
    void recv_Data_Tavern_Mod(ByteArray* body, ActionId actionId);
    void recv_Data_Recruit_Common(ByteArray* body, ActionId actionId);
    void recv_Data_Recruit_Epic(ByteArray* body, ActionId actionId);
    void recv_Data_Recruit_Destiny_Refresh(ByteArray* body, ActionId actionId);
    void recv_Data_Recruit_Destiny(ByteArray* body, ActionId actionId);

    void stopTimer();
    void makeOneAction();
    void clearMemory();
    void clearMemory_Card_DetailsVec();

    // ---- properties ----
    virtual char getForGui() const { return m_forGui; }
    virtual void setForGui(char value) { m_forGui = value; }
    virtual std::int32_t getSecondsCommon() const { return m_secondsCommon; }
    virtual void setSecondsCommon(std::int32_t value) { m_secondsCommon = value; }
    virtual std::int32_t getSecondsEpic() const { return m_secondsEpic; }
    virtual void setSecondsEpic(std::int32_t value) { m_secondsEpic = value; }
    virtual std::int32_t getSecondsDestiny() const { return m_secondsDestiny; }
    virtual void setSecondsDestiny(std::int32_t value) { m_secondsDestiny = value; }
    virtual std::int16_t getOnePrice() const { return m_onePrice; }
    virtual void setOnePrice(std::int16_t value) { m_onePrice = value; }
    virtual std::int16_t getTenPrice() const { return m_tenPrice; }
    virtual void setTenPrice(std::int16_t value) { m_tenPrice = value; }
    virtual std::int16_t getRefreshPrice() const { return m_refreshPrice; }
    virtual void setRefreshPrice(std::int16_t value) { m_refreshPrice = value; }
    virtual std::int16_t getRecruitPrice() const { return m_recruitPrice; }
    virtual void setRecruitPrice(std::int16_t value) { m_recruitPrice = value; }
    virtual signed char getSelectCur() const { return m_selectCur; }
    virtual void setSelectCur(signed char value) { m_selectCur = value; }
    virtual char getContinueAn() const { return m_continueAn; }
    virtual void setContinueAn(char value) { m_continueAn = value; }

    // The rich-text price of an offer, its currency icon chosen by the card's price kind.
    static std::string priceLine(const char* prefix, const Card_Details& card);

    const std::vector<Destiny_Card>& slots() const { return m_slots; }
    const std::vector<std::unique_ptr<Card_Details>>& results() const { return m_results; }
    engine::Node* content() const;
    // The recruit panel with that tag (0 to 3) on the panels face, or null.
    engine::Node* recruitPanel(int index) const;
    // The card area of the result face (tagged like the backdrop, added after it), or null.
    engine::Node* cardArea() const;
    GameTableView* slotTable() const;
    engine::Node* bar() const;

private:
    void onEpicCountDown(float dt);
    void onCommonCountDown(float dt);
    // The bag check, then the overlay and the draw of that kind; false when the bag is full.
    bool drawWithBagCheck(char kind);
    void sendDraw(char kind);
    // Common tail of the draw and purchase replies: the result face over whatever was shown.
    void showResults();
    void backToPanels();
    void openCardView(Card_Details* card, bool fromShop);

    // Face building (GameTavernFaces.cpp).
    void prepareContent(char forGui, bool wholeWindow, bool bottomMenu);
    void addBackdrop(engine::Node* layer, float lift);
    // The panels' and the shop's backdrop and currency strip; the strip's height.
    float addBackdropAndStrip(engine::Node* layer);
    engine::Node* makeStrip();
    engine::Node* makeDrawPanel(const char* picture, engine::SEL_MenuHandler handler);
    engine::Node* makeDestinyPanel();
    void setPanelCost(int index, const char* key, int value);
    void rebuildHolder(int index, int seconds, bool visible);
    engine::Node* makeHolder(int seconds);
    engine::Node* makeLargeCard(const Card_Details& card);
    engine::Node* makeSmallCard(const Card_Details* card);
    engine::Node* makeBarButton(const char* label, engine::SEL_MenuHandler handler);
    engine::Node* makeSign(const char* label, engine::SEL_MenuHandler handler, const std::string& line);
    void layOutSlots(const std::vector<Destiny_Card>& slots);
    std::string refreshLine() const;
    void setSignLine(int sign, const std::string& line);
    void writePanelGuideRects();

    std::vector<Destiny_Card> m_slots;
    std::vector<std::unique_ptr<Card_Details>> m_results;
    std::int32_t m_secondsCommon = 0;
    std::int32_t m_secondsEpic = 0;
    std::int32_t m_secondsDestiny = 0;
    std::int16_t m_onePrice = 0;
    std::int16_t m_tenPrice = 0;
    std::int16_t m_refreshPrice = 0;
    std::int16_t m_recruitPrice = 0;
    signed char m_selectCur = -1;
    char m_forGui = 0;
    char m_continueAn = 0;
};
