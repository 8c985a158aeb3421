#pragma once
// Card strengthening (hub screen tag 19): one card fed with up to five other cards. The server decides
// everything: 10600 gives the card's experience, 10601 (the picker) and 10602 (auto-add) preview the
// materials' gains, 10603 strengthens and starts the feeding animation. The card is looked up by id on
// every redraw; a reply that does not fit its layout changes nothing but still drops its wait overlay.

#include "cards/UpgradeScreen.h"
#include "hub/GuidedLineup.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/ScrollView.h"

#include <cstdint>
#include <vector>

class ByteArray;
struct Card_Details;

// Fills the hub's strengthening opener; the app calls it at launch.
void registerGameCIntensifyScreen();

class GameCIntensify : public UpgradeScreen, public engine::ScrollViewDelegate, public GuidedStrengthen {
public:
    static constexpr int kTag = screen_tag::GameCIntensify;
    // The forms layer's own child.
    static constexpr int kInfoFormTag = 1;
    // Information form rows; each holds its title (tag 0) and its value (tag 1).
    static constexpr int kInfoHeaderTag = 1;
    static constexpr int kStarRowTag = 2;
    static constexpr int kLevelRowTag = 3;
    static constexpr int kStepRowTag = 4;
    static constexpr int kDividerTag = 5;
    static constexpr int kAttackRowTag = 6;
    static constexpr int kLifeRowTag = 7;
    static constexpr int kRowTitleTag = 0;
    static constexpr int kRowValueTag = 1;
    // Preview form: the level before and after.
    static constexpr int kLevelNowTag = 2;
    static constexpr int kLevelNextTag = 3;
    // Material box.
    static constexpr int kExpGainTag = 1;
    static constexpr int kExpBarTag = 2;
    static constexpr int kCostTag = 3;
    static constexpr int kBarFillTag = 0;
    static constexpr int kBarTextTag = 1;
    // Buttons.
    static constexpr int kAutoAddTag = 1;
    static constexpr int kSureTag = 2;
    static constexpr int kPickerTag = 2;
    static constexpr float kFillWidth = 96;
    static constexpr int kEndEffect = 3103;
    static constexpr int kGlowEffect = 3100;

    static GameCIntensify* create();
    GameCIntensify();

    void onEnter() override;

    bool gameInit(Card_Details* card, char channel);

    // ---- replies ----
    void recv_Card_Intensify_Info(ByteArray* reply, ActionId actionId);
    void recv_Card_Intensify_Add(ByteArray* reply, ActionId actionId);
    void recv_Card_Intensify(ByteArray* reply, ActionId actionId);

    // ---- taps ----
    void onAddAutoCallback(engine::Object* sender) override;
    void onIntensifySureCallback(engine::Object* sender) override;
    bool notifyForIndex(GameTableView* view, int previous, int index) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // The cards fed in the next strengthening, as the server last previewed them.
    const std::vector<std::int32_t>& materials() const { return m_materials; }
    // The model's record of the card, or null once it is gone.
    Card_Details* card() const;

private:
    void buildScreen(const Card_Details& card, char channel);
    engine::Node* makeInfoForm(const Card_Details& card);
    engine::Node* makePreviewForm(const Card_Details& card);
    engine::Node* makeMaterialBox(float width);
    engine::Node* makeButtonBar(float width);
    void onRefreshInterface(const Card_Details& card, int levelGain, int expGain, int lifeGain, int attackGain,
                            int cost, bool success);
    void showInfoValues(const Card_Details& card);
    void showPreview(const Card_Details& card, int levelGain, int lifeGain, int attackGain);
    void showExperience(const Card_Details& card, int expGain);
    void showSuccess();
    void writeGuideRects(bool afterRefresh);
    void onFlightsLanded() override;

    std::int32_t m_cardId = 0;
    std::vector<std::int32_t> m_materials;
};
