#pragma once
// The base of the detail popups over the hub (a card's, an item's): a content layer holding a scrolling
// column of sections and, under it, a bar of four operation buttons; its opener sets its priority and bars
// and adds it to the hub's panel layer, and every way out gives the bars back and takes it off. Missing
// art keeps the layout's sizes, so the buttons stay where a player taps them. Nothing here fails.

#include "hub/HubScreen.h"

#include "engine/ScrollView.h"
#include "engine/Selectors.h"

#include <array>

class DetailPopup : public HubScreen, public engine::ScrollViewDelegate {
public:
    static constexpr int kContentTag = 1;
    static constexpr int kTitleTag = 1;
    static constexpr int kScrollTag = 2;
    static constexpr int kOperationBarTag = 3;
    static constexpr int kBarTopTag = 0;
    static constexpr int kButtonLayerTag = 1;
    static constexpr int kOperations = 4;

    // The body and the column it scrolls; null before the popup is built.
    engine::ScrollView* scroll() const;
    engine::Node* column() const;
    // The operation button with that tag, or null.
    engine::Node* operationButton(int tag) const;

    void scrollViewDidZoom(engine::ScrollView*) override {}

protected:
    struct Operation {
        const char* face; // a frame of the atlas
        bool live;        // false: disabled and greyed
    };

    explicit DetailPopup(Purge purge) : HubScreen({-128, -129}, purge) {}

    // The bar centred under the content's bottom edge (tag 3), its top picture standing `topAnchorY` of its
    // height above the bar's top edge (0.5 centres it on the edge), and the four buttons on a layer of the
    // bar's size (tag 1), button i at x = width × (2i + 1) / 8 on the layer's bottom, calling `handler`.
    void addOperationBar(const char* atlas, engine::SEL_MenuHandler handler,
                         const std::array<Operation, kOperations>& operations, float topAnchorY);
    // The body (tag 2) of the content's width and its height less `cut`, holding `column`, opening on the
    // column's top; this popup is its delegate from the start, so it sees the opening offset.
    engine::ScrollView* addScroll(engine::Node* column, float cut);
    // Gives the bars back, empties the popup and takes it off its parent.
    void closePopup();
};
