#pragma once
// Card evolving (hub screen tag 20), opened by the 10610 reply: the card beside what it would evolve
// into, the five materials with needed and owned counts, and the cost. Confirm sends 10611; its reply
// brings the next preview, or none when the card cannot evolve further (confirm is inert from then on),
// and starts the evolving animation. A reply that does not fit its layout changes nothing but still
// drops its wait overlay.

#include "cards/UpgradeScreen.h"
#include "hub/GuidedCards.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include <cstdint>
#include <memory>
#include <vector>

class ByteArray;
struct Card_Details;

// Fills the hub's evolving opener; the app calls it at launch.
void registerGameCEvolveScreen();

class GameCEvolve : public UpgradeScreen, public GuidedEvolve {
public:
    static constexpr int kTag = screen_tag::GameCEvolve;
    // The forms layer's own child: what the card evolves into.
    static constexpr int kPreviewCardTag = 1;
    // Preview form: the name plates before and after, each holding its line (tag 0).
    static constexpr int kNameNowTag = 2;
    static constexpr int kNameNextTag = 3;
    static constexpr int kNameLineTag = 0;
    // Material box, and a slot's count text.
    static constexpr int kCostTag = 1;
    static constexpr int kSlotCountTag = 2;
    // Buttons.
    static constexpr int kSureTag = 1;
    // The animation layer's card.
    static constexpr int kShownCardTag = 2;
    static constexpr int kLoopEffect = 3106;
    static constexpr float kShowSeconds = 2.0f;

    // One material: thumbnail id, count needed, count owned (values 0 to 2).
    using Material = IntroduceStruct;

    static GameCEvolve* create();
    GameCEvolve();

    bool gameInit(Card_Details* card, char channel);

    // ---- replies ----
    void recv_Card_Evolve_Open(ByteArray* reply, ActionId actionId);
    void recv_Card_Evolve(ByteArray* reply, ActionId actionId);

    // ---- taps ----
    void onEvolveSureCallback(engine::Object* sender) override;
    bool notifyForIndex(GameTableView*, int, int) override { return true; }

    // Whether the card can evolve further: 0 once the server says it cannot (confirm is inert then).
    signed char getSustainable() const { return m_sustainable; }
    // The model's record of the card, or null once it is gone.
    Card_Details* card() const;
    const Card_Details* preview() const { return m_preview.get(); }
    const std::vector<Material>& materials() const { return m_materials; }
    int cost() const { return m_cost; }

private:
    struct Offer {
        std::unique_ptr<Card_Details> preview;
        std::vector<Material> materials;
        int cost = 0;
    };
    // The preview, materials and cost in the 10610 layout; false when they do not fit.
    static bool readOffer(ByteArray& reply, Offer& offer);
    void takeOffer(Offer offer);
    void buildScreen(const Card_Details& card, char channel);
    engine::Node* makePreviewForm(const Card_Details& card);
    engine::Node* makeMaterialBox(float width);
    engine::Node* makeButtonBar(float width);
    void onRefreshInterface();
    void showMaterials();
    void writeGuideRects();
    void onFlightsLanded() override;

    std::int32_t m_cardId = 0;
    std::unique_ptr<Card_Details> m_preview;
    std::vector<Material> m_materials;
    int m_cost = 0;
    signed char m_sustainable = 0;
};
