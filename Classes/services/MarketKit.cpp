/*
 * Works out shop prices and recharge percentages in integers and builds the nodes that show them:
 * bars, price forms and backdrops. The builders put their parts under fixed tags, and the setters
 * find the parts again by those tags, so a bar or form is updated in place rather than rebuilt. A
 * bar also carries the uncut size of its fill, which later cuts are measured from. The functions
 * that navigate or open a panel go through the running GameWorld and open nothing without one.
 */
#include "services/MarketKit.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/GameData.h"

#include "engine/LabelProtocol.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdint>

using namespace engine;
using screen_kit::child;

namespace {

constexpr const char* kDigits = "forGui/no04";
constexpr int kDigitGlyphs = 11;
constexpr int kExplainParagraphs = 33;
constexpr int kExplainPriority = -129;
constexpr int kCloseSound = 500;
const Size kIconFallback{20, 20};
const Size kFillFallback{200, 12};

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// A recharge bar keeps its fill's full size: the cut only ever narrows what is drawn.
class StandHand : public Node {
public:
    // Has to be kept apart from the fill's own content size, which shrinks with a cut and so can't
    // tell how wide 100 percent is.
    Size full;
};

} // namespace

namespace market_kit {

const char* currencyIcon(int costType) {
    if (costType == 0)
        return "forGui/cIcon02";
    if (costType == 1)
        return "forGui/cIcon03";
    return "forGui/cIcon04";
}

int discountedPrice(int price, int discount) {
    if (discount <= 0)
        return price;
    // Exact in integers: single-precision tenths can land one above the rounded-up price.
    const std::int64_t tenths = static_cast<std::int64_t>(price) * discount;
    // Adding 9 before dividing rounds a positive value up: price 15 at 7 tenths is 105 tenths, and
    // (105 + 9) / 10 gives 11. A negative value needs no such step, because integer division
    // already cuts towards zero: -105 / 10 gives -10.
    const std::int64_t q = tenths >= 0 ? (tenths + 9) / 10 : tenths / 10;
    // The product was widened to 64 bits, so a discount above 10 can give a result beyond int; it
    // is held at the limit instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

int rechargePercent(int accumulated, int needed) {
    if (needed <= 0)
        return 100;
    if (accumulated <= 0)
        return 0;
    // Widened because accumulated * 100 leaves the int range above 21,474,836. The division rounds
    // down, so 199 of 200 gives 99 and the bar is full only once the target is reached.
    const std::int64_t percent = static_cast<std::int64_t>(accumulated) * 100 / needed;
    return static_cast<int>(std::min<std::int64_t>(percent, 100));
}

Node* makeStandHand(Node* frame, const char* fill, int percent) {
    // Without a frame an empty node of no size stands in, and the fill is then centred on the
    // bar's own zero-sized box.
    Node* back = frame != nullptr ? frame : Node::create();
    const Size size = back->getContentSize();
    auto* bar = createAutoreleased<StandHand>();
    bar->setContentSize(size);
    screen_kit::anchorCentre(bar);
    back->setPosition(size.width / 2, size.height / 2);
    bar->addChild(back, kBarFrameTag, kBarFrameTag);
    Node* bright = screen_kit::sprite(fill, "png");
    if (bright == nullptr) {
        // Missing art is replaced by a plain node of a known size, so the percentage can still be
        // applied and read back.
        bright = Node::create();
        bright->setContentSize(screen_kit::placeholderSize(fill, kFillFallback));
    }
    // Must be stored before setStandHand makes the first cut below, as that reads it.
    bar->full = bright->getContentSize();
    // Anchored at its left edge, the fill loses width from the right when cut. Uncut it is centred
    // in the frame: a fill 200 wide in a frame 220 wide starts at x = 10.
    bright->setAnchorPoint(Point(0, 0.5f));
    bright->setPosition((size.width - bar->full.width) / 2, size.height / 2);
    bar->addChild(bright, kBarFillTag, kBarFillTag);
    setStandHand(bar, percent);
    return bar;
}

void setStandHand(Node* node, int percent) {
    auto* bar = dynamic_cast<StandHand*>(node);
    Node* fill = child(bar, kBarFillTag);
    if (fill == nullptr)
        return;
    // Taken from the full width, not the current one, so repeated calls don't shrink the fill
    // further: 200 at 37 percent is 74, whatever was shown before.
    const float width = bar->full.width * static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    if (auto* sprite = dynamic_cast<Sprite*>(fill))
        sprite->setTextureRect(Rect(0, 0, width, bar->full.height));
    else
        fill->setContentSize(Size(width, bar->full.height));
}

float standHandShare(Node* node) {
    auto* bar = dynamic_cast<StandHand*>(node);
    Node* fill = child(bar, kBarFillTag);
    // The width test also keeps the division below from dividing by zero.
    if (fill == nullptr || bar->full.width <= 0)
        return 0;
    return fill->getContentSize().width / bar->full.width;
}

Node* makePriceForm(int amount, int costType, float rightInset, bool struck) {
    Node* icon = screen_kit::picture(currencyIcon(costType), "png", kIconFallback);
    Node* digits = screen_kit::digitStrip(strFormat("%d", amount), kDigits, kDigitGlyphs, 12);
    const Size iconSize = icon->getContentSize();
    const float digitsWidth = digits != nullptr ? digits->getContentSize().width : 0;
    // The 4 extra points are shared between the gap and rightInset. With an icon of 20 and digits
    // of 30 the form is 54 wide; an inset of 0 leaves 4 points between icon and digits, an inset
    // of 4 leaves none.
    const Size size(iconSize.width + digitsWidth + 4, iconSize.height);
    Node* form = clearLayer(size);
    icon->setPosition(iconSize.width / 2, size.height / 2);
    form->addChild(icon, kPriceIconTag, kPriceIconTag);
    if (digits != nullptr) {
        digits->ignoreAnchorPointForPosition(false);
        digits->setAnchorPoint(Point(1, 0.5f));
        digits->setPosition(size.width - rightInset, size.height / 2);
        form->addChild(digits, kPriceDigitsTag, kPriceDigitsTag);
    }
    Node* line = LayerColor::create(Color4B{255, 0, 0, 255}, size.width, 2);
    line->setPosition(0, size.height / 2 - 1);
    // The line is added even when hidden, so it can be found by its tag in either state.
    line->setVisible(struck);
    form->addChild(line, kPriceStrikeTag, kPriceStrikeTag);
    return form;
}

// The form isn't measured again. The digits hang by their right edge, so a longer amount grows
// leftwards, towards the icon.
void setPriceForm(Node* form, int amount, int costType) {
    if (form == nullptr)
        return;
    if (Node* old = child(form, kPriceIconTag)) {
        Node* icon = screen_kit::picture(currencyIcon(costType), "png", kIconFallback);
        // Copied while the old icon is still a child, since removing it may destroy it.
        icon->setPosition(old->getPosition());
        form->removeChild(old, true);
        form->addChild(icon, kPriceIconTag, kPriceIconTag);
    }
    if (auto* digits = dynamic_cast<LabelProtocol*>(child(form, kPriceDigitsTag)))
        digits->setString(strFormat("%d", amount));
}

Node* makeBackdrop(const Size& size, const char* art, float lift) {
    const float margin = screen_kit::sideMargin();
    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    Node* picture = screen_kit::picture(art, "jpg", Size(320, 480));
    picture->setPosition(size.width / 2, size.height / 2 + lift);
    backdrop->addChild(picture, 0, 0);
    for (int side = 1; side <= 2; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar", "png", Size(16, 100));
        // Half the strip's width moves its centre inwards, so its outer edge lies on the margin: a
        // strip 16 wide with a margin of 10 is centred at x = 18, and its twin at 18 from the
        // right.
        const float half = bar->getContentSize().width / 2;
        screen_kit::place(bar, Point(0.5f, 1.0f),
                          Point(side == 1 ? margin + half : size.width - margin - half, size.height));
        backdrop->addChild(bar, side, side);
    }
    return backdrop;
}

void goHome() {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

void openTopup() {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    if (!world->getTopup())
        world->gotoTopup();
}

void showVipExplain() {
    std::vector<std::string> paragraphs;
    // Reads the numbered texts Topup_Explain_0 to Topup_Explain_32 in order and hands them to the
    // overload below.
    for (int i = 0; i < kExplainParagraphs; ++i)
        paragraphs.emplace_back(LocalizedString(strFormat("Topup_Explain_%d", i).c_str()));
    showVipExplain(paragraphs);
}

void showVipExplain(const std::vector<std::string>& paragraphs) {
    log("onPrivilegeCallback--查看特权");
    GameWorld* world = GameWorld::running();
    Node* layer = world != nullptr ? world->getShowingExtForm() : nullptr;
    // The panel is created only once there is a layer to hold it, so none is left without a
    // parent.
    GameExplain* panel = layer != nullptr ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kExplainPriority);
    panel->setfullScreen(true, false, true);
    panel->setOriginal(true, false, true);
    for (const std::string& paragraph : paragraphs)
        panel->setBundledVariate(paragraph);
    panel->gameInit(LocalizedString("Topup_Str"), "forGui/f142", 0.5f);
    screen_kit::centreOnWindow(panel);
    layer->addChild(panel);
}

} // namespace market_kit
