#pragma once
// Equipment refining (hub screen tag 16), opened by the hub on one item: up to five materials chosen in
// the picker (10511) or by the server (10512) are previewed with what they give; refine (10513) sends the
// previewed materials, and its reply brings the new experience, step and attributes and plays the
// two-stage effect. Refine does nothing without previewed materials or while the effect's first stage
// runs. A reply that does not fit its layout, or names another item, changes nothing but still drops its
// wait overlay.

#include "equipment/EquipUpgradeScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/ScrollView.h"

#include <cstdint>
#include <vector>

class ByteArray;
struct Item_Details;

// Fills the hub's refine opener; the app calls it at launch.
void registerGameRefineScreen();

class GameRefine : public EquipUpgradeScreen, public engine::ScrollViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameRefine;
    // Children of the form layer besides the frame's, and the picker on the screen.
    static constexpr int kStripTag = 5;
    static constexpr int kPickerTag = 2;
    // Buttons of the strip.
    static constexpr int kAutoTag = 1;
    static constexpr int kRefineTag = 2;
    // Material box: the slot list (UpgradeScreen::kSlotListTag), the experience label and the bar with its
    // fill and its text.
    static constexpr int kExpAddTag = 1;
    static constexpr int kExpBarTag = 2;
    static constexpr int kFillTag = 0;
    static constexpr int kBarTextTag = 1;
    // Preview: level and step before and after, the value rows now and next.
    static constexpr int kLevelNowTag = 2;
    static constexpr int kLevelNextTag = 3;
    static constexpr int kStepNowTag = 4;
    static constexpr int kStepNextTag = 5;
    static constexpr int kRowsNowTag = 6;
    static constexpr int kRowsNextTag = 7;
    static constexpr int kFlightEffect = 3101;
    static constexpr int kLandParticles = 3100;
    static constexpr int kLandFrames = 3110;

    static GameRefine* create();
    GameRefine();

    bool gameInit(Item_Details* item, char channel);

    // ---- replies ----
    // 10511 and 10512: the preview of the materials.
    void recv_Equipment_Refine_Add(ByteArray* reply, ActionId actionId);
    // 10513: the refined item.
    void recv_Equipment_Refine(ByteArray* reply, ActionId actionId);

    // ---- taps ----
    // Any material slot opens the picker.
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;
    void onAddAutoCallback(engine::Object* sender);
    void onRefineSureCallback(engine::Object* sender);

    // Keeps a scrolled container inside its bounds.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The materials of the last preview, which refine sends.
    const std::vector<std::int32_t>& materials() const { return m_materialVec; }

    void onRefreshInterface(const Item_Details& item, int expAdd, int stepAdd, const std::vector<int>& attributeGains,
                            const std::vector<int>& destinyGains, const std::vector<std::int32_t>& materials, int cost);

private:
    void buildScreen(const Item_Details& item);
    engine::Node* makePreviewForm(const Item_Details& item);
    engine::Node* makeMaterialBox(float width);
    void showFill(const Item_Details& item);
    void writeGuideRects();
    void onFlightsLanded() override;

    std::vector<std::int32_t> m_materialVec;
};
