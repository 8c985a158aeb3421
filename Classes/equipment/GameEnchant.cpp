/*
 * Builds the enchant screen, lets the player switch extra attributes on and off, sends the choice
 * and applies the reply. m_attExtVec is the working copy that ties these steps together: entry i
 * belongs to the table row with tag i, and its third integer is the selection flag. A tap changes
 * the row's switch and hidden flag along with the entry, then recounts the selection for the cost.
 * The item's own record stays untouched until a complete reply arrives, after which record, copy,
 * rows and cost are renewed together.
 */
#include "equipment/GameEnchant.h"

#include "cards/CardUpgradeKit.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::at;
using screen_kit::child;
using screen_kit::frame;
namespace cu = card_upgrade;

namespace {

constexpr const char* kAtlas = "forGui/eo";
constexpr const char* kCostKey = "Equipment_Enchant_Enchant_Cost_Str";
constexpr int kReply = 10521;
// Entries of attHideVec with this type are the ones the screen copies, shows and replaces; others
// in that list are left alone.
constexpr int kExtraKind = 1;
const Size kTableSize{EquipUpgradeScreen::kPreviewWidth, 128};
const Size kRowFallback{200, 20};
const Size kSwitchFallback{20, 20};
// A reply entry: the type, the name (at least its length), the new value and the change.
constexpr std::size_t kMinEntryBytes = 1 + 2 + 4 + 4;
constexpr float kRowGap = 4;

// The name is escaped because the result goes to a rich text label, where markup characters in it
// would be read as tags.
std::string plainText(const IntroduceStruct& entry) {
    return strFormat("%s: %d ", escapeMarkup(entry.headline).c_str(), entry.values[0]);
}

std::string changedText(const IntroduceStruct& entry, int change) {
    const std::string name = escapeMarkup(entry.headline);
    // No change counts as a gain, so 0 shows as a green (+0). The plus is written by hand while a
    // minus comes from the number itself: value 50 with change 5 ends in 50 (+5), with change -3
    // in 50 (-3).
    if (change >= 0)
        return strFormat("%s: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", name.c_str(), entry.values[0], change);
    return strFormat("%s: %d <html><t> (%d)<t/><c>255,0,0<c/><html/>", name.c_str(), entry.values[0], change);
}

int& flagOf(IntroduceStruct& entry) {
    return entry.values[2];
}

} // namespace

void registerGameEnchantScreen() {
    registerScreen<GameEnchant>(&WorldScreens::enchant);
}

GameEnchant* GameEnchant::create() {
    return createAutoreleased<GameEnchant>();
}

GameEnchant::GameEnchant() : EquipUpgradeScreen("GameEnchant") {}

// Null when the preview or its table isn't there, or when the node has another type;
// onRefreshInterface and addRow both cope with that.
GameTableView* GameEnchant::table() const {
    return dynamic_cast<GameTableView*>(at(forms(), {kPreviewTag, kTableViewTag}));
}

// ---- building ----

bool GameEnchant::gameInit(Item_Details* record, char channel) {
    // makePreviewForm appends to this list, so it has to be emptied first or a second init would
    // double the rows.
    m_attExtVec.clear();
    m_memberNum = 0;
    Node* form = buildFrame(record, channel, "forGui/f81", false);
    if (form == nullptr)
        return false;
    const float wf = form->getContentSize().width;
    const float tableBottom = placePreviewBelowCard(
        makePreviewForm(*record, "forGui/squared10", LocalizedString("Equipment_Enchant_Preview_Str")));

    // From here the parts are stacked downwards: labelBottom is the lower edge of what has been
    // placed so far. If the cost label can't be made, the edge stays where it is and the button
    // strip moves up.
    float labelBottom = tableBottom - cu::spread() - 4;
    if (LabelExtHTML* cost = cu::rich(fillNumbers(LocalizedString(kCostKey), {0}), 16)) {
        const float h = cost->getContentSize().height;
        cost->setPosition(wf / 2, labelBottom - h / 2);
        form->addChild(cost, kCostTag, kCostTag);
        labelBottom -= h;
    }
    // The enchant button is made on "forGui/b5" and then shows only this frame.
    Node* sureFace = frame("eops_6.png", kAtlas, Size(60, 32));
    Node* strip = makeButtonStrip(
        wf, kStripHeight,
        {{kCloseTag, menu_selector(GameEnchant::onCloseCallback), frame("eops_0.png", kAtlas, Size(60, 32)), 0.25f},
         {kSureTag, menu_selector(GameEnchant::onEnchantSureCallback), sureFace, 0.75f}});
    placeStrip(strip, kStripTag, labelBottom - cu::spread());
    return true;
}

Node* GameEnchant::makePreviewForm(const Item_Details& record, const char* boxTexture, const std::string& title) {
    screen_kit::loadAtlas(kAtlas);
    Node* preview = makePanelShell(kTableSize, boxTexture, title);
    const float w = kTableSize.width;
    const float h = kTableSize.height;

    auto* view = new GameTableView(Rect(), -128, false);
    // The table is created with new, so autorelease gives up this reference and the parent's
    // addChild keeps it alive.
    view->autorelease();
    view->setTableViewdDelegate(this);
    view->setCurrentIndex(0);
    view->setContentSize(Size(w - 40, h - 24));
    view->setPosition(20, 0);
    preview->addChild(view, 1, kTableViewTag);

    for (std::size_t i = 0; i < record.attHideVec.size(); ++i) {
        if (record.attHideVec[i].type != kExtraKind)
            continue;
        // This is a copy, so switching rows doesn't alter the record. values[3] remembers the
        // entry's position in attHideVec: with types 1, 2, 1 the two rows hold 0 and 2. The flag
        // is cleared so that an old value can't count as a selection.
        IntroduceStruct entry = record.attHideVec[i];
        entry.values[3] = static_cast<std::int32_t>(i);
        flagOf(entry) = 0;
        m_attExtVec.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < m_attExtVec.size(); ++i)
        addRow(view, static_cast<int>(i), plainText(m_attExtVec[i]), 0);
    return preview;
}

void GameEnchant::addRow(Node* holder, int i, const std::string& text, int flag) {
    if (holder == nullptr)
        return;
    Node* row = makeAttributeForm("eop02.png", text, flag);
    const Size r = row->getContentSize();
    // Rows are stacked from the top, each taking its height plus the gap. In a 104-high table with
    // 20-high rows, row 0 sits at y 80, row 1 at 56 and row 4 at -16, past the lower edge.
    row->setPosition(holder->getContentSize().width / 2 - r.width / 2,
                     holder->getContentSize().height - (r.height + kRowGap) * static_cast<float>(i + 1));
    // The index doubles as the tag, which is how notifyForIndex finds the tapped row.
    holder->addChild(row, i, i);
}

Node* GameEnchant::makeAttributeForm(const char* frameName, const std::string& text, int flag) {
    Node* back = frame(frameName, kAtlas, kRowFallback);
    Node* row = Node::create();
    row->setContentSize(back->getContentSize());
    back->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    row->addChild(back, 0, kRowFrameTag);
    if (LabelExtHTML* label = cu::rich(text, 14)) {
        label->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
        row->addChild(label, 1, kRowTextTag);
    }
    if (LabelTTF* hidden = screen_kit::label("0", 10, Color3B{0, 0, 0})) {
        hidden->setVisible(false);
        row->addChild(hidden, 0, kRowFlagTag);
    }
    // Adds the switch, widens the row to hold it and writes the flag into the hidden label. The
    // empty text leaves the label made above as it is.
    setAttributeForm(row, "", flag);
    return row;
}

void GameEnchant::setAttributeForm(Node* row, const std::string& text, int flag) {
    if (row == nullptr)
        return;
    Node* back = row->getChildByTag(kRowFrameTag);
    // Measured from the frame, not the row, because the row's own size already includes the switch
    // and would grow with every toggle. A 200-wide frame with a 20-wide switch always gives a row
    // of 224.
    const Size base = back != nullptr ? back->getContentSize() : kRowFallback;
    if (!text.empty())
        cu::setRich(row->getChildByTag(kRowTextTag), text);
    row->removeChildByTag(kRowSwitchTag, true);
    Node* knob = frame(flag == 1 ? "eopl_1_0.png" : "eopl_0_1.png", kAtlas, kSwitchFallback);
    const Size k = knob->getContentSize();
    knob->setPosition(base.width + 4 + k.width / 2, base.height / 2);
    row->addChild(knob, 2, kRowSwitchTag);
    row->setContentSize(Size(base.width + k.width + 4, base.height));
    screen_kit::setText(row->getChildByTag(kRowFlagTag), strFormat("%d", flag));
}

// ---- selecting ----

bool GameEnchant::sumMember(const std::vector<IntroduceStruct>& list, int max) {
    const auto selected =
        std::count_if(list.begin(), list.end(), [](const IntroduceStruct& entry) { return entry.values[2] > 0; });
    setMemberNum(static_cast<std::int8_t>(selected));
    return selected >= max;
}

bool GameEnchant::notifyForIndex(GameTableView* view, int, int index) {
    // Toggling draws a new switch from this atlas, so it is loaded before the row changes.
    screen_kit::loadAtlas(kAtlas);
    Node* row = view != nullptr ? view->getChildByTag(index) : nullptr;
    if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_attExtVec.size())
        return true;
    auto* hidden = dynamic_cast<LabelTTF*>(row->getChildByTag(kRowFlagTag));
    const int shown = hidden != nullptr ? std::atoi(hidden->getString().c_str()) : 0;
    // Counted before the toggle. With a maximum of 2 and two rows on, tapping a third does
    // nothing, while tapping a selected one switches it off.
    const bool full = sumMember(m_attExtVec, m_maxNums);
    // A full selection only lets a selected row go.
    if (!full || shown > 0) {
        const int flag = shown > 0 ? 0 : 1;
        setAttributeForm(row, "", flag);
        flagOf(m_attExtVec[static_cast<std::size_t>(index)]) = flag;
    }
    // The first count is out of date after a toggle, and showCost multiplies the stored number.
    // Going from one selected row to two raises the cost from 100 to 200.
    sumMember(m_attExtVec, m_maxNums);
    showCost();
    return true;
}

void GameEnchant::showCost() {
    cu::setRich(child(forms(), kCostTag), fillNumbers(LocalizedString(kCostKey), {m_memberNum * kCostPerSelection}));
}

void GameEnchant::scrollViewDidZoom(ScrollView*) {
    log("scrollViewDidZoom");
}

// ---- enchanting ----

void GameEnchant::onEnchantSureCallback(Object*) {
    // Checked before the wait overlay goes up, since without a request no reply would come to take
    // it down.
    Item_Details* record = item();
    if (record == nullptr)
        return;
    GameGc::show(kReply);
    // The whole list goes out, unselected entries included; the flags in it tell which ones were
    // chosen.
    GameApp::send_Equipment_Enchant_Sure(record->gid, m_attExtVec);
}

void GameEnchant::recv_Equipment_Enchant(ByteArray* reply, ActionId actionId) {
    // Comes first so that the overlay is dropped on every path, including the early return for an
    // unusable reply.
    GameGc::disappear(static_cast<int>(actionId), false);
    Item_Details* record = replyItem(*reply);
    const std::size_t count = reply->readCount8(kMinEntryBytes);
    std::vector<IntroduceStruct> read;
    std::vector<int> changes;
    // Entries are read into local lists, so a reply that breaks off halfway leaves both the
    // screen's copy and the record as they were.
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        IntroduceStruct entry;
        entry.values[1] = reply->read_char();
        reply->read_string(entry.headline);
        entry.values[0] = reply->read_int();
        changes.push_back(reply->read_int());
        read.push_back(std::move(entry));
    }
    if (reply->failed() || record == nullptr)
        return;
    // Entries past the rows have nowhere to go.
    const std::size_t n = std::min(read.size(), m_attExtVec.size());
    // The length of changes later tells onRefreshInterface which rows the reply covered. With 3
    // rows and 2 entries, rows 0 and 1 show a change and row 2 keeps its plain text; with 4
    // entries the last is dropped.
    changes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        IntroduceStruct& entry = m_attExtVec[i];
        entry.values[1] = read[i].values[1];
        entry.headline = read[i].headline;
        entry.values[0] = read[i].values[0];
        flagOf(entry) = 0;
        log("name:%s", entry.headline.c_str());
        log("changeValue = %d", changes[i]);
        log("attExtValue = %d", entry.values[0]);
        log("changeValue = %d", changes[i]);
    }
    auto& extras = record->attHideVec;
    // The old extras are removed and the updated ones appended, so types 2, 1, 3, 1 become 2, 3,
    // 1, 1. Nothing is lost or doubled, because m_attExtVec holds only this type and the reply
    // doesn't overwrite it.
    extras.erase(std::remove_if(extras.begin(), extras.end(),
                                [](const IntroduceStruct& entry) { return entry.type == kExtraKind; }),
                 extras.end());
    extras.insert(extras.end(), m_attExtVec.begin(), m_attExtVec.end());
    onRefreshInterface(*record, m_attExtVec, changes);
    playEnchantOfCartoon(kParticleEffect, kFrameEffect);
}

void GameEnchant::onRefreshInterface(Item_Details& record, const std::vector<IntroduceStruct>& entries,
                                     const std::vector<int>& changes) {
    screen_kit::loadAtlas(kAtlas);
    // Reads the record, which is why the new extras must be stored in it before this method is
    // called.
    rebuildExtraList(child(forms(), kPanelTag), record);
    GameTableView* view = table();
    // The old rows have to go first, or two rows would share each tag.
    if (view != nullptr)
        view->removeAllChildrenWithCleanup(true);
    // Rows the reply covered show the change; the others keep their value and their switch, so that every
    // selection still going out with the next enchant stays visible.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IntroduceStruct& entry = entries[i];
        addRow(view, static_cast<int>(i), i < changes.size() ? changedText(entry, changes[i]) : plainText(entry),
               entry.values[2] > 0 ? 1 : 0);
    }
    // Flags of covered rows are cleared by now, so the cost falls to what is still selected. If
    // rows 0 and 2 were on and the reply covered two entries, row 2 remains and the cost is 100.
    sumMember(m_attExtVec, m_maxNums);
    showCost();
}
