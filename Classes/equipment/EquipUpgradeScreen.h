#pragma once
// The base of the screens that upgrade one piece of equipment (enhance, refine, enchant, evolve): the
// titled backdrop with its effect and form layers, the item card, the attribute panel, the button strip,
// the success effect, the attribute list replacement and sort, and the close that returns by channel.
// The screen keeps the item's id and looks the model's record up again on every use; null means the item
// is gone. Missing art gives empty nodes of the layout's size, so taps still land where a player taps.

#include "cards/UpgradeScreen.h"

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;
struct Item_Details;

class EquipUpgradeScreen : public UpgradeScreen {
public:
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kFormTag = 2;
    static constexpr int kEffectTag = 3;
    // Title strip: its frame and the title picture.
    static constexpr int kTitleFrameTag = 0;
    static constexpr int kTitlePictureTag = 1;
    // Backdrop: the picture and the two sidebars.
    static constexpr int kBackdropPictureTag = 0;
    static constexpr int kSidebarLeftTag = 1;
    static constexpr int kSidebarRightTag = 2;
    // Children of the form layer.
    static constexpr int kCardTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kPreviewTag = 2;
    // Item card.
    static constexpr int kCardFrameTag = 0;
    static constexpr int kCardPictureTag = 2;
    static constexpr int kCardStepTag = 3;
    static constexpr int kCardStarsTag = 4;
    static constexpr int kCardPlateTag = 5;
    static constexpr int kCardSuccessTag = 6;
    static constexpr int kStepDigitsTag = 0;
    static constexpr int kPlateLevelTag = 0;
    // Attribute panel: the background, the name block and the container of the two lists.
    static constexpr int kPanelBackTag = 0;
    static constexpr int kPanelNameTag = 1;
    static constexpr int kPanelListsTag = 2;
    static constexpr int kAttributeListTag = 0;
    static constexpr int kExtraListTag = 1;
    // In each list, the headline sits outside the row tags.
    static constexpr int kListHeadlineTag = 100;
    // In an extra-attribute row, its left and right entry.
    static constexpr int kRowLeftTag = 0;
    static constexpr int kRowRightTag = 1;
    static constexpr float kFormScale = 0.8f;
    static constexpr float kStripHeight = 40;
    static constexpr float kPreviewWidth = 288;

    // The model's record of the item, or null once it is gone.
    Item_Details* item() const;
    std::int32_t itemId() const { return m_itemId; }

    // Where an upgrade screen returns to: channel 0 the bag's equipment tab, 1 the lineup, 2 the forge's
    // equipment list; the home page (which then offers to extend the bag) from 0 and 2 when the equipment
    // bag is full. Any other channel stays.
    static void closeToChannel(char channel);

    // Ascending by kind (signed bytes) by binary insertion over the first `count` entries; equal kinds keep
    // their order.
    template <class Entry> static void sort_low_high(std::vector<Entry>& list, int count) {
        const int n = count < static_cast<int>(list.size()) ? count : static_cast<int>(list.size());
        for (int j = 1; j < n; ++j) {
            const auto kind = static_cast<std::int8_t>(list[static_cast<std::size_t>(j)].type);
            int low = 0;
            int high = j;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (kind < static_cast<std::int8_t>(list[static_cast<std::size_t>(middle)].type))
                    high = middle;
                else
                    low = middle + 1;
            }
            Entry moved = std::move(list[static_cast<std::size_t>(j)]);
            for (int k = j; k > low; --k)
                list[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(k - 1)]);
            list[static_cast<std::size_t>(low)] = std::move(moved);
        }
    }
    // Drops the kind-0 entries of `list` (the others stay in order), appends `fresh` as kind 0 and sorts.
    static void replaceAttributes(std::vector<IntroduceStruct>& list, const std::vector<IntroduceStruct>& fresh);

    // ---- form builders ----
    // The title strip: the frame `frameName` with the title picture 2 points above its middle, anchored at
    // its bottom centre.
    static engine::Node* makeTitForm(const char* frameName, const char* titlePicture);
    // The backdrop picture (a jpg) with a sidebar at each top corner and the framed box over it, anchored at
    // its bottom centre.
    static engine::Node* makeBackdropForm(const char* pictureFile);
    // The item card; `enhance` adds its success layer and lifts the level plate.
    static engine::Node* makeLargeGoodsForm(const Item_Details& item, bool enhance = false);
    // The attribute panel on the frame `frameName`: the name block and the two lists.
    static engine::Node* makeIntroForm(const Item_Details& item, const char* frameName);
    // Shows "%s: %d" of every attribute list entry in its panel row; rows the panel lacks are skipped.
    static void showIntroAttributes(engine::Node* panel, const Item_Details& item);
    // Builds the extra-attribute list of a panel again from the item.
    static void rebuildExtraList(engine::Node* panel, const Item_Details& item);
    // A panel of `size` under the card: the framed box of `boxTexture` (tag 0) and the headline frame with
    // the yellow outlined `title` 4 points below its top edge (tag 1).
    static engine::Node* makePanelShell(const engine::Size& size, const char* boxTexture, const std::string& title);
    static constexpr int kShellBoxTag = 0;
    static constexpr int kShellTitleTag = 1;
    // The card's level plate shows the item's level.
    static void showCardLevel(engine::Node* card, const Item_Details& item);

protected:
    explicit EquipUpgradeScreen(const char* name);

    // Keeps the id and the channel, empties the content and builds the skeleton with that title picture:
    // the title strip, the backdrop, the effect layer and the form layer with the item card and the
    // attribute panel. Returns the form layer, or null (nothing built) for a null item.
    engine::Node* buildFrame(Item_Details* item, char channel, const char* titlePicture, bool enhance);
    // The top of the preview's centre band below the card: (Yc - E - 8).
    float belowCard() const;
    // Adds the preview under its tag centred at (Wf / 2, belowCard() - its height / 2); returns its lower edge.
    float placePreviewBelowCard(engine::Node* preview);
    // Adds the button strip under `tag` with its top at `top`.
    void placeStrip(engine::Node* strip, int tag, float top);
    // The success effect: empties the effect layer, plays frame effect `frameEffect` once and leaves the
    // particles of `particleEffect` in it.
    void playSuccessCartoon(int particleEffect, int frameEffect);
    // Reads the reply's leading item id; the screen's record when the reply names it and it is held, else null.
    Item_Details* replyItem(ByteArray& reply) const;
    void clearMemory() { m_itemId = 0; }

    void onFlightsLanded() override {}

private:
    std::int32_t m_itemId = 0;
};
