/*
 * Builds the node trees of the exchange offers, a header with three currency amounts and a
 * scrolling list of rows, and refreshes the list in place. An item's kind picks between two row
 * layouts, and the same test picks the tags when the row is refreshed. Rows are tagged with their
 * position in the offer, while the row's own ID is kept in an invisible label inside it. A pressed
 * button leads back to the data through that label: rowIdOf reads the ID and rowOf finds the item.
 * Tags are therefore the contract between building, refreshing and handling a press.
 */
#include "services/ActivityExchangeForms.h"

#include "services/ActivityRewardForms.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/records/ActivityData.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"

#include <cstdlib>

using namespace engine;

namespace exchange_form {

namespace {

constexpr int kListPriority = -129;
constexpr int kTextPriority = -128;
constexpr float kRowGap = 4;
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
const Size kRowSize(306, 77);
const Size kButtonFallback(56, 24);
const Size kIconFallback(48, 48);

// Takes the text as markup. Callers that want it shown literally escape it first, as the header
// does for title and content; a row's condition goes in as it is.
LabelExtHTML* richText(const std::string& text, float size, float width, int alignment) {
    return LabelExtHTML::create(text, Size(width, 0), alignment, kUiFont, size, kWhite, kTextPriority, false, 1.0f);
}

// The common base of both row layouts: a fixed-size node with its frame, to which the callers add
// their own children.
Node* rowNode() {
    Node* row = Node::create();
    row->setContentSize(kRowSize);
    Node* frame = screen_kit::scale9Box("forGui/squared1", kRowSize);
    screen_kit::centre(frame, Point(kRowSize.width / 2, kRowSize.height / 2));
    row->addChild(frame, kRowFrameTag, kRowFrameTag);
    return row;
}

// `band` becomes the button's view rectangle, and `times` is the number of uses left: below 1 the
// button starts disabled. Returns null when the button cannot be made, and the row then goes
// without one.
Button* exchangeButton(const Handlers& handlers, SEL_MenuHandler handler, const Rect& band, int times) {
    // A lambda instead of one shared node, because each button state needs a face of its own; a
    // node can have just one parent.
    auto face = []() {
        return activity_forms::captioned(screen_kit::picture("forGui/b9", "png", kButtonFallback), "forGui/f18");
    };
    auto down = []() {
        return activity_forms::captioned(screen_kit::picture("forGui/b10", "png", kButtonFallback), "forGui/f18");
    };
    Button* button = screen_kit::faceButton(handlers.target, handler, face());
    if (button == nullptr)
        return nullptr;
    button->setImageForState(down(), Button::kStatePressed);
    button->setImageForState(down(), Button::kStateDisabled);
    button->setViewRect(band);
    button->setDisable(times < 1);
    return button;
}

Button* iconButton(const Handlers& handlers, const Item_Details& item, const Rect& band) {
    Button* button = screen_kit::faceButton(handlers.target, handlers.view, makeItemIcon(item));
    if (button == nullptr)
        return nullptr;
    // A second icon is built for the pressed state for the same reason: the first already belongs
    // to the button.
    button->setImageForState(makeItemIcon(item), Button::kStatePressed);
    button->setViewRect(band);
    return button;
}

// Stores the row ID as the text of an invisible label, so the row carries its own identity.
// rowIdOf reads it back, which is why the text has to stay a bare decimal number.
void addHiddenId(Node* row, int tag, int id) {
    auto* label = LabelTTF::create(strFormat("%d", id), kUiFont, 12);
    label->setColor(Color3B{255, 0, 0});
    label->setVisible(false);
    row->addChild(label, tag, tag);
}

Node* usesLabel(const Activity_Exchange_Item& row) {
    return screen_kit::label(usesText(row.times, row.maxTimes), 12, kGreen);
}

// Right-aligned 8 points inside the row's top right corner, at (298, 69). Anchoring on the right
// lets a longer count grow to the left.
void placeSingleUses(Node* uses) {
    screen_kit::place(uses, Point(1, 1), Point(kRowSize.width - 8, kRowSize.height - 8));
}

void setRichText(Node* node, const std::string& text) {
    if (auto* rich = dynamic_cast<LabelExtHTML*>(node))
        rich->setString(text);
}

// Sets the count and places the label again, at the right for the one-item layout and in the
// middle, at (153, 69), for the two-item one. It finds the label by tag, so the label must already
// be a child of the row.
void setUses(Node* row, int tag, const Activity_Exchange_Item& item, bool atRight) {
    Node* uses = screen_kit::child(row, tag);
    screen_kit::setText(uses, usesText(item.times, item.maxTimes));
    if (uses == nullptr)
        return;
    if (atRight)
        placeSingleUses(uses);
    else
        screen_kit::place(uses, Point(0.5f, 1), Point(kRowSize.width / 2, kRowSize.height - 8));
}

// Uses the same limit as exchangeButton, so a refreshed row acts like a newly built one: 0 uses
// disables the button, 1 enables it.
void setButton(Node* row, int tag, int times) {
    if (auto* button = dynamic_cast<Button*>(screen_kit::child(row, tag)))
        button->setDisable(times < 1);
}

} // namespace

// `index` is a position in the container's iteration order, not the key of an entry. With two
// offers 0 and 1 are valid, and -1 or 2 gives null. The offer stays owned by `data`.
Activity_Exchange* offerAt(const ActivityData& data, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= data.exchanges.size())
        return nullptr;
    return std::next(data.exchanges.begin(), index)->second.get();
}

// Searches in order and returns the first match, or null. The row stays owned by the offer, so the
// pointer is good only as long as the offer keeps it.
Activity_Exchange_Item* rowOf(const Activity_Exchange& offer, int rowId) {
    for (const auto& row : offer.items)
        if (row->id == rowId)
            return row.get();
    return nullptr;
}

// The localized pattern gets the uses first and the maximum second, so a translation has to keep
// to that pair of values.
std::string usesText(int times, int maxTimes) {
    return fillNumbers(LocalizedString("Activity_Exchange_Time_Str"), {times, maxTimes});
}

// The block takes its size from the background picture, and its children are placed in that size.
// The amount starts 2 points after the icon, so a wider icon moves it to the right.
Node* makeSignStrForm(const char* icon, const char* background, int value, const Color3B& colour) {
    Node* back = screen_kit::frame(background, "forGui/headline");
    const Size size = back->getContentSize();
    Node* block = Node::create();
    block->setContentSize(size);
    screen_kit::centre(back, Point(size.width / 2, size.height / 2));
    block->addChild(back, kBlockBackTag, kBlockBackTag);
    Node* picture = screen_kit::picture(icon);
    screen_kit::place(picture, Point(0, 0.5f), Point(0, size.height / 2));
    block->addChild(picture, kBlockIconTag, kBlockIconTag);
    Node* amount = screen_kit::label(strFormat("%d", value), 10, colour);
    screen_kit::place(amount, Point(0, 0.5f), Point(picture->getContentSize().width + 2, size.height / 2));
    block->addChild(amount, kBlockValueTag, kBlockValueTag);
    return block;
}

Node* makeExchangeForm(const Size& size, const Activity_Exchange& offer) {
    LayerColor* header = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
    struct Block {
        const char* icon;
        int value;
        Color3B colour;
    };
    // The order here is the order of kCurrencyTags: the loop pairs the two by index, so a change
    // in one needs the same change in the other.
    const Block blocks[] = {{"forGui/cIcon02", offer.goldCoins, Color3B{255, 255, 0}},
                            {"forGui/cIcon03", offer.gameCoins, Color3B{0, 255, 0}},
                            {"forGui/cIcon04", offer.reputationValue, Color3B{255, 127, 0}}};
    for (int i = 0; i < 3; ++i) {
        Node* block = makeSignStrForm(blocks[i].icon, "headline_3.png", blocks[i].value, blocks[i].colour);
        // Centres each block in its third of the width: for 306 the centres are 51, 153 and 255.
        screen_kit::place(block, Point(0.5f, 1), Point(size.width * static_cast<float>(2 * i + 1) / 6, size.height));
        header->addChild(block, kCurrencyTags[i], kCurrencyTags[i]);
    }
    // The frame is 20 points lower than the header and sits at its bottom, which leaves a strip at
    // the top for the currency blocks. Title and content hang 24 and 40 points below the header's
    // top, inside the frame.
    const Size frameSize(size.width, size.height - 20);
    Node* frame = screen_kit::scale9Box("forGui/squared3", frameSize);
    screen_kit::centre(frame, Point(size.width / 2, frameSize.height / 2));
    header->addChild(frame, kFrameTag, kFrameTag);
    if (LabelExtHTML* title = richText(escapeMarkup(offer.title), 14, 0, 1)) {
        screen_kit::place(title, Point(0.5f, 1), Point(size.width / 2, size.height - 24));
        header->addChild(title, kTitleTag, kTitleTag);
    }
    if (LabelExtHTML* content = richText(escapeMarkup(offer.content), 12, size.width - 16, 1)) {
        screen_kit::place(content, Point(0.5f, 1), Point(size.width / 2, size.height - 40));
        header->addChild(content, kContentTag, kContentTag);
    }
    return header;
}

Node* makeItemIcon(const Item_Details& item) {
    // The quality is padded to two digits, so 3 asks for "frame/icmnCase03". The frame's size then
    // sets the size of the whole icon.
    Node* frame = screen_kit::picture(strFormat("frame/icmnCase%02d", item.quality).c_str(), "png", kIconFallback);
    const Size size = frame->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(size);
    screen_kit::centre(frame, Point(size.width / 2, size.height / 2));
    icon->addChild(frame, 0, 0);
    Node* picture = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", item.S).c_str());
    screen_kit::centre(picture, Point(size.width / 2, size.height / 2));
    icon->addChild(picture, kItemPictureTag, kItemPictureTag);
    // The strip can be null; the icon is then complete without a count.
    if (Node* count = screen_kit::digitStrip(strFormat("%d", item.sums), "forGui/no05", 11, 10)) {
        screen_kit::place(count, Point(1, 0), Point(size.width - 4, 4));
        icon->addChild(count, kItemCountTag, kItemCountTag);
    }
    return icon;
}

Node* makeExchangeCombination(const Activity_Exchange_Item& row, int, const Rect& band, const Handlers& handlers) {
    Node* node = rowNode();
    // Stays 0 when the row has no goods or its icon button cannot be made, and the texts then move
    // left to x = 16. With an icon 48 wide they start at 64, which is 12 points after the icon's
    // right edge.
    float iconWidth = 0;
    if (!row.goods.empty())
        if (Button* icon = iconButton(handlers, *row.goods.front(), band)) {
            iconWidth = icon->getContentSize().width;
            icon->setPosition(4 + iconWidth / 2, kRowSize.height / 2);
            node->addChild(icon, kSingleIconTag, kSingleIconTag);
        }
    Node* name = screen_kit::label(row.name, 14, kWhite);
    screen_kit::place(name, Point(0, 1), Point(iconWidth + 16, kRowSize.height - 8));
    node->addChild(name, kSingleNameTag, kSingleNameTag);
    if (LabelExtHTML* condition = richText(row.conditionStr, 12, 144, 0)) {
        screen_kit::place(condition, Point(0, 0), Point(iconWidth + 16, 8));
        node->addChild(condition, kSingleConditionTag, kSingleConditionTag);
    }
    if (Button* button = exchangeButton(handlers, handlers.exchange, band, row.times)) {
        const Size b = button->getContentSize();
        // Measured from the button's own size so that its edges stay 8 points from the row's right
        // and bottom: a 56 by 24 button is centred at (270, 20).
        button->setPosition(kRowSize.width - 8 - b.width / 2, 8 + b.height / 2);
        node->addChild(button, kSingleButtonTag, kSingleButtonTag);
    }
    Node* uses = usesLabel(row);
    placeSingleUses(uses);
    node->addChild(uses, kSingleUsesTag, kSingleUsesTag);
    addHiddenId(node, kSingleIdTag, row.id);
    return node;
}

// The layout for up to two items, one at each side, with the condition, the button and the uses
// between them. A single item stands on the left and the right side stays empty.
Node* makeExchangeCombination_0(const Activity_Exchange_Item& row, int, const Rect& band, const Handlers& handlers) {
    Node* node = rowNode();
    // Tags 3 and 4 hold the names: two items at most.
    const std::size_t shown = std::min<std::size_t>(row.goods.size(), 2);
    for (std::size_t i = 0; i < shown; ++i) {
        const Item_Details& item = *row.goods[i];
        log("打印：");
        log("item_Details->sIcon = %d", item.S);
        log("item_Details->nickeName = %s", item.nickName.c_str());
        log("item_Details->sums = %d", item.sums);
        Button* icon = iconButton(handlers, item, band);
        if (icon == nullptr)
            continue;
        const Size b = icon->getContentSize();
        // For icons 48 wide the centres are 32 and 274, mirror images in a row of 306. The name
        // below uses the same x, so it stays centred under its icon.
        const float x = i == 0 ? 8 + b.width / 2 : kRowSize.width - 8 - b.width / 2;
        icon->setPosition(x, kRowSize.height - 8 - b.height / 2);
        // The tag follows the item's index, not the number of icons added, so an item that was
        // skipped does not shift the tags of the next one.
        const int tag = kComboFirstIconTag + static_cast<int>(i);
        node->addChild(icon, tag, tag);
        Node* name = screen_kit::label(item.nickName, 14, kWhite);
        screen_kit::centre(name, Point(x, 12));
        const int nameTag = kComboFirstNameTag + static_cast<int>(i);
        node->addChild(name, nameTag, nameTag);
    }
    if (LabelExtHTML* condition = richText(row.conditionStr, 10, 120, 1)) {
        screen_kit::centre(condition, Point(kRowSize.width / 2, kRowSize.height / 2));
        node->addChild(condition, kComboConditionTag, kComboConditionTag);
    }
    if (Button* button = exchangeButton(handlers, handlers.exchange_0, band, row.times)) {
        const Size b = button->getContentSize();
        button->setPosition(kRowSize.width / 2, 8 + b.height / 2);
        node->addChild(button, kComboButtonTag, kComboButtonTag);
    }
    Node* uses = usesLabel(row);
    node->addChild(uses, kComboUsesTag, kComboUsesTag);
    // Has to come after addChild, since setUses looks the label up among the row's children.
    setUses(node, kComboUsesTag, row, false);
    addHiddenId(node, kComboIdTag, row.id);
    return node;
}

// Builds every row first to learn the total height, then sizes the container and places the rows
// from its top down. The container starts with height 0 for that reason.
Node* makeRowList(float width, float height, const Activity_Exchange& offer, const Rect& band,
                  const Handlers& handlers) {
    LayerColor* container = LayerColor::create(Color4B{0, 0, 0, 0}, width, 0);
    std::vector<Node*> rows;
    float total = 0;
    for (const auto& item : offer.items) {
        // setRowList tests `kind` against 0 too; the two tests have to agree, or a refresh would
        // look for the tags of the other layout.
        Node* row = item->kind != 0 ? makeExchangeCombination_0(*item, item->kind, band, handlers)
                                    : makeExchangeCombination(*item, item->kind, band, handlers);
        total += row->getContentSize().height + kRowGap;
        rows.push_back(row);
    }
    container->setContentSize(Size(width, total));
    float top = total;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float rowHeight = rows[i]->getContentSize().height;
        // Each row is placed by its lower edge. Three rows of 77 with a gap of 4 give a total of
        // 243, and their lower edges lie at 166, 85 and 4; the last gap is left under the bottom
        // row.
        screen_kit::place(rows[i], Point(0.5f, 0), Point(width / 2, top - rowHeight));
        container->addChild(rows[i], static_cast<int>(i), static_cast<int>(i));
        top -= rowHeight + kRowGap;
    }
    ScrollView* scroll = ScrollView::create(Size(width, height), container);
    scroll->setDirection(kScrollViewDirectionVertical);
    scroll->setTouchPriority(kListPriority);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(Size(width, total));
    // The first row shows at the top.
    scroll->setContentOffset(Point(0, height - total));
    scroll->setPosition(0, 0);
    return scroll;
}

// Updates names, conditions, buttons and uses without building nodes. Items are matched to rows by
// position alone, and icons and hidden IDs stay as built, so the offer has to keep the order and
// the kinds it had in makeRowList. An item without a row is skipped.
void setRowList(Node* list, const Activity_Exchange& offer) {
    auto* scroll = dynamic_cast<ScrollView*>(list);
    Node* container = scroll != nullptr ? scroll->getContainer() : nullptr;
    if (container == nullptr)
        return;
    for (std::size_t i = 0; i < offer.items.size(); ++i) {
        Node* row = screen_kit::child(container, static_cast<int>(i));
        if (row == nullptr)
            continue;
        const Activity_Exchange_Item& item = *offer.items[i];
        if (item.kind == 0) {
            if (!item.goods.empty())
                screen_kit::setText(screen_kit::child(row, kSingleNameTag), item.goods.front()->nickName);
            setRichText(screen_kit::child(row, kSingleConditionTag), item.conditionStr);
            setButton(row, kSingleButtonTag, item.times);
            setUses(row, kSingleUsesTag, item, true);
            continue;
        }
        // Holds to the same limit of two as the row builder. Without it a third item would reach
        // past the two name tags into a tag with another use.
        for (std::size_t g = 0; g < std::min<std::size_t>(item.goods.size(), 2); ++g)
            screen_kit::setText(screen_kit::child(row, kComboFirstNameTag + static_cast<int>(g)),
                                item.goods[g]->nickName);
        setRichText(screen_kit::child(row, kComboConditionTag), item.conditionStr);
        setButton(row, kComboButtonTag, item.times);
        setUses(row, kComboUsesTag, item, false);
    }
}

// Goes from the button to its parent row and from there to the hidden label, so the button must be
// a direct child of the row. The caller passes the ID tag of the right layout, kSingleIdTag or
// kComboIdTag. A label "17" gives 17; a sender that is no node, or a row without that label, gives
// -1.
int rowIdOf(Object* sender, int idTag) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* row = button != nullptr ? button->getParent() : nullptr;
    auto* label = dynamic_cast<LabelTTF*>(screen_kit::child(row, idTag));
    return label != nullptr ? std::atoi(label->getString().c_str()) : -1;
}

} // namespace exchange_form
