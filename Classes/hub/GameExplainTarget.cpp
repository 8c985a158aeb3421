// The next-target and first-charge pages of the information panel, both read from packaged plists.
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/TutorialGuide.h"
#include "net/GameApp.h"

#include "engine/Containers.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

// These fallback sizes stand in when an atlas frame can't be loaded, so the layout below still has
// real dimensions to divide and subtract.
const Size kTargetFallback{300, 360};
const Size kChargeFallback{300, 320};
const Size kGiftRowFallback{240, 72};
const Color3B kWhite{255, 255, 255};
constexpr int kTargetRewards = 5;
constexpr int kTargetsPerRow = 3;
constexpr int kGiftFrameQuality = 5;

// Gives callers a node with a usable content size in either case. When the frame is absent, the
// node draws nothing but has the fallback size, so positions worked out from it stay sensible and
// no null test is needed.
Node* atlasPictureOr(const char* frame, const char* atlas, const Size& fallback) {
    if (Sprite* picture = screen_kit::frameSprite(frame, atlas))
        return picture;
    Node* empty = Node::create();
    empty->setContentSize(fallback);
    return empty;
}

// A picture placed with its right edge `inset` from the right of `width`, centred at height `y`.
void placeRight(Node* parent, Node* child, float width, float inset, float y, int z) {
    // With width 300, inset 8 and a child 60 wide, the centre lands at x = 262 and the right edge
    // at 292. The child's size must be final by now, because it is read once here.
    screen_kit::centre(child, Point(width - inset - child->getContentSize().width / 2, y));
    parent->addChild(child, z, z);
}

} // namespace

// Builds one scrollable entry whose height comes from its contents: title, text, then up to two
// rows of reward icons. Only size.width is used; the caller reads the resulting height from the
// returned layer. The layer's colour has zero alpha, so it serves as a container only.
Node* GameExplain::makeTotargetFrom(Dictionary* entry, const Size& size) {
    LabelExtHTML* title = LabelExtHTML::create(entry->valueForKey("titStr")->str(), Size(size.width, 0), 0, kUiFont, 14,
                                               kWhite, -128, false, 1);
    LabelExtHTML* text = LabelExtHTML::create(entry->valueForKey("contentStr")->str(), Size(size.width, 0), 0, kUiFont,
                                              14, kWhite, -128, false, 1);
    std::vector<Node*> icons;
    // Holds the original reward index of each icon in icons, entry for entry. The grid position
    // follows that index, so a skipped reward_1 leaves a hole in the middle column instead of
    // pulling reward_2 to the left.
    std::vector<int> slots;
    for (int i = 0; i < kTargetRewards; ++i) {
        auto* reward = dynamic_cast<Dictionary*>(entry->objectForKey(stringFormat("reward_%d", i)));
        // A reward that is absent, is not a dictionary or has icon 0 takes no icon, yet the loop
        // goes on to the later ones.
        if (reward == nullptr || reward->valueForKey("icon")->intValue() == 0)
            continue;
        icons.push_back(makeRewardIconFrom(reward->valueForKey("icon")->intValue(), reward->valueForKey("name")->str(),
                                           reward->valueForKey("nums")->intValue()));
        slots.push_back(i);
    }
    // The first icon's size is used for the whole grid, so the spacing relies on
    // makeRewardIconFrom giving icons of equal size. An empty list yields a zero size and no
    // reward height.
    const Size icon = icons.empty() ? Size() : icons.front()->getContentSize();
    // Slots are appended in ascending order, so the last one decides the row count. A lone
    // reward_4 still reserves two rows and sits in the second.
    const bool secondRow = !slots.empty() && slots.back() >= kTargetsPerRow;
    const float rows = icons.empty() ? 0.0f : (secondRow ? 2.0f : 1.0f);
    // Icons 40 high in two rows need 2 * 52 + 12 = 116. Without icons the term is zero and the
    // layer ends right under the text.
    const float rewardsHeight = rows * (icon.height + 12) + (icons.empty() ? 0 : 12);
    const float titleHeight = title != nullptr ? title->getContentSize().height : 0;
    const float textHeight = text != nullptr ? text->getContentSize().height : 0;
    const float height = titleHeight + textHeight + rewardsHeight;
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, height);
    float top = height;
    LabelExtHTML* labels[] = {title, text};
    for (int i = 0; i < 2; ++i) {
        if (labels[i] == nullptr)
            continue;
        // With the anchor at the top left, top can be used directly as the label's upper edge and
        // then lowered by its height. A label that was not created takes no space.
        labels[i]->setAnchorPoint(Point(0, 1));
        labels[i]->ignoreAnchorPointForPosition(false);
        labels[i]->setPosition(0, top);
        layer->addChild(labels[i], i, i);
        top -= labels[i]->getContentSize().height;
    }
    // Continuing with icons 40 high: two rows give firstRow = 116 - 20 - 4 = 92, so the upper
    // icons end 4 below the text. The second row is centred at 92 - 40 - 12 = 40.
    const float firstRow = rewardsHeight - icon.height / 2 - 4;
    for (std::size_t n = 0; n < icons.size(); ++n) {
        const int i = slots[n];
        const int column = i % kTargetsPerRow;
        const float y = i < kTargetsPerRow ? firstRow : firstRow - icon.height - 12;
        // For icons 40 wide the three columns are centred at 28, 84 and 140. Slot 4 has column 1
        // and so goes to x = 84 in the second row.
        screen_kit::centre(icons[n], Point(icon.width / 2 + 8 + (icon.width + 16) * static_cast<float>(column), y));
        // Order and tag start at 2 because the title and text hold 0 and 1.
        layer->addChild(icons[n], 2 + i, 2 + i);
    }
    return layer;
}

// Shows the target chosen by tag: 7 looks up toTarget_7. If the table or entry can't be found, the
// page still opens with its background, title and close button, so the player can leave it.
void GameExplain::gameInit_ToTarget(int tag) {
    if (freshContent() == nullptr)
        return;
    Dictionary* table = explain_art::packagedTable("text/toTarget.plist");
    addSpriteFrameCache(FIT_STR("popup/toTarget", "png", true), FIT_STR("popup/toTarget", "plist", true));
    Node* background = atlasPictureOr("toTarget01.png", "popup/toTarget", kTargetFallback);
    const Size page = background->getContentSize();
    Node* layer = placePage(background, Color4B{0, 0, 0, 0});
    if (Sprite* title = screen_kit::frameSprite("toTarget02.png", "popup/toTarget")) {
        title->setPosition(page.width / 2, page.height - title->getContentSize().height - 12);
        background->addChild(title);
    }
    // The cast also turns an entry of another type into null, which leaves a single test to cover
    // each way the lookup can fail.
    auto* entry =
        table != nullptr ? dynamic_cast<Dictionary*>(table->objectForKey(stringFormat("toTarget_%d", tag))) : nullptr;
    if (entry != nullptr) {
        // The scroll area is 56 narrower than the page and the entry 72 narrower, which leaves 8
        // on each side of the entry. For a page 300 wide that is 244 and 228, with the scroll area
        // starting at x = 28.
        const float width = page.width - 56;
        Node* one = makeTotargetFrom(entry, Size(page.width - 72, 0));
        const float height = one->getContentSize().height;
        one->setPosition((width - one->getContentSize().width) / 2, 0);
        Node* scroll = makeScrollingTable({one}, width, height, Size(width, page.height - 80));
        scroll->setPosition((page.width - width) / 2, 24);
        layer->addChild(scroll, kTargetListTag, kTargetListTag);
    }
    Node* close = screen_kit::faceButton(
        this, menu_selector(GameExplain::onCloseCallback_No_Operation),
        screen_kit::frame("toTarget00.png", "popup/toTarget", explain_art::kCloseFallback), controlPriority());
    if (close != nullptr) {
        const Size side = close->getContentSize();
        close->setPosition(page.width - side.width / 2 - 16, page.height - side.height / 2 - 20);
        layer->addChild(close, kTargetCloseTag, kTargetCloseTag);
    }
    TutorialGuide& guide = tutorialGuide();
    // The panel's rectangle is registered before the guide may enter Step8_3, so that step starts
    // with a target for this slot. The guide advances only when it is waiting at Step8_2; opening
    // the page at another time leaves its step alone.
    guide.setGuideRect(GuideSlot::NextTargetPanel, screen_kit::guideBox(background));
    if (guide.takesOverAt(GuideStep::Step8_2))
        guide.enter(GuideStep::Step8_3, nullptr);
    // Taken after the button has been positioned and added to the layer, so the box describes its
    // final place.
    if (close != nullptr)
        guide.setGuideRect(GuideSlot::NextTargetClose, screen_kit::guideBox(close));
}

// Builds one gift icon with a red name and a white count. The name hangs below the icon's lower
// edge, outside its content size, so a caller that measures the icon has to leave that room
// itself.
Node* GameExplain::makeChargeOneIcon(Dictionary* gift) {
    Node* icon = explain_art::framedThumbnail(stringFormat("frame/icmnCase%02d", kGiftFrameQuality),
                                              gift->valueForKey("icon")->intValue(), 0.8f, 0.8f);
    const Size size = icon->getContentSize();
    Node* name = screen_kit::label(gift->valueForKey("name")->str(), 8, Color3B{255, 0, 0});
    name->setPosition(size.width / 2, -name->getContentSize().height / 2);
    icon->addChild(name, kIconNameTag, kIconNameTag);
    Node* count = screen_kit::label(stringFormat("X%d", gift->valueForKey("no")->intValue()), 12, kWhite);
    // Anchored at its own top right corner, the count grows leftwards and downwards, so longer
    // numbers stay aligned with the icon's right edge.
    count->setAnchorPoint(Point(1, 1));
    count->setPosition(size.width, size.height);
    icon->addChild(count, kIconCountTag, kIconCountTag);
    return icon;
}

// Returns a row the size of the background, with a horizontal strip of gift icons scrolling inside
// it. If the table can't be read, the row is still returned with an empty strip.
Node* GameExplain::makeChargeRewardFrom(const char* background) {
    Node* row = atlasPictureOr(background, "forGui/charge", kGiftRowFallback);
    const Size size = row->getContentSize();
    std::vector<Node*> icons;
    if (Dictionary* table = explain_art::packagedTable("text/chargeReward.plist")) {
        // The stated count never reaches past the entries the file holds.
        const int value = std::min(table->valueForKey("value")->intValue(), static_cast<int>(table->count()));
        // The table's count includes the "value" key itself. With three gifts and a stated value
        // of 10 the limit is 4, and the fourth lookup finds no dictionary and is skipped.
        for (int i = 0; i < value; ++i) {
            if (auto* gift = dynamic_cast<Dictionary*>(table->objectForKey(stringFormat("chargeReward%d", i))))
                icons.push_back(makeChargeOneIcon(gift));
        }
    }
    Node* strip = Node::create();
    // Icons 40 wide are centred at 28, 76, 124 and so on, with a gap of 8 before, between and
    // after them. The extra 6 in height makes room for the names under the icons.
    float x = 8;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const Size side = icons[i]->getContentSize();
        screen_kit::centre(icons[i], Point(x + side.width / 2, size.height / 2 + 6));
        strip->addChild(icons[i], static_cast<int>(i), static_cast<int>(i));
        x += side.width + 8;
    }
    // The strip is never narrower than the row. In a row 240 wide, three icons end at 152 and the
    // strip stays 240; five end at 248, which leaves 8 to scroll.
    strip->setContentSize(Size(std::max(x, size.width), size.height));
    ScrollView* scroll = ScrollView::create(size, strip);
    scroll->setDirection(kScrollViewDirectionHorizontal);
    scroll->setTouchPriority(viewPriority());
    scroll->setTouchEnabled(true);
    scroll->setContentSize(strip->getContentSize());
    row->addChild(scroll, 1, 1);
    return row;
}

// Lays out the first-charge page from two reference heights: three quarters up for the offer and
// its button, one quarter up for the gifts and the claim button. Optional pictures that fail to
// load are skipped without moving the others, except that the note follows the top-up button.
void GameExplain::gameInit_ChargeInfo() {
    if (freshContent() == nullptr)
        return;
    addSpriteFrameCache(FIT_STR("forGui/charge", "png", true), FIT_STR("forGui/charge", "plist", true));
    Node* background = atlasPictureOr("charge06.png", "forGui/charge", kChargeFallback);
    const Size page = background->getContentSize();
    Node* layer = placePage(background, Color4B{125, 125, 125, 0});

    const int buttons = controlPriority();
    if (Sprite* title = screen_kit::frameSprite("charge01.png", "forGui/charge")) {
        title->setPosition(page.width / 2, page.height - title->getContentSize().height / 2 - 16);
        layer->addChild(title, 0, 0);
    }
    if (Node* close = explain_art::button(this, menu_selector(GameExplain::onCloseCallback_No_Operation),
                                          "popup/announcementColse", nullptr, buttons, explain_art::kCloseFallback)) {
        const Size side = close->getContentSize();
        close->setPosition(page.width - side.width / 2 - 16, page.height - side.height / 2 - 20 + 2);
        layer->addChild(close, kChargeCloseTag, kChargeCloseTag);
    }
    float y = page.height * 3 / 4;
    if (Sprite* ribbon = screen_kit::frameSprite("charge03.png", "forGui/charge"))
        placeRight(layer, ribbon, page.width, 8, y, 2);
    if (Sprite* offer = screen_kit::frameSprite("charge02.png", "forGui/charge"))
        placeRight(layer, offer, page.width, 24, y - 32, 3);
    // The cast is needed to reach imageForState below. If it yields null, no top-up button is
    // added to the page.
    auto* topup =
        dynamic_cast<Button*>(explain_art::button(this, menu_selector(GameExplain::onGotoTopupCallback), "forGui/b3",
                                                  nullptr, buttons, explain_art::kButtonFallback));
    // Starts as the button's centre line and drops by half its height only if the button exists.
    // On a page 320 high, y is 240 and the centre 176; a button 40 high moves the note's reference
    // to 156.
    float topupBottom = y - 64;
    if (topup != nullptr) {
        Node* face = topup->imageForState(Button::kStateNormal);
        // The caption is a child of the normal face, centred in that face's own coordinates, so it
        // moves with the button and belongs to that state's picture.
        if (Sprite* caption = screen_kit::frameSprite("charge05.png", "forGui/charge"); caption && face) {
            caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
            face->addChild(caption, 1);
        }
        const Size side = topup->getContentSize();
        topup->setPosition(page.width - 24 - side.width / 2, y - 64);
        layer->addChild(topup, kChargeTopupTag, kChargeTopupTag);
        topupBottom -= side.height / 2;
    }
    if (Sprite* note = screen_kit::frameSprite("charge04.png", "forGui/charge")) {
        note->setPosition(page.width / 2, topupBottom - note->getContentSize().height / 2 - 4);
        layer->addChild(note, 3, 5);
    }
    Node* gifts = makeChargeRewardFrom("charge00.png");
    const float giftsHeight = gifts->getContentSize().height;
    // The row's lower edge ends 8 above the quarter line, while the claim button's upper edge
    // touches that line. On a page 320 high the gifts start at 88 and the button ends at 80.
    screen_kit::centre(gifts, Point(page.width / 2, page.height / 4 + giftsHeight / 2 + 8));
    layer->addChild(gifts, kChargeGiftsTag, kChargeGiftsTag);
    if (Node* claim = explain_art::button(this, menu_selector(GameExplain::onGetChargeRewardCallback), "forGui/b6",
                                          "forGui/f41", buttons, explain_art::kButtonFallback)) {
        claim->setPosition(page.width / 2, page.height / 4 - claim->getContentSize().height / 2);
        layer->addChild(claim, kChargeClaimTag, kChargeClaimTag);
    }
}

// The call naming the expected reply comes before the request, so whatever it sets up for
// kChargeClaimReply is in place before an answer can arrive.
void GameExplain::onGetChargeRewardCallback(Object*) {
    log("get~");
    GameGc::show(kChargeClaimReply);
    GameApp::send_First_Charge_Get();
}
