// The forge's rows and what their buttons do. Each row keeps its record's id in a hidden label; a handler
// reads it back, looks the record up in the full list and does nothing when it is gone.
#include "equipment/GameStove.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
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
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr float kStampRotation = 20;
constexpr float kStampScale = 1.2f;
const Size kIconFallback{56, 56};
const Size kButtonFallback{56, 24};
const Color3B kBlack{0, 0, 0};
const Color3B kWhite{255, 255, 255};

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

Node* enchantFace(const char* face) {
    Node* made = picture(face, "png", kButtonFallback);
    Node* caption = picture("forGui/f63", "png", Size(40, 16));
    caption->setPosition(made->getContentSize().width / 2, made->getContentSize().height / 2);
    made->addChild(caption);
    return made;
}

void addTo(Node* parent, Node* node, int tag, const Point& at) {
    if (node == nullptr)
        return;
    node->setPosition(at);
    parent->addChild(node, tag, tag);
}

std::string nameMarkup(const Item_Details& item) {
    std::string name;
    if (item.authenticate == 1)
        name =
            richBlockOutlined(LocalizedString(strFormat("Quality_Str_%d", std::clamp<int>(item.quality, 0, 5)).c_str()),
                              screen_kit::qualityColour(item.quality));
    return name + richBlockOutlined(item.nickName, screen_kit::starColour(item.grade));
}

} // namespace

Button* GameStove::rowButton(SEL_MenuHandler handler, Node* face, const Size& viewSize) {
    Button* button = screen_kit::faceButton(this, handler, face, kPriority);
    if (button != nullptr)
        button->setViewRect(Rect(0, listBottom(), viewSize.width, viewSize.height));
    return button;
}

Node* GameStove::makeOneItemFrom(int index, const Size& viewSize) {
    screen_kit::loadAtlas(kAtlas);
    Node* plate = frame("ks01.png", kAtlas, Size(kCellWidth, kCellHeight));
    const Size p = plate->getContentSize();
    Node* row = Node::create();
    row->setContentSize(p);
    plate->setPosition(p.width / 2, p.height / 2);
    row->addChild(plate, 0, 2);
    Node* inner = frame("ks02.png", kAtlas, Size(kCellWidth - 80, kCellHeight - 16));
    const Size i = inner->getContentSize();
    inner->setPosition(p.width - 8 - i.width / 2, p.height / 2);
    row->addChild(inner, 0, 3);
    row->addChild(clearLayer(p), 1, kRowLayerTag);
    setOneItemFrom(row, index, viewSize);
    return row;
}

void GameStove::setOneItemFrom(Node* row, int index, const Size& viewSize) {
    Node* layer = child(row, kRowLayerTag);
    if (layer == nullptr)
        return;
    layer->removeChildByTag(kRowContentTag, true);
    const std::vector<std::int32_t>& ids = shownIds();
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size())
        return;
    if (const Item_Details* item = GameData::getInstance()->getOneGoods(ids[static_cast<std::size_t>(index)]))
        layer->addChild(makeOneItemContFrom(*item, viewSize, row->getContentSize()), kRowContentTag, kRowContentTag);
}

Node* GameStove::makeIconForm(const Item_Details& item, const Size& viewSize) {
    Node* caseFrame =
        picture(strFormat("frame/icmnCase0%d", std::clamp<int>(item.grade, 0, 9)).c_str(), "png", kIconFallback);
    const Size s = caseFrame->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(s);
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    addTo(icon, caseFrame, kIconFrameTag, Point(s.width / 2, s.height / 2));
    addTo(icon, screen_kit::sprite(strFormat("cThumbnails/cThumbnails_%d", item.S).c_str()), kIconPictureTag,
          Point(s.width / 2, s.height / 2));
    if (Node* step =
            screen_kit::digitStrip(std::to_string(std::clamp<int>(item.number, 0, 9)), "forGui/no09", 10, 12)) {
        const Size d = step->getContentSize();
        addTo(icon, step, kIconStepTag, Point(s.width - d.width / 2, s.height - d.height / 2));
        step->setVisible(item.number >= 1);
    }
    if (Node* count = screen_kit::digitStrip(std::to_string(item.sums), "forGui/no05", 11, 12)) {
        const Size d = count->getContentSize();
        addTo(icon, count, kIconCountTag, Point(s.width - 4 - d.width / 2, 4 + d.height / 2));
        count->setVisible(item.iSuperposition == 1);
    }
    Node* area = Node::create();
    area->setContentSize(s);
    addTo(icon, rowButton(menu_selector(GameStove::onViewEquipmentCallback), area, viewSize), kIconViewTag,
          Point(s.width / 2, s.height / 2));
    if (Node* level = screen_kit::digitStrip(std::to_string(item.level), "forGui/no07", 11, 10)) {
        addTo(icon, level, kIconLevelTag, Point(s.width / 2, s.height / 2));
        level->setVisible(m_forGui != kMaterialsKind);
    }
    return icon;
}

Node* GameStove::makeOneItemContFrom(const Item_Details& item, const Size& viewSize, const Size& rowSize) {
    Node* content = clearLayer(rowSize);
    const bool appraised = item.authenticate == 1;
    Node* icon = makeIconForm(item, viewSize);
    const Size i = icon->getContentSize();
    addTo(content, icon, kIconTag, Point(i.width / 2 + 12, rowSize.height / 2));

    if (appraised) {
        Node* lines = clearLayer(Size(80, 32));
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

    if (appraised) {
        if (Button* enchant =
                rowButton(menu_selector(GameStove::onEnchantCallback), enchantFace("forGui/b9"), viewSize)) {
            enchant->setImageForState(enchantFace("forGui/b10"), Button::kStatePressed);
            const Size b = enchant->getContentSize();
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
        addTo(content, name, kNameTag, Point(i.width + 16, 56 - name->getContentSize().height / 2));
    }
    if (appraised && item.useStatus != 0) {
        Node* worn = frame(strFormat("ksis_%d.png", static_cast<int>(item.useStatus)), kAtlas, Size(40, 40));
        worn->setScale(kStampScale);
        worn->setRotation(kStampRotation);
        addTo(content, worn, kWornTag, Point(rowSize.width - worn->getContentSize().width / 2 - 8, 52));
    }
    if (LabelTTF* id = label(strFormat("%d", item.gid), 14, kBlack)) {
        id->setVisible(false);
        addTo(content, id, kIdTag, Point(0, 0));
    }
    return content;
}

// ---- the operations ----

Item_Details* GameStove::rowItem(Object* sender) const {
    // The view button sits on the icon, the others on the row content itself.
    Node* node = dynamic_cast<Node*>(sender);
    for (int up = 0; up < 3 && node != nullptr; ++up) {
        node = node->getParent();
        auto* text = dynamic_cast<LabelTTF*>(child(node, kIdTag));
        if (text == nullptr)
            continue;
        const auto id = static_cast<std::int32_t>(std::strtol(text->getString().c_str(), nullptr, 10));
        if (std::find(m_equipAll.begin(), m_equipAll.end(), id) == m_equipAll.end())
            return nullptr;
        return GameData::getInstance()->getOneGoods(id);
    }
    return nullptr;
}

void GameStove::onViewEquipmentCallback(Object* sender) {
    Item_Details* item = rowItem(sender);
    if (item == nullptr)
        return;
    GoodsDetailOpening opening;
    opening.channel = kChannel;
    opening.item = item;
    opening.change = true;
    opening.menuPriority = kPriority;
    opening.horn = true;
    opening.headline = false;
    opening.operation = true;
    WorldScreens::showGoodsDetail(opening);
}

void GameStove::onAuthenticateCallback(Object* sender) {
    const Item_Details* item = rowItem(sender);
    if (item == nullptr || item->authenticate != 0)
        return;
    GameGc::show(kAppraiseReply);
    GameApp::send_Equipment_Authenticate_Sure(item->gid);
}

void GameStove::onEnchantCallback(Object* sender) {
    Item_Details* item = rowItem(sender);
    GameWorld* world = GameWorld::running();
    if (item != nullptr && world != nullptr)
        world->gotoEnchant(item, kChannel);
}
