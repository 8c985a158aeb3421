/*
 * Shows one item with its present level and attributes beside those after the next enhancement,
 * and sends the single or automatic enhancement the player taps. Building fills the preview with
 * gains of 0 and a cost of 0; the open reply supplies the real numbers, and an enhancement reply
 * writes the new level and attributes into the item before drawing them. Both replies end in the
 * same refresh, which finds the nodes by the tags given while building, so the tags and the row
 * order must stay in step between the two. The item is fetched again through item() or replyItem()
 * for a tap or reply, and nothing happens when it is gone.
 */
#include "equipment/GameIntensify.h"

#include "cards/CardUpgradeKit.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/ShownNumber.h"
#include "app/TextUtils.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"

#include <algorithm>

using namespace engine;
using screen_kit::at;
using screen_kit::child;
using screen_kit::frame;
namespace cu = card_upgrade;

namespace {

constexpr const char* kAtlas = "forGui/eo";
constexpr const char* kCostKey = "Equipment_Intensify_Intensify_Cost_Str";
// Used both to build the preview and to place its labels again on refresh, so the two agree
// without measuring the node.
const Size kPreviewSize{EquipUpgradeScreen::kPreviewWidth, 80};
const Color3B kWhite{255, 255, 255};
// A reply entry: the name (at least its length), the value and the next gain.
constexpr std::size_t kMinEntryBytes = 2 + 4 + 4;
// Seconds the success picture takes to rise.
constexpr float kFloatSeconds = 0.8f;

// The level as plain text followed by the gain as a green run: level 12 and gain 3 read "Lev: 12
// (+3)".
std::string levelNow(int level, int gain) {
    return strFormat("Lev: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", level, gain);
}

std::string levelNext(int level) {
    return strFormat("Lev: %d", level);
}

// The right column shows the value with the gain already added, through shownSum. The headline is
// escaped because the result is parsed as markup.
std::string valueNext(const IntroduceStruct& entry, int gain) {
    return strFormat("%s: %d", escapeMarkup(entry.headline).c_str(), screen_kit::shownSum(entry.values[0], gain));
}

// The format must take a string and two whole numbers in that order: name, present value, gain.
// Both formats below do.
std::string valueNow(const char* format, const IntroduceStruct& entry, int gain) {
    return strFormat(format, escapeMarkup(entry.headline).c_str(), entry.values[0], gain);
}

// The two differ only in the space before the colon, so a row's text shifts slightly at the first
// refresh even when its numbers are the same.
constexpr const char* kNowAtBuild = "%s: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>";
constexpr const char* kNowAfterReply = "%s : %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>";

// Rich text with its lower-left corner at `at`.
LabelExtHTML* richAt(Node* parent, int tag, const std::string& markup, float size, const Point& lowerLeft) {
    // Returns null when the label cannot be made, in which case nothing is added to the parent;
    // callers check before they move the label.
    LabelExtHTML* label =
        LabelExtHTML::create(markup, kUiFont, size, kWhite, screen_kit::kControlTouchPriority, false, 1.0f);
    if (label == nullptr)
        return nullptr;
    // Without this the anchor set next would not count in the position, and the point given would
    // not be the label's lower-left corner.
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(lowerLeft);
    parent->addChild(label, 0, tag);
    return label;
}

// Sets a rich label's text and places its lower-left corner again at (x, y(its height)).
template <class Y> void reset(Node* node, const std::string& markup, float x, Y y) {
    // A missing child or one of another type ends here, so a refresh skips rows that were never
    // built.
    auto* label = dynamic_cast<LabelExtHTML*>(node);
    if (label == nullptr)
        return;
    label->setString(markup);
    // The height is read after the new text is set, since y is worked out from it and a longer
    // text may change it.
    label->setPosition(x, y(label->getContentSize().height));
}

// Used with 0 while building and with the reply's cost on refresh, so both give the same sentence.
std::string costText(int cost) {
    return fillNumbers(LocalizedString(kCostKey), {cost});
}

} // namespace

void registerGameIntensifyScreen() {
    registerScreen<GameIntensify>(&WorldScreens::intensify);
}

GameIntensify* GameIntensify::create() {
    return createAutoreleased<GameIntensify>();
}

GameIntensify::GameIntensify() : EquipUpgradeScreen("GameIntensify") {}

// ---- building ----

bool GameIntensify::gameInit(Item_Details* record, char channel) {
    // Everything else is placed against this frame, from the card downwards: preview, cost bar,
    // button strip. When it cannot be built the method returns false before touching the record.
    Node* form = buildFrame(record, channel, "forGui/f79", true);
    if (form == nullptr)
        return false;
    const float wf = form->getContentSize().width;
    const float previewBottom = placePreviewBelowCard(
        makePreviewForm(*record, "forGui/squared10", LocalizedString("Equipment_Intensify_Preview_Str")));

    Node* bar = frame("eop01.png", kAtlas, Size(110, 22));
    screen_kit::centre(bar, Point(wf / 2, previewBottom - 20));
    form->addChild(bar, kCostBarTag, kCostBarTag);
    // Tracks the lowest edge so far, in the form's coordinates. The cost sits in the middle of the
    // bar, so half its height below the bar's centre is its lower edge: with previewBottom 200 and
    // a cost 20 high that is 170. Without a cost label the bar's centre is used.
    float labelBottom = previewBottom - 20;
    if (LabelExtHTML* cost = cu::rich(costText(0), 16)) {
        cost->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        bar->addChild(cost, 0, kCostLabelTag);
        labelBottom -= cost->getContentSize().height / 2;
    }

    // The fractions 1/6, 3/6 and 5/6 are the middles of three equal parts of the strip.
    Node* strip = makeButtonStrip(wf, kStripHeight,
                                  {{kCloseTag, menu_selector(GameIntensify::onCloseCallback),
                                    frame("eops_0.png", kAtlas, Size(60, 32)), 1.0f / 6},
                                   {kAutoTag, menu_selector(GameIntensify::onIntensifyAutoCallback),
                                    frame("eops_3.png", kAtlas, Size(60, 32)), 3.0f / 6},
                                   {kSureTag, menu_selector(GameIntensify::onIntensifySureCallback),
                                    frame("eops_5.png", kAtlas, Size(60, 32)), 5.0f / 6}});
    placeStrip(strip, kStripTag, labelBottom - 2 * cu::spread() - 16);
    return true;
}

// Present values go on the left from x 40, next values on the right from 48 past the middle. The
// gains are still unknown, so both sides start with a gain of 0.
Node* GameIntensify::makePreviewForm(const Item_Details& record, const char* boxTexture, const std::string& title) {
    Node* preview = makePanelShell(kPreviewSize, boxTexture, title);
    const float w = kPreviewSize.width;
    const float h = kPreviewSize.height;

    // Added at y 0 first, because the height needed to hang it 16 points under the top is known
    // only once the label exists.
    if (LabelExtHTML* now = richAt(preview, kLevelNowTag, levelNow(record.level, 0), 12, Point(40, 0)))
        now->setPositionY(h - now->getContentSize().height - 16);
    if (LabelExtHTML* next = richAt(preview, kLevelNextTag, levelNext(record.level), 12, Point(w / 2 + 48, 0)))
        next->setPositionY(h - next->getContentSize().height - 16);

    // Both columns are built by one loop, so row i on either side belongs to attribute i. That
    // index is also the row's tag, by which the refresh finds it again.
    for (int tag : {kNextValuesTag, kNowValuesTag}) {
        LayerColor* values = LayerColor::create(Color4B{0, 0, 0, 0}, w, 16);
        values->setPosition(0, h - 56);
        preview->addChild(values, 1, tag);
        for (std::size_t i = 0; i < record.attributeVec.size(); ++i) {
            const IntroduceStruct& entry = record.attributeVec[i];
            const bool next = tag == kNextValuesTag;
            LabelExtHTML* row =
                richAt(values, static_cast<int>(i), next ? valueNext(entry, 0) : valueNow(kNowAtBuild, entry, 0), 12,
                       Point(next ? w / 2 + 48 : 40, 0));
            if (row == nullptr)
                continue;
            // Rows climb from the layer's bottom, the first one lowest. An attribute whose type is
            // not 0 still gets its row, only hidden, so indexes stay aligned; it also keeps its
            // slot, leaving a gap if shown rows lie above it.
            row->setPositionY(static_cast<float>(i) * row->getContentSize().height);
            row->setVisible(entry.type == 0);
        }
    }

    Node* arrow = frame("eop04.png", kAtlas, Size(24, 16));
    arrow->setPosition(w / 2, h / 2);
    preview->addChild(arrow, 2, kPreviewArrowTag);
    return preview;
}

// ---- taps ----

void GameIntensify::send(int actionId) {
    // Looks the item up at the moment of the tap. If it has gone, the method returns before
    // GameGc::show, so no wait is started for a request that is never sent.
    Item_Details* record = item();
    if (record == nullptr)
        return;
    GameGc::show(actionId);
    // 10501 is the single enhancement; any other id passed in is sent as the automatic one.
    if (actionId == 10501)
        GameApp::send_Equipment_Intensify_Sure(record->gid);
    else
        GameApp::send_Equipment_Intensify_Auto(record->gid);
}

void GameIntensify::onIntensifySureCallback(Object*) {
    send(10501);
}

void GameIntensify::onIntensifyAutoCallback(Object*) {
    send(10502);
}

// ---- replies ----

void GameIntensify::recv_Equipment_Intensify_Open(ByteArray* reply, ActionId actionId) {
    // Ends the wait before anything is read, so a reply that fails to parse does not leave it on
    // screen.
    GameGc::disappear(static_cast<int>(actionId), false);
    // The reads must keep this order: level gain, number of gains, the gains of 4 bytes each,
    // cost. Only local variables are filled, and the loop stops as soon as a read fails.
    const int levelGain = reply->read_char();
    const std::size_t count = reply->readCount8(4);
    std::vector<int> gains;
    for (std::size_t i = 0; i < count && !reply->failed(); ++i)
        gains.push_back(reply->read_int());
    const std::int32_t cost = reply->read_int();
    Item_Details* record = item();
    if (reply->failed() || record == nullptr)
        return;
    log("addLevel = %d", levelGain);
    log("nums = %d", static_cast<int>(gains.size()));
    log("cost = %d", cost);
    for (int gain : gains)
        log("temp = %d", gain);
    // This reply only previews: the item is not changed, and false keeps the success picture from
    // floating.
    onRefreshInterface(*record, levelGain, gains, cost, false);
}

void GameIntensify::recv_Equipment_Intensify(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(static_cast<int>(actionId), false);
    // Takes the item from the start of the reply, so it has to run before the other reads. The
    // rest is read even if it gives null, and the check comes once after the last field.
    Item_Details* record = replyItem(*reply);
    const std::int32_t level = reply->read_int();
    const int levelGain = reply->read_char();
    const std::size_t count = reply->readCount8(kMinEntryBytes);
    std::vector<IntroduceStruct> fresh;
    std::vector<int> gains;
    // One gain and one attribute are added per round, so the two lists have equal length and
    // gains[i] belongs to fresh[i]; the log loop further down relies on that.
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        IntroduceStruct entry;
        reply->read_string(entry.headline);
        entry.values[0] = reply->read_int();
        gains.push_back(reply->read_int());
        fresh.push_back(std::move(entry));
    }
    const std::int32_t cost = reply->read_int();
    const std::int8_t upgrade = reply->read_char();
    // Nothing changes unless the whole reply read and names this screen's item.
    if (reply->failed() || record == nullptr)
        return;
    for (const IntroduceStruct& entry : record->attributeVec)
        if (entry.type == 0)
            log("--------------i===============");
    // The item is updated before the refresh, which reads the level and attribute values from the
    // record and not from the reply. In the other order the new gains would be drawn beside the
    // old values.
    replaceAttributes(record->attributeVec, fresh);
    record->EDU[2] = upgrade;
    record->level = level;
    log("iID = %d", record->gid);
    log("level = %d", level);
    log("addLevelTemp = %d", levelGain);
    log("nums = %d", static_cast<int>(fresh.size()));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        log("temp = %d", gains[i]);
        log("attExt.headline = %s", fresh[i].headline.c_str());
        log("attExt.value = %d", fresh[i].values[0]);
    }
    log("costTemp = %d", cost);
    log("iUpgradeTemp = %d", upgrade);
    onRefreshInterface(*record, levelGain, gains, cost, true);
    // Runs after the refresh, so the effects play over numbers that are already up to date.
    playIntensifyOfCartoon(kParticleEffect, kFrameEffect);
}

// ---- refreshing ----

void GameIntensify::onRefreshInterface(Item_Details& record, int levelGain, const std::vector<int>& gains, int cost,
                                       bool success) {
    screen_kit::loadAtlas(kAtlas);
    Node* form = forms();
    Node* card = child(form, kCardTag);
    showCardLevel(card, record);
    if (success)
        floatSuccess();

    Node* preview = child(form, kPreviewTag);
    const float w = kPreviewSize.width;
    const float h = kPreviewSize.height;
    // The top edge stays 16 points under the preview's top whatever the height of the new text.
    // The right label shows level plus gain: level 12 with gain 3 puts 12 (+3) on the left and the
    // sum on the right.
    reset(child(preview, kLevelNowTag), levelNow(record.level, levelGain), 40, [h](float t) { return h - t - 16; });
    reset(child(preview, kLevelNextTag), levelNext(screen_kit::shownSum(record.level, levelGain)), w / 2 + 48,
          [h](float t) { return h - t - 16; });
    Node* next = child(preview, kNextValuesTag);
    Node* now = child(preview, kNowValuesTag);
    // The reply's list and the item's may differ in length; the shorter one bounds the loop so
    // neither is read past its end. Rows beyond it keep their former text.
    const std::size_t n = std::min(gains.size(), record.attributeVec.size());
    for (std::size_t i = 0; i < n; ++i) {
        const IntroduceStruct& entry = record.attributeVec[i];
        const float row = static_cast<float>(i);
        reset(child(next, static_cast<int>(i)), valueNext(entry, gains[i]), w / 2 + 48,
              [row](float t) { return row * t; });
        // Only the text changes here, the row keeps the position it got while building, whereas
        // the rows on the right are placed again. Visibility is left as built on both sides.
        if (auto* label = dynamic_cast<LabelExtHTML*>(child(now, static_cast<int>(i))))
            label->setString(valueNow(kNowAfterReply, entry, gains[i]));
    }

    showIntroAttributes(child(form, kPanelTag), record);
    cu::setRich(at(form, {kCostBarTag, kCostLabelTag}), costText(cost));
}

// Floats a success picture up over the card. If the card or its success layer is missing, nothing
// is shown and the refresh carries on.
void GameIntensify::floatSuccess() {
    Node* layer = at(forms(), {kCardTag, kCardSuccessTag});
    if (layer == nullptr)
        return;
    Node* sprite = screen_kit::picture("forGui/f161", "png", Size(80, 30));
    const Size s = layer->getContentSize();
    // Starts with its lower edge on the layer's bottom and rises by half the layer's height: with
    // a layer of 200 and a picture of 30, the centre goes from 15 to 115.
    sprite->setPosition(s.width / 2, sprite->getContentSize().height / 2);
    // Added without a tag of its own, so a second success during the rise gets its own picture and
    // does not disturb the first.
    layer->addChild(sprite, 0);
    sprite->runAction(Sequence::create(DelayTime::create(0), MoveBy::create(kFloatSeconds, Point(0, s.height / 2)),
                                       CallFuncN::create(&GameIntensify::onStopCartoonCallback)));
}

// Last step of the floating sequence. It is handed the sprite that ran the action, so the screen
// keeps no pointer to it; without this step the pictures would pile up on the layer.
void GameIntensify::onStopCartoonCallback(Node* node) {
    node->removeFromParentAndCleanup(true);
}
