// The item detail popup's builders: the sections' contents, the sliding rows, the large picture and the
// attribute panel. They read the item and change nothing.

#include "equipment/GameGoodsDetail.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/records/Item_Details.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;
using screen_kit::frame;
using screen_kit::picture;

namespace {

// Atlas passed to frame() for the ds and eSuit pictures in these builders.
constexpr const char* kAtlas = "forGui/ds";
// Length of the steps row and also the upper clamp for the item's step number, so the filled pips
// never outrun the drawn ones.
constexpr int kStepPips = 9;
// Highest use type with a localized text; types run from 1 to this, and a value outside that range
// is shown as "Null".
constexpr int kLastUseType = 16;
// Quality is clamped to 0 through this before it goes into a text key and a colour lookup.
constexpr int kLastQuality = 5;
// Base ids of the two glow animations; the item's attribute is added to both, so attribute 2 plays
// 3202 behind tag kEffectBackTag and 3207 behind tag kEffectFrontTag.
constexpr int kEffectBack = 3200;
constexpr int kEffectFront = 3205;
constexpr float kEffectDelay = 0.2f;
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
const Color3B kOrange{255, 127, 0};
const Color3B kGrey{166, 166, 166};

Node* sizedNode(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

// Null counts as height 0, so a layout sum still works when a label or picture could not be made.
float heightOf(const Node* node) {
    return node != nullptr ? node->getContentSize().height : 0;
}

float widthOf(const Node* node) {
    return node != nullptr ? node->getContentSize().width : 0;
}

// Only the width is fixed, the height is given as 0; callers measure the finished label with
// heightOf to lay out what surrounds it.
LabelExtHTML* richText(const std::string& text, float width, int alignment, float size, float textureScale,
                       int priority) {
    return LabelExtHTML::create(richBlock(text, kWhite), Size(width, 0), alignment, kUiFont, size, kWhite, priority,
                                false, textureScale);
}

// A label's left end at x on the middle of a row `height` high.
void putLeft(Node* row, Node* piece, float x, float height, int tag) {
    // A null piece is skipped, so builders can pass a maker's result straight in; the row then
    // simply has no child with that tag.
    if (piece == nullptr)
        return;
    screen_kit::place(piece, Point(0, 0.5f), Point(x, height / 2));
    row->addChild(piece, tag, tag);
}

// Types 0 and 4 count as equipment here, which decides the quality word in the name and whether
// the use type is visible. The glow of the large picture uses a narrower test of its own.
bool isEquipment(const Item_Details& item) {
    return item.type == 0 || item.type == 4;
}

} // namespace

// ---- small helpers the panel and the tests share ----

std::string GameGoodsDetail::nameMarkup(const Item_Details& item) {
    // One coloured run of markup. The text is escaped first, because a name holding markup
    // characters would otherwise be read as tags; the colour's bytes are passed as three decimal
    // numbers.
    static constexpr const char* kRun = "<html><t>%s<t/><c>%d,%d,%d<c/><m>0,0,2<m/><html/>";
    auto run = [](const std::string& text, const Color3B& colour) {
        return strFormat(kRun, escapeMarkup(text).c_str(), colour.r, colour.g, colour.b);
    };
    std::string markup;
    // The quality word is a separate run in its own colour, put before the name. Unappraised items
    // and other types get the name run alone. A quality of 7 is clamped to 5 and so reads
    // "Quality_Str_5".
    if (item.authenticate == 1 && isEquipment(item)) {
        const int quality = std::clamp<int>(item.quality, 0, kLastQuality);
        markup = run(LocalizedString(strFormat("Quality_Str_%d", quality).c_str()), screen_kit::qualityColour(quality));
    }
    return markup + run(item.nickName, screen_kit::starColour(item.grade));
}

// The division is done in floats, since whole numbers would give 0 until the level is full. With
// value1 50 and value2 200 the result is 0.25; with 300 and 200 it is cut to 1. A value2 of 0 or
// less returns 0 before dividing.
float GameGoodsDetail::expFraction(const Item_Details& item) {
    if (item.value2 <= 0)
        return 0;
    return std::clamp(static_cast<float>(item.value1) / static_cast<float>(item.value2), 0.0f, 1.0f);
}

// Two columns, filled left to right and then downwards from the top of the strip. For a panel 160
// wide and 4 attributes, x is 44 or 116, the step is 40 / 8 = 5, and the two rows sit at y 35 and
// 25. A single attribute lands at y 20, the middle. The count is raised to at least 1 so that an
// empty list cannot divide by zero.
Point GameGoodsDetail::attributePlace(float panelWidth, int index, int count) {
    const float x = (panelWidth - 16) / 4 * (index % 2 == 0 ? 1.0f : 3.0f) + 8;
    const float step = kAttributeStrip / (2.0f * static_cast<float>(std::max(count, 1)));
    const float y = kAttributeStrip - step * static_cast<float>(2 * (index / 2) + 1);
    return Point(x, y);
}

// ---- sections ----

Node* GameGoodsDetail::makeInfoToIntroduce(const Size& size, const std::string& text) {
    // The body is made before the block because its height, known only once the text is laid out,
    // sets the block's height and the title's place: body at the bottom, a gap of 4, then the
    // title.
    LabelExtHTML* body = richText(text, 296, 1, 12, 1.0f, controlPriority());
    Node* title = screen_kit::outlined(LocalizedString("Item_Introduce_Str"), 14, kOrange);
    Node* block = sizedNode(Size(size.width, heightOf(body) + 4 + heightOf(title)));
    if (body != nullptr) {
        screen_kit::place(body, Point(0.5f, 0), Point(size.width / 2, 0));
        block->addChild(body, 1, 1);
    }
    if (title != nullptr) {
        screen_kit::centre(title, Point(size.width / 2, heightOf(body) + 4 + heightOf(title) / 2));
        block->addChild(title, 0, 0);
    }
    return block;
}

// One tile: the attribute's name starting 4 points in, then its value 4 points after the name's
// end, so the value's place depends on how wide the name came out.
Node* GameGoodsDetail::makeAttToIntroduceForm(const IntroduceStruct& entry) {
    Node* plate = frame("ds13.png", kAtlas, Size(140, 22));
    const Size p = plate->getContentSize();
    LabelTTF* name = screen_kit::label(entry.headline, 14, kWhite);
    putLeft(plate, name, 4, p.height, kFormLabelTag);
    putLeft(plate, screen_kit::label(strFormat("%d", entry.values[0]), 14, kWhite), 4 + widthOf(name) + 4, p.height,
            kFormValueTag);
    return plate;
}

// Lays the tiles in two columns from the top. All rows take the height of the first tile plus 4,
// so the tiles are expected to be equally high. An empty list gives a block of height 0.
Node* GameGoodsDetail::makeAttToIntroduce(const Size& size, const std::vector<IntroduceStruct>& list) {
    std::vector<Node*> tiles;
    for (const IntroduceStruct& entry : list)
        tiles.push_back(makeAttToIntroduceForm(entry));
    const float rowHeight = tiles.empty() ? 0 : heightOf(tiles.front()) + 4;
    // Rounds up, so an odd last tile gets a row of its own: 3 tiles make 2 rows.
    const auto rows = static_cast<float>((tiles.size() + 1) / 2);
    Node* block = sizedNode(Size(size.width, rowHeight * rows));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // With a width of 304 the column centres are 80 and 224. With tiles 22 high the row height
        // is 26, so of 3 tiles the first two sit at y 39 and the third at y 13; i / 2 is a
        // whole-number division that gives the row.
        const float x = (size.width - 16) / 4 * (i % 2 == 0 ? 1.0f : 3.0f) + 8;
        const float y = rowHeight * (rows - static_cast<float>(i / 2)) - rowHeight / 2;
        screen_kit::centre(tiles[i], Point(x, y));
        block->addChild(tiles[i], static_cast<int>(i), static_cast<int>(i));
    }
    return block;
}

// One line: a name plate on the left and the text beside it, 192 wide. The name is green when the
// entry's type is not 0, white otherwise.
Node* GameGoodsDetail::makeSkillsToIntroduceForm_1(const IntroduceStruct& entry) {
    Node* plate = frame("ds05.png", kAtlas, Size(90, 22));
    const Size p = plate->getContentSize();
    putLeft(plate, screen_kit::label(entry.headline, 12, entry.type != 0 ? kGreen : kWhite), 16, p.height,
            kFormLabelTag);
    LabelExtHTML* text = richText(entry.content, 192, 0, 12, 0.5f, controlPriority());
    // The line is as high as the taller of plate and text, and both hang from its top edge, so a
    // text that wraps grows downwards while the plate stays level with its first row.
    const float height = std::max(p.height, heightOf(text));
    Node* line = sizedNode(Size(p.width + 192, height));
    screen_kit::place(plate, Point(0, 1), Point(0, height));
    line->addChild(plate, 0, 0);
    if (text != nullptr) {
        screen_kit::place(text, Point(0, 1), Point(p.width, height));
        line->addChild(text, 1, 1);
    }
    return line;
}

// Stacks the lines upwards from y 0, so the first entry of the list ends up lowest. A form other
// than 1 is logged and gives back an empty block of height 0, not null, so the caller can still
// place it.
Node* GameGoodsDetail::makeSkillsToIntroduce(const Size& size, const std::vector<IntroduceStruct>& list, int form) {
    Node* block = sizedNode(Size(size.width, 0));
    if (form != 1) {
        log("GameGoodsDetail::makeSkillsToIntroduce: form %d is not drawn; hint: the popup draws form 1", form);
        return block;
    }
    float y = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Node* line = makeSkillsToIntroduceForm_1(list[i]);
        screen_kit::place(line, Point(0.5f, 0), Point(size.width / 2, y));
        block->addChild(line, static_cast<int>(i), static_cast<int>(i));
        y += heightOf(line) + 4;
    }
    // Takes off the gap added after the last line. An empty list leaves y at 0, and the max keeps
    // the height from becoming -4. The size can only be set here, once the wrapped heights are
    // known.
    block->setContentSize(Size(size.width, std::max(0.0f, y - 4)));
    return block;
}

// One gain of the suit: a plate, an icon and the text after it, in a line of fixed height 32.
Node* GameGoodsDetail::makeSuitGainToIntroduceForm(const Size& size, const IntroduceStruct& entry, int index) {
    Node* line = sizedNode(Size(size.width, 32));
    Node* plate = frame("ds07.png", kAtlas, Size(296, 32));
    screen_kit::centre(plate, Point(size.width / 2, 16));
    line->addChild(plate, 0, 0);
    // The pictures are numbered from 1 while the index starts at 0, so the first line uses
    // eSuit01.png.
    Node* icon = frame(strFormat("eSuit%02d.png", index + 1), kAtlas, Size(24, 24));
    putLeft(line, icon, 8, 32, 1);
    putLeft(line, richText(entry.content, 208, 0, 12, 1.0f, controlPriority()), 8 + widthOf(icon) + 4, 32, 2);
    return line;
}

// One tile of a sliding row. The picture is chosen by values[1] of the entry, not by values[0],
// which the attribute tiles print as a number.
Node* GameGoodsDetail::makeSuitToIntroduceForm(const IntroduceStruct& entry) {
    Node* plate = frame("ds06.png", kAtlas, Size(64, 72));
    const Size p = plate->getContentSize();
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", entry.values[1]).c_str(), "png", Size(56, 56));
    art->setScale(0.7f);
    screen_kit::centre(art, Point(p.width / 2, p.height - 8 - heightOf(art) / 2));
    plate->addChild(art, 0, 0);
    // The name is added hidden over the middle of the tile, as child 1; the tile shows only its
    // picture until something makes that child visible.
    if (LabelTTF* name = screen_kit::label(entry.headline, 12, kWhite)) {
        name->setVisible(false);
        screen_kit::centre(name, Point(p.width / 2, p.height / 2));
        plate->addChild(name, 1, 1);
    }
    return plate;
}

// A row of tiles that reports its touches to this popup. It reads m_bodyRect and the touch
// priority now, so both must be set before the sections are built. The row is created with new and
// autoreleased at once, so the caller has to add it to a parent to keep it alive.
Node* GameGoodsDetail::makeSlidingRow(const Size& size, const std::vector<IntroduceStruct>& list, int listTag) {
    auto* row = new GameTableView(Rect(0, 0, size.width, kRowHeight), touchPriority(), true);
    row->autorelease();
    row->setTableViewdDelegate(this);
    row->setCurrentIndex(0);
    row->setRoll(true);
    // The suit and the combinations both slide through this delegate; the tag lets the callbacks
    // tell which list a row shows.
    row->setTag(listTag);
    row->setViewRect(m_bodyRect);
    const auto count = static_cast<float>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        Node* tile = makeSuitToIntroduceForm(list[i]);
        // Spreads the tiles evenly over the width less a margin of 4 at both ends: for a width of
        // 304 and 2 tiles the centres are 78 and 226. An empty list never gets here, so count is
        // not 0 in the division. A tile's tag is its index in the list.
        const float x = (size.width - 8) * static_cast<float>(2 * i + 1) / (2 * count) + 4;
        screen_kit::centre(tile, Point(x, kRowHeight / 2));
        row->addChild(tile, static_cast<int>(i), static_cast<int>(i));
    }
    return row;
}

// The same list is shown twice: its contents as lines of gains at the bottom and its pictures as a
// sliding row above them.
Node* GameGoodsDetail::makeSuitToIntroduce(const Size& size, const std::vector<IntroduceStruct>& list) {
    // Fully transparent, it only groups the lines; its height starts at 0 and is set once they are
    // stacked.
    LayerColor* gains = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, 0);
    float y = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Node* line = makeSuitGainToIntroduceForm(size, list[i], static_cast<int>(i));
        line->setPosition(0, y);
        gains->addChild(line, static_cast<int>(i), static_cast<int>(i));
        y += heightOf(line) + 4;
    }
    const float gainsHeight = std::max(0.0f, y - 4);
    gains->setContentSize(Size(size.width, gainsHeight));
    gains->setPosition(0, 4);
    // The height is a margin of 4, the gains, a gap of 4 and the row. Three lines of 32 give gains
    // of 104 (108 less the last gap), so the block is 192 high and the row starts at y 112.
    Node* block = sizedNode(Size(size.width, 4 + gainsHeight + 4 + kRowHeight));
    block->addChild(gains, 0, 0);
    Node* row = makeSlidingRow(size, list, kSuitTag);
    row->setPosition(0, 4 + gainsHeight + 4);
    block->addChild(row, kSuitTag, kSuitTag);
    return block;
}

// The sliding row alone, 4 points above the block's bottom, under its own tag so touches on it are
// not taken for the suit's.
Node* GameGoodsDetail::makeRecommendToIntroduce(const Size& size, const std::vector<IntroduceStruct>& list) {
    Node* block = sizedNode(Size(size.width, 4 + kRowHeight));
    Node* row = makeSlidingRow(size, list, kCombinationsTag);
    row->setPosition(0, 4);
    block->addChild(row, kCombinationsTag, kCombinationsTag);
    return block;
}

// ---- the large picture ----

Node* GameGoodsDetail::makeLargeGoodsForm(const Item_Details* item) {
    // The frame pictures are picked by star and clamped to 0 through 6; the stars row of the
    // attribute panel clamps the same grade to 0 through 9 instead. The item is read without a
    // check, so the caller must not pass null.
    const int star = std::clamp<int>(item->grade, 0, 6);
    Node* back = picture(strFormat("frame/iglCase%02d", star).c_str(), "png", Size(140, 200));
    // The form takes the size of the frame it got, and the art and both effects are centred on
    // that.
    const Size s = back->getContentSize();
    Node* form = sizedNode(s);
    back->setPosition(s.width / 2, s.height / 2);
    form->addChild(back, 0, kLargeFrameTag);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", item->L).c_str(), "png", Size(120, 180));
    art->setPosition(s.width / 2, s.height / 2);
    form->addChild(art, 1, kLargeArtTag);
    // Only appraised equipment of type 0 glows; type 4 stays still.
    if (item->authenticate == 1 && item->type == 0) {
        GameEffectCache* effects = GameEffectCache::getInstance();
        const Point middle(s.width / 2, s.height / 2);
        effects->playCartoon_UnRecycle(form, kEffectBack + item->attribute, kEffectBackTag, kEffectDelay, middle, false,
                                       1.0f);
        effects->playCartoon_UnRecycle(form, kEffectFront + item->attribute, kEffectFrontTag, kEffectDelay, middle,
                                       false, 1.0f);
    }
    return form;
}

// ---- the attribute panel ----

Node* GameGoodsDetail::makeContentForm(const std::string& text, const Color3B& colour) {
    // The label may be null; the form is then an empty node of size 0 and not null, which the
    // forms built on top of this one rely on when they read its size.
    Node* label = screen_kit::outlined(text, 14, colour);
    Node* form = sizedNode(Size(widthOf(label), heightOf(label)));
    putLeft(form, label, 0, heightOf(label), kFormLabelTag);
    return form;
}

// Adds the number 8 points after the text, centred on the text's height, then widens the form so
// the caller's stacking sees both pieces.
Node* GameGoodsDetail::makeContentForm(const std::string& text, int value, const Color3B& colour) {
    Node* form = makeContentForm(text, colour);
    Node* number = screen_kit::outlined(strFormat("%d", value), 14, colour);
    const Size f = form->getContentSize();
    putLeft(form, number, f.width + 8, f.height, kFormValueTag);
    form->setContentSize(Size(f.width + 8 + widthOf(number), std::max(f.height, heightOf(number))));
    return form;
}

Node* GameGoodsDetail::makeFlagContentForm(const char* image, const std::string& text, const Color3B& colour,
                                           int count) {
    Node* form = makeContentForm(text, colour);
    const float height = form->getContentSize().height;
    float x = form->getContentSize().width;
    // Pieces follow the text with a gap of 4 before each. A text 30 wide and 3 pieces of 14 end at
    // 30 + 3 * 18 = 84. A count of 0 leaves the text alone.
    for (int i = 0; i < count; ++i) {
        Node* piece = screen_kit::halfPicture(image, true, Size(14, 14));
        putLeft(form, piece, x + 4, height, kFormPieceTag + i);
        x += 4 + widthOf(piece);
    }
    form->setContentSize(Size(x, height));
    return form;
}

Node* GameGoodsDetail::makeFlagStepForm(const char* image, const std::string& text, const Color3B& colour, int filled,
                                        int total) {
    Node* form = makeContentForm(text, colour);
    const float height = form->getContentSize().height;
    float x = form->getContentSize().width;
    // All pips are drawn whatever the value; the first `filled` of them ask halfPicture for the
    // same half as the stars, the rest for the other one. With a text 30 wide and 9 pips of 8, the
    // first ends at 38 and the others add 6 each, so the row ends at 86.
    for (int i = 0; i < total; ++i) {
        Node* piece = screen_kit::halfPicture(image, i < filled, Size(8, 10));
        // Each pip overlaps the one before by 2 points.
        const float at = i == 0 ? x : x - 2;
        putLeft(form, piece, at, height, kFormPieceTag + i);
        x = at + widthOf(piece);
    }
    form->setContentSize(Size(x, height));
    return form;
}

// Text, a frame 4 points after it, and a fill whose length is the fraction of the bar. The
// fraction is clamped again here, so a caller may pass one outside 0 to 1.
Node* GameGoodsDetail::makeExpForm(const char* bar, const char* frameName, const std::string& text,
                                   const Color3B& colour, float fraction) {
    Node* form = makeContentForm(text, colour);
    const float height = form->getContentSize().height;
    const float start = form->getContentSize().width + 4;
    Node* box = picture(frameName, "png", Size(100, 10));
    putLeft(form, box, start, height, kFormPieceTag);
    const float end = start + widthOf(box);
    // Stands in for the bar's size when its texture cannot be loaded, so the layout keeps its
    // shape.
    const Size whole = screen_kit::placeholderSize(std::string(bar) + ".png");
    const float share = std::clamp(fraction, 0.0f, 1.0f);
    Texture2D* texture = addTexture2DCache(FIT_STR(bar, "png", true));
    // Stays null when the texture is there but the share is 0; putLeft then adds no fill. Without
    // a texture an empty node of the same share is used, so the fill's tag still exists.
    Node* fill = nullptr;
    if (texture != nullptr && share > 0) {
        const Size t = texture->getContentSize();
        // Cuts the left part out of the texture and does not squeeze the whole bar: at a share of
        // 0.25 a bar 80 wide shows its first 20 points.
        fill = Sprite::createWithTexture(texture, Rect(0, 0, t.width * share, t.height));
    } else if (texture == nullptr) {
        fill = sizedNode(Size(whole.width * share, whole.height));
    }
    // The fill starts where the full bar would start when it ends at the frame's right end.
    const float barWidth = texture != nullptr ? texture->getContentSize().width : whole.width;
    putLeft(form, fill, end - barWidth, height, kFormPieceTag + 1);
    form->setContentSize(Size(std::max(end, form->getContentSize().width), height));
    return form;
}

// Fills the panel from the top down with y as a running cursor, so the order of the steps below is
// the order on screen: name, stars, level, steps, experience, query button, divider, attributes.
// Moving a step moves all rows after it.
void GameGoodsDetail::makeAttFrame(Node* panel, const Item_Details* item) {
    if (panel == nullptr || item == nullptr)
        return;
    const Size p = panel->getContentSize();
    const bool appraised = item->authenticate == 1;
    // The strip's own picture is not shown; the name on it is.
    Node* strip = frame("ds01.png", kAtlas, Size(130, 24));
    if (auto* plate = dynamic_cast<Sprite*>(strip))
        plate->setOpacity(0);
    const Size s = strip->getContentSize();
    screen_kit::centre(strip, Point(p.width / 2, p.height - 24 - s.height / 2));
    panel->addChild(strip, kNameRowTag, kNameRowTag);
    putLeft(
        strip,
        LabelExtHTML::create(nameMarkup(*item), Size(112, 0), 0, kUiFont, 14, kWhite, controlPriority(), false, 1.0f),
        8, s.height, kFormLabelTag);

    // The strip is placed by its centre, so half its height down is its lower edge, where the
    // first row begins. For a panel 200 high and a strip of 24, the centre is at 164 and y starts
    // at 152.
    float y = strip->getPositionY() - heightOf(strip) / 2;
    // Hangs a row by its top left corner at the cursor, then lowers the cursor by the row's
    // height. It hands the row back so that others can be placed against it.
    auto stack = [&](Node* row, int tag) {
        screen_kit::place(row, Point(0, 1), Point(12, y));
        panel->addChild(row, tag, tag);
        y -= heightOf(row);
        return row;
    };
    stack(
        makeFlagContentForm("forGui/pair06", LocalizedString("Star_Str"), kOrange, std::clamp<int>(item->grade, 0, 9)),
        kStarsRowTag);
    Node* level = stack(makeContentForm(LocalizedString("Level_Str"), item->level, kGreen), kLevelRowTag);
    const int useType = item->flag;
    const std::string useText = useType >= 1 && useType <= kLastUseType
                                    ? LocalizedString(strFormat("EQUIPMENT_USED_TYPE_%d", useType).c_str())
                                    : std::string("Null");
    // The use type shares the level row, starting at x 88, and does not move the cursor. The level
    // row hangs from its top edge, so half its height is taken off to reach its middle. For other
    // item types the label is still added, only hidden.
    if (LabelTTF* use = screen_kit::label(useText, 14, kGrey)) {
        use->setVisible(isEquipment(*item));
        screen_kit::centre(use, Point(88 + widthOf(use) / 2, level->getPositionY() - heightOf(level) / 2));
        panel->addChild(use, kUseTypeTag, kUseTypeTag);
    }
    stack(makeFlagStepForm("forGui/pair00", LocalizedString("Step_Str"), Color3B{177, 71, 177},
                           std::clamp<int>(item->number, 0, kStepPips), kStepPips),
          kStepsRowTag);
    stack(makeExpForm("forGui/mStandHandRatio", "forGui/mStandHand", LocalizedString("Exp_Str"), Color3B{0, 0, 255},
                      expFraction(*item)),
          kExpRowTag);
    // The cursor moves only if both the text and the button could be made; otherwise the divider
    // closes up to the experience row.
    if (LabelTTF* text = screen_kit::label(LocalizedString("HansBook_Label_Str_3"), 16, Color3B{255, 0, 0})) {
        if (Button* query = screen_kit::faceButton(this, menu_selector(GameGoodsDetail::onQueryCallback), text,
                                                   controlPriority())) {
            query->setViewRect(m_bodyRect);
            const Size q = query->getContentSize();
            // The button's left edge falls where the text would start if it ended 8 points from
            // the panel's right edge. With a panel of 160, a text of 48 and a button 60 wide, the
            // centre is at 104 + 30 = 134.
            query->setPosition(p.width - 8 - widthOf(text) + q.width / 2, y - 16 - q.height / 2);
            panel->addChild(query, kQueryTag, kQueryTag);
            y -= 16 + heightOf(query);
        }
    }
    Node* divider = frame("ds02.png", kAtlas, Size(110, 4));
    screen_kit::place(divider, Point(0, 1), Point(4, y));
    panel->addChild(divider, kDividerTag, kDividerTag);
    y -= heightOf(divider);

    // An item not yet appraised shows one notice in place of its attributes, under the same tag,
    // so kAttributesRowTag can be either a label or a layer of lines.
    if (!appraised) {
        Node* undone = screen_kit::outlined(LocalizedString("Equipment_Authenticate_Str_UnDo"), 14, kWhite);
        if (undone != nullptr) {
            screen_kit::centre(undone, Point(48 + widthOf(undone) / 2, y - heightOf(undone) / 2));
            panel->addChild(undone, kAttributesRowTag, kAttributesRowTag);
        }
        return;
    }
    // A transparent layer as high as the strip attributePlace works in, with its top at the
    // divider's lower edge, so the places it returns can be used as they are.
    LayerColor* lines = LayerColor::create(Color4B{0, 0, 0, 0}, p.width, kAttributeStrip);
    lines->setPosition(0, y - kAttributeStrip);
    const auto count = static_cast<int>(item->attributeVec.size());
    for (int i = 0; i < count; ++i) {
        const IntroduceStruct& entry = item->attributeVec[static_cast<std::size_t>(i)];
        Node* line = screen_kit::outlined(strFormat("%s:%d", entry.headline.c_str(), entry.values[0]), 14, kWhite);
        // A skipped line leaves its place empty: the other lines keep their index as tag and
        // position, because count covers the whole list.
        if (line == nullptr)
            continue;
        screen_kit::centre(line, attributePlace(p.width, i, count));
        lines->addChild(line, i, i);
    }
    panel->addChild(lines, kAttributesRowTag, kAttributesRowTag);
}
