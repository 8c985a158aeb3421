#pragma once
// Equipment evolving (hub screen tag 15), opened by the 10530 reply: the piece beside the picture of what
// it becomes, the evolved step, level and attributes, and up to five materials with the numbers owned and
// needed. Evolve sends 10531; its reply brings the next form, or the placeholder form when the piece
// cannot evolve further (evolve is inert from then on), and plays the two-stage effect. It returns by its
// channel as the other upgrade screens do. A reply that does not fit its layout changes nothing but still
// drops its wait overlay.

#include "cards/UpgradeScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include <cstdint>
#include <memory>
#include <vector>

class ByteArray;
struct Item_Details;

// Fills the hub's evolve opener; the app calls it at launch.
void registerGameEvolveScreen();

class GameEvolve : public UpgradeScreen {
public:
    static constexpr int kTag = screen_tag::GameEvolve;
    // Form layer: the item card, the evolved picture, and the strip (the preview and material box as in
    // UpgradeScreen).
    static constexpr int kItemCardTag = 0;
    static constexpr int kEvolvedTag = 1;
    static constexpr int kStripTag = 4;
    // A large card: its frame and picture.
    static constexpr int kCardFrameTag = 0;
    static constexpr int kCardPictureTag = 2;
    // Preview: the name and step, the level, the attribute rows.
    static constexpr int kNameTag = 2;
    static constexpr int kLevelTag = 3;
    static constexpr int kRowsTag = 4;
    // A material slot's counter, and the strip's evolve button.
    static constexpr int kSlotCountTag = 2;
    static constexpr int kEvolveTag = 1;
    // The effect layer's stage-two children.
    static constexpr int kShadeTag = 0;
    static constexpr int kShownCardTag = 2;
    static constexpr int kLoopEffect = 3106;
    static constexpr float kShowSeconds = 2.0f;

    // One material: image id (values[1]), number needed (values[0]), number owned (type); 0 needed is empty.
    using Material = IntroduceStruct;

    static GameEvolve* create();
    GameEvolve();
    ~GameEvolve() override;

    bool gameInit(Item_Details* item, char channel);

    // ---- replies ----
    void recv_Equipment_Evolve_Open(ByteArray* reply, ActionId actionId);
    void recv_Equipment_Evolve(ByteArray* reply, ActionId actionId);

    // ---- taps ----
    void onEvolveSureCallback(engine::Object* sender);
    bool notifyForIndex(GameTableView*, int, int) override { return true; }

    // 1 while the piece can evolve further.
    std::int8_t getSustainable() const { return m_sustainable; }
    // The model's record of the piece, or null once it is gone.
    Item_Details* item() const;
    const Item_Details* evolved() const { return m_evolveDetails.get(); }
    const std::vector<Material>& materials() const { return m_materialVec; }

    void onRefreshInterface(const Item_Details& item, const Item_Details& evolved,
                            const std::vector<Material>& materials);

private:
    struct Offer {
        std::unique_ptr<Item_Details> evolved;
        std::vector<Material> materials;
    };
    // The next form and its materials in the 10530 layout after the channel; false when they do not fit.
    static bool readOffer(ByteArray& reply, Offer& offer);
    // The form of a piece that cannot evolve further.
    static Offer finalOffer();
    void buildScreen(const Item_Details& item);
    engine::Node* makePreviewForm(const Item_Details& item);
    engine::Node* makeMaterialBox(float width);
    void showMaterials(const std::vector<Material>& materials);
    void onFlightsLanded() override;
    void clearMemory();

    std::int32_t m_itemId = 0;
    std::unique_ptr<Item_Details> m_evolveDetails;
    std::vector<Material> m_materialVec;
    std::int8_t m_sustainable = 0;
};
