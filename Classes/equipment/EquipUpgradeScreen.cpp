/*
 * Builds the common frame of the equipment upgrade screens and refreshes it from the item's
 * record. buildFrame remembers the item's id and lays out title, backdrop, effect layer and form,
 * with the item card and attribute panel on the form. Further forms are stacked below the card,
 * each placement working from the edge above it. After an upgrade the level, attribute texts and
 * extra list are found again by tag and rewritten, so the tags given while building must match
 * those used in the updates. Closing goes to a page chosen by the channel.
 */
#include "equipment/EquipUpgradeScreen.h"

#include "cards/CardUpgradeKit.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "hub/GameWorld.h"
#include "model/GameData.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;
namespace cu = card_upgrade;

namespace {

constexpr const char* kAtlas = "forGui/eo";
// Frames and stars are drawn for stars 0 to 9.
constexpr int kLastStar = 9;
// The highest quality nameMarkup has a word and colour for; larger values are shown as this one.
constexpr int kLastQuality = 5;
// The gap between two rows, not the distance from one top to the next: addRow adds the row's own
// height to it.
constexpr float kRowPitch = 12;
constexpr float kAttributeListHeight = 48;
constexpr float kExtraListHeight = 96;
const Size kTitleFallback{320, 40};
const Size kCardFallback{140, 200};
const Size kPanelFallback{170, 200};
const Size kRowFallback{150, 12};
const Color3B kYellow{255, 255, 0};
const Color3B kWhite{255, 255, 255};

// In the node's own space, where its children are placed; the node's position and scale play no
// part.
Point middleOf(const Node* node) {
    return Point(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

LayerColor* clearLayer(float width, float height) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, width, height);
}

// A missing node is skipped, so callers can pass a factory's result straight in. Mind the order:
// the tag comes before z here, the reverse of addChild.
void addAt(Node* parent, Node* node, int tag, const Point& at, int z = 0) {
    if (node == nullptr)
        return;
    node->setPosition(at);
    parent->addChild(node, z, tag);
}

// The list's yellow headline at its top-left corner.
void addHeadline(Node* list, const char* key) {
    LabelTTF* headline = screen_kit::label(LocalizedString(key), 14, kYellow);
    if (headline == nullptr)
        return;
    headline->setAnchorPoint(Point(0, 1));
    addAt(list, headline, EquipUpgradeScreen::kListHeadlineTag, Point(0, list->getContentSize().height));
}

// Row `i` of a list: a frame centred across the list, one pitch lower per row under the headline.
Node* addRow(Node* list, int tag, int i) {
    Node* row = frame("eop02.png", kAtlas, kRowFallback);
    // The top 14 units are left to the headline. In a list 96 high with rows 12 high, the row
    // centres come out at 76, 52 and 28.
    const float top = list->getContentSize().height - 14;
    addAt(list, row, tag,
          Point(list->getContentSize().width / 2,
                top - row->getContentSize().height / 2 -
                    static_cast<float>(i) * (row->getContentSize().height + kRowPitch)));
    return row;
}

std::string attributeText(const IntroduceStruct& entry) {
    return strFormat("%s: %d", entry.headline.c_str(), entry.values[0]);
}

void fillAttributeList(Node* list, const Item_Details& item) {
    list->removeAllChildrenWithCleanup(true);
    addHeadline(list, "Attribute_Str");
    for (std::size_t i = 0; i < item.attributeVec.size(); ++i) {
        const int tag = static_cast<int>(i);
        // Row i has tag i + 1 and its text has tag i. showIntroAttributes walks the same pair, so
        // the two must change together.
        Node* row = addRow(list, tag + 1, tag);
        if (LabelTTF* text = screen_kit::label(attributeText(item.attributeVec[i]), 12, kWhite))
            addAt(row, text, tag, middleOf(row));
    }
}

void fillExtraList(Node* list, const Item_Details& item) {
    list->removeAllChildrenWithCleanup(true);
    addHeadline(list, "AttributeExt_Str");
    const std::vector<IntroduceStruct>& extras = item.attHideVec;
    // Two attributes share a row, rounded up: five give three rows, and the last one holds a left
    // text alone.
    const std::size_t rows = (extras.size() + 1) / 2;
    for (std::size_t r = 0; r < rows; ++r) {
        Node* row = addRow(list, static_cast<int>(r) + 1, static_cast<int>(r));
        const Size s = row->getContentSize();
        for (std::size_t side = 0; side < 2; ++side) {
            const std::size_t n = 2 * r + side;
            if (n >= extras.size())
                break;
            LabelTTF* text =
                screen_kit::label(strFormat("%s %d", extras[n].headline.c_str(), extras[n].values[0]), 12, kWhite);
            if (text == nullptr)
                continue;
            if (side == 0) {
                addAt(row, text, EquipUpgradeScreen::kRowLeftTag, Point(s.width / 4, s.height / 2));
            } else {
                // Anchored at its right end, so the text finishes at the row's edge and a longer
                // one grows to the left.
                text->setAnchorPoint(Point(1, 0.5f));
                addAt(row, text, EquipUpgradeScreen::kRowRightTag, Point(s.width, s.height / 2));
            }
        }
    }
}

// Two coloured runs: the quality word in the quality's colour, then the item's name in its star's
// colour. Both texts are escaped so that markup characters inside them are shown rather than read
// as tags.
std::string nameMarkup(const Item_Details& item) {
    static constexpr const char* kRun = "<html><t>%s<t/><c>%d,%d,%d<c/><m>0,0,2<m/><html/>";
    // The clamped value picks both the word and the colour, so they agree: quality 7 takes
    // Quality_Str_5 and the colour of 5.
    const int quality = std::clamp<int>(item.quality, 0, kLastQuality);
    const Color3B q = screen_kit::qualityColour(quality);
    const Color3B n = screen_kit::starColour(item.grade);
    return strFormat(kRun, escapeMarkup(LocalizedString(strFormat("Quality_Str_%d", quality).c_str())).c_str(), q.r,
                     q.g, q.b) +
           strFormat(kRun, escapeMarkup(item.nickName).c_str(), n.r, n.g, n.b);
}

} // namespace

// The base keeps a plain function pointer, so closeToChannel has to be static and gets the channel
// as its argument.
EquipUpgradeScreen::EquipUpgradeScreen(const char* name) : UpgradeScreen(name, &EquipUpgradeScreen::closeToChannel) {}

// Looked up afresh at each call instead of keeping a pointer to the record. Id 0 means that no
// item has been set, and gives null.
Item_Details* EquipUpgradeScreen::item() const {
    return m_itemId != 0 ? GameData::getInstance()->getOneGoods(m_itemId) : nullptr;
}

// Reads the id at the head of the reply, even when the reply is then refused, so a caller goes on
// reading behind it. Null for a reply too short to hold an id and for one about another item than
// the one shown.
Item_Details* EquipUpgradeScreen::replyItem(ByteArray& reply) const {
    const std::int32_t id = reply.read_int();
    if (reply.failed() || id != m_itemId)
        return nullptr;
    return item();
}

void EquipUpgradeScreen::closeToChannel(char channel) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    GameData* model = GameData::getInstance();
    switch (channel) {
    case 0:
    case 2:
        // A true answer overrides the channel and leads to the home page. After a false one,
        // channel 0 goes to the knapsack and channel 2 to the stove.
        if (world->onRequest_Expand_Knapsack(1))
            world->gotoHomePage(model->homePageData.get(), world->getJointAngle(), false);
        else if (channel == 0)
            world->gotoKnapsack(1);
        else
            world->gotoStove(1);
        return;
    case 1:
        world->gotoTroops(model->troopsData.get());
        return;
    default:
        return;
    }
}

// Swaps the entries of type 0 for the fresh ones and leaves other types in the list: types 0, 1, 0
// with three fresh entries end as four. The fresh list must be a different vector, since this one
// is erased from and appended to while the other is read.
void EquipUpgradeScreen::replaceAttributes(std::vector<IntroduceStruct>& list,
                                           const std::vector<IntroduceStruct>& fresh) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const IntroduceStruct& entry) { return entry.type == 0; }),
               list.end());
    // Taken by copy, because the type is overwritten and the caller's list is const.
    for (IntroduceStruct entry : fresh) {
        entry.type = 0;
        list.push_back(std::move(entry));
    }
    sort_low_high(list, static_cast<int>(list.size()));
}

// ---- the skeleton ----

Node* EquipUpgradeScreen::makeTitForm(const char* frameName, const char* titlePicture) {
    Node* back = frame(frameName, kAtlas, kTitleFallback);
    Node* strip = Node::create();
    strip->setContentSize(back->getContentSize());
    addAt(strip, back, kTitleFrameTag, middleOf(strip));
    Node* title = picture(titlePicture, "png", Size(80, 24));
    addAt(strip, title, kTitlePictureTag, Point(middleOf(strip).x, middleOf(strip).y + 2), 1);
    // Anchored at the bottom centre, which buildFrame counts on when it places the strip by half
    // the content's width and its lower edge.
    strip->setAnchorPoint(Point(0.5f, 0));
    return strip;
}

Node* EquipUpgradeScreen::makeBackdropForm(const char* pictureFile) {
    const Size window = screen_kit::winSize();
    Node* back = picture(pictureFile, "jpg", Size(screen_kit::kDesignWidth, window.height - cu::kBottomMenu - 40));
    Node* backdrop = Node::create();
    // The backdrop takes the picture's size, and buildFrame sizes the effect layer and the form
    // from it, so another picture moves the whole layout.
    const Size b = back->getContentSize();
    backdrop->setContentSize(b);
    addAt(backdrop, back, kBackdropPictureTag, middleOf(backdrop));
    for (int tag : {kSidebarLeftTag, kSidebarRightTag}) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        // Each bar is anchored at its outer top corner, so it hangs from the backdrop's top and
        // stays inside the side edge whatever its width.
        bar->setAnchorPoint(Point(tag == kSidebarLeftTag ? 0 : 1, 1));
        addAt(backdrop, bar, tag, Point(tag == kSidebarLeftTag ? 0 : b.width, b.height), 1);
    }
    if (Node* box = cu::framedBox("forGui/squared6", b))
        addAt(backdrop, box, -1, Point(0, 0), 2);
    backdrop->setAnchorPoint(Point(0.5f, 0));
    return backdrop;
}

// Without a record or a content layer it returns null before changing anything, so the previous
// item and forms stay. Otherwise the old content is removed, and pointers to its nodes must not be
// used afterwards.
Node* EquipUpgradeScreen::buildFrame(Item_Details* record, char channel, const char* titlePicture, bool enhance) {
    Node* content = getChildByTag(cu::kContentTag);
    if (record == nullptr || content == nullptr)
        return nullptr;
    m_itemId = record->gid;
    setChannel(channel);
    content->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kAtlas);
    const Size size = content->getContentSize();

    Node* title = makeTitForm("eop08.png", titlePicture);
    const float top = size.height - title->getContentSize().height;
    // The tag is also passed as the z order here and for the layers below, so renumbering the tags
    // changes what covers what.
    addAt(content, title, kTitleTag, Point(size.width / 2, top), kTitleTag);

    Node* backdrop = makeBackdropForm("forGui/d6");
    const Size b = backdrop->getContentSize();
    // The backdrop reaches 40 up behind the title's lower edge. With a content 800 high, a title
    // of 40 and a backdrop of 700, top is 760 and bottom 100.
    const float bottom = top - b.height + 40;
    addAt(content, backdrop, kBackdropTag, Point(size.width / 2, bottom), kBackdropTag);

    LayerColor* effects = clearLayer(b.width, b.height);
    addAt(content, effects, kEffectTag, Point(0, bottom), kEffectTag);
    LayerColor* form = clearLayer(b.width, b.height);
    addAt(content, form, kFormTag, Point(size.width / 2 - b.width / 2, bottom), kFormTag);

    Node* card = makeLargeGoodsForm(*record, enhance);
    card->setScale(kFormScale);
    // The content size ignores the scale, so the height is multiplied by it here. For a form 400
    // high, a spread of 10 and a scaled card of 160, the card's lower edge lies at 206.
    const float yc = b.height - 16 - cu::spread() - 8 - kFormScale * card->getContentSize().height;
    addAt(form, card, kCardTag, Point(24, yc));
    Node* panel = makeIntroForm(*record, "eop00.png");
    panel->setScale(kFormScale);
    addAt(form, panel, kPanelTag, Point(b.width - panel->getContentSize().width, yc));
    return form;
}

// The height at which the next form may begin: a card at 206 with a spread of 10 gives 188.
// Without a card it is 0, the bottom of the form.
float EquipUpgradeScreen::belowCard() const {
    Node* card = child(forms(), kCardTag);
    if (card == nullptr)
        return 0;
    return card->getPositionY() - cu::spread() - 8;
}

// Returns the preview's lower edge, which can serve as the top for placeStrip. Under 188, a
// preview 60 high is centred at 158 and 128 is returned; 0 means that nothing was placed.
float EquipUpgradeScreen::placePreviewBelowCard(Node* preview) {
    Node* form = forms();
    if (form == nullptr || preview == nullptr)
        return 0;
    const float h = preview->getContentSize().height;
    const float centre = belowCard() - h / 2;
    screen_kit::centre(preview, Point(form->getContentSize().width / 2, centre));
    form->addChild(preview, kPreviewTag, kPreviewTag);
    return centre - h / 2;
}

// The top is the strip's upper edge, so a strip 40 high under 128 is set at 88.
void EquipUpgradeScreen::placeStrip(Node* strip, int tag, float top) {
    Node* form = forms();
    if (form == nullptr || strip == nullptr)
        return;
    const Size s = strip->getContentSize();
    strip->setPosition(form->getContentSize().width / 2 - s.width / 2, top - s.height);
    form->addChild(strip, tag, tag);
}

// ---- the item card ----

Node* EquipUpgradeScreen::makeLargeGoodsForm(const Item_Details& item, bool enhance) {
    // The clamped star picks the frame picture and the number of pips: grade 12 is drawn as 9, a
    // negative one as 0 with no pips.
    const int star = std::clamp<int>(item.grade, 0, kLastStar);
    Node* back = picture(strFormat("frame/iglCase%02d", star).c_str(), "png", kCardFallback);
    Node* card = Node::create();
    const Size c = back->getContentSize();
    card->setContentSize(c);
    addAt(card, back, kCardFrameTag, middleOf(card));
    addAt(card, picture(strFormat("cThumbnails/cThumbnails_%d", item.L).c_str(), "png", Size(100, 140)),
          kCardPictureTag, middleOf(card), 1);

    Node* badge = frame("eop06.png", kAtlas, Size(28, 28));
    const Size g = badge->getContentSize();
    addAt(card, badge, kCardStepTag, Point(c.width - g.width / 2, c.height - g.height / 2), 2);
    addAt(badge, screen_kit::digitStrip(std::to_string(item.number), "forGui/no09", 10, 12), kStepDigitsTag,
          middleOf(badge));

    log("detail->star = %d", star);
    log("nums = %d", star);
    LayerColor* stars = clearLayer(0, 16);
    float x = 0;
    for (int i = 1; i <= star; ++i) {
        Node* pip = screen_kit::halfPicture("forGui/pair06", true, Size(32, 16));
        const Size p = pip->getContentSize();
        addAt(stars, pip, i, Point(x + p.width / 2, 8));
        x += p.width + 4;
        // The step after each pip includes a gap of 4, which is taken off again so the row has no
        // blank tail and centres properly. Pips 16 wide give widths of 16, 36 and 56.
        stars->setContentSize(Size(x - 4, std::max(16.0f, p.height)));
    }
    // A colour layer ignores its anchor by default; without this the row would start at the given
    // point instead of being centred on it.
    stars->ignoreAnchorPointForPosition(false);
    stars->setAnchorPoint(Point(0.5f, 0.5f));
    addAt(card, stars, kCardStarsTag, Point(c.width / 2 - 4, 16), 3);

    Node* plate = frame("eop07.png", kAtlas, Size(60, 16));
    const Size pl = plate->getContentSize();
    addAt(card, plate, kCardPlateTag, Point(pl.width / 2 + 4, pl.height + (enhance ? 8 : 12)), 3);
    if (LabelTTF* level = screen_kit::label(strFormat("%d", item.level), 14, Color3B{0, 255, 0})) {
        // Anchored at its left end, so the number starts at the plate's middle and grows to the
        // right as levels gain digits.
        level->setAnchorPoint(Point(0, 0.5f));
        addAt(plate, level, kPlateLevelTag, middleOf(plate));
    }
    if (enhance) {
        // An empty layer the size of the card, above its other parts; nothing is drawn on it here.
        LayerColor* success = clearLayer(c.width, c.height);
        addAt(card, success, kCardSuccessTag, Point(0, 0), 4);
    }
    return card;
}

Node* EquipUpgradeScreen::makePanelShell(const Size& size, const char* boxTexture, const std::string& title) {
    Node* panel = Node::create();
    panel->setContentSize(size);
    Node* box = screen_kit::scale9Box(boxTexture, size);
    box->setPosition(size.width / 2, size.height / 2);
    panel->addChild(box, 0, kShellBoxTag);
    Node* header = frame("eop03.png", kAtlas, Size(120, 20));
    // The header's centre lies 4 below the panel's upper edge, so its upper part stands out above
    // the panel. The panel's content size leaves that out, and whoever stacks panels has to allow
    // for it.
    header->setPosition(size.width / 2, size.height - 4);
    if (Node* text = cu::outlined(title, 14, kYellow)) {
        text->setPosition(middleOf(header));
        header->addChild(text, 0, 0);
    }
    panel->addChild(header, 2, kShellTitleTag);
    return panel;
}

// Follows the tags makeLargeGoodsForm gave the plate and its label, and changes the text alone;
// the stars and the step badge stay as built.
void EquipUpgradeScreen::showCardLevel(Node* card, const Item_Details& item) {
    screen_kit::setText(screen_kit::at(card, {kCardPlateTag, kPlateLevelTag}), strFormat("%d", item.level));
}

// ---- the attribute panel ----

Node* EquipUpgradeScreen::makeIntroForm(const Item_Details& item, const char* frameName) {
    Node* back = frame(frameName, kAtlas, kPanelFallback);
    Node* panel = Node::create();
    const Size s = back->getContentSize();
    panel->setContentSize(s);
    addAt(panel, back, kPanelBackTag, middleOf(panel));

    // Used as it is when the name label cannot be created, so the lists still get a place below
    // the top margin.
    float nameBottom = s.height - 16;
    if (LabelExtHTML* name = LabelExtHTML::create(nameMarkup(item), Size(112, 0), 1, kUiFont, 14, kWhite,
                                                  screen_kit::kControlTouchPriority, false, 1.0f)) {
        const float h = name->getContentSize().height;
        name->ignoreAnchorPointForPosition(false);
        name->setAnchorPoint(Point(0.5f, 0.5f));
        addAt(panel, name, kPanelNameTag, Point(s.width / 2 + 4, s.height - h - 16), 1);
        // The name is positioned by its centre, so half its height comes off once more. In a panel
        // 200 high, a name 20 high is centred at 164 and ends at 154; a name that wraps pushes the
        // lists down.
        nameBottom = s.height - h - 16 - h / 2;
    }
    LayerColor* lists = clearLayer(s.width, std::max(0.0f, nameBottom));
    addAt(panel, lists, kPanelListsTag, Point(0, 0), 1);
    const float top = lists->getContentSize().height;
    LayerColor* attributes = clearLayer(s.width, kAttributeListHeight);
    addAt(lists, attributes, kAttributeListTag, Point(0, top - kAttributeListHeight));
    fillAttributeList(attributes, item);
    LayerColor* extras = clearLayer(s.width, kExtraListHeight);
    // The lists hang from the name's lower edge: from 154, the attribute list sits at 106 and this
    // one at 10.
    addAt(lists, extras, kExtraListTag, Point(0, top - kAttributeListHeight - kExtraListHeight));
    fillExtraList(extras, item);
    return panel;
}

// Rewrites the texts in place and neither adds nor removes rows, so the item must have as many
// main attributes as when the panel was built.
void EquipUpgradeScreen::showIntroAttributes(Node* panel, const Item_Details& item) {
    Node* list = screen_kit::at(panel, {kPanelListsTag, kAttributeListTag});
    for (std::size_t i = 0; i < item.attributeVec.size(); ++i) {
        const int tag = static_cast<int>(i);
        screen_kit::setText(screen_kit::at(list, {tag + 1, tag}), attributeText(item.attributeVec[i]));
    }
}

// Unlike the main attributes, the extra ones are laid out anew, so their number may have changed.
void EquipUpgradeScreen::rebuildExtraList(Node* panel, const Item_Details& item) {
    if (Node* list = screen_kit::at(panel, {kPanelListsTag, kExtraListTag}))
        fillExtraList(list, item);
}

// ---- the success effect ----

void EquipUpgradeScreen::playSuccessCartoon(int particleEffect, int frameEffect) {
    Node* layer = animationLayer();
    if (layer == nullptr)
        return;
    // Whatever an earlier animation left on the layer goes first, so effects do not pile up over
    // repeated upgrades.
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    // The effect layer starts at the content's left edge while the form is centred, so half the
    // window's surplus over the design width is added: a window 80 wider moves the frame effect by
    // 40.
    const float side = (screen_kit::winSize().width - screen_kit::kDesignWidth) / 2;
    GameEffectCache::getInstance()->playCartoon_Recycle(layer, frameEffect, 1, 0.1f,
                                                        Point(s.width / 2 + side, s.height * 3 / 4), false, 1);
    cu::addParticles(layer, particleEffect, Point(81, s.height - cu::spread() - 8 - 95));
}
