#pragma once
// Equipment enhance (hub screen tag 14): raises one piece of equipment a level at a time or automatically.
// Reply 10500 opens it with the next step's gains and cost; 10501 (once) and 10502 (auto) give the new level
// and attributes and play the success effect. The server decides everything; a reply that does not fit its
// layout or names another item changes nothing but still drops its wait overlay.

#include "equipment/EquipUpgradeScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include <vector>

// Fills the hub's enhance opener; the app calls it at launch.
void registerGameIntensifyScreen();

class GameIntensify : public EquipUpgradeScreen {
public:
    static constexpr int kTag = screen_tag::GameIntensify;
    // Form layer, past the frame's card, panel and preview.
    static constexpr int kCostBarTag = 3;
    static constexpr int kStripTag = 4;
    static constexpr int kCostLabelTag = 0;
    // Buttons.
    static constexpr int kCloseTag = 0;
    static constexpr int kAutoTag = 1;
    static constexpr int kSureTag = 2;
    // Preview panel.
    static constexpr int kPreviewBoxTag = kShellBoxTag;
    static constexpr int kPreviewTitleTag = kShellTitleTag;
    static constexpr int kLevelNowTag = 2;
    static constexpr int kLevelNextTag = 3;
    static constexpr int kNextValuesTag = 4;
    static constexpr int kNowValuesTag = 5;
    static constexpr int kPreviewArrowTag = 6;
    static constexpr int kParticleEffect = 3102;
    static constexpr int kFrameEffect = 3103;

    static GameIntensify* create();
    GameIntensify();

    bool gameInit(Item_Details* item, char channel);

    // ---- replies ----
    void recv_Equipment_Intensify_Open(ByteArray* reply, ActionId actionId);
    void recv_Equipment_Intensify(ByteArray* reply, ActionId actionId);

    // ---- taps ----
    void onIntensifySureCallback(engine::Object* sender);
    void onIntensifyAutoCallback(engine::Object* sender);

private:
    engine::Node* makePreviewForm(const Item_Details& item, const char* boxTexture, const std::string& title);
    void onRefreshInterface(Item_Details& item, int levelGain, const std::vector<int>& gains, int cost, bool success);
    void playIntensifyOfCartoon(int particleEffect, int frameEffect) {
        playSuccessCartoon(particleEffect, frameEffect);
    }
    void floatSuccess();
    // The end of the success float-up: the picture goes.
    static void onStopCartoonCallback(engine::Node* node);
    void send(int actionId);
};
