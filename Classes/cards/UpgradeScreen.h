#pragma once
// The base of the screens that upgrade one card or item: the modal screen over the bottom bar, its
// content with the forms and effect layers, the flight of the material slots to the card with its landing
// count, and the close that returns by the channel the screen was opened with. A derived screen builds
// its forms, counts its own landing and says where each channel returns to.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "cards/CardUpgradeKit.h"
#include "hub/HubScreen.h"

#include "engine/Selectors.h"

#include <initializer_list>

class UpgradeScreen : public HubScreen, public GameTableViewDelegate {
public:
    // Opens the screen a channel names; a channel it does not know stays.
    using ChannelReturn = void (*)(char channel);

    // Children of the forms layer.
    static constexpr int kCardFormTag = 0;
    static constexpr int kPreviewFormTag = 2;
    static constexpr int kMaterialBoxTag = 3;
    static constexpr int kButtonBarTag = 4;
    // In the preview form: the headline, the arrow, and the value rows before and after, each with its
    // life (0) and attack (1) text.
    static constexpr int kPreviewHeaderTag = card_upgrade::kPreviewHeaderTag;
    static constexpr int kArrowTag = card_upgrade::kPreviewArrowTag;
    static constexpr int kValuesNowTag = 4;
    static constexpr int kValuesNextTag = 5;
    static constexpr int kLifeTextTag = 0;
    static constexpr int kAttackTextTag = 1;
    // The material box's slot list, and the button bar's close button.
    static constexpr int kSlotListTag = 0;
    static constexpr int kCloseTag = 0;

    ~UpgradeScreen() override;

    bool init() override;
    void onExit() override;

    void onCloseCallback(engine::Object* sender);

    char getChannel() const { return m_channel; }
    void setChannel(char channel) { m_channel = channel; }
    // Flights started by the last upgrade, and how many have landed.
    int getCallBackNum() const { return m_callBackNum; }
    int getCallBackNo() const { return m_callBackNo; }
    // True while the upgrade's animation runs; the confirm button is inert meanwhile.
    bool getCartoon() const { return m_cartoon; }

    engine::Node* forms() const;
    engine::Node* animationLayer() const;

protected:
    // `name` is the class's, for the destructor's log line.
    UpgradeScreen(const char* name, ChannelReturn returnTo);

    // Keeps the channel, empties the content and lays the titled backdrop with its layers on it; returns
    // the forms layer.
    engine::Node* buildSkeleton(char channel, const char* titleImage);
    // Starts the animation: every slot of the material box's list flies to the centre of `target`, a
    // child of the forms layer, and the last arrival calls onFlightsLanded (at once when no slot flies).
    // Nothing happens when a layer is missing.
    void startFlights(engine::Node* target);
    virtual void onFlightsLanded() = 0;

    // Adds the preview form under its tag, centred across the forms layer `layer` one spread below `top`;
    // returns its bottom edge.
    static float placePreview(engine::Node* layer, engine::Node* preview, float top);
    struct StripButton {
        int tag;
        engine::SEL_MenuHandler handler;
        engine::Node* face;
        // The button's centre as a share of the strip's width.
        float at;
    };
    // The button strip: a clear layer of `width` x `height` with the buttons at their shares of its width,
    // centred vertically, at the controls' priority.
    engine::Node* makeButtonStrip(float width, float height, std::initializer_list<StripButton> buttons);
    void endCartoon() { m_cartoon = false; }

private:
    void landFlight();

    const char* m_name;
    ChannelReturn m_returnTo;
    char m_channel = 0;
    int m_callBackNum = 0;
    int m_callBackNo = 0;
    bool m_cartoon = false;
};
