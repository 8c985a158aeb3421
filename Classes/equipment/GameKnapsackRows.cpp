// The bag's rows: an item row on the equipment and materials tabs, a card row on the cards tab, and the
// operations behind their buttons. Each row keeps its record's id in a hidden label; a handler reads it
// back, looks the record up again and does nothing when it is gone.
#include "equipment/EquipmentRow.h"
#include "equipment/GameKnapsack.h"

#include "cards/GameCardsDetail.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/Utf8Text.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using equipment_row::addTo;
using equipment_row::clearLayer;
using equipment_row::hiddenId;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr int kResumeChars = 20;
// Tilt and size shared by the marks near a row's right edge: the appraise button, the worn mark
// and the card marker. A change here affects all three.
constexpr float kStampRotation = 20;
constexpr float kStampScale = 1.2f;
// The content layer's lower edge and the list area's height above it, in window points.
constexpr float kContentBottom = 79;
constexpr float kListBottom = 26;
// The reply numbers here name the wait overlay that GameGc::show puts up. The handler of that
// reply takes the overlay down by the same number, so a number that matches no reply would leave
// it standing.
constexpr int kEnhanceReply = 10500;
constexpr int kUseReply = 10711;
constexpr int kDiscardReply = 10712;
constexpr int kEvolveReply = 10610;
const Size kButtonFallback{56, 24};
const Color3B kBlack{0, 0, 0};
const Color3B kWhite{255, 255, 255};

// Types 0 and 4 count as gear, every other type as a plain item. The item row picks its handlers,
// captions and visible parts by this test, so a further gear type has to be added here.
bool isEquipment(const Item_Details& item) {
    return item.type == 0 || item.type == 4;
}

// "forGui/b9" (pressed "forGui/b10") with the caption picture centred on it.
Node* captioned(const char* face, const char* caption) {
    // A node can have only one parent, so each call builds a new face and a new caption. The
    // normal and the pressed state of a button therefore need a call each.
    Node* made = picture(face, "png", kButtonFallback);
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(made->getContentSize().width / 2, made->getContentSize().height / 2);
    made->addChild(text);
    return made;
}

} // namespace

// The band starts 79 + 26 = 105 points above the window's lower edge and is as large as the view.
// If the list area moves, both constants must follow, or buttons would take touches outside the
// visible rows.
Rect GameKnapsack::rowViewRect(const Size& viewSize) const {
    return Rect(0, kContentBottom + kListBottom, viewSize.width, viewSize.height);
}

// Can return null when no button is made, so callers test the result before they set a pressed
// face or the visibility.
Button* GameKnapsack::rowButton(SEL_MenuHandler handler, Node* face, const Size& viewSize) {
    Button* button = screen_kit::faceButton(this, handler, face, kPriority);
    if (button == nullptr)
        return nullptr;
    button->setViewRect(rowViewRect(viewSize));
    return button;
}

// Builds the shell and fills it. setOneFCardrom refills an existing shell instead, so a row node
// can be given another index without being built again. Both go through fillRow, which keeps new
// and refilled rows alike.
Node* GameKnapsack::makeOneCardFrom(int index, const Size& viewSize) {
    loadAtlas();
    Node* row = equipment_row::makeRowShell(kAtlas, Size(kCellWidth, kCellHeight));
    fillRow(row, index, viewSize);
    return row;
}

void GameKnapsack::setOneFCardrom(Node* row, int index, const Size& viewSize) {
    fillRow(row, index, viewSize);
}

void GameKnapsack::fillRow(Node* row, int index, const Size& viewSize) {
    Node* layer = child(row, kRowLayerTag);
    if (layer == nullptr)
        return;
    // The old content goes before the index is checked. A row whose index is out of range, or
    // whose record the model no longer has, ends up as an empty shell and does not keep showing
    // the previous record.
    layer->removeChildByTag(kRowContentTag, true);
    const std::vector<std::int32_t>& ids = shownIds();
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size())
        return;
    const std::int32_t id = ids[static_cast<std::size_t>(index)];
    GameData* model = GameData::getInstance();
    Node* made = nullptr;
    // The current tab decides which model lookup the id is meant for. The ids come from
    // shownIds(), so the tab and the lists must have been set together before a row is filled.
    if (m_forGui == kCardsTab) {
        if (const Card_Details* card = model->getOneCard(id))
            made = makeOneCardContFrom(*card, viewSize, row->getContentSize());
    } else if (const Item_Details* item = model->getOneGoods(id)) {
        made = makeOneItemContFrom(*item, viewSize, row->getContentSize());
    }
    if (made != nullptr)
        layer->addChild(made, kRowContentTag, kRowContentTag);
}

Node* GameKnapsack::makeIconForm(const Item_Details* item, const Card_Details* card, int step,
                                 SEL_MenuHandler viewHandler, const Size& viewSize) {
    // Takes either an item or a card, with the other one null. The item wins if both are given,
    // and with neither the numbers fall back to 0. A card has no count and never stacks.
    equipment_row::IconFace face;
    face.star = item != nullptr ? item->grade : (card != nullptr ? card->grade : 0);
    face.thumbnail = item != nullptr ? item->S : (card != nullptr ? card->S : 0);
    face.step = step;
    face.count = item != nullptr ? item->sums : 0;
    face.stacks = item != nullptr && item->iSuperposition == 1;
    face.level = item != nullptr ? item->level : (card != nullptr ? card->level : 0);
    // Materials carry no level on their icon; the other two tabs show it.
    face.levelShown = m_forGui != kMaterialsTab;
    // The lambda holds viewSize by reference, so it must be called before this method returns.
    // Storing it for a later call would need a copy.
    return equipment_row::makeIcon(
        face, [this, viewHandler, &viewSize](Node* area) -> Node* { return rowButton(viewHandler, area, viewSize); });
}

// Lays out one item in one of three forms: appraised gear, another appraised item, or an item not
// yet appraised. All parts are built in each case and the unsuitable ones hidden, so the tags stay
// the same for every row.
Node* GameKnapsack::makeOneItemContFrom(const Item_Details& item, const Size& viewSize, const Size& rowSize) {
    Node* content = clearLayer(rowSize);
    const bool gear = isEquipment(item);
    const bool appraised = item.authenticate == 1;
    Node* icon = makeIconForm(&item, nullptr, item.number,
                              gear ? menu_selector(GameKnapsack::onViewEquipmentCallback)
                                   : menu_selector(GameKnapsack::onViewItemCallback),
                              viewSize);
    const Size i = icon->getContentSize();
    addTo(content, icon, kIconTag, Point(i.width / 2 + 12, rowSize.height / 2));

    // The attribute lines start right of the icon. They are stacked upwards from the bottom, 12
    // points apart: entry 0 at y 4, entry 1 at 16, entry 2 at 28.
    Node* lines = clearLayer(Size(rowSize.width - i.width - 12, 40));
    for (std::size_t n = 0; n < item.attributeVec.size(); ++n) {
        const IntroduceStruct& entry = item.attributeVec[n];
        LabelTTF* line = label(strFormat("%s:%d", entry.headline.c_str(), entry.values[0]), 14, kBlack);
        if (line == nullptr)
            continue;
        line->setAnchorPoint(Point(0, 0));
        addTo(lines, line, static_cast<int>(n), Point(0, 4 + 12 * static_cast<float>(n)));
        // An entry with a type other than 0 is hidden but still takes its place, so hiding entry 1
        // leaves a gap between the lines at 4 and 28.
        line->setVisible(entry.type == 0);
    }
    lines->setVisible(appraised);
    addTo(content, lines, kAttributesTag, Point(i.width + 12, 4));

    // Both button columns are measured from the right edge. In a 302-wide row with a 60-wide icon
    // the centres lie at 302 - 30 - 72 = 200 and 302 - 30 - 16 = 256, which is 56 apart, the width
    // of a fallback button face.
    const Point twoImageFirst(rowSize.width - i.width / 2 - 72, i.height / 2 + 16);
    const Point twoImageSecond(rowSize.width - i.width / 2 - 16, i.height / 2 + 16);
    const Point stampAt(rowSize.width - i.width / 2 - 8, 52);
    Button* first = nullptr;
    if (appraised && gear) {
        first =
            rowButton(menu_selector(GameKnapsack::onIntensifyCallback), captioned("forGui/b9", "forGui/f57"), viewSize);
        if (first != nullptr)
            first->setImageForState(captioned("forGui/b10", "forGui/f57"), Button::kStatePressed);
        addTo(content, first, kFirstButtonTag, twoImageFirst);
    } else if (appraised) {
        first = rowButton(menu_selector(GameKnapsack::onUseCallback), captioned("forGui/b9", "forGui/f53"), viewSize);
        if (first != nullptr) {
            first->setImageForState(captioned("forGui/b10", "forGui/f53"), Button::kStatePressed);
            // The button is built for any appraised plain item but shown only when iUsed is 1.
            // onUseCallback tests the same field again.
            first->setVisible(item.iUsed == 1);
        }
        addTo(content, first, kFirstButtonTag, twoImageFirst);
    } else {
        // An item not yet appraised gets a single tilted picture as its button. It is shown for
        // gear only, so a plain item in this state has no visible first button.
        first = rowButton(menu_selector(GameKnapsack::onAuthenticateCallback), frame("ksau.png", kAtlas, Size(40, 40)),
                          viewSize);
        if (first != nullptr) {
            first->setRotation(kStampRotation);
            first->setScale(kStampScale);
            first->setVisible(gear);
        }
        addTo(content, first, kFirstButtonTag, stampAt);
    }

    // The second button refines gear and discards a plain item. Caption and handler are chosen by
    // the same test and must be changed together.
    const char* secondCaption = gear ? "forGui/f28" : "forGui/f135";
    Button* second =
        rowButton(gear ? menu_selector(GameKnapsack::onRefineCallback) : menu_selector(GameKnapsack::onDiscardCallback),
                  captioned("forGui/b9", secondCaption), viewSize);
    if (second != nullptr) {
        second->setImageForState(captioned("forGui/b10", secondCaption), Button::kStatePressed);
        // Hidden only for gear whose authenticate is 0; a plain item can be discarded whatever its
        // state.
        second->setVisible(!gear || item.authenticate != 0);
    }
    addTo(content, second, kSecondButtonTag, twoImageSecond);

    // The text is narrower when iUsed is 1, to leave room for the use button. With a 60-wide icon
    // it starts at x 72 and ends at 160, before a 56-wide button centred on 200 begins at 172.
    // Without that button it may run to 208, still short of the second button at 228.
    const float descriptionWidth = item.iUsed == 1 ? 88 : 136;
    Node* description = clearLayer(Size(descriptionWidth, 32));
    if (LabelExtHTML* text =
            LabelExtHTML::create(richBlock(getUTF8String(item.resumeStr, kResumeChars), kBlack),
                                 Size(descriptionWidth, 32), 0, kUiFont, 12, kBlack, kPriority, false, 1.0f)) {
        text->setAnchorPoint(Point(0, 0));
        addTo(description, text, kDescriptionTextTag, Point(0, 0));
    }
    // Appraised gear shows its attribute lines in this place, so the description is hidden for it
    // and shown for all other items.
    description->setVisible(!appraised || !gear);
    addTo(content, description, kDescriptionTag, Point(i.width + 12, 8));

    std::string name;
    // Only appraised gear gets the quality word in front of its name. The clamp keeps the text key
    // in range: a quality of 7 reads Quality_Str_5 and one of -1 reads Quality_Str_0.
    if (appraised && gear)
        name =
            richBlockOutlined(LocalizedString(strFormat("Quality_Str_%d", std::clamp<int>(item.quality, 0, 5)).c_str()),
                              screen_kit::qualityColour(item.quality));
    name += richBlockOutlined(item.nickName, screen_kit::starColour(item.grade));
    if (LabelExtHTML* nameLine = LabelExtHTML::create(name, kUiFont, 14, kWhite, kPriority, false, 1.0f)) {
        nameLine->setAnchorPoint(Point(0, 0.5f));
        addTo(content, nameLine, kNameTag, Point(i.width + 16, 56));
    }

    Node* worn = frame("ksis_1.png", kAtlas, Size(40, 40));
    worn->setRotation(kStampRotation);
    worn->setScale(kStampScale);
    // The worn mark sits on the same spot as the appraise button. They cannot appear together,
    // because the mark needs an appraised item and the button one that is not.
    worn->setVisible(appraised && gear && item.useStatus != 0);
    addTo(content, worn, kMarkerTag, stampAt);
    // The row's handlers find their record through this label; without it rowId gives 0 and
    // listedItem finds nothing.
    addTo(content, hiddenId(item.gid), kIdTag, Point(0, 0));
    addTo(content, hiddenId(item.miniType), kKindTag, Point(0, 0));
    return content;
}

// The card row has no states to choose between: both buttons and both value lines are always laid
// out, and only the marker depends on the record.
Node* GameKnapsack::makeOneCardContFrom(const Card_Details& card, const Size& viewSize, const Size& rowSize) {
    Node* content = clearLayer(rowSize);
    Node* icon = makeIconForm(nullptr, &card, card.evolve, menu_selector(GameKnapsack::onViewCardCallback), viewSize);
    const Size i = icon->getContentSize();
    addTo(content, icon, kIconTag, Point(i.width / 2 + 12, rowSize.height / 2));
    // A table keeps the two value lines alike. With y at 8 and 24, attack stands above life.
    const struct {
        const char* image;
        const char* key;
        std::int32_t value;
        int tag;
        float y;
    } values[] = {{"forGui/cIcon05", "Life_Str", card.life, kLifeTag, 8},
                  {"forGui/cIcon01", "Attack_Str", card.attack, kAttackTag, 24}};
    for (const auto& v : values) {
        Node* line = makeSignStrForm(v.image, LocalizedString(v.key), v.value, kBlack);
        line->setAnchorPoint(Point(0, 0));
        addTo(content, line, v.tag, Point(i.width + 16, v.y));
    }
    // The insets 72 and 16 put the buttons in the same columns as in an item row, 200 and 256 in
    // the example there.
    const struct {
        SEL_MenuHandler handler;
        const char* caption;
        int tag;
        float inset;
    } buttons[] = {{menu_selector(GameKnapsack::onUpgradeCallback), "forGui/f57", kStrengthenTag, 72},
                   {menu_selector(GameKnapsack::onAdvanceCallback), "forGui/f28", kEvolveTag, 16}};
    for (const auto& b : buttons) {
        Button* button = rowButton(b.handler, captioned("forGui/b9", b.caption), viewSize);
        if (button != nullptr)
            button->setImageForState(captioned("forGui/b10", b.caption), Button::kStatePressed);
        addTo(content, button, b.tag, Point(rowSize.width - i.width / 2 - b.inset, i.height / 2 + 16));
    }
    const Color3B colour = screen_kit::starColour(card.grade);
    if (LabelExtShadow* name = LabelExtShadow::create(card.nickName, kUiFont, 14, Color4B{0, 0, 0, 255})) {
        name->setTextColor(colour);
        name->setAnchorPoint(Point(0, 0.5f));
        addTo(content, name, kNameTag, Point(i.width + 16, 56));
    }
    Node* marker = frame("ksis_0.png", kAtlas, Size(40, 40));
    marker->setRotation(kStampRotation);
    marker->setScale(kStampScale);
    marker->setVisible(card.EDU[0] == 1);
    addTo(content, marker, kMarkerTag, Point(rowSize.width - i.width / 2 - 8, 52));
    addTo(content, hiddenId(card.cid), kIdTag, Point(0, 0));
    return content;
}

// Puts the picture left of the words with 4 points between, both centred on the taller one. A 16
// by 16 picture and words of 40 by 20 give a box of 60 by 20, the picture centred at (8, 10) and
// the words' corner at (20, 0).
Node* GameKnapsack::makeSignStrForm(const char* image, const std::string& text, int value, const Color3B& colour) {
    Node* sign = picture(image, "png", Size(16, 16));
    const Size s = sign->getContentSize();
    Node* words = makeSignStrForm(strFormat("%s%d", text.c_str(), value), colour);
    const Size w = words->getContentSize();
    Node* box = Node::create();
    box->setContentSize(Size(s.width + 4 + w.width, std::max(s.height, w.height)));
    const float middle = box->getContentSize().height / 2;
    sign->setPosition(s.width / 2, middle);
    box->addChild(sign, 0, 0);
    words->setPosition(s.width + 4, middle - w.height / 2);
    box->addChild(words, 1, 1);
    return box;
}

// Adds a margin of 2 points on each side, so a label of 36 by 16 gives a box of 40 by 20. When no
// label is made the box is still returned, 4 by 4 and empty, so the caller can measure it.
Node* GameKnapsack::makeSignStrForm(const std::string& text, const Color3B& colour) {
    LabelTTF* words = label(text, 14, colour);
    const Size w = words != nullptr ? words->getContentSize() : Size();
    Node* box = clearLayer(Size(w.width + 4, w.height + 4));
    if (words != nullptr)
        addTo(box, words, 0, Point(w.width / 2 + 2, w.height / 2 + 2));
    return box;
}

// ---- the operations ----

std::int32_t GameKnapsack::rowId(Object* sender) {
    return equipment_row::rowId(sender);
}

// An id has to pass two tests: it is in the list this tab was built from, and the model still
// knows it. A null result makes the handlers stop without doing anything.
Item_Details* GameKnapsack::listedItem(const std::vector<std::int32_t>& list, std::int32_t id) const {
    if (id == 0 || std::find(list.begin(), list.end(), id) == list.end())
        return nullptr;
    return GameData::getInstance()->getOneGoods(id);
}

// Checks the full card list and not the filtered one, so the toggle has no say in whether a button
// works.
Card_Details* GameKnapsack::listedCard(std::int32_t id) const {
    if (id == 0 || std::find(m_cardsAll.begin(), m_cardsAll.end(), id) == m_cardsAll.end())
        return nullptr;
    return GameData::getInstance()->getOneCard(id);
}

void GameKnapsack::openGoodsDetail(Item_Details* item, bool operations) {
    equipment_row::showItemDetail(item, 0, operations, kPriority);
}

void GameKnapsack::onViewEquipmentCallback(Object* sender) {
    if (Item_Details* item = listedItem(m_equipAll, rowId(sender)))
        openGoodsDetail(item, true);
}

// Opens the detail without operations, unlike the view of gear.
void GameKnapsack::onViewItemCallback(Object* sender) {
    if (Item_Details* item = listedItem(m_materials, rowId(sender)))
        openGoodsDetail(item, false);
}

void GameKnapsack::onViewCardCallback(Object* sender) {
    Card_Details* card = listedCard(rowId(sender));
    GameWorld* world = GameWorld::running();
    // All conditions are checked before the model is touched: without a card, a running world or a
    // form to hold the detail, nothing is recalculated.
    if (card == nullptr || world == nullptr || world->getShowingExtForm() == nullptr)
        return;
    GameData* model = GameData::getInstance();
    // A card found in the troops has its equipment bonus rebuilt before the detail is filled. In
    // the other order the detail would be filled ahead of the new bonus.
    if (TeamMember* member = model->troopsData ? model->troopsData->findByCard(card->cid) : nullptr)
        model->rebuildEquipBonus(*member);
    GameCardsDetail* detail = GameCardsDetail::create();
    if (detail == nullptr)
        return;
    detail->gameInit(1, card, 0, 0, true);
    detail->setfullScreen(true, false, true);
    detail->setOriginal(true, false, true);
    detail->setMenuHandlerPriorityAsRewrite(kPriority);
    detail->setPosition(0, 0);
    world->getShowingExtForm()->addChild(detail);
}

void GameKnapsack::onIntensifyCallback(Object* sender) {
    const Item_Details* item = listedItem(m_equipAll, rowId(sender));
    if (item == nullptr)
        return;
    // The overlay goes up only after the record was found, since without a request no reply would
    // come to take it down.
    GameGc::show(kEnhanceReply);
    GameApp::send_Equipment_Intensify_Open(item->gid, 0);
}

void GameKnapsack::onRefineCallback(Object* sender) {
    Item_Details* item = listedItem(m_equipAll, rowId(sender));
    GameWorld* world = GameWorld::running();
    // Hands the record itself to the world, with no request sent from here; onIntensifyCallback
    // instead sends the id and waits.
    if (item != nullptr && world != nullptr)
        world->gotoRefine(item, 0);
}

void GameKnapsack::onAuthenticateCallback(Object* sender) {
    equipment_row::sendAppraisal(listedItem(m_equipAll, rowId(sender)));
}

void GameKnapsack::onUseCallback(Object* sender) {
    const std::int32_t id = rowId(sender);
    log("iID == %d", id);
    const Item_Details* item = GameData::getInstance()->getOneGoods(id);
    if (item == nullptr)
        return;
    if (item->iUsed == 1) {
        GameGc::show(kUseReply);
        GameApp::send_Used_Sure(id);
        return;
    }
    // The button was hidden unless iUsed was 1 when the row was drawn, so this notice is for a
    // record that has changed since then.
    GamePopUpManage::getInstance()->addGameCueDate(
        GamePopUpData(GamePopUpData::kOneButton, LocalizedString("Knapsack_Use_Tips")));
}

void GameKnapsack::onDiscardCallback(Object* sender) {
    // Sent at once: a material is discarded without a question.
    const std::int32_t id = rowId(sender);
    if (id == 0)
        return;
    // Only the id is sent and no list is changed here, so the row stays until the lists are
    // rebuilt.
    GameGc::show(kDiscardReply);
    GameApp::send_Discard_Sure(id);
}

void GameKnapsack::onUpgradeCallback(Object* sender) {
    Card_Details* card = listedCard(rowId(sender));
    GameWorld* world = GameWorld::running();
    if (card != nullptr && world != nullptr)
        world->gotoCIntensify(card, 1);
}

// Asks by request with the card's id, whereas onUpgradeCallback goes through the world with the
// record at once.
void GameKnapsack::onAdvanceCallback(Object* sender) {
    const Card_Details* card = listedCard(rowId(sender));
    if (card == nullptr)
        return;
    GameGc::show(kEvolveReply);
    GameApp::send_Card_Evolve_Open(card->cid, 1);
}
