/*
 * Shows one piece of gear with a preview of its next refining, takes the materials for it and
 * plays the result. gameInit builds the frame, the preview, the material box and the button strip
 * once; later changes go through onRefreshInterface, which finds the parts again by tag. Choosing
 * materials brings a reply with the expected gains, and confirming sends the held ids. The second
 * reply writes the new values into the shared item record, empties m_materialVec and starts the
 * effect. Both reply handlers read everything before they change any state.
 */
#include "equipment/GameRefine.h"

#include "cards/CardUpgradeKit.h"
#include "cards/GameAddition.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/ShownNumber.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
namespace cu = card_upgrade;

namespace {

// The two requests sent from this screen put up their overlays under these numbers, and the
// handlers take an overlay down by the action id they are given.
constexpr int kAutoReply = 10512;
constexpr int kSureReply = 10513;
constexpr const char* kAtlas = "forGui/eo";
const Size kPreviewSize{288, 80};
constexpr float kBoxHeight = 80;
const Size kBarFallback{100, 12};
// Leaves 2 points free at each end of a 100-wide bar.
constexpr float kFillWidth = 96;
constexpr std::size_t kMaterialBytes = 4;
constexpr std::size_t kGainBytes = 4;
// An attribute or extra attribute of the refine reply: type, name, value.
constexpr std::size_t kEntryBytes = 1 + 2 + 4;
constexpr int kPickerPriority = -129;
constexpr std::int8_t kPickerAllTypes = 0;
constexpr std::int8_t kPickerNotWorn = 0;
constexpr char kPickerItems = 1;

// A window exactly 480 high does not count as tall; only a higher one gets the extra spacing.
bool tallWindow() {
    return Director::getInstance()->getWinSize().height > 480;
}

// Refine's gap between its parts.
float gap() {
    return cu::spread() + (tallWindow() ? 4 : 0);
}

// Escapes the name, so characters in it that mean something in the markup are shown as text.
// Callers must pass it unescaped. A format with a single number is fine too, as printf-style
// formatting ignores surplus arguments.
std::string gainText(const char* format, const std::string& name, int value, int gain) {
    return strFormat(format, escapeMarkup(name).c_str(), value, gain);
}

// For lines formatted without gainText, which would escape the name itself.
std::string stepName() {
    return escapeMarkup(LocalizedString("Step_Str"));
}

// A left-anchored white rich-text line at `x`, vertically centred on `y`.
void addLine(Node* parent, int tag, const std::string& markup, float x, float y) {
    // The old line goes first, so a repeated call with the same tag replaces the text and does not
    // draw over it. If no new line can be made, the tag stays empty.
    parent->removeChildByTag(tag, true);
    LabelExtHTML* line = cu::rich(markup, 12);
    if (line == nullptr)
        return;
    line->setAnchorPoint(Point(0, 0.5f));
    line->setPosition(x, y);
    parent->addChild(line, tag, tag);
}

// The ids of a list whose count is one byte; false when the reply is too short.
bool readIds(ByteArray& reply, std::size_t bytesEach, std::vector<std::int32_t>& out) {
    // Serves the gains as well as the ids, since both are four-byte numbers. Values are appended
    // as they are read, so after a false result the list may be partly filled and should be
    // dropped.
    const std::size_t count = reply.readCount8(bytesEach);
    for (std::size_t i = 0; i < count && !reply.failed(); ++i)
        out.push_back(reply.read_int());
    return !reply.failed();
}

// Attribute entries of the refine reply; a kind-0 entry keeps its position in the reply.
bool readEntries(ByteArray& reply, std::int8_t kind, std::vector<IntroduceStruct>& out) {
    // Each entry is taken to need at least 1 + 2 + 4 = 7 bytes, so a count of 3 stands for 21
    // bytes or more.
    const std::size_t count = reply.readCount8(kEntryBytes);
    for (std::size_t i = 0; i < count && !reply.failed(); ++i) {
        IntroduceStruct entry;
        entry.type = kind;
        entry.values[1] = reply.read_char();
        entry.headline = reply.read_string();
        entry.values[0] = reply.read_int();
        // The slots of values are fixed: 0 holds the value, 1 the type byte and 2 the position.
        // The third entry of kind 0 gets position 2; entries of another kind get 0.
        entry.values[2] = kind == 0 ? static_cast<std::int32_t>(i) : 0;
        out.push_back(std::move(entry));
    }
    return !reply.failed();
}

// The card's step badge shows the item's step.
void showCardStep(Node* card, const Item_Details& record) {
    Node* badge = child(card, EquipUpgradeScreen::kCardStepTag);
    if (badge == nullptr)
        return;
    // Removing the old digits first keeps two step numbers from lying on top of each other after a
    // refine.
    badge->removeChildByTag(EquipUpgradeScreen::kStepDigitsTag, true);
    if (Node* digits = screen_kit::digitStrip(std::to_string(record.number), "forGui/no09", 10, 12)) {
        digits->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(digits, 0, EquipUpgradeScreen::kStepDigitsTag);
    }
}

} // namespace

void registerGameRefineScreen() {
    registerScreen<GameRefine>(&WorldScreens::refine);
}

GameRefine* GameRefine::create() {
    return createAutoreleased<GameRefine>();
}

GameRefine::GameRefine() : EquipUpgradeScreen("GameRefine") {}

// ---- building ----

bool GameRefine::gameInit(Item_Details* record, char channel) {
    // The frame has to exist first, because buildScreen looks up the form and the card in it. On
    // failure nothing else is built.
    Node* form = buildFrame(record, channel, "forGui/f80", false);
    if (form == nullptr)
        return false;
    buildScreen(*record);
    log("expCur = %d and expMax = %d ", record->value1, record->value2);
    // Comes last, since it measures parts that buildScreen has just placed.
    writeGuideRects();
    return true;
}

// Works from the top down, each part placed from the one above it. With yc at 200 and a gap of 4,
// the preview is centred at 200 - 4 - 40 = 156, the material box starts at 156 - 40 - 4 - 4 - 80 =
// 28 and the strip is placed at 24.
void GameRefine::buildScreen(const Item_Details& record) {
    Node* form = forms();
    const Size f = form->getContentSize();
    const float g = gap();
    Node* card = child(form, kCardTag);
    // The card is drawn scaled, so its height counts times kFormScale.
    const float yc = f.height - cu::spread() - 16 - kFormScale * card->getContentSize().height - (tallWindow() ? 8 : 0);
    card->setPositionY(yc);
    if (Node* panel = child(form, kPanelTag))
        panel->setPositionY(yc);

    Node* preview = makePreviewForm(record);
    const float yp = yc - g - kPreviewSize.height / 2;
    screen_kit::centre(preview, Point(f.width / 2, yp));
    form->addChild(preview, kPreviewTag, kPreviewTag);

    Node* box = makeMaterialBox(f.width - 32);
    const float yb = yp - kPreviewSize.height / 2 - 4 - g - kBoxHeight;
    box->setPosition(16, yb);
    form->addChild(box, kMaterialBoxTag, kMaterialBoxTag);
    // Must follow the addChild above: showFill looks for the bar through the form and returns
    // without drawing when the box is not there yet.
    showFill(record);

    // The fractions are the centres of three equal columns: on a strip 300 wide the buttons stand
    // at 50, 150 and 250.
    Node* strip = makeButtonStrip(
        f.width, kStripHeight,
        {{kCloseTag, menu_selector(GameRefine::onCloseCallback), frame("eops_0.png", kAtlas), 1.0f / 6},
         {kAutoTag, menu_selector(GameRefine::onAddAutoCallback), frame("eops_4.png", kAtlas), 3.0f / 6},
         {kRefineTag, menu_selector(GameRefine::onRefineSureCallback), frame("eops_9.png", kAtlas), 5.0f / 6}});
    placeStrip(strip, kStripTag, yb - g);
}

// Sets up two columns, the present values with their gain on the left and the values after
// refining on the right. Nothing is chosen yet, so all gains are 0 and both sides agree.
Node* GameRefine::makePreviewForm(const Item_Details& record) {
    Node* preview = cu::makePreviewForm("Equipment_Refine_Preview_Str", kPreviewSize);
    const Size p = preview->getContentSize();

    const float rowHeight = 14;
    const float y1 = p.height - rowHeight - 4;
    const float y2 = y1 - rowHeight;
    const float right = p.width / 2 + 56;
    const char* gain = "%s: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>";
    addLine(preview, kLevelNowTag, strFormat("Lev:%d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", record.level, 0), 40,
            y1);
    addLine(preview, kLevelNextTag, strFormat("Lev:%d", record.level), right, y1);
    addLine(preview, kStepNowTag, gainText(gain, LocalizedString("Step_Str"), record.number, 0), 40, y2);
    addLine(preview, kStepNextTag, strFormat("%s: %d", stepName().c_str(), record.number), right, y2);

    const float rowsHeight = rowHeight * static_cast<float>(record.attributeVec.size());
    // Column 0 takes the tag kRowsNowTag and column 1 the next number. onRefreshInterface looks up
    // the second one as kRowsNextTag, so these two tags must stay neighbours.
    for (int column = 0; column < 2; ++column) {
        LayerColor* rows = LayerColor::create(Color4B{0, 0, 0, 0}, p.width, rowsHeight);
        // The rows end 48 points below the preview's top. Two attributes in a preview 80 high make
        // a layer 28 high at y 80 - 48 - 28 = 4. The first attribute is the lowest line.
        rows->setPosition(0, p.height - 48 - rowsHeight);
        for (std::size_t i = 0; i < record.attributeVec.size(); ++i) {
            const IntroduceStruct& entry = record.attributeVec[i];
            const std::string text = column == 0 ? gainText(gain, entry.headline, entry.values[0], 0)
                                                 : gainText("%s : %d", entry.headline, entry.values[0], 0);
            // The index is the tag by which a refresh finds the line, so the order must match
            // attributeVec.
            const int tag = static_cast<int>(i);
            addLine(rows, tag, text, column == 0 ? 40 : right, static_cast<float>(i) * rowHeight + rowHeight / 2);
            if (Node* line = rows->getChildByTag(tag))
                line->setVisible(entry.type == 0);
        }
        preview->addChild(rows, kRowsNowTag + column, kRowsNowTag + column);
    }
    return preview;
}

Node* GameRefine::makeMaterialBox(float width) {
    Node* box = cu::framedBox("forGui/squared10", Size(width, kBoxHeight));
    auto* list = new GameTableView(Rect(), -128, false);
    // The creator's reference is handed to the autorelease pool; from addChild on, the box keeps
    // the list alive.
    list->autorelease();
    list->setContentSize(Size(width, kBoxHeight));
    list->setTableViewdDelegate(this);
    box->addChild(list, kSlotListTag, kSlotListTag);
    // An empty list of thumbnails gives the slots without any material in them.
    cu::placeSlots(list, width, kBoxHeight / 2 + 8, {});

    if (LabelTTF* exp =
            screen_kit::label(fillNumbers(LocalizedString("Equipment_ExpAdd_Str"), {0}), 12, Color3B{255, 255, 255})) {
        exp->setPosition(width / 2, kBoxHeight / 2 - exp->getContentSize().height - 4);
        box->addChild(exp, kExpAddTag, kExpAddTag);
    }
    Node* bar = frame("eop05.png", kAtlas, kBarFallback);
    bar->setPosition(width / 2, bar->getContentSize().height);
    if (LabelTTF* numbers = screen_kit::label("0/0", 10, Color3B{255, 255, 255})) {
        numbers->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        // The numbers have z order 2 and the fill added by showFill has 1, so the text stays
        // readable on top.
        bar->addChild(numbers, 2, kBarTextTag);
    }
    box->addChild(bar, kExpBarTag, kExpBarTag);
    return box;
}

void GameRefine::showFill(const Item_Details& record) {
    Node* bar = child(child(forms(), kMaterialBoxTag), kExpBarTag);
    if (bar == nullptr)
        return;
    screen_kit::setText(bar->getChildByTag(kBarTextTag), strFormat("%d/%d", record.value1, record.value2));
    // The fill is made anew for each share, so the previous one has to go first or a longer old
    // fill would show behind a shorter new one.
    bar->removeChildByTag(kFillTag, true);
    const float share = cu::fillShare(record.value1, record.value2);
    bar->addChild(cu::makeBarFill(share, Size(kFillWidth, kBarFallback.height - 4)), 1, kFillTag);
}

void GameRefine::writeGuideRects() {
    TutorialGuide& guide = tutorialGuide();
    guide.setGuideRect(GuideSlot::RefinePreview, screen_kit::guideBox(child(forms(), kPreviewTag)));
    if (guide.takesOverAt(GuideStep::Step21_10))
        guide.enter(GuideStep::Step21_11, this);
    Node* box = child(forms(), kMaterialBoxTag);
    guide.setGuideRect(GuideSlot::RefineMaterialBox, screen_kit::guideBox(box));
    // The first slot is child 0 of the slot list, so the slots must be in place before this is
    // called.
    guide.setGuideRect(GuideSlot::RefineFirstMaterial, screen_kit::guideBox(screen_kit::at(box, {kSlotListTag, 0})));
}

// ---- refreshing ----

void GameRefine::onRefreshInterface(const Item_Details& record, int expAdd, int stepAdd,
                                    const std::vector<int>& attributeGains, const std::vector<int>& destinyGains,
                                    const std::vector<std::int32_t>& materials, int) {
    // Redraws everything that depends on gains or materials. After a choice of materials it gets
    // the expected gains; after a refine it gets zeros and no materials, which returns the preview
    // to its resting state.
    screen_kit::loadAtlas(kAtlas);
    // The extra attributes with their gains, two to a row; a gain the reply lacks counts as none.
    Node* extras = screen_kit::at(child(forms(), kPanelTag), {kPanelListsTag, kExtraListTag});
    const std::vector<IntroduceStruct>& list = record.attHideVec;
    for (std::size_t n = 0; n < list.size() && extras != nullptr; ++n) {
        // Rows are tagged from 1: entries 0 and 1 share row 1, entries 2 and 3 share row 2. Even
        // entries go left, odd ones right.
        Node* row = extras->getChildByTag(static_cast<int>(n / 2) + 1);
        if (row == nullptr)
            continue;
        const int side = n % 2 == 0 ? kRowLeftTag : kRowRightTag;
        row->removeChildByTag(side, true);
        const int gain = n < destinyGains.size() ? destinyGains[n] : 0;
        const std::string name = escapeMarkup(list[n].headline);
        // A gain of 1 or more is joined into the number and coloured green; without a gain the
        // number stays plain.
        const std::string text = gain < 1
                                     ? strFormat("%s %d", name.c_str(), screen_kit::shownSum(list[n].values[0], gain))
                                     : strFormat("%s <html><t>%d<t/><c>0,255,0<c/><html/>", name.c_str(),
                                                 screen_kit::shownSum(list[n].values[0], gain));
        LabelExtHTML* line = cu::rich(text, 12);
        if (line == nullptr)
            continue;
        const Size s = row->getContentSize();
        // The right-hand line is anchored by its right end, so a longer text grows towards the
        // middle and stays inside the row.
        line->setAnchorPoint(Point(side == kRowLeftTag ? 0 : 1, 0.5f));
        line->setPosition(side == kRowLeftTag ? 0 : s.width, s.height / 2);
        row->addChild(line, side, side);
    }

    Node* preview = child(forms(), kPreviewTag);
    const char* gain = "%s: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>";
    // Refining changes the step and not the level, so the level gain is always written as 0.
    cu::setRich(child(preview, kLevelNowTag),
                strFormat("Lev:%d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", record.level, 0));
    cu::setRich(child(preview, kLevelNextTag), strFormat("Lev:%d", record.level));
    cu::setRich(child(preview, kStepNextTag),
                strFormat("%s: %d", stepName().c_str(), screen_kit::shownSum(record.number, stepAdd)));
    cu::setRich(child(preview, kStepNowTag), gainText(gain, LocalizedString("Step_Str"), record.number, stepAdd));
    // The reply's count need not match the record's, so only positions found in both are
    // rewritten. With a value of 50 and a gain of 8, the left line reads 50 (+8) and the right one
    // the sum.
    const std::size_t n = std::min(attributeGains.size(), record.attributeVec.size());
    for (std::size_t i = 0; i < n; ++i) {
        const IntroduceStruct& entry = record.attributeVec[i];
        const int tag = static_cast<int>(i);
        cu::setRich(screen_kit::at(preview, {kRowsNextTag, tag}),
                    gainText("%s : %d", entry.headline, screen_kit::shownSum(entry.values[0], attributeGains[i]), 0));
        cu::setRich(screen_kit::at(preview, {kRowsNowTag, tag}),
                    gainText(gain, entry.headline, entry.values[0], attributeGains[i]));
    }

    Node* box = child(forms(), kMaterialBoxTag);
    if (Node* slots = child(box, kSlotListTag)) {
        std::vector<int> thumbnails;
        for (std::int32_t id : materials) {
            const Item_Details* material = GameData::getInstance()->getOneGoods(id);
            // A material the model no longer has still takes a slot, with 0 as its thumbnail, so
            // the others keep their positions.
            thumbnails.push_back(material != nullptr ? material->S : 0);
        }
        slots->removeAllChildrenWithCleanup(true);
        cu::placeSlots(slots, slots->getContentSize().width, kBoxHeight / 2 + 8, thumbnails);
    }
    screen_kit::setText(child(box, kExpAddTag), fillNumbers(LocalizedString("Equipment_ExpAdd_Str"), {expAdd}));
    log("expCur = %d and expMax = %d ", record.value1, record.value2);
    showFill(record);
}

// ---- replies ----

void GameRefine::recv_Equipment_Refine_Add(ByteArray* reply, ActionId actionId) {
    // The overlay goes down before the reply is read, so an incomplete reply cannot leave the
    // screen blocked.
    GameGc::disappear(actionId, false);
    Item_Details* record = replyItem(*reply);
    const std::int32_t expAdd = reply->read_int();
    const std::int8_t stepAdd = reply->read_char();
    std::vector<std::int32_t> materials;
    std::vector<std::int32_t> attributeGains;
    std::vector<std::int32_t> destinyGains;
    // The lists have to be read in this order. After the first one that fails the rest are not
    // read, and the check below then drops the whole reply.
    const bool complete = readIds(*reply, kMaterialBytes, materials) && readIds(*reply, kGainBytes, attributeGains) &&
                          readIds(*reply, kGainBytes, destinyGains);
    const std::int32_t cost = reply->read_int();
    if (record == nullptr || !complete || reply->failed())
        return;
    for (int value : destinyGains)
        log("hideValue:%d", value);
    log("iID = %d", record->gid);
    log("expAdd = %d", expAdd);
    log("stepAdd = %d", stepAdd);
    log("costTemp = %d", cost);
    for (int value : attributeGains)
        log("temp = %d", value);
    for (std::int32_t id : materials)
        log("miID = %d", id);
    // Stored only after all checks, so a bad reply keeps the earlier choice. The local list is
    // empty after the move, which is why the refresh gets the member.
    m_materialVec = std::move(materials);
    onRefreshInterface(*record, expAdd, stepAdd, attributeGains, destinyGains, m_materialVec, cost);
}

void GameRefine::recv_Equipment_Refine(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    Item_Details* record = replyItem(*reply);
    const std::int32_t exp = reply->read_int();
    const std::int32_t needed = reply->read_int();
    const std::int8_t step = reply->read_char();
    std::vector<IntroduceStruct> attributes;
    std::vector<IntroduceStruct> extras;
    const bool complete = readEntries(*reply, 0, attributes) && readEntries(*reply, 1, extras);
    // Nothing has been written to the record up to here, so a reply that breaks off leaves the old
    // values whole.
    if (record == nullptr || !complete)
        return;
    record->value1 = exp;
    record->value2 = needed;
    record->number = step;
    // The materials are used up. Until others are chosen, onRefineSureCallback finds the list
    // empty and sends nothing.
    m_materialVec.clear();
    replaceAttributes(record->attributeVec, attributes);
    record->attHideVec = extras;
    showIntroAttributes(child(forms(), kPanelTag), *record);
    // The extra rows are rebuilt before the refresh, which writes into rows it finds by tag and
    // skips those that are missing.
    rebuildExtraList(child(forms(), kPanelTag), *record);
    showCardStep(child(forms(), kCardTag), *record);
    // The zero gains need one entry per attribute: with an empty vector the refresh would rewrite
    // no attribute line and the old numbers would stay.
    onRefreshInterface(*record, 0, 0, std::vector<int>(attributes.size(), 0), std::vector<int>(extras.size(), 0),
                       m_materialVec, 0);
    startFlights(child(forms(), kCardTag));
}

// ---- the two-stage effect ----

void GameRefine::onFlightsLanded() {
    // Stage two: the landing effect over the item card.
    playSuccessCartoon(kLandParticles, kLandFrames);
    endCartoon();
}

// ---- taps ----

bool GameRefine::notifyForIndex(GameTableView*, int, int) {
    // The slot that was tapped plays no part: each opens the same picker for the item.
    Item_Details* record = item();
    if (record == nullptr)
        return true;
    // Takes away a picker that is still open, so that there is one at most.
    removeChildByTag(kPickerTag, true);
    GameAddition* picker = GameAddition::create();
    if (picker == nullptr)
        return true;
    picker->setMenuHandlerPriorityAsRewrite(kPickerPriority);
    // The item and the filters are set before gameInit, which builds the picker.
    picker->setBundled(BundledObject{record, nullptr});
    picker->setType(kPickerAllTypes);
    picker->setIStatus(kPickerNotWorn);
    // Only the low byte is passed on: a miniType of 7 stays 7, while 260 becomes 4.
    picker->setAstrict(static_cast<std::int8_t>(record->miniType & 0xFF));
    picker->gameInit(kPickerItems, GameAddition::kRefine, cu::kSlots);
    picker->setfullScreen(false, false, true);
    picker->setOriginal(false, false, true);
    picker->setPosition(0, 0);
    addChild(picker, kPickerTag, kPickerTag);
    return true;
}

void GameRefine::onAddAutoCallback(Object*) {
    // Checked before the overlay goes up, as nothing would take it down if no request were sent.
    if (item() == nullptr)
        return;
    GameGc::show(kAutoReply);
    GameApp::send_Equipment_Refine_ADD_Auto(itemId());
}

void GameRefine::onRefineSureCallback(Object*) {
    // A tap counts only with materials chosen, no effect running and the item still present, so
    // tapping again during the effect sends no second request.
    if (m_materialVec.empty() || getCartoon() || item() == nullptr)
        return;
    GameGc::show(kSureReply);
    // The ids stay held after sending; they are cleared when a complete reply arrives.
    GameApp::send_Equipment_Refine_Sure(itemId(), m_materialVec);
    log("item_Details->iID = %d,", itemId());
    for (std::int32_t id : m_materialVec)
        log("materialVec.at(i) = %d", id);
}

// Stops the list from being pulled past its ends. With content 300 high in a view of 200 the
// lowest offset is -100, so 20 becomes 0, -130 becomes -100 and -40 is kept.
void GameRefine::scrollViewDidScroll(ScrollView* view) {
    if (view == nullptr || view->getContainer() == nullptr)
        return;
    const float lowest = -(view->getContainer()->getContentSize().height - view->getViewSize().height);
    Point offset = view->getContentOffset();
    if (offset.y > 0)
        offset.y = 0;
    else if (offset.y < lowest)
        offset.y = lowest;
    view->setContentOffset(offset);
}

void GameRefine::scrollViewDidZoom(ScrollView*) {
    log("scrollViewDidZoom");
}
