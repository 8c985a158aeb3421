// The result screen's node tree and its builders.
#include "battle/GameClearing_0.h"
#include "battle/PairStar.h"

#include "hub/EntryScene.h"
#include "hub/ExplainArt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Hero.h"
#include "model/records/Item_Details.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace engine;

namespace {

constexpr float kBackdropAlpha = 128;
// The content area is 99 shorter than the window and its centre sits 29.5 above the window's, so
// it leaves 79 free below and 20 above at any height; a 480 window gives 381, from 79 to 460.
constexpr float kContentHeightCut = 99;
constexpr float kContentRaise = 29.5f;
constexpr float kDesignHeight = 480;
constexpr float kStripHeight = 8;
constexpr float kStarScale = 2.0f;
// Rows for the five stars counted from the top of the strip: the outer two sit highest and the
// middle one lowest. There must be one entry for each of kStars.
constexpr int kStarArc[GameClearing_0::kStars] = {0, 1, 2, 1, 0};
constexpr float kPlateGap = 16;
constexpr float kPlateFontSize = 14;
constexpr float kBoxWidth = 281;
constexpr float kBoxHeight = 189;
constexpr float kGridHeight = 165;
constexpr float kHeaderInset = 8;
constexpr float kHeaderFontSize = 12;
constexpr float kCellFontSize = 10;
constexpr float kBarCaptionFontSize = 14;
constexpr float kBarCaptionGap = 4;
constexpr float kBarInset = 16;
constexpr float kGap = 4;
constexpr float kCounterLabelX = 40;
constexpr int kDigitCells = 10;
constexpr float kFormSide = 270;
constexpr float kFormTitleFontSize = 18;
constexpr float kFormTitleInset = 8;
constexpr float kOrnamentInset = 8;
constexpr float kOrnamentRotation = -10;
constexpr float kPromoteFontSize = 14;
constexpr float kInfoFontSize = 12;
constexpr int kPromoteTouchPriority = -128;
constexpr float kShortcutWidth = 200;
constexpr float kShortcutHeight = 160;
constexpr float kShortcutFontSize = 14;
constexpr int kShortcutRows = 4;
const Color3B kRed{255, 0, 0};
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
constexpr const char* kAtlas = "forGui/clearing";

// Takes the name without its extension, because FIT_STR is given "png" separately.
std::string hiRes(const char* name) {
    return FIT_STR(name, "png", true);
}

// Loading in gameInit and the lookups in frameOr both take the path from here, so they name the
// same plist.
std::string atlasPlist() {
    return FIT_STR(kAtlas, "plist", true);
}

// A frame of the screen's atlas, or an empty node when it is missing, so the tree keeps its tags.
Node* frameOr(const char* frame) {
    if (Sprite* sprite = getSprite(frame, atlasPlist().c_str()))
        return sprite;
    return Node::create();
}

// The same fallback as frameOr, for a picture in a file of its own instead of an atlas frame.
Node* pictureOr(const std::string& file) {
    if (Sprite* sprite = getSprite(file))
        return sprite;
    return Node::create();
}

// Draws nothing; it gives a group of children a size to be laid out in and one node to move.
Node* box(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

} // namespace

GameClearing_0* GameClearing_0::create() {
    return createAutoreleased<GameClearing_0>();
}

// The children go before the texture cache is swept: while their sprites still hold textures,
// those count as used and would stay in memory.
GameClearing_0::~GameClearing_0() {
    clearMemory();
    GameEffectCache::purgeInstance();
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeUnusedTextures();
    log("~GameClearing_0");
}

// Creates only the shade and an empty content node. gameInit fills that node and uses it without a
// null check, so init must have succeeded first.
bool GameClearing_0::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(
        LayerColor::create(Color4B{0, 0, 0, static_cast<std::uint8_t>(kBackdropAlpha)}, window.width, window.height),
        kShadeTag, kShadeTag);
    Node* content = box(Size(window.width, window.height - kContentHeightCut));
    explain_art::centre(content, Point(window.width / 2, window.height / 2 + kContentRaise));
    addChild(content, kContentTag, kContentTag);
    // One-by-one mode matches the targeted delegate that registerWithTouchDispatcher adds.
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// The final true asks the dispatcher to swallow the touches this layer claims, so they do not also
// reach targets that come later in the order.
void GameClearing_0::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Timers and actions stop first, then the raw label pointers are cleared, so no counter tick can
// run afterwards and write to a label that is going away.
void GameClearing_0::onExit() {
    unscheduleAllSelectors();
    stopAllActions();
    for (Rolling& state : m_rolling)
        state.labelAtlas = nullptr;
    Layer::onExit();
}

// Null until gameInit has built the panel. Content and panel share the tag number 1, which works
// because each lookup searches only the direct children of one node.
Node* GameClearing_0::panel() const {
    Node* content = getChildByTag(kContentTag);
    return content != nullptr ? content->getChildByTag(kPanelTag) : nullptr;
}

// Null both when there is no panel yet and when the panel has no child with that tag, so callers
// need a single check.
Node* GameClearing_0::panelChild(int tag) const {
    Node* node = panel();
    return node != nullptr ? node->getChildByTag(tag) : nullptr;
}

// The popup hangs on the content node beside the panel, not inside it, so panelChild cannot find
// it.
Node* GameClearing_0::upGradeForm() const {
    Node* content = getChildByTag(kContentTag);
    return content != nullptr ? content->getChildByTag(kUpGradeFormTag) : nullptr;
}

// Lays the panel out from top to bottom, each centre being derived from the one above. The
// battlefield text is read here, so it has to be set before this call; a later change does not
// reach the plate. Calling it again rebuilds everything below the content node.
void GameClearing_0::gameInit(int mapId, int8_t result, int8_t star) {
    m_mID = mapId;
    m_result = result;
    m_star = star;
    // A rebuild drops the labels the rolling counters point at.
    unscheduleAllSelectors();
    // Resets the numbers along with the pointers, so a rebuilt screen does not resume an old roll.
    for (Rolling& state : m_rolling)
        state = Rolling{};
    Node* content = getChildByTag(kContentTag);
    // Takes away the old panel, hint and popup together; otherwise a second call would leave two
    // children under each tag and lookups could return the old one.
    content->removeAllChildrenWithCleanup(true);
    // Has to come before the first frameOr call, which looks its frames up in this atlas.
    addSpriteFrameCache(hiRes(kAtlas), atlasPlist());

    const Size area = content->getContentSize();
    Node* sheet = box(area);
    explain_art::centre(sheet, Point(area.width / 2, area.height / 2));
    content->addChild(sheet, kPanelTag, kPanelTag);
    const float W = area.width;
    const float H = area.height;
    // The whole window's height, not the content's, decides how far the gaps below stretch beyond
    // the 480 design height.
    const float windowHeight = Director::getInstance()->getWinSize().height;

    // A win with no stars therefore shows the title alone.
    Node* sign = makeTitSign(result, star, star > 0);
    const Size signSize = sign->getContentSize();
    sign->setPosition((W - signSize.width) / 2, H - signSize.height);
    sheet->addChild(sign, kTitleSignTag, kTitleSignTag);

    Node* plate = frameOr("clearing03.png");
    const Size plateSize = plate->getContentSize();
    // The centre lies half a plate below the gap. With a content height of 381, a sign 60 high and
    // a plate 30 high, y1 is 381 - 60 - 16 - 15 = 290.
    const float y1 = H - signSize.height - kPlateGap - plateSize.height / 2;
    explain_art::centre(plate, Point(W / 2, y1));
    Node* text = explain_art::label(m_battlefieldStr, kPlateFontSize, kRed);
    explain_art::centre(text, Point(plateSize.width / 2, plateSize.height / 2));
    plate->addChild(text, kPlateLabelTag, kPlateLabelTag);
    sheet->addChild(plate, kPlateTag, kPlateTag);

    Node* rewards = nullptr;
    if (Scale9Sprite* nine = Scale9Sprite::create(hiRes("forGui/squared0"))) {
        nine->setContentSize(Size(kBoxWidth, kBoxHeight));
        rewards = nine;
    } else {
        // Without the picture an undrawn box of the same size takes its place, so header and grid
        // keep their parent and the layout below does not shift.
        rewards = box(Size(kBoxWidth, kBoxHeight));
    }
    // The gap grows by an eighth of the height above 480: 16 at 480, but 27 at 568. Continuing the
    // example at 480, y2 is 290 - 15 - 16 - 94.5 = 164.5.
    const float y2 = y1 - plateSize.height / 2 - ((windowHeight - kDesignHeight) / 8 + kPlateGap) - kBoxHeight / 2;
    explain_art::centre(rewards, Point(W / 2, y2));
    Node* header = frameOr("clearing08.png");
    const Size headerSize = header->getContentSize();
    explain_art::centre(header, Point(kBoxWidth / 2, kBoxHeight - headerSize.height / 2 - kHeaderInset));
    Node* headerText = explain_art::label(LocalizedString("Clearing_Spoils_Str"), kHeaderFontSize, kRed);
    explain_art::centre(headerText, Point(headerSize.width / 2, headerSize.height / 2));
    header->addChild(headerText);
    rewards->addChild(header, kBoxHeaderTag, kBoxHeaderTag);
    auto* grid = new GameTableView(Rect(), kTouchPriority, true);
    // Gives the reference from new to the autorelease pool; the reward box's addChild then holds
    // the one that keeps the grid alive.
    grid->autorelease();
    grid->setTableViewdDelegate(this);
    grid->setCurrentIndex(0);
    // The grid takes 165 of the box's 189, leaving a band of 24 at the top for the header.
    grid->setContentSize(Size(kBoxWidth, kGridHeight));
    grid->setPosition((kBoxWidth - grid->getContentSize().width) / 2, 0);
    rewards->addChild(grid, kGridTag, kGridTag);
    sheet->addChild(rewards, kRewardBoxTag, kRewardBoxTag);

    // Starts from the experience in the player record as it stands when the screen is built.
    Node* bar = makeHaemalStrandFrame(LocalizedString("Exp_Str"), static_cast<float>(heroExpPercent()));
    const float barHeight = bar->getContentSize().height;
    // This gap stretches by a quarter of the extra height, twice the rate of the one above the
    // box. In the example, a bar 20 high gets 164.5 - 94.5 - 16 - 4 - 10 = 40.
    const float y3 = y2 - kBoxHeight / 2 - ((windowHeight - kDesignHeight) / 4 + kPlateGap) - kGap - barHeight / 2;
    explain_art::centre(bar, Point(W / 2, y3));
    sheet->addChild(bar, kExpBarTag, kExpBarTag);

    // Both counters start at 0, and the row is laid out from the size of the first, so the two
    // icons are expected to match in size.
    Node* coins = makeCctFrame("clearing04.png", 0);
    Node* exp = makeCctFrame("clearing05.png", 0);
    const Size counter = coins->getContentSize();
    const float y4 = y3 - barHeight / 2 - kGap - counter.height / 2;
    // The counters meet at the middle: with W = 320 and a width of 100, their centres are 110 and
    // 210 and their edges touch at 160.
    explain_art::centre(coins, Point((W - counter.width) / 2, y4));
    explain_art::centre(exp, Point((W + counter.width) / 2, y4));
    sheet->addChild(coins, kCoinsCounterTag, kCoinsCounterTag);
    sheet->addChild(exp, kExpCounterTag, kExpCounterTag);

    Node* form = makeUpGradeForm();
    explain_art::centre(form, Point(W / 2, H / 2));
    form->setVisible(false);
    // The tag doubles as the z-order, so the popup (3) is drawn over the hint (2) and the panel
    // (1).
    content->addChild(form, kUpGradeFormTag, kUpGradeFormTag);

    Node* hint = frameOr("clearing09.png");
    // Centred at its own height, the hint keeps half its height clear above the bottom of the
    // content. It is built hidden, like the popup.
    explain_art::centre(hint, Point(W / 2, hint->getContentSize().height));
    hint->setVisible(false);
    content->addChild(hint, kHintTag, kHintTag);
}

int GameClearing_0::heroExpPercent() {
    const Hero* hero = GameData::getInstance()->hero.get();
    // Also guards the division below; a player without a next-level amount shows an empty bar.
    if (hero == nullptr || hero->expNext <= 0)
        return 0;
    // Widened before multiplying, since an experience of 30,000,000 times 100 no longer fits in 32
    // bits. The division drops the fraction, so 199 of 200 gives 99 and the bar reads 100 only
    // when the level's amount is reached.
    const std::int64_t percent = std::int64_t{hero->exp} * 100 / hero->expNext;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

// Only result 1 gets the winning title; any other value gets the second picture. The star strip is
// built in either case and merely hidden, so it can be found by its tag whatever the outcome.
Node* GameClearing_0::makeTitSign(int8_t result, int8_t star, bool showStars) {
    Node* title = frameOr(result == 1 ? "clearing00.png" : "clearing01.png");
    const Size size = title->getContentSize();
    Node* sign = box(size);
    explain_art::centre(title, Point(size.width / 2, size.height / 2));
    sign->addChild(title, kTitleSpriteTag, kTitleSpriteTag);
    Node* strip = box(Size(size.width / 2, kStripHeight));
    // Centred on the title's bottom edge, so half of the strip hangs below the sign's own size.
    explain_art::centre(strip, Point(size.width / 2, 0));
    strip->setVisible(result == 1 && showStars);
    const Size stripSize = strip->getContentSize();
    for (int i = 0; i < kStars; ++i) {
        // With star = 3, pips 0 to 2 are made with true and 3 and 4 with false. A count above five
        // turns all of them on, and zero or less none.
        Sprite* pip = makePairStar(i < star);
        // Skipping one pip leaves the others in place, because position and tag come from i and
        // not from how many were added.
        if (pip == nullptr)
            continue;
        pip->setScale(kStarScale);
        // The strip is divided into five columns and three rows, with each pip at the middle of
        // its cell. At a height of 8, arc rows 0, 1 and 2 give y of about 6.7, 4 and 1.3; the x
        // values are 0.1, 0.3, 0.5, 0.7 and 0.9 of the width.
        pip->setPosition(stripSize.width / 10 * (2 * i + 1),
                         stripSize.height - stripSize.height / 6 * (2 * kStarArc[i] + 1));
        strip->addChild(pip, i, i);
    }
    sign->addChild(strip, kStarStripTag, kStarStripTag);
    return sign;
}

// Puts the caption on the left and the frame on the right with a gap of 4. A caption 30 wide and a
// frame 200 wide make a bar of 234, with the frame starting at x = 34.
Node* GameClearing_0::makeHaemalStrandFrame(const std::string& caption, float percent) {
    Node* text = explain_art::outlined(caption, kBarCaptionFontSize, kWhite);
    Node* frame = frameOr("clearing06.png");
    const Size captionSize = text->getContentSize();
    const Size frameSize = frame->getContentSize();
    const Size size(captionSize.width + frameSize.width + kBarCaptionGap, frameSize.height);
    Node* bar = box(size);
    text->setPosition(captionSize.width / 2, size.height / 2);
    bar->addChild(text, kBarCaptionTag, kBarCaptionTag);
    frame->setAnchorPoint(Point(0, 0));
    frame->setPosition(size.width - frameSize.width, (size.height - frameSize.height) / 2);
    bar->addChild(frame, kBarFrameTag, kBarFrameTag);
    Sprite* fill = getSprite(hiRes("forGui/clearing07"));
    // An empty sprite replaces a missing picture, so the timer still exists under its tag and can
    // be animated without showing anything.
    ProgressTimer* timer = ProgressTimer::create(fill != nullptr ? fill : Sprite::create());
    timer->setType(ProgressTimerType::Bar);
    // A midpoint at x = 0 with change only along x makes the fill grow from left to right at full
    // height.
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));
    const Size fillSize = timer->getContentSize();
    timer->setAnchorPoint(Point(0, 0));
    // Measured from the right edge, so the end of the fill stays 16 inside the bar however wide
    // the caption is.
    timer->setPosition(size.width - fillSize.width - kBarInset, (size.height - fillSize.height) / 2);
    bar->addChild(timer, kBarProgressTag, kBarProgressTag);
    // The jump takes no time, and the callback then stops whatever carries the bar's tag on the
    // timer, which is this sequence itself.
    Action* jump = Sequence::create(ProgressTo::create(0, percent),
                                    CallFuncN::create([](Node* node) { node->stopActionByTag(kBarActionTag); }));
    // The tag belongs on the whole sequence, as that is the action the timer runs and the one
    // stopActionByTag looks for.
    jump->setTag(kBarActionTag);
    timer->runAction(jump);
    // Sets the value at once, so the bar is already right if it is drawn before the action gets
    // its first step.
    timer->setPercentage(percent);
    return bar;
}

// The digits are a child of the icon, not of the counter, so reaching them takes two steps:
// counter, icon, label. Without a usable digit map the counter comes back with its icon only, and
// callers must allow for a missing label.
Node* GameClearing_0::makeCctFrame(const char* icon, int value) {
    Node* picture = frameOr(icon);
    const Size size = picture->getContentSize();
    Node* counter = box(size);
    explain_art::centre(picture, Point(size.width / 2, size.height / 2));
    counter->addChild(picture, kCounterIconTag, kCounterIconTag);
    const std::string map = hiRes("forGui/no08");
    Texture2D* texture = addTexture2DCache(map);
    if (texture == nullptr)
        return counter;
    const Size mapSize = texture->getContentSize();
    // The map is one row of ten equal cells: 150 wide gives cells of 15. A fraction is cut off,
    // and a map narrower than 10 gives 0, which the check below turns into no label.
    const auto cell = static_cast<unsigned int>(mapSize.width / kDigitCells);
    LabelAtlas* digits =
        cell > 0 ? LabelAtlas::create(std::to_string(value), map, cell, static_cast<unsigned int>(mapSize.height), '0')
                 : nullptr;
    if (digits == nullptr)
        return counter;
    // Added before it is placed, because placeCounterLabel reads the height of the label's parent.
    picture->addChild(digits, kCounterLabelTag, kCounterLabelTag);
    placeCounterLabel(digits);
    return counter;
}

// Fixes the label by its lower-left corner at x = 40, so a number that gains digits grows to the
// right. Vertically it is centred in the icon: height 24 with digits 14 high gives y = 5. The
// height is read at the time of the call, and a label without a parent is centred around 0.
void GameClearing_0::placeCounterLabel(Node* label) const {
    Node* icon = label->getParent();
    const float height = icon != nullptr ? icon->getContentSize().height : 0;
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(kCounterLabelX, (height - label->getContentSize().height) / 2);
}

Node* GameClearing_0::makeSpoilsToIntroduceForm(const Spoils_0& spoils) {
    // The quality goes straight into the file name, so quality 3 asks for frame/icmnCase03.
    const std::string frameName = hiRes(strFormat("frame/icmnCase0%d", spoils.getQuality()).c_str());
    Sprite* frame = getSprite(frameName);
    // The frame decides the size of the cell. If it is missing the size is zero and the other
    // parts gather around the cell's origin.
    const Size size = frame != nullptr ? frame->getContentSize() : Size();
    Node* cell = box(size);
    if (frame != nullptr) {
        explain_art::centre(frame, Point(size.width / 2, size.height / 2));
        cell->addChild(frame, kCellFrameTag, kCellFrameTag);
    }
    const Card_Details* card = spoils.getCard();
    const Item_Details* item = spoils.getItem();
    // A card takes precedence over an item; with neither, the picture number is 0.
    const int image = card != nullptr ? card->S : item != nullptr ? item->S : 0;
    if (Sprite* thumbnail = getSprite(hiRes(strFormat("cThumbnails/cThumbnails_%d", image).c_str()))) {
        explain_art::centre(thumbnail, Point(size.width / 2, size.height / 2));
        cell->addChild(thumbnail, kCellThumbnailTag, kCellThumbnailTag);
    }
    Node* name = explain_art::label(spoils.getName(), kCellFontSize, kWhite);
    // The name hangs under the cell, its top on the lower edge: text 12 high is centred at y = -6.
    // It lies outside the cell's content size, so rows need extra room for it.
    explain_art::centre(name, Point(size.width / 2, -name->getContentSize().height / 2));
    cell->addChild(name, kCellNameTag, kCellNameTag);
    // Cells for other kinds of reward have no count child, so a lookup by that tag can return
    // null.
    if (spoils.getKind() == Spoils_0::kItem && item != nullptr) {
        Node* count = explain_art::label(std::to_string(item->sums), kCellFontSize, kWhite);
        const Size countSize = count->getContentSize();
        // The centre is one text width in from the right: a count 10 wide in a cell 60 wide covers
        // 45 to 55, resting on the lower edge.
        explain_art::centre(count, Point(size.width - countSize.width, countSize.height / 2));
        cell->addChild(count, kCellCountTag, kCellCountTag);
    }
    return cell;
}

// The row is as wide as its text, the gap and the button together and as high as the taller of the
// two, so a longer translation widens the row instead of running under the button.
Node* GameClearing_0::makeShortcutForm(const char* labelKey, const char* buttonKey, SEL_MenuHandler handler) {
    Node* text = explain_art::label(LocalizedString(labelKey), kShortcutFontSize, kWhite);
    Button* button = entry_scene::pictureButton(this, handler, "forGui/b9", nullptr, kFormTouchPriority);
    button->setTitleForState(LocalizedString(buttonKey), Button::kStateNormal);
    button->setTitleColorForState(kGreen, Button::kStateNormal);
    const Size textSize = text->getContentSize();
    const Size buttonSize = button->getContentSize();
    const Size size(textSize.width + kGap + buttonSize.width, std::max(textSize.height, buttonSize.height));
    Node* row = box(size);
    explain_art::centre(text, Point(textSize.width / 2, size.height / 2));
    row->addChild(text, kShortcutLabelTag, kShortcutLabelTag);
    explain_art::centre(button, Point(textSize.width + kGap + buttonSize.width / 2, size.height / 2));
    row->addChild(button, kShortcutButtonTag, kShortcutButtonTag);
    return row;
}

// Builds the popup with its two text blocks still empty; gameInit hides it. The upper parts are
// placed with y as a cursor moving down from the top edge, the button and shortcuts from the
// bottom edge up.
Node* GameClearing_0::makeUpGradeForm() {
    Node* form = box(Size(kFormSide, kFormSide));
    Node* tile = nullptr;
    if (Texture2D* texture = addTexture2DCache(hiRes("forGui/squared6"))) {
        const Size whole = texture->getContentSize();
        Size boxSize(kFormSide, kFormSide);
        // The second argument is a third of the texture each way, 16 by 16 for a picture of 48 by
        // 48.
        tile = getScale9Tile(texture, Size(whole.width / 3, whole.height / 3), boxSize);
    }
    if (tile == nullptr)
        tile = box(Size(kFormSide, kFormSide));
    explain_art::centre(tile, Point(kFormSide / 2, kFormSide / 2));
    form->addChild(tile, kFormBoxTag, kFormBoxTag);

    float y = kFormSide;
    Node* title = explain_art::outlined(LocalizedString("Clearing_Congratulation_Str"), kFormTitleFontSize, kWhite);
    const float titleHeight = title->getContentSize().height;
    // The cursor moves half a height to reach the centre and another half to pass the part. A
    // title 20 high is centred at 270 - 8 - 10 = 252 and leaves y at 242.
    y -= kFormTitleInset + titleHeight / 2;
    title->setPosition(kFormSide / 2, y);
    y -= titleHeight / 2;
    form->addChild(title, kFormTitleTag, kFormTitleTag);

    Node* divider = Node::create();
    if (Texture2D* texture = addTexture2DCache(hiRes("forGui/pair08"))) {
        const Size whole = texture->getContentSize();
        // Uses only the lower half of the picture, as texture rectangles are measured from the
        // top: for a height of 20, rows 10 to 20.
        divider = Sprite::createWithTexture(texture, Rect(0, whole.height / 2, whole.width, whole.height / 2));
    }
    const float dividerHeight = divider->getContentSize().height;
    // After the example title, a divider 6 high is centred at 242 - 4 - 3 = 235 and leaves y at
    // 232, so the first text block starts at 228.
    y -= kGap + dividerHeight / 2;
    explain_art::centre(divider, Point(kFormSide / 2, y));
    y -= dividerHeight / 2;
    form->addChild(divider, kFormDividerTag, kFormDividerTag);

    Node* ornament = pictureOr(hiRes("forGui/f162"));
    const Size ornamentSize = ornament->getContentSize();
    ornament->setRotation(kOrnamentRotation);
    explain_art::centre(ornament, Point(kFormSide - kOrnamentInset - ornamentSize.width / 2,
                                        kFormSide - kOrnamentInset - ornamentSize.height / 2));
    form->addChild(ornament, kFormOrnamentTag, kFormOrnamentTag);

    LabelExtHTML* promote =
        LabelExtHTML::create("", kUiFont, kPromoteFontSize, kWhite, kPromoteTouchPriority, false, 1.0f);
    promote->ignoreAnchorPointForPosition(false);
    // Anchored at the middle of its top edge, the block keeps its place under the divider and
    // grows downwards when text is put in.
    promote->setAnchorPoint(Point(0.5f, 1));
    promote->setPosition(kFormSide / 2, y - kGap);
    form->addChild(promote, kFormPromoteTag, kFormPromoteTag);
    LabelExtHTML* info = LabelExtHTML::create("", kUiFont, kInfoFontSize, kWhite, kPromoteTouchPriority, false, 1.0f);
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(Point(0.5f, 1));
    // Uses the first block's height while that block is still empty, so the spacing holds only
    // until its text changes.
    info->setPosition(kFormSide / 2, y - kGap - promote->getContentSize().height - kGap);
    form->addChild(info, kFormInfoTag, kFormInfoTag);

    Button* sure = entry_scene::pictureButton(this, menu_selector(GameClearing_0::onSureCallback), "forGui/b5",
                                              "forGui/f139", kFormTouchPriority);
    const Size sureSize = sure->getContentSize();
    // Leaves 4 below the button; a button 40 high covers 4 to 44.
    explain_art::centre(sure, Point(kFormSide / 2, sureSize.height / 2 + kGap));
    form->addChild(sure, kFormSureTag, kFormSureTag);

    Node* shortcuts = box(Size(kShortcutWidth, kShortcutHeight));
    // The shortcut area starts 4 above the button. With the same button it covers 48 to 208 and
    // its centre is at 128.
    explain_art::centre(shortcuts, Point(kFormSide / 2, sureSize.height + kGap + kGap + kShortcutHeight / 2));
    struct Row {
        const char* label;
        const char* button;
        SEL_MenuHandler handler;
    };
    // Listed from top to bottom; the index of an entry also becomes the tag of its row.
    const Row rows[kShortcutRows] = {
        {"Clearing_Shortcut_Ladder_Str", "Clearing_Ladder_Str", menu_selector(GameClearing_0::onGotoLadderCallback)},
        {"Clearing_Shortcut_Underground_Str", "Clearing_Underground_Str",
         menu_selector(GameClearing_0::onGotoUndergroundCallback)},
        {"Clearing_Shortcut_Compound_Str", "Clearing_Compound_Str",
         menu_selector(GameClearing_0::onGotoCompoundCallback)},
        {"Clearing_Shortcut_Rob_Str", "Clearing_Rob_Str", menu_selector(GameClearing_0::onGotoRobCallback)},
    };
    for (int i = 0; i < kShortcutRows; ++i) {
        Node* row = makeShortcutForm(rows[i].label, rows[i].button, rows[i].handler);
        // Rows count down from the top because y grows upwards: the centres are 140, 100, 60 and
        // 20. The divisor 8 is twice the number of rows and has to change together with
        // kShortcutRows.
        explain_art::centre(row, Point(kShortcutWidth / 2, kShortcutHeight * (2 * (kShortcutRows - 1 - i) + 1) / 8));
        shortcuts->addChild(row, i, i);
    }
    form->addChild(shortcuts, kFormShortcutTag, kFormShortcutTag);
    return form;
}

// Loads the track ahead of time so that starting it does not wait for the file. The volume belongs
// to the shared audio engine, not to this track, so it also applies to music played afterwards.
void GameClearing_0::initBackgroundMusic() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kMusicFile);
    audio->setBackgroundMusicVolume(0.5f);
}

void GameClearing_0::playBackgroundMusic() {
    // The true makes the track loop until something else stops or replaces it.
    AudioEngine::getInstance()->playBackgroundMusic(kMusicFile, true);
}
