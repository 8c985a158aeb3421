#pragma once
// The appraisal screen (hub screen tag 18): one piece of equipment with its attributes hidden until it is
// appraised, a preview of what appraisal reveals, and the appraise button, which sends 10541 for a piece
// not appraised yet. The 10541 reply reveals the values of the model's record and plays the effect; a
// reply for an item the model no longer holds changes nothing but still drops its wait overlay.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include <cstdint>

class ByteArray;
struct Item_Details;

// Fills the hub's appraisal opener; the app calls it at launch.
void registerGameAuthenticateScreen();

class GameAuthenticate : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameAuthenticate;
    // The screen's own child, and the content's children.
    static constexpr int kContentTag = 1;
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kPanelTag = 2;
    static constexpr int kEffectTag = 3;
    // Children of the panel.
    static constexpr int kCardTag = 0;
    static constexpr int kIntroTag = 1;
    static constexpr int kPreviewTag = 2;
    static constexpr int kBarTag = 3;
    // The card is the upgrade screens' item card (EquipUpgradeScreen's tags); a row's or plate's text.
    static constexpr int kInnerTag = 0;
    // The introduction: name line and the two lists; in a list the heading (tag 0), the rows 1 to n
    // (their text tag 0) and the not-appraised row after them.
    static constexpr int kIntroBackTag = 0;
    static constexpr int kIntroNameTag = 1;
    static constexpr int kAttributeListTag = 2;
    static constexpr int kExtraListTag = 3;
    static constexpr int kHeadingTag = 0;
    // The preview: level line, the hidden column and the value column (rows by entry), cost.
    static constexpr int kPreviewTitleTag = 1;
    static constexpr int kPreviewLevelTag = 2;
    static constexpr int kHiddenColumnTag = 3;
    static constexpr int kValueColumnTag = 4;
    static constexpr int kPreviewCostTag = 7;
    // The bottom bar's buttons.
    static constexpr int kCloseTag = 0;
    static constexpr int kAppraiseTag = 1;
    static constexpr int kParticleEffect = 3102;
    static constexpr int kFrameEffect = 3109;

    static GameAuthenticate* create();
    GameAuthenticate();
    ~GameAuthenticate() override;

    bool init() override;
    bool gameInit(Item_Details* item, char channel);

    // ---- replies ----
    // 10541: `item` is the id the dispatch read from the body.
    void recv_Equipment_Authenticate(ByteArray* reply, ActionId actionId, std::int32_t item);
    void recv_Equipment_Authenticate_Open(ByteArray*, ActionId) {}

    // ---- taps ----
    void onAuthenticateSureCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    bool notifyForIndex(GameTableView*, int, int) override { return true; }

    virtual char getChannel() const { return m_channel; }
    virtual void setChannel(char channel) { m_channel = channel; }
    // The model's record of the shown piece, or null once it is gone.
    Item_Details* item() const;
    // Reveals what appraisal shows of the record.
    void onRefreshInterface(const Item_Details* item);
    engine::Node* panel() const;

private:
    void buildScreen(const Item_Details& item);
    engine::Node* makeIntroForm(const Item_Details& item);
    engine::Node* makePreviewForm(const Item_Details& item);
    engine::Node* makeButtonBar(float width);
    void playIntensifyOfCartoon(engine::Node* layer, int particle, int cartoon);
    void clearMemory() { m_itemId = 0; }

    std::int32_t m_itemId = 0;
    char m_channel = 0;
};
