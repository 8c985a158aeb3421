#pragma once
// The base of the battle-mode screens the hub opens full-window (arena, palace, boss raid): modal over the
// hub, it swallows every touch; it keeps the content layer above the bottom bar that the screen builds on,
// and lays the backdrop with its two side bars. Nothing here fails for a live screen; a missing content
// layer makes freshContent null, and the screen's gameInit then fails.

#include "hub/HubScreen.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Geometry.h"

class ModeScreen : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kContentTag = 1;
    // Children of the content layer's backdrop: its side bars.
    static constexpr int kLeftBarTag = 1;
    static constexpr int kRightBarTag = 2;

    ~ModeScreen() override;

    bool init() override;

protected:
    static constexpr int kTouchPriority = -128;

    // `name` is the class's, for the destructor's log line; `shade` colours the content layer.
    ModeScreen(const char* name, const engine::Color4B& shade);

    // The content layer emptied, with the atlas "atlas" loaded; null without a content layer.
    engine::Node* freshContent(const char* atlas);
    // An empty backdrop of `size` centred on the content layer.
    engine::Node* makeBackdrop(const engine::Size& size) const;
    // The two side bars hanging from the backdrop's top, inside its column from `left` to `right`.
    static void addSideBars(engine::Node* backdrop, float left, float right);

    // A fresh popup at the popups' touch priority; null when it cannot be made.
    template <class Popup> static Popup* makePopup() {
        Popup* popup = Popup::create();
        if (popup != nullptr)
            popup->setMenuHandlerPriorityAsRewrite(modes_kit::kPopupTouchPriority);
        return popup;
    }
    // The same, with the hub's layer it goes on in `layer`; null when either is missing.
    template <class Popup> static Popup* makePopup(engine::Node*& layer) {
        layer = popupLayer();
        return layer != nullptr ? makePopup<Popup>() : nullptr;
    }
    // Anchors the popup at its centre and puts it at `at`.
    static void centrePopup(engine::Node* popup, const engine::Point& at);

private:
    // The hub's layer the popups go on; null without a running hub.
    static engine::Node* popupLayer();

    const char* m_name;
    engine::Color4B m_shade;
};
