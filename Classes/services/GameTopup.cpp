#include "services/GameTopup.h"

#include "services/MarketKit.h"
#include "services/TopupTables.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/GameApp.h"

#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::at;
using screen_kit::child;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/recharge";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr float kPanelHeight = 184;
const Color3B kYellow{255, 255, 0};
const Color3B kWhite{255, 255, 255};
const Color3B kSentenceColour{141, 230, 237};

Node* rechargeFrame(const char* name, const Size& fallback) {
    screen_kit::loadAtlas(kAtlas);
    return screen_kit::frame(name, kAtlas, fallback);
}

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

struct VipState {
    int level = 0;
    int accumulated = 0;
    int needed = 0;
};

VipState vipState() {
    VipState state;
    if (const Hero* hero = GameData::getInstance()->hero.get())
        state = VipState{hero->vipLevel, hero->vipExp, hero->vipExpNext};
    return state;
}

int missing(const VipState& vip) {
    const long long left = static_cast<long long>(vip.needed) - vip.accumulated;
    return static_cast<int>(std::clamp<long long>(left, 0, INT32_MAX));
}

} // namespace

void registerGameTopupScreen() {
    registerScreen<GameTopup>(&WorldScreens::topup);
}

GameTopup* GameTopup::create() {
    return createAutoreleased<GameTopup>();
}

GameTopup::GameTopup() : HubScreen({kTouchPriority, kControlPriority}) {}

GameTopup::~GameTopup() {
    m_amounts.clear();
    log("~GameTopup");
}

bool GameTopup::init() {
    if (!initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kContentTag))
        return false;
    m_amounts = topup_tables::readTopupValues();
    return true;
}

Node* GameTopup::panel() const {
    return child(content(), kPanelTag);
}

TableView* GameTopup::table() const {
    return dynamic_cast<TableView*>(child(content(), kTableTag));
}

int GameTopup::nextLevel(int vipLevel) {
    return std::clamp(vipLevel + 1, 1, topup_tables::kTopLevel);
}

bool GameTopup::gameInit() {
    Node* layer = content();
    if (layer == nullptr)
        return true;
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kAtlas);
    const Size size = layer->getContentSize();
    const float margin = screen_kit::sideMargin();

    Node* backdrop = market_kit::makeBackdrop(size, "forGui/d13", 4);
    Node* box = screen_kit::scale9Box("forGui/squared3", Size(size.width - 2 * margin, size.height));
    box->setPosition(size.width / 2, size.height / 2);
    box->setVisible(false);
    backdrop->addChild(box, 3, 3);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameTopup::onCloseCallback), "recharge00.png", kAtlas,
                                            "forGui/f71", 0, kTitleCaptionTag, kTitleCloseTag, kTitleFrameTag);
    const float titleBottom = size.height - title->getContentSize().height;
    title->setPosition(size.width / 2, titleBottom);
    layer->addChild(title, kTitleTag, kTitleTag);

    Node* details = makeDetailsFrom("forGui/squared10");
    const float panelTop = titleBottom + 16;
    const float panelBottom = panelTop - details->getContentSize().height;
    screen_kit::centre(details, Point(size.width / 2, panelTop - details->getContentSize().height / 2));
    layer->addChild(details, kPanelTag, kPanelTag);

    const float listHeight = std::max(panelBottom - 32 - (size.height - 480) / 2, kCellHeight);
    TableView* view = TableView::create(this, Size(kCellWidth, listHeight));
    view->setDelegate(this);
    view->setTouchPriority(kControlPriority);
    view->setDirection(kScrollViewDirectionVertical);
    view->setVerticalFillOrder(kTableViewFillTopDown);
    view->setPosition((size.width - kCellWidth) / 2, panelBottom - listHeight);
    layer->addChild(view, kTableTag, kTableTag);
    view->reloadData();
    return true;
}

// ---- the VIP panel ----

Node* GameTopup::makeDetailsFrom(const char* boxImage) {
    const Size window = screen_kit::winSize();
    const float margin = screen_kit::sideMargin();
    const Size size(window.width - 16, kPanelHeight);
    Node* details = Node::create();
    details->setContentSize(size);
    Node* box = screen_kit::scale9Box(boxImage, size);
    box->setPosition(size.width / 2, size.height / 2);
    box->setVisible(false);
    details->addChild(box, kPanelBoxTag, kPanelBoxTag);

    Node* form = makeVipFrom("forGui/vip");
    const float formHeight = form->getContentSize().height;
    screen_kit::centre(form, Point(size.width / 2, size.height - formHeight));
    details->addChild(form, kVipFormTag, kVipFormTag);

    Node* sentence = makeSentence(size.width);
    const Size s = sentence->getContentSize();
    const float sentenceY = size.height - formHeight - s.height;
    // An outlined label draws centred on its position.
    sentence->setPosition(s.width / 2 + 16 + margin, sentenceY);
    details->addChild(sentence, kSentenceTag, kSentenceTag);

    if (Button* privileges = screen_kit::faceButton(this, menu_selector(GameTopup::onPrivilegeCallback),
                                                    rechargeFrame("recharge01.png", Size(60, 40)))) {
        privileges->setPosition(size.width - margin - privileges->getContentSize().width / 2 - 12, sentenceY);
        details->addChild(privileges, kPrivilegeButtonTag, kPrivilegeButtonTag);
    }
    Node* giftFace = picture("forGui/b9", "png", Size(56, 24));
    Node* giftCaption = picture("forGui/f41", "png", Size(40, 20));
    giftCaption->setPosition(giftFace->getContentSize().width / 2, giftFace->getContentSize().height / 2);
    giftFace->addChild(giftCaption, 0, 0);
    if (Button* gift = screen_kit::faceButton(this, menu_selector(GameTopup::onGetGiftCallback), giftFace)) {
        gift->setPosition(size.width - margin - gift->getContentSize().width / 2 - 12, size.height - formHeight);
        gift->setVisible(false);
        details->addChild(gift, kGiftTag, kGiftTag);
    }

    const float below = sentenceY - s.height / 2;
    const Size plateSize(size.width - (window.width - screen_kit::kDesignWidth), std::max(below - 8, 40.0f));
    Node* privileges = clearLayer(plateSize);
    Node* plate = rechargeFrame("recharge05.png", Size(80, 20));
    screen_kit::place(plate, Point(0, 1), Point(0, plateSize.height));
    Node* plateText = rechargeFrame("recharge09.png", Size(60, 16));
    plateText->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(plateText, 0, 0);
    privileges->addChild(plate, kPlateTag, kPlateTag);
    Node* strip = rechargeFrame("recharge07.png", Size(plateSize.width - 8, 60));
    screen_kit::place(strip, Point(0.5f, 0), Point(plateSize.width / 2, 0));
    const Size stripSize = strip->getContentSize();
    for (int i = 0; i < topup_tables::kPrivileges; ++i) {
        Node* icon = makeIconFrom(i);
        const float w = icon->getContentSize().width;
        screen_kit::centre(icon, Point(w / 2 + 16 + (w + 12) * static_cast<float>(i), stripSize.height / 2));
        strip->addChild(icon, i, i);
    }
    privileges->addChild(strip, kStripTag, kStripTag);
    privileges->setPosition((size.width - plateSize.width) / 2, 4);
    details->addChild(privileges, kPrivilegesTag, kPrivilegesTag);
    setDetailsFrom(details);
    return details;
}

Node* GameTopup::makeVipFrom(const char* badgeImage) {
    Node* badge = picture(badgeImage, "png", Size(36, 20));
    Node* digits = screen_kit::digitStrip("0", "forGui/no08", 10, 14);
    Node* bar = market_kit::makeStandHand(rechargeFrame("recharge10.png", Size(180, 16)), "forGui/mk05", 0);
    const Size b = badge->getContentSize();
    const Size d = digits->getContentSize();
    const Size r = bar->getContentSize();
    const float height = std::max({b.height, d.height, r.height});
    Node* form = Node::create();
    form->setContentSize(Size(b.width + d.width + r.width + 8, height));
    badge->setPosition(b.width / 2, height / 2);
    form->addChild(badge, kBadgeTag, kBadgeTag);
    digits->ignoreAnchorPointForPosition(false);
    digits->setAnchorPoint(Point(0, 0.5f));
    digits->setPosition(b.width + 2, height / 2);
    form->addChild(digits, kVipDigitsTag, kVipDigitsTag);
    bar->setPosition(b.width + d.width + 8 + r.width / 2, height / 2);
    form->addChild(bar, kVipBarTag, kVipBarTag);
    setVipFrom(form);
    return form;
}

void GameTopup::setVipFrom(Node* form) {
    const VipState vip = vipState();
    if (auto* digits = dynamic_cast<LabelProtocol*>(child(form, kVipDigitsTag)))
        digits->setString(strFormat("%d", std::clamp(vip.level, 0, kShownVipLimit)));
    // The bar clamps what it shows; the model keeps what the server said.
    market_kit::setStandHand(child(form, kVipBarTag), market_kit::rechargePercent(vip.accumulated, vip.needed));
}

Node* GameTopup::makeSentence(float panelWidth) {
    const VipState vip = vipState();
    const int next = nextLevel(vip.level);
    const std::string text = fillNumbers(LocalizedString("Topup_conten_Str"), {missing(vip), next, next});
    const Size box(panelWidth / 2 + 40, 48);
    if (LabelExtShadow* made =
            LabelExtShadow::create(text, box, kTextAlignmentLeft, kUiFont, 14, Color4B{0, 0, 0, 0})) {
        made->setTextColor(kSentenceColour);
        made->setStrokeColor(Color3B{0, 0, 0});
        return made;
    }
    return screen_kit::outlined(text, 14, kSentenceColour);
}

void GameTopup::setDetailsFrom(Node* details) {
    if (details == nullptr)
        return;
    setVipFrom(child(details, kVipFormTag));
    if (Node* old = child(details, kSentenceTag)) {
        const Point where = old->getPosition();
        details->removeChild(old, true);
        Node* sentence = makeSentence(details->getContentSize().width);
        sentence->setPosition(where);
        details->addChild(sentence, kSentenceTag, kSentenceTag);
    }
    Node* strip = at(details, {kPrivilegesTag, kStripTag});
    for (int i = 0; i < topup_tables::kPrivileges; ++i)
        setIconFrom(child(strip, i), i);
}

Node* GameTopup::makeIconFrom(int) {
    Node* back = rechargeFrame("recharge06.png", Size(48, 48));
    const Size size = back->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    icon->addChild(back, kIconFrameTag, kIconFrameTag);
    if (LabelTTF* name = screen_kit::label("", 12, kWhite)) {
        name->setVisible(false);
        name->setPosition(size.width / 2, -8);
        icon->addChild(name, kIconNameTag, kIconNameTag);
    }
    if (LabelTTF* count = screen_kit::label("", 12, kWhite)) {
        count->setAnchorPoint(Point(1, 0));
        count->setPosition(size.width - 4, 4);
        icon->addChild(count, kIconCountTag, kIconCountTag);
    }
    return icon;
}

void GameTopup::setIconFrom(Node* icon, int index) {
    if (icon == nullptr)
        return;
    const int level = topup_tables::privilegeLevel(vipState().level);
    const auto privileges = topup_tables::readPrivileges(level);
    const auto& privilege = privileges[static_cast<std::size_t>(index)];
    // A missing entry or a picture id of 0 keeps what the icon shows.
    if (!privilege || privilege->icon == 0)
        return;
    log("str = %s", privilege->name.c_str());
    const Size size = icon->getContentSize();
    icon->removeChildByTag(kIconPictureTag, true);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", privilege->icon).c_str(), "png", Size(40, 40));
    art->setPosition(size.width / 2, size.height / 2);
    icon->addChild(art, kIconPictureTag, kIconPictureTag);
    screen_kit::setText(child(icon, kIconNameTag), privilege->name);
    screen_kit::setText(child(icon, kIconCountTag), strFormat("%d", privilege->no));
}

// ---- the amount rows ----

Size GameTopup::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

unsigned int GameTopup::numberOfCellsInTableView(TableView*) {
    return kRows;
}

TableViewCell* GameTopup::tableCellAtIndex(TableView* view, unsigned int index) {
    screen_kit::loadAtlas(kAtlas);
    TableViewCell* cell = view->dequeueCell();
    if (cell == nullptr)
        cell = TableViewCell::create();
    cell->removeChildByTag(kContainerTag, true);
    cell->addChild(makeRechargeFrom(index), 0, kContainerTag);
    return cell;
}

Node* GameTopup::makeRechargeFrom(unsigned int index) {
    Node* container = Node::create();
    container->setContentSize(Size(kCellWidth, kCellHeight));
    auto found = m_amounts.find(static_cast<int>(index));
    const std::optional<topup_tables::TopupRow> parsed =
        found != m_amounts.end() ? topup_tables::parseTopupRow(found->second) : std::nullopt;
    if (!parsed)
        return container;
    Node* row = makeOneRechargeFrom(parsed->amount, parsed->bonus, 0);
    screen_kit::centre(row, Point(kCellWidth / 2, kCellHeight / 2));
    container->addChild(row, kRowTag, kRowTag);
    return container;
}

Node* GameTopup::makeOneRechargeFrom(int amount, int bonus, int flag) {
    Node* back = rechargeFrame("recharge03.png", Size(kCellWidth, kCellHeight - 4));
    const Size size = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    row->addChild(back, kRowFrameTag, kRowFrameTag);
    if (Button* pay = screen_kit::faceButton(this, menu_selector(GameTopup::onRechargeCallback),
                                             rechargeFrame("recharge02.png", Size(70, 30)))) {
        pay->setPosition(size.width - 16 - pay->getContentSize().width / 2, size.height / 2);
        row->addChild(pay, kRowButtonTag, kRowButtonTag);
    }
    Node* plate = rechargeFrame("recharge04.png", Size(80, 20));
    const Size p = plate->getContentSize();
    plate->setPosition(p.width / 2 + 8, size.height - p.height + 8);
    if (LabelExtShadow* money = LabelExtShadow::create(fillNumbers(LocalizedString("Money_Str"), {amount}), kUiFont, 14,
                                                       Color4B{0, 0, 0, 0})) {
        money->setTextColor(kYellow);
        money->setStrokeColor(Color3B{0, 0, 0});
        money->setPosition(p.width / 2, p.height / 2);
        plate->addChild(money, kPlateTextTag, kPlateTextTag);
    }
    row->addChild(plate, kRowPlateTag, kRowPlateTag);
    Node* gain = makeSignForm("forGui/cIcon03", amount, bonus);
    gain->setPosition(40, 4);
    row->addChild(gain, kRowGainTag, kRowGainTag);
    const struct {
        int value;
        int tag;
    } hidden[] = {{amount, kRowAmountTag}, {flag, kRowFlagTag}};
    for (const auto& h : hidden) {
        LabelTTF* label = LabelTTF::create(strFormat("%d", h.value), kUiFont, 12);
        label->setVisible(false);
        row->addChild(label, h.tag, h.tag);
    }
    return row;
}

Node* GameTopup::makeSignForm(const char* icon, int amount, int bonus) {
    Node* form = Node::create();
    const Size size(80, 20);
    form->setContentSize(size);
    const long long coins = static_cast<long long>(amount) * 10;
    Node* parts[] = {picture(icon, "png", Size(20, 20)), screen_kit::outlined(strFormat("%lld", coins), 14, kWhite),
                     picture("forGui/cIcon06", "png", Size(12, 12)), picture(icon, "png", Size(20, 20)),
                     screen_kit::outlined(strFormat("%d", bonus), 14, kWhite)};
    float x = 0;
    int tag = kGainIconTag;
    // Pictures and outlined labels alike draw centred on their position.
    for (Node* part : parts) {
        if (part != nullptr) {
            const float w = part->getContentSize().width;
            part->setPosition(x + w / 2, size.height / 2);
            form->addChild(part, tag, tag);
            x += w + 2;
        }
        ++tag;
    }
    return form;
}

// ---- refresh, replies and buttons ----

void GameTopup::onRefreshInterface() {
    setDetailsFrom(panel());
}

void GameTopup::recv_Data_Pay(ByteArray*, ActionId actionId) {
    onRefreshInterface();
    GameGc::disappear(actionId, false);
}

void GameTopup::onCloseCallback(Object*) {
    market_kit::goHome();
}

void GameTopup::onRechargeCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* row = button != nullptr ? button->getParent() : nullptr;
    auto* label = dynamic_cast<LabelProtocol*>(child(row, kRowAmountTag));
    const int amount = label != nullptr ? std::atoi(label->getString().c_str()) : 0;
    // Only a row of the table has an amount; nothing else orders.
    if (amount <= 0)
        return;
    GameGc::show(kOrderReply);
    GameApp::send_recharge(kOrderKind, strFormat("%d", amount));
}

void GameTopup::onPrivilegeCallback(Object*) {
    market_kit::showVipExplain();
}

void GameTopup::onGetGiftCallback(Object*) {
    GameGc::show(kGiftReply);
    GameApp::send_Vip_Gift_Get();
}
