/*
 * Shows one piece of equipment for appraisal, sends the request and reveals the result. The screen
 * keeps the item's id and fetches the record again when it needs it. gameInit builds the card, the
 * attribute lists and the preview with the real values already in place but hidden;
 * onRefreshInterface then finds the nodes by tag and switches them, both for a piece appraised
 * earlier and when the reply arrives. The builders and the refresh must therefore number their
 * rows alike. Large parts of the layout are borrowed from EquipUpgradeScreen's static form
 * builders.
 */
#include "equipment/GameAuthenticate.h"

#include "cards/CardUpgradeKit.h"
#include "equipment/EquipUpgradeScreen.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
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

#include "engine/Log.h"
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
const Size kPreviewSize(288, 128);
const Color3B kWhite{255, 255, 255};
const Color3B kYellow{255, 255, 0};

Node* sized(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

using card_upgrade::rich;
using card_upgrade::setRich;

// The headline is escaped because it goes into markup, where its own special characters could be
// read as tags. The number follows in the colour 0,255,0, so a headline Attack with value 35 reads
// Attack: 35 with a green 35.
std::string valueLine(const IntroduceStruct& entry) {
    return strFormat("%s:<html><t> %d<t/><c>0,255,0<c/><html/>", escapeMarkup(entry.headline).c_str(), entry.values[0]);
}

// Rounds up to whole rows of two: 0 entries need 0 rows, 3 need 2 and 4 need 2. This has to agree
// with the pairing in makeIntroForm, or the refresh would address the wrong rows.
int rowsFor(std::size_t entries) {
    return static_cast<int>((entries + 1) / 2);
}

// The frame's item card with its step badge at the top left and its level plate at the lower left.
Node* makeLargeGoodsForm(const Item_Details& item) {
    // Calls the shared builder without its enhance option, then moves two parts by their centres.
    // A badge of 30 x 20 on a card 200 high goes to (15, 190), flush with the corner; the plate
    // keeps 4 points of margin.
    Node* card = EquipUpgradeScreen::makeLargeGoodsForm(item);
    const Size s = card->getContentSize();
    if (Node* badge = child(card, EquipUpgradeScreen::kCardStepTag)) {
        const Size b = badge->getContentSize();
        badge->setPosition(b.width / 2, s.height - b.height / 2);
    }
    if (Node* plate = child(card, EquipUpgradeScreen::kCardPlateTag)) {
        const Size l = plate->getContentSize();
        plate->setPosition(l.width / 2 + 4, l.height / 2 + 4);
    }
    return card;
}

// One row of a list: the row picture with its text (tag 0), hidden until the piece is revealed.
Node* makeRow(const std::string& text, bool hidden) {
    // Visibility is set on the row picture, so its text appears and disappears with it. The
    // fallback height of 12 equals kRowGap, which lets rows stack without overlapping.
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
    // One row more than there are texts, for the not-appraised row. A heading 16 high over 3 texts
    // gives 16 + 12 * 4 = 64, with row centres at 42, 30, 18 and 6.
    const float height = headingHeight + kRowGap * static_cast<float>(texts.size() + 1);
    list->setContentSize(Size(width, height));
    if (heading != nullptr) {
        screen_kit::place(heading, Point(0, 1), Point(0, height));
        list->addChild(heading, 0, GameAuthenticate::kHeadingTag);
    }
    float y = height - headingHeight - kRowGap / 2;
    const int n = static_cast<int>(texts.size());
    // The loop runs one past the last text on purpose: at i == n the not-appraised text is used
    // and texts[i] is not read. That row gets tag n + 1 and starts visible, the others get 1 to n
    // and start hidden. An empty list still shows its not-appraised row.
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
    // Creates the content layer under kContentTag. buildScreen uses that layer without a null
    // check, so gameInit must come after a successful init.
    return initWithBaseLayers(kBottomMenu, kBottomMenu / 2, Color4B{0, 0, 0, 0}, kContentTag);
}

Item_Details* GameAuthenticate::item() const {
    // The result can be null, for instance once the item has left the model, so callers have to
    // test it at each use.
    return GameData::getInstance()->getOneGoods(m_itemId);
}

Node* GameAuthenticate::panel() const {
    return child(getChildByTag(kContentTag), kPanelTag);
}

// ---- building ----

bool GameAuthenticate::gameInit(Item_Details* item, char channel) {
    // A null item is refused before anything is stored or built.
    if (item == nullptr)
        return false;
    m_itemId = item->gid;
    setChannel(channel);
    // The atlas is loaded ahead of buildScreen because the frames taken there come from it.
    screen_kit::loadAtlas(kAtlas);
    buildScreen(*item);
    // A piece appraised already shows what appraisal revealed.
    if (item->authenticate != 0)
        onRefreshInterface(item);
    return true;
}

void GameAuthenticate::buildScreen(const Item_Details& item) {
    Node* content = getChildByTag(kContentTag);
    // Emptying the content first means that building again replaces the old nodes and does not
    // leave two sets under the same tags.
    content->removeAllChildrenWithCleanup(true);
    const Size size = content->getContentSize();

    Node* title = EquipUpgradeScreen::makeTitForm("eop08.png", "forGui/f159");
    const Size t = title->getContentSize();
    // The title form is anchored at its bottom centre, so lowering it by its full height puts its
    // top edge on the top of the content.
    title->setPosition(size.width / 2, size.height - t.height);
    content->addChild(title, kTitleTag + 1, kTitleTag);

    // The backdrop's top is at the middle of the title bar, which is drawn over it.
    Node* backdrop = EquipUpgradeScreen::makeBackdropForm("forGui/d6");
    const Size b = backdrop->getContentSize();
    // The backdrop's lower left corner, which the two layers below also use so that all three
    // cover the same area. Content 480 high, title 40 and backdrop 430 give y = 480 - 20 - 430 =
    // 30. The backdrop itself is positioned by its bottom centre.
    const Point origin(size.width / 2 - b.width / 2, size.height - t.height / 2 - b.height);
    backdrop->setPosition(size.width / 2, origin.y);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    // Effects have a layer of their own because playIntensifyOfCartoon empties it on each run; the
    // card and lists must not be in it.
    LayerColor* effects = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    effects->setPosition(origin);
    content->addChild(effects, kEffectTag, kEffectTag);
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    layer->setPosition(origin);
    content->addChild(layer, kPanelTag, kPanelTag);

    // From the top of what shows under the title bar, each part one gap below the one above it.
    const float gap = card_upgrade::spread() + 8;
    // Measured inside the layer. Continuing the example, top is 480 - 40 - 30 = 410. With a gap of
    // 10 and a scaled card 120 high, the card's bottom is at 280, the preview's at 142 and the
    // button bar's at 142 - 10 - 16 - 40 = 76.
    const float top = size.height - t.height - origin.y;
    Node* card = makeLargeGoodsForm(item);
    card->setScale(kFormScale);
    // The content size does not include the scale, so it is multiplied in by hand here and for the
    // attribute panel.
    const float cardHeight = card->getContentSize().height * kFormScale;
    const float cardBottom = top - gap - cardHeight;
    screen_kit::place(card, Point(0, 0), Point(16, cardBottom));
    layer->addChild(card, kCardTag, kCardTag);

    Node* intro = makeIntroForm(item);
    intro->setScale(kFormScale);
    const Size i(intro->getContentSize().width * kFormScale, intro->getContentSize().height * kFormScale);
    // Lines up the panel's top edge with the card's, 16 points in from the right side.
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
    // y is the lower edge of what has been placed so far, and each list is hung below it. Without
    // a name line it stays at the top and the lists move up.
    float y = s.height;
    if (LabelExtHTML* line = rich(name, 14)) {
        const float h = line->getContentSize().height;
        line->setPosition(s.width / 2 + 4, s.height - h - 16 + h / 2);
        intro->addChild(line, kIntroNameTag, kIntroNameTag);
        y = s.height - h - 16;
    }
    // Each attribute gets a row here, including those of type 2 that the preview leaves out, so
    // row numbers in this list and in the preview do not correspond.
    std::vector<std::string> base;
    for (const IntroduceStruct& entry : item.attributeVec)
        base.push_back(strFormat("%s: %d", escapeMarkup(entry.headline).c_str(), entry.values[0]));
    Node* attributes = makeList("Attribute_Str", base, s.width);
    y -= attributes->getContentSize().height;
    attributes->setPosition(0, y);
    intro->addChild(attributes, kAttributeListTag, kAttributeListTag);

    std::vector<std::string> extras;
    const std::vector<IntroduceStruct>& list = item.attHideVec;
    // Two entries share a row, and the bounds test leaves the last one alone when the count is
    // odd: five entries make rows of 2, 2 and 1.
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
    // Two columns with the same row tags and heights: one shows question marks, the other the real
    // values. Both are filled now, and appraisal only has to make the second visible.
    Node* hidden = sized(Size(s.width / 2, s.height));
    Node* values = sized(Size(s.width / 2, s.height));
    float y = levelY - 16;
    // Counts just the entries that are kept, so tags and heights have no holes. Types 1, 2, 3 give
    // rows 0 and 1; onRefreshInterface skips type 2 in the same way and must go on doing so.
    int row = 0;
    for (const IntroduceStruct& entry : item.attributeVec) {
        if (entry.type == 2)
            continue;
        const std::string name = escapeMarkup(entry.headline);
        // The question marks are passed as an argument and so stay apart from the < that follows.
        // Written together in one literal, the last two marks and the < would form a trigraph,
        // which older C++ standards read as an opening brace.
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
    // Text is centred at a quarter of the form's width in both columns. Shifting this one by half
    // puts its text at 144 + 72 = 216 of 288, against 72 for the question marks.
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
    // One entry per button, placed at a fraction of the bar's width: on a bar 320 wide the centres
    // fall at 80 and 240.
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
    // The count must match the one the list was built from, because the not-appraised row is found
    // by its tag n + 1. With three attributes, rows 1 to 3 appear and row 4 disappears.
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
    // The level and the values are written again from the given record, since the labels still
    // hold what it said when the screen was built.
    setRich(child(preview, kPreviewLevelTag), strFormat("Lev:%d", item->level));
    Node* values = child(preview, kValueColumnTag);
    if (values == nullptr)
        return;
    values->setVisible(item->authenticate != 0);
    int row = 0;
    for (const IntroduceStruct& entry : item->attributeVec) {
        if (entry.type == 2)
            continue;
        // The row number advances for each kept entry, in step with the tags makePreviewForm gave.
        setRich(child(values, row++), valueLine(entry));
    }
}

// ---- replies ----

void GameAuthenticate::recv_Equipment_Authenticate(ByteArray*, ActionId actionId, std::int32_t id) {
    // The wait overlay is taken down before the checks, so a reply about another item, or one no
    // longer held, still gives control back to the player.
    GameGc::disappear(actionId, false);
    Item_Details* shown = GameData::getInstance()->getOneGoods(id);
    // A reply that names a different item leaves this screen as it is.
    if (shown == nullptr || id != m_itemId)
        return;
    onRefreshInterface(shown);
    playIntensifyOfCartoon(child(getChildByTag(kContentTag), kEffectTag), kParticleEffect, kFrameEffect);
}

void GameAuthenticate::playIntensifyOfCartoon(Node* layer, int particle, int cartoon) {
    if (layer == nullptr)
        return;
    // Clears what an earlier run left, so particles do not pile up.
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    GameEffectCache::getInstance()->playCartoon_Recycle(layer, cartoon, 1, 0.1f, Point(s.width / 2, s.height * 3 / 4),
                                                        false, 1);
    // The height contains the same spread() + 8 gap that buildScreen puts above the card, so the
    // particles move with the card when that spacing changes.
    card_upgrade::addParticles(layer, particle, Point(81, s.height - card_upgrade::spread() - 8 - 95));
}

// ---- taps ----

void GameAuthenticate::onAuthenticateSureCallback(Object*) {
    const Item_Details* shown = item();
    // The button stays on the bar after the appraisal; this test makes further taps do nothing.
    // The record is looked up at the time of the tap, so a change since opening counts.
    if (shown == nullptr || shown->authenticate != 0)
        return;
    GameGc::show(kReply);
    GameApp::send_Equipment_Authenticate_Sure(shown->gid);
}

void GameAuthenticate::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    // The channel numbers differ from EquipUpgradeScreen::closeToChannel, where 1 is the lineup
    // and 2 the forge's list. Other channels leave the screen open.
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
