#include "equipment/GameAuthenticate.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Item_Details.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Scene.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr int kReply = 10541;
constexpr const char* kAtlas = "forGui/eo";
constexpr float kBottomMenu = 79;
constexpr float kFormScale = 0.8f;
constexpr float kBarHeight = 40;
constexpr float kRowGap = 12;
constexpr int kMaxStar = 6;
const Size kPreviewSize(288, 128);
const Color3B kWhite{255, 255, 255};
const Color3B kYellow{255, 255, 0};

float spread() {
    return (Director::getInstance()->getWinSize().height - 480) / 8;
}

Node* sized(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

LabelExtHTML* rich(const std::string& markup, float size) {
    LabelExtHTML* label =
        LabelExtHTML::create(markup, kUiFont, size, kWhite, screen_kit::kControlTouchPriority, false, 1.0f);
    if (label != nullptr)
        screen_kit::anchorCentre(label);
    return label;
}

void setRich(Node* node, const std::string& markup) {
    if (auto* label = dynamic_cast<LabelExtHTML*>(node))
        label->setString(markup);
}

std::string valueLine(const IntroduceStruct& entry) {
    return strFormat("%s:<html><t> %d<t/><c>0,255,0<c/><html/>", escapeMarkup(entry.headline).c_str(), entry.values[0]);
}

int rowsFor(std::size_t entries) {
    return static_cast<int>((entries + 1) / 2);
}

// The item's large card: frame, picture, step badge at the top left, star pips, level plate at the lower left.
Node* makeLargeGoodsForm(const Item_Details& item) {
    const int star = std::clamp<int>(item.grade, 0, kMaxStar);
    Node* back = picture(strFormat("frame/iglCase%02d", star).c_str(), "png", Size(140, 200));
    const Size s = back->getContentSize();
    Node* card = sized(s);
    back->setPosition(s.width / 2, s.height / 2);
    card->addChild(back, 0, GameAuthenticate::kCardFrameTag);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", item.L).c_str(), "png", Size(120, 180));
    art->setPosition(s.width / 2, s.height / 2);
    card->addChild(art, 1, GameAuthenticate::kCardPictureTag);

    Node* badge = frame("eop06.png", kAtlas);
    const Size b = badge->getContentSize();
    badge->setPosition(b.width / 2, s.height - b.height / 2);
    if (Node* digits = screen_kit::digitStrip(strFormat("%d", item.number), "forGui/no09", 10, 12)) {
        digits->setPosition(b.width / 2, b.height / 2);
        badge->addChild(digits, 0, GameAuthenticate::kInnerTag);
    }
    card->addChild(badge, 2, GameAuthenticate::kCardBadgeTag);

    Node* stars = Node::create();
    float x = 0;
    float height = 0;
    for (int i = 1; i <= star; ++i) {
        Node* pip = screen_kit::halfPicture("forGui/pair06", true);
        const Size p = pip->getContentSize();
        pip->setPosition(x + p.width / 2, p.height / 2);
        stars->addChild(pip, i, i);
        x += p.width + 4;
        height = p.height;
    }
    stars->setContentSize(Size(std::max(0.0f, x - 4), height));
    screen_kit::centre(stars, Point(s.width / 2 - 4, 16));
    card->addChild(stars, 3, GameAuthenticate::kCardStarsTag);

    Node* plate = frame("eop07.png", kAtlas, Size(48, 20));
    const Size l = plate->getContentSize();
    plate->setPosition(l.width / 2 + 4, l.height / 2 + 4);
    if (LabelTTF* level = screen_kit::label(strFormat("%d", item.level), 14, Color3B{0, 255, 0})) {
        level->setPosition(l.width / 2, l.height / 2);
        plate->addChild(level, 0, GameAuthenticate::kInnerTag);
    }
    card->addChild(plate, 4, GameAuthenticate::kCardLevelTag);
    return card;
}

// One row of a list: the row picture with its text (tag 0), hidden until the piece is revealed.
Node* makeRow(const std::string& text, bool hidden) {
    Node* row = frame("eop02.png", kAtlas, Size(120, 12));
    if (LabelExtHTML* line = rich(text, 12)) {
        line->setPosition(row->getContentSize().width / 2, row->getContentSize().height / 2);
        row->addChild(line, 0, GameAuthenticate::kInnerTag);
    }
    row->setVisible(!hidden);
    return row;
}

// A list under its heading: `texts` as hidden rows 1 to n, then the not-appraised row.
Node* makeList(const char* headingKey, const std::vector<std::string>& texts, float width) {
    Node* list = Node::create();
    Node* heading = screen_kit::label(LocalizedString(headingKey), 14, kYellow);
    const float headingHeight = heading != nullptr ? heading->getContentSize().height : 14;
    const float height = headingHeight + kRowGap * static_cast<float>(texts.size() + 1);
    list->setContentSize(Size(width, height));
    if (heading != nullptr) {
        screen_kit::place(heading, Point(0, 1), Point(0, height));
        list->addChild(heading, 0, GameAuthenticate::kHeadingTag);
    }
    float y = height - headingHeight - kRowGap / 2;
    const int n = static_cast<int>(texts.size());
    for (int i = 0; i <= n; ++i, y -= kRowGap) {
        const bool undo = i == n;
        Node* row = makeRow(undo ? LocalizedString("Equipment_Authenticate_Str_UnDo") : texts[i], !undo);
        row->setPosition(width / 2, y);
        list->addChild(row, i + 1, i + 1);
    }
    return list;
}

} // namespace

void registerGameAuthenticateScreen() {
    registerScreen<GameAuthenticate>(&WorldScreens::authenticate);
}

GameAuthenticate* GameAuthenticate::create() {
    return createAutoreleased<GameAuthenticate>();
}

GameAuthenticate::GameAuthenticate() : HubScreen({-128, screen_kit::kControlTouchPriority}) {}

GameAuthenticate::~GameAuthenticate() {
    clearMemory();
    log("~GameAuthenticate");
}

bool GameAuthenticate::init() {
    return initWithBaseLayers(kBottomMenu, kBottomMenu / 2, Color4B{0, 0, 0, 0}, kContentTag);
}

Item_Details* GameAuthenticate::item() const {
    return GameData::getInstance()->getOneGoods(m_itemId);
}

Node* GameAuthenticate::panel() const {
    return child(getChildByTag(kContentTag), kPanelTag);
}

// ---- building ----

bool GameAuthenticate::gameInit(Item_Details* item, char channel) {
    if (item == nullptr)
        return false;
    m_itemId = item->gid;
    setChannel(channel);
    screen_kit::loadAtlas(kAtlas);
    buildScreen(*item);
    // A piece appraised already shows what appraisal revealed.
    if (item->authenticate != 0)
        onRefreshInterface(item);
    return true;
}

void GameAuthenticate::buildScreen(const Item_Details& item) {
    Node* content = getChildByTag(kContentTag);
    content->removeAllChildrenWithCleanup(true);
    const Size size = content->getContentSize();

    Node* title = frame("eop08.png", kAtlas);
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height - t.height / 2);
    Node* caption = picture("forGui/f159", "png", Size(80, 24));
    caption->setPosition(t.width / 2, t.height / 2 + 2);
    title->addChild(caption, 0);
    content->addChild(title, kTitleTag + 1, kTitleTag);

    Node* backdrop = picture("forGui/d6", "jpg");
    const Size b = backdrop->getContentSize();
    const Point origin(size.width / 2 - b.width / 2, size.height - t.height / 2 - b.height);
    screen_kit::place(backdrop, Point(0, 0), origin);
    for (int side = 0; side < 2; ++side) {
        Node* strip = picture("forGui/sidebar", "png");
        const Size w = strip->getContentSize();
        strip->setPosition(side == 0 ? w.width / 2 : b.width - w.width / 2, b.height - w.height / 2);
        backdrop->addChild(strip, 1);
    }
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    LayerColor* effects = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    effects->setPosition(origin);
    content->addChild(effects, kEffectTag, kEffectTag);
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    layer->setPosition(origin);
    content->addChild(layer, kPanelTag, kPanelTag);

    // From the top of what shows under the title bar, each part one gap below the one above it.
    const float gap = spread() + 8;
    const float top = size.height - t.height - origin.y;
    Node* card = makeLargeGoodsForm(item);
    card->setScale(kFormScale);
    const float cardHeight = card->getContentSize().height * kFormScale;
    const float cardBottom = top - gap - cardHeight;
    screen_kit::place(card, Point(0, 0), Point(16, cardBottom));
    layer->addChild(card, kCardTag, kCardTag);

    Node* intro = makeIntroForm(item);
    intro->setScale(kFormScale);
    const Size i(intro->getContentSize().width * kFormScale, intro->getContentSize().height * kFormScale);
    screen_kit::place(intro, Point(0, 0), Point(b.width - 16 - i.width, cardBottom + cardHeight - i.height));
    layer->addChild(intro, kIntroTag, kIntroTag);

    Node* preview = makePreviewForm(item);
    const float previewBottom = cardBottom - gap - kPreviewSize.height;
    screen_kit::centre(preview, Point(b.width / 2, previewBottom + kPreviewSize.height / 2));
    layer->addChild(preview, kPreviewTag, kPreviewTag);

    Node* bar = makeButtonBar(b.width);
    bar->setPosition(0, previewBottom - gap - 16 - kBarHeight);
    layer->addChild(bar, kBarTag, kBarTag);
}

Node* GameAuthenticate::makeIntroForm(const Item_Details& item) {
    Node* back = frame("eop00.png", kAtlas);
    Node* intro = screen_kit::formOn(back, Point(0, 0), kIntroBackTag);
    const Size s = intro->getContentSize();
    const std::string name = richBlockOutlined(item.nickName, screen_kit::starColour(item.grade));
    float y = s.height;
    if (LabelExtHTML* line = rich(name, 14)) {
        const float h = line->getContentSize().height;
        line->setPosition(s.width / 2 + 4, s.height - h - 16 + h / 2);
        intro->addChild(line, kIntroNameTag, kIntroNameTag);
        y = s.height - h - 16;
    }
    std::vector<std::string> base;
    for (const IntroduceStruct& entry : item.attributeVec)
        base.push_back(strFormat("%s: %d", escapeMarkup(entry.headline).c_str(), entry.values[0]));
    Node* attributes = makeList("Attribute_Str", base, s.width);
    y -= attributes->getContentSize().height;
    attributes->setPosition(0, y);
    intro->addChild(attributes, kAttributeListTag, kAttributeListTag);

    std::vector<std::string> extras;
    const std::vector<IntroduceStruct>& list = item.attHideVec;
    for (std::size_t r = 0; r < list.size(); r += 2) {
        std::string text = strFormat("%s %d", escapeMarkup(list[r].headline).c_str(), list[r].values[0]);
        if (r + 1 < list.size())
            text += strFormat("  %s %d", escapeMarkup(list[r + 1].headline).c_str(), list[r + 1].values[0]);
        extras.push_back(text);
    }
    Node* extra = makeList("AttributeExt_Str", extras, s.width);
    y -= extra->getContentSize().height;
    extra->setPosition(0, y);
    intro->addChild(extra, kExtraListTag, kExtraListTag);
    return intro;
}

Node* GameAuthenticate::makePreviewForm(const Item_Details& item) {
    Node* preview = sized(kPreviewSize);
    const Size s = kPreviewSize;
    Node* box = screen_kit::scale9Box("forGui/squared10", s);
    box->setPosition(s.width / 2, s.height / 2);
    preview->addChild(box, 0, 0);

    Node* plate = frame("eop03.png", kAtlas);
    const Size p = plate->getContentSize();
    plate->setPosition(s.width / 2, s.height - p.height / 2);
    if (Node* caption = screen_kit::outlined(LocalizedString("Equipment_Authenticate_Preview_Str"), 14, kYellow)) {
        caption->setPosition(p.width / 2, p.height / 2);
        plate->addChild(caption, 0, kInnerTag);
    }
    preview->addChild(plate, kPreviewTitleTag, kPreviewTitleTag);

    const float levelY = s.height - p.height - 12;
    if (LabelExtHTML* level = rich(strFormat("Lev:%d", item.level), 12)) {
        level->setPosition(s.width / 4, levelY);
        preview->addChild(level, kPreviewLevelTag, kPreviewLevelTag);
    }
    Node* hidden = sized(Size(s.width / 2, s.height));
    Node* values = sized(Size(s.width / 2, s.height));
    float y = levelY - 16;
    int row = 0;
    for (const IntroduceStruct& entry : item.attributeVec) {
        if (entry.type == 2)
            continue;
        const std::string name = escapeMarkup(entry.headline);
        if (LabelExtHTML* unknown =
                rich(strFormat("%s:<html><t> %s<t/><c>0,255,0<c/><html/>", name.c_str(), "????"), 12)) {
            unknown->setPosition(s.width / 4, y);
            hidden->addChild(unknown, row, row);
        }
        if (LabelExtHTML* value = rich(valueLine(entry), 12)) {
            value->setPosition(s.width / 4, y);
            values->addChild(value, row, row);
        }
        y -= 14;
        ++row;
    }
    preview->addChild(hidden, kHiddenColumnTag, kHiddenColumnTag);
    values->setPosition(s.width / 2, 0);
    values->setVisible(false);
    preview->addChild(values, kValueColumnTag, kValueColumnTag);

    Node* pair = screen_kit::halfPicture("forGui/pair08", false);
    pair->setPosition(24, 16);
    preview->addChild(pair, 5, 5);
    Node* arrow = frame("eop04.png", kAtlas);
    arrow->setPosition(s.width / 2, s.height / 2);
    preview->addChild(arrow, 6, 6);
    if (LabelTTF* cost =
            screen_kit::label(LocalizedString("Equipment_Authenticate_Authenticate_Cost_Str"), 14, kWhite)) {
        screen_kit::place(cost, Point(0, 0.5f), Point(44, 16));
        preview->addChild(cost, kPreviewCostTag, kPreviewCostTag);
    }
    return preview;
}

Node* GameAuthenticate::makeButtonBar(float width) {
    LayerColor* bar = LayerColor::create(Color4B{0, 0, 0, 0}, width, kBarHeight);
    const struct {
        int tag;
        SEL_MenuHandler handler;
        const char* face;
        float at;
    } buttons[] = {{kCloseTag, menu_selector(GameAuthenticate::onCloseCallback), "eops_0.png", 0.25f},
                   {kAppraiseTag, menu_selector(GameAuthenticate::onAuthenticateSureCallback), "eops_8.png", 0.75f}};
    for (const auto& entry : buttons) {
        Node* face = frame(entry.face, kAtlas, Size(60, 32));
        if (Button* button = screen_kit::faceButton(this, entry.handler, face, controlPriority())) {
            button->setPosition(width * entry.at, kBarHeight / 2);
            bar->addChild(button, entry.tag, entry.tag);
        }
    }
    return bar;
}

// ---- revealing ----

void GameAuthenticate::onRefreshInterface(const Item_Details* item) {
    Node* layer = panel();
    if (item == nullptr || layer == nullptr)
        return;
    Node* intro = child(layer, kIntroTag);
    Node* attributes = child(intro, kAttributeListTag);
    const int n = static_cast<int>(item->attributeVec.size());
    for (int r = 1; r <= n; ++r)
        if (Node* row = child(attributes, r))
            row->setVisible(true);
    if (Node* undo = child(attributes, n + 1))
        undo->setVisible(false);
    // The not-appraised row follows the extra rows, two entries to a row.
    Node* extras = child(intro, kExtraListTag);
    const int m = rowsFor(item->attHideVec.size());
    for (int r = 1; r <= m; ++r)
        if (Node* row = child(extras, r))
            row->setVisible(true);
    if (Node* undo = child(extras, m + 1))
        undo->setVisible(false);

    Node* preview = child(layer, kPreviewTag);
    setRich(child(preview, kPreviewLevelTag), strFormat("Lev:%d", item->level));
    Node* values = child(preview, kValueColumnTag);
    if (values == nullptr)
        return;
    values->setVisible(item->authenticate != 0);
    int row = 0;
    for (const IntroduceStruct& entry : item->attributeVec) {
        if (entry.type == 2)
            continue;
        setRich(child(values, row++), valueLine(entry));
    }
}

// ---- replies ----

void GameAuthenticate::recv_Equipment_Authenticate(ByteArray*, ActionId actionId, std::int32_t id) {
    GameGc::disappear(actionId, false);
    Item_Details* shown = GameData::getInstance()->getOneGoods(id);
    if (shown == nullptr || id != m_itemId)
        return;
    onRefreshInterface(shown);
    playIntensifyOfCartoon(child(getChildByTag(kContentTag), kEffectTag), kParticleEffect, kFrameEffect);
}

void GameAuthenticate::playIntensifyOfCartoon(Node* layer, int particle, int cartoon) {
    if (layer == nullptr)
        return;
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    GameEffectCache::getInstance()->playCartoon_Recycle(layer, cartoon, 1, 0.1f, Point(s.width / 2, s.height * 3 / 4),
                                                        false, 1);
    ParticleBatchNode* batch = ParticleBatchNode::create(strFormat("effect/effect_%d.png", particle), 500);
    ParticleSystemQuad* system = ParticleSystemQuad::create(strFormat("effect/effect_%d.plist", particle));
    if (batch == nullptr || system == nullptr)
        return;
    system->setPosition(Point(81, s.height - spread() - 8 - 95));
    batch->addChild(system);
    layer->addChild(batch, 2);
}

// ---- taps ----

void GameAuthenticate::onAuthenticateSureCallback(Object*) {
    const Item_Details* shown = item();
    if (shown == nullptr || shown->authenticate != 0)
        return;
    GameGc::show(kReply);
    GameApp::send_Equipment_Authenticate_Sure(shown->gid);
}

void GameAuthenticate::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    switch (m_channel) {
    case 0:
        world->gotoKnapsack(1);
        return;
    case 1:
        world->gotoStove(1);
        return;
    default:
        return;
    }
}
