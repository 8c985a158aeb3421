// The forge's rows and what their buttons do. Each row keeps its record's id in a hidden label; a handler
// reads it back, looks the record up in the full list and does nothing when it is gone.
#include "equipment/EquipmentRow.h"
#include "equipment/GameStove.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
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
#include "model/records/Item_Details.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using equipment_row::addTo;
using equipment_row::clearLayer;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

// Shared by the appraisal stamp and the worn mark, so both tilt and scale alike.
constexpr float kStampRotation = 20;
constexpr float kStampScale = 1.2f;
const Size kButtonFallback{56, 24};
const Color3B kBlack{0, 0, 0};
const Color3B kWhite{255, 255, 255};

// Each call builds a new node with its own caption, because the button's normal and pressed states
// need separate faces and a node can have only one parent. The caption is centred on the size the
// face really has, not on the fallback size.
Node* enchantFace(const char* face) {
    Node* made = picture(face, "png", kButtonFallback);
    Node* caption = picture("forGui/f63", "png", Size(40, 16));
    caption->setPosition(made->getContentSize().width / 2, made->getContentSize().height / 2);
    made->addChild(caption);
    return made;
}

// The quality word comes first and only for an appraised piece, so an unappraised one shows just
// its name in the colour of its grade. The clamp keeps the text key between 0 and 5: a quality of
// 7 looks up Quality_Str_5, while the colour lookup still gets 7.
std::string nameMarkup(const Item_Details& item) {
    std::string name;
    if (item.authenticate == 1)
        name =
            richBlockOutlined(LocalizedString(strFormat("Quality_Str_%d", std::clamp<int>(item.quality, 0, 5)).c_str()),
                              screen_kit::qualityColour(item.quality));
    return name + richBlockOutlined(item.nickName, screen_kit::starColour(item.grade));
}

} // namespace

// Gives the rows' buttons the same target, priority and touch area, the area starting at
// listBottom() and as large as the table's view. The result can be null, so callers that go on to
// use the button must test it.
Button* GameStove::rowButton(SEL_MenuHandler handler, Node* face, const Size& viewSize) {
    Button* button = screen_kit::faceButton(this, handler, face, kPriority);
    if (button != nullptr)
        button->setViewRect(Rect(0, listBottom(), viewSize.width, viewSize.height));
    return button;
}

// Builds the empty shell and then fills it through setOneItemFrom, so a new row and a refilled one
// get their content in the same way. The atlas is loaded first because the shell and the row's
// frames are taken from it.
Node* GameStove::makeOneItemFrom(int index, const Size& viewSize) {
    screen_kit::loadAtlas(kAtlas);
    Node* row = equipment_row::makeRowShell(kAtlas, Size(kCellWidth, kCellHeight));
    setOneItemFrom(row, index, viewSize);
    return row;
}

// Refills an existing row for another index. The old content goes before the index and the record
// are checked, so a row with nothing to show ends up empty instead of keeping the previous piece's
// buttons and id.
void GameStove::setOneItemFrom(Node* row, int index, const Size& viewSize) {
    Node* layer = child(row, kRowLayerTag);
    if (layer == nullptr)
        return;
    layer->removeChildByTag(kRowContentTag, true);
    // The index counts within the list the hide switch selects, so the same index can mean another
    // piece once the switch changes. The negative test must come before the cast, which would turn
    // -1 into a huge unsigned number.
    const std::vector<std::int32_t>& ids = shownIds();
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size())
        return;
    if (const Item_Details* item = GameData::getInstance()->getOneGoods(ids[static_cast<std::size_t>(index)]))
        layer->addChild(makeOneItemContFrom(*item, viewSize, row->getContentSize()), kRowContentTag, kRowContentTag);
}

// The level is shown for every list kind except materials. The icon's area becomes the button that
// opens the piece's details, made through rowButton so it obeys the same touch area as the row's
// action button.
Node* GameStove::makeIconForm(const Item_Details& item, const Size& viewSize) {
    equipment_row::IconFace face;
    face.star = item.grade;
    face.thumbnail = item.S;
    face.step = item.number;
    face.count = item.sums;
    face.stacks = item.iSuperposition == 1;
    face.level = item.level;
    face.levelShown = m_forGui != kMaterialsKind;
    face.levelInCorner = false;
    return equipment_row::makeIcon(face, [this, &viewSize](Node* area) -> Node* {
        return rowButton(menu_selector(GameStove::onViewEquipmentCallback), area, viewSize);
    });
}

Node* GameStove::makeOneItemContFrom(const Item_Details& item, const Size& viewSize, const Size& rowSize) {
    // The icon's width sets where the attributes and the name start, so wider art pushes both to
    // the right.
    Node* content = clearLayer(rowSize);
    const bool appraised = item.authenticate == 1;
    Node* icon = makeIconForm(item, viewSize);
    const Size i = icon->getContentSize();
    addTo(content, icon, kIconTag, Point(i.width / 2 + 12, rowSize.height / 2));

    if (appraised) {
        Node* lines = clearLayer(Size(80, 32));
        // Counts only the lines really added and serves as both tag and position, so skipped
        // entries leave no gap. The first line is the lowest: lines stand at y 4, 16, 28 and so
        // on.
        int shown = 0;
        for (const IntroduceStruct& entry : item.attributeVec) {
            if (entry.type != 0)
                continue;
            LabelTTF* line = label(strFormat("%s:%d", entry.headline.c_str(), entry.values[0]), 14, kBlack);
            if (line == nullptr)
                continue;
            line->setAnchorPoint(Point(0, 0));
            addTo(lines, line, shown, Point(0, 12 * static_cast<float>(shown) + 4));
            ++shown;
        }
        addTo(content, lines, kAttributesTag, Point(i.width + 12, 8));
    }

    // A row has one action, kept under kActionTag in both cases: enchanting for an appraised
    // piece, appraising for any other.
    if (appraised) {
        if (Button* enchant =
                rowButton(menu_selector(GameStove::onEnchantCallback), enchantFace("forGui/b9"), viewSize)) {
            enchant->setImageForState(enchantFace("forGui/b10"), Button::kStatePressed);
            const Size b = enchant->getContentSize();
            // For a row 302 wide and a button of 56 by 24, the position is x = 302 - 28 - 48 = 226
            // and y = 12 + 16 = 28.
            addTo(content, enchant, kActionTag, Point(rowSize.width - b.width / 2 - 48, b.height / 2 + 16));
        }
    } else if (Button* stamp = rowButton(menu_selector(GameStove::onAuthenticateCallback),
                                         frame("ksau.png", kAtlas, Size(40, 40)), viewSize)) {
        stamp->setRotation(kStampRotation);
        stamp->setScale(kStampScale);
        addTo(content, stamp, kActionTag, Point(rowSize.width - stamp->getContentSize().width / 2 - 12, 52));
    }

    if (LabelExtHTML* name = LabelExtHTML::create(nameMarkup(item), kUiFont, 14, kWhite, kPriority, false, 1.0f)) {
        name->setAnchorPoint(Point(0, 0));
        // Anchored at its bottom left, the name is lowered by half its height, so it stays centred
        // on y = 56 however tall the text is: a height of 18 spans 47 to 65.
        addTo(content, name, kNameTag, Point(i.width + 16, 56 - name->getContentSize().height / 2));
    }
    // The status picks the picture, so 2 gives ksis_2.png, and 0 means no mark. The mark uses the
    // same corner as the appraisal stamp; the two never meet, since the stamp appears only on
    // unappraised pieces.
    if (appraised && item.useStatus != 0) {
        Node* worn = frame(strFormat("ksis_%d.png", static_cast<int>(item.useStatus)), kAtlas, Size(40, 40));
        worn->setScale(kStampScale);
        worn->setRotation(kStampRotation);
        addTo(content, worn, kWornTag, Point(rowSize.width - worn->getContentSize().width / 2 - 8, 52));
    }
    // Added to appraised and unappraised rows alike, because the view, appraise and enchant
    // handlers all find their piece through it.
    addTo(content, equipment_row::hiddenId(item.gid), kIdTag, Point(0, 0));
    return content;
}

// ---- the operations ----

Item_Details* GameStove::rowItem(Object* sender) const {
    const std::int32_t id = equipment_row::rowId(sender);
    // An id of 0 counts as no id. The search uses the full list rather than the shown one, so a
    // piece the switch hides still resolves. The lookup that follows can itself return null, so
    // callers must expect null from either step.
    if (id == 0 || std::find(m_equipAll.begin(), m_equipAll.end(), id) == m_equipAll.end())
        return nullptr;
    return GameData::getInstance()->getOneGoods(id);
}

void GameStove::onViewEquipmentCallback(Object* sender) {
    if (Item_Details* item = rowItem(sender))
        equipment_row::showItemDetail(item, kChannel, true, kPriority);
}

// Passes on rowItem's result without testing it, so sendAppraisal has to accept null for a piece
// that is gone.
void GameStove::onAuthenticateCallback(Object* sender) {
    equipment_row::sendAppraisal(rowItem(sender));
}

// The enchant screen is opened by the running GameWorld, so the press does nothing when there is
// none.
void GameStove::onEnchantCallback(Object* sender) {
    Item_Details* item = rowItem(sender);
    GameWorld* world = GameWorld::running();
    if (item != nullptr && world != nullptr)
        world->gotoEnchant(item, kChannel);
}
