// The hub's standing bars: the horn strip, the status bar, the bottom bar, the wide chat strip and the
// pillars. Missing art never fails here: a missing picture gives an empty node of the size the layout
// expects (the placeholder size), so the bars keep their tree and their buttons stay tappable.
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "hub/EntryScene.h"
#include "hub/GameExplain.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "net/GameApp.h"

#include "app/TextUtils.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/PlaceholderArt.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using namespace screen_kit;

namespace {

// Builds the hub's standing bars under the form layer and keeps the status bar in step with the
// hero record. The make methods hang nodes under fixed tags, and the later refreshes find them
// again by those tags, so a tag is the only link between building and updating. The status bar is
// built once from the model; after that updataHeadline rereads the hero and changes texts, fills
// and positions in place. The ball fills run as tagged actions, which lets a new fill replace a
// running one. The bottom bar only lays out its entries and sparkles here, while taps on it are
// handled by onOneOperationCallback.
constexpr float kHornFontSize = 12;
constexpr float kPlateFontSize = 10;
constexpr float kNicknameFontSize = 12;
constexpr float kBallSeconds = 0.5f;
constexpr float kBallRefreshSeconds = 1.0f;
constexpr float kCountdownSeconds = 1.0f;
// Shared by runBallFill, which starts the fill, and onBallCartoonRecycle, which stops it; both
// must use the same tag.
constexpr int kBallActionTag = 0;
constexpr int kClickSound = 500;
constexpr int kCountdownCells = 11;
constexpr const Color3B kPhyTextColour{255, 0, 0};
constexpr const Color3B kExpTextColour{47, 117, 177};
constexpr const Color3B kVipColour{226, 200, 146};
constexpr const Color3B kWhite{255, 255, 255};

// The look of one counter plate; its tag serves both as child tag and as drawing order in the bar.
struct CounterLook {
    int tag;
    const char* icon;
    const char* frame;
    Color3B colour;
};
// The rows are paired by index with the values array in makeHeadLineTexts, so a row added or moved
// here needs the same change there.
constexpr CounterLook kCounters[] = {
    {GameWorld::kCombatCounterTag, "forGui/cIcon01", "headline_3.png", {255, 0, 0}},
    {GameWorld::kGoldCounterTag, "forGui/cIcon02", "headline_4.png", {255, 255, 0}},
    {GameWorld::kGameCoinsCounterTag, "forGui/cIcon03", "headline_3.png", {0, 255, 0}},
    {GameWorld::kReputationCounterTag, "forGui/cIcon04", "headline_3.png", {255, 127, 0}},
};

// Returns a pointer the model keeps owning, and it may be null, so the builders and refreshes
// check it before use.
Hero* hero() {
    return GameData::getInstance()->hero.get();
}

std::string headlinePlist() {
    return FIT_STR2X("forGui/headline", "plist");
}

// The screen_kit qualifier is required, because the parameter of the same name hides the function.
Node* headlineFrame(const char* frame) {
    return screen_kit::frame(frame, "forGui/headline");
}

// A sprite that can be cut or filled even when the picture is missing.
Sprite* cuttableSprite(const std::string& name, const char* plist) {
    if (Sprite* sprite = getSprite(name, plist))
        return sprite;
    // An empty sprite has no size of its own, so the placeholder size goes in as its texture
    // rectangle; cutStrip later reads the height back from there.
    Sprite* empty = Sprite::create();
    const Size size = placeholderSizeFor(name);
    empty->setTextureRect(Rect(0, 0, size.width, size.height));
    return empty;
}

std::string number(int value) {
    return strFormat("%d", value);
}

// Nothing is clamped here: 120 of 100 reads "120/100", although percentOf stops the matching ball
// at full.
std::string fraction(int value, int maximum) {
    return strFormat("%d/%d", value, maximum);
}

// Casting to the label interface lets one call serve different kinds of label; a null node or one
// that is no label is left alone.
void setLabelText(Node* node, const std::string& text) {
    if (auto* text_ = dynamic_cast<LabelProtocol*>(node))
        text_->setString(text);
}

// A plate or counter: its frame, its icon at the left, its number after the icon.
Node* makePlate(const char* frame, const char* icon, bool iconCentred, const std::string& value,
                const Color3B& colour) {
    Node* plate = Node::create();
    Node* back = headlineFrame(frame);
    // The plate takes its size from the frame, and the icon and both number placements are worked
    // out from that size.
    plate->setContentSize(back->getContentSize());
    centreIn(back, plate);
    plate->addChild(back, 0, GameWorld::kPlateFrameTag);
    Node* iconNode = picture(icon);
    const Size size = plate->getContentSize();
    // The flag only shifts the icon 4 points to the right: a 20-point icon is centred at x 10
    // without it and at x 14 with it. Vertically the icon is centred in both cases.
    const float iconX = iconNode->getContentSize().width / 2 + (iconCentred ? 4 : 0);
    place(iconNode, Point(0.5f, 0.5f), Point(iconX, size.height / 2));
    plate->addChild(iconNode, 1, GameWorld::kPlateIconTag);
    // The number is added without a position, so the caller must follow up with placeCounterLabel
    // or placePlateLabel.
    plate->addChild(label(value, kPlateFontSize, colour), 2, GameWorld::kPlateLabelTag);
    return plate;
}

// A counter's number sits right after its icon.
void placeCounterLabel(Node* counter) {
    Node* icon = counter->getChildByTag(GameWorld::kPlateIconTag);
    Node* text = counter->getChildByTag(GameWorld::kPlateLabelTag);
    if (icon == nullptr || text == nullptr)
        return;
    // The gap between icon and number is 2 points. With a 20-point icon centred at 10 and a
    // 30-point number, x is 10 + 10 + 2 + 15 = 37, so the number starts at 22.
    const float x = icon->getPositionX() + icon->getContentSize().width / 2 + 2 + text->getContentSize().width / 2;
    place(text, Point(0.5f, 0.5f), Point(x, counter->getContentSize().height / 2));
}

// A level plate's number sits at its right end.
void placePlateLabel(Node* plate) {
    Node* text = plate->getChildByTag(GameWorld::kPlateLabelTag);
    if (text == nullptr)
        return;
    const Size size = plate->getContentSize();
    // The number's right edge stays 8 points inside the plate, and longer numbers grow to the
    // left. An 80-point plate with a 20-point number puts the centre at 80 - 10 - 8 = 62.
    place(text, Point(0.5f, 0.5f), Point(size.width - text->getContentSize().width / 2 - 8, size.height / 2));
}

void setPlateNumber(Node* plate, int value, bool counter) {
    if (plate == nullptr)
        return;
    // The text is set before the placement, since both placement helpers measure the new text's
    // width.
    setLabelText(plate->getChildByTag(GameWorld::kPlateLabelTag), number(value));
    if (counter)
        placeCounterLabel(plate);
    else
        placePlateLabel(plate);
}

// A text ball: its picture, then "value/max"; the node is as wide as both.
Node* makeTextBall(const char* image, const Color3B& colour) {
    // The ball starts with an empty text and only the picture's size; setTextBall has to run
    // before the ball's width can be used for layout.
    Node* ball = Node::create();
    Node* back = picture(image);
    ball->setContentSize(back->getContentSize());
    centreIn(back, ball);
    // Tag 0 is how setTextBall finds the picture again to measure it.
    ball->addChild(back, 0, 0);
    ball->addChild(label("", kPlateFontSize, colour), 1, GameWorld::kTextBallLabelTag);
    return ball;
}

void setTextBall(Node* ball, const std::string& text) {
    Node* back = ball->getChildByTag(0);
    Node* value = ball->getChildByTag(GameWorld::kTextBallLabelTag);
    if (back == nullptr || value == nullptr)
        return;
    setLabelText(value, text);
    // A 16-point picture and a 40-point text give a width of 58; the text is then centred at 38
    // and starts at 18, 2 points after the picture. The picture keeps its place at the left, so a
    // longer text widens the node to the right.
    const float width = back->getContentSize().width + value->getContentSize().width + 2;
    ball->setContentSize(Size(width, back->getContentSize().height));
    place(value, Point(0.5f, 0.5f),
          Point(width - value->getContentSize().width / 2, ball->getContentSize().height / 2));
}

// The fill runs on the timer child and not on the ball, so the recycle callback receives the
// timer. A ball built without a timer is skipped.
void runBallFill(Node* ball, float duration, float from, float to, Object* target, SEL_CallFuncN recycle) {
    Node* timer = ball->getChildByTag(GameWorld::kBallTimerTag);
    if (timer == nullptr)
        return;
    // A fill still running is stopped first, otherwise two actions would set the same percentage
    // in turn. The new fill begins at the given start value, wherever the old one had got to.
    timer->stopActionByTag(kBallActionTag);
    Action* fill = Sequence::create(ProgressFromTo::create(duration, from, to), CallFuncN::create(target, recycle));
    fill->setTag(kBallActionTag);
    timer->runAction(fill);
}

Node* makeBall(const char* frame) {
    Node* ball = Node::create();
    ProgressTimer* timer = ProgressTimer::create(cuttableSprite(frame, headlinePlist().c_str()));
    // Without a timer the ball stays an empty node of no size, and runBallFill does nothing on it.
    if (timer == nullptr)
        return ball;
    ball->setContentSize(timer->getContentSize());
    timer->setType(ProgressTimerType::Bar);
    // The midpoint sits on the bottom edge, and the change rate below is 0 across and 1 upwards,
    // so the full width shows while the height follows the percentage.
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(0, 1));
    centreIn(timer, ball);
    ball->addChild(timer, 0, GameWorld::kBallTimerTag);
    return ball;
}

// The countdown over the digit map; a TrueType label when the map is missing, so it still reads.
Node* makeCountdown() {
    return screen_kit::digitStrip("", "forGui/no07", kCountdownCells, kPlateFontSize);
}

// Shows the left part of the strip by cropping its texture rectangle: 25 percent of a 320-point
// bar leaves 80 points. The width comes from the bar and not from the present rectangle, so
// repeated cuts do not add up and the strip can grow again.
void cutStrip(Node* strip, float percent, float barWidth) {
    auto* sprite = dynamic_cast<Sprite*>(strip);
    if (sprite == nullptr)
        return;
    const float height = sprite->getTextureRect().size.height;
    const Rect whole = sprite->getTextureRect();
    sprite->setTextureRect(Rect(whole.origin.x, whole.origin.y, percent * barWidth / 100, height));
}

} // namespace

// ---- horn strip and wide chat strip ----

float GameWorld::makeHornForm(const std::string& text) {
    // The returned height tells the caller how much room the strip takes at the top; without a
    // form layer nothing is built and it is 0.
    Node* form = getFormLayer();
    if (form == nullptr)
        return 0;
    // Without its picture the strip is an empty node of no height, so its text and visibility still work
    // and the status bar goes to the top.
    Node* horn = getSprite(FIT_STR2X("forGui/horn", "png"));
    if (horn == nullptr) {
        horn = Node::create();
        horn->setAnchorPoint(Point(0.5f, 0.5f));
    }
    const Size formSize = form->getContentSize();
    const Size hornSize = horn->getContentSize();
    // The strip's top edge meets the form's: in a form 480 high a strip of 30 is centred at 465.
    horn->setPosition(Point(formSize.width / 2, formSize.height - hornSize.height / 2));
    form->addChild(horn, kHornFormTag, kHornFormTag);
    setHornForm(horn, text);
    return hornSize.height;
}

void GameWorld::setHornForm(Node* strip, const std::string& text) {
    if (strip == nullptr)
        return;
    // The text is replaced by a new label, not edited. The old one goes first, as two children
    // with one tag would overlap and the next lookup could find the wrong one. If the new label
    // cannot be made, the strip stays without text.
    strip->removeChildByTag(kHornTextTag, true);
    LabelExtHTML* line = LabelExtHTML::create(text, kUiFont, kHornFontSize, kWhite, kTouchPriority, false, 1.0f);
    if (line == nullptr)
        return;
    const Size hornSize = strip->getContentSize();
    line->setAnchorPoint(Point(0, 0));
    // The line starts at the strip's right edge and is centred in height: a strip of 30 and a line
    // of 14 give y 8.
    line->setPosition(Point(hornSize.width, (hornSize.height - line->getContentSize().height) / 2));
    strip->addChild(line, 0, kHornTextTag);
}

// Builds the wide strip once, hidden and without text, at three quarters of the form's height.
void GameWorld::makeHornExtForm() {
    Node* form = getFormLayer();
    if (form == nullptr)
        return;
    constexpr float kStripHeight = 40;
    const Size formSize = form->getContentSize();
    LayerColor* strip = LayerColor::create(Color4B{0, 0, 0, 128}, formSize.width, kStripHeight);
    strip->setAnchorPoint(Point(0.5f, 0.5f));
    // A colour layer ignores its anchor by default; without this call the position would set its
    // lower left corner and push it half a width to the right.
    strip->ignoreAnchorPointForPosition(false);
    strip->setPosition(Point(formSize.width / 2, formSize.height * 0.75f));
    strip->setVisible(false);
    form->addChild(strip, kHornExtFormTag, kHornExtFormTag);
}

// ---- status bar ----

Node* GameWorld::headLinePart(int tag) const {
    // Looks only among the bar's direct children and returns null when the bar or the part is
    // absent, so callers must check the result.
    Node* bar = formChild(kHeadLineFormTag);
    return bar ? bar->getChildByTag(tag) : nullptr;
}

// Keeps the result within 0 to 100 for the timers and the strip: 30 of 120 is 25, 150 of 100 is
// 100, and a negative value is 0. A maximum of 0 gives 0 and avoids the division.
float GameWorld::percentOf(int value, int maximum) {
    if (maximum == 0)
        return 0;
    // The cast to double comes before the multiplication, so a large value times 100 cannot
    // overflow an int.
    const double percent = static_cast<double>(value) * 100 / maximum;
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

// Shows the minutes and seconds within the hour: 125 seconds become "02:05", and so do 3725.
std::string GameWorld::phyCountdownText(int seconds) {
    return strFormat("%02d:%02d", (seconds % 3600) / 60, seconds % 60);
}

// The argument is the height at which the bar's top edge goes: with 450 and a bar 80 high the
// centre lands at 410. Without a form layer or a hero no bar is built, and later refreshes find
// nothing to change.
void GameWorld::makeHeadLineForm(float top) {
    Node* form = getFormLayer();
    Hero* record = hero();
    if (form == nullptr || record == nullptr)
        return;
    Node* bar = headlineFrame("headline_0.png");
    const Size formSize = form->getContentSize();
    const Size barSize = bar->getContentSize();
    place(bar, Point(0.5f, 0.5f), Point(formSize.width / 2, top - barSize.height / 2));
    form->addChild(bar, kHeadLineFormTag, kHeadLineFormTag);
    makeHeadLineBalls(bar, *record);
    makeHeadLineTexts(bar, *record);
    // The buttons come after the texts, because they are lined up with the gold counter that
    // makeHeadLineTexts adds.
    makeHeadLineButtons(bar, *record);
}

void GameWorld::makeHeadLineBalls(Node* bar, const Hero& record) {
    const float W = bar->getContentSize().width;
    // The balls fill from the bottom up; the stamina one is a button and counts the recovery down.
    Node* phy = makeBall("headline_1.png");
    // The ball's right edge is 14 points from the bar's right side, and its lower edge is 28
    // points above the bottom.
    place(phy, Point(0.5f, 0.5f),
          Point(W - phy->getContentSize().width / 2 - 14, phy->getContentSize().height / 2 + 28));
    bar->addChild(phy, kPhyBallTag, kPhyBallTag);
    // The first fill climbs from empty; later refreshes start from the previous percentage
    // instead.
    runBallFill(phy, kBallSeconds, 0, percentOf(record.phy, record.phyMax), this,
                callfuncN_selector(GameWorld::onBallCartoonRecycle));
    // An alpha of 0 keeps this layer invisible; it only gives the button a touch area of the
    // ball's size.
    LayerColor* touchArea =
        LayerColor::create(Color4B{0, 0, 255, 0}, phy->getContentSize().width, phy->getContentSize().height);
    if (Button* buy = faceButton(this, menu_selector(GameWorld::onAddPhyCallback), touchArea)) {
        centreIn(buy, phy);
        phy->addChild(buy, kBallButtonTag, kBallButtonTag);
    }
    Node* countdown = makeCountdown();
    // The text is set before the countdown is centred, so that its final width is the one used.
    setLabelText(countdown, phyCountdownText(record.phyTime));
    centreIn(countdown, phy);
    countdown->setVisible(record.phyTime > 0);
    phy->addChild(countdown, kBallCountdownTag, kBallCountdownTag);
    // The tick is scheduled on the world and not on the bar, so its life does not depend on the
    // bar's nodes.
    schedule(schedule_selector(GameWorld::onPhyCountDown), kCountdownSeconds);

    // The experience ball and its text are kept up to date but never shown.
    Node* exp = makeBall("headline_2.png");
    place(exp, Point(0.5f, 0.5f),
          Point(W - exp->getContentSize().width / 2 - 14, exp->getContentSize().height / 2 + 28));
    exp->setVisible(false);
    bar->addChild(exp, kExpBallTag, kExpBallTag);
    runBallFill(exp, kBallSeconds, 0, percentOf(record.exp, record.expNext), this,
                callfuncN_selector(GameWorld::onBallCartoonRecycle));

    // This picture is a file of its own and not an atlas frame, hence no plist.
    Sprite* strip = cuttableSprite(FIT_STR2X("forGui/headlineStandRatio", "png"), nullptr);
    strip->ignoreAnchorPointForPosition(false);
    // Anchored at its left edge, the strip keeps that edge at x 0 whatever width cutStrip leaves.
    place(strip, Point(0, 0.5f), Point(0, 28));
    cutStrip(strip, percentOf(record.exp, record.expNext), W);
    bar->addChild(strip, kExpStripTag, kExpStripTag);
}

void GameWorld::makeHeadLineTexts(Node* bar, const Hero& record) {
    const float W = bar->getContentSize().width;
    const float H = bar->getContentSize().height;
    Node* phyText = makeTextBall("forGui/f8", kPhyTextColour);
    // The text must be in before the ball is placed, because the position depends on the finished
    // width.
    setTextBall(phyText, fraction(record.phy, record.phyMax));
    place(phyText, Point(0.5f, 0.5f),
          Point(W - phyText->getContentSize().width - 2, H - phyText->getContentSize().height / 2));
    bar->addChild(phyText, kPhyTextTag, kPhyTextTag);
    Node* expText = makeTextBall("forGui/f9", kExpTextColour);
    setTextBall(expText, fraction(record.exp, record.expNext));
    // Anchored at its left edge, the ball ends 2 points before the bar's right side.
    // refreshTextBall keeps that right edge when the text changes width.
    place(expText, Point(0, 0.5f),
          Point(W - expText->getContentSize().width - 2, H - expText->getContentSize().height / 2));
    expText->setVisible(false);
    bar->addChild(expText, kExpTextTag, kExpTextTag);

    // The wrapper node has the plate's size, so a changed name can be centred again without moving
    // the plate.
    Node* nickname = Node::create();
    Node* plate = headlineFrame("headline_3.png");
    nickname->setContentSize(plate->getContentSize());
    centreIn(plate, nickname);
    nickname->addChild(plate, 0, 0);
    LabelTTF* name = label(record.name, kNicknameFontSize, kWhite);
    centreIn(name, nickname);
    nickname->addChild(name, 1, kNicknameLabelTag);
    const Size nickSize = nickname->getContentSize();
    // The left anchor minus the full width makes the nickname end at the middle of the bar.
    place(nickname, Point(0, 0.5f), Point(W / 2 - nickSize.width, H - nickSize.height / 2 - 6));
    bar->addChild(nickname, kNicknameTag, kNicknameTag);

    Node* level = makePlate("headline_5.png", "forGui/level", true, number(record.level), kWhite);
    placePlateLabel(level);
    const Size levelSize = level->getContentSize();
    // The level plate sits 44 points left of the VIP plate below: in a 320-point bar with 60-point
    // plates their left edges are at 56 and 100.
    place(level, Point(0, 0.5f), Point((W - 2 * levelSize.width) / 2 - 44, H - levelSize.height / 2 - 28));
    bar->addChild(level, kLevelPlateTag, kLevelPlateTag);
    Node* vip = makePlate("headline_5.png", "forGui/vip", true, number(record.vipLevel), kVipColour);
    placePlateLabel(vip);
    const Size vipSize = vip->getContentSize();
    place(vip, Point(0, 0.5f), Point(W / 2 - vipSize.width, H - vipSize.height / 2 - 28));
    bar->addChild(vip, kVipPlateTag, kVipPlateTag);

    // The order has to follow kCounters: combat, gold, game coins, reputation.
    const int values[] = {record.combatValue, record.goldCoins, record.gameCoins, record.reputationValue};
    for (std::size_t i = 0; i < std::size(kCounters); ++i) {
        const CounterLook& look = kCounters[i];
        Node* counter = makePlate(look.frame, look.icon, false, number(values[i]), look.colour);
        placeCounterLabel(counter);
        const Size size = counter->getContentSize();
        const bool leftColumn = look.tag == kCombatCounterTag;
        // The left column ends at the bar's middle and the right one begins 4 points after it. In
        // a 320-point bar a 100-point counter starts at 60 or at 164.
        const float x = leftColumn ? W / 2 - size.width : (W + 8) / 2;
        // The right column holds gold, game coins and reputation at drops of 6, 28 and 48; combat
        // shares the lowest row on the left.
        const float drop = look.tag == kGoldCounterTag ? 6 : look.tag == kGameCoinsCounterTag ? 28 : 48;
        place(counter, Point(0, 0.5f), Point(x, H - size.height / 2 - drop));
        bar->addChild(counter, look.tag, look.tag);
    }
}

void GameWorld::makeHeadLineButtons(Node* bar, const Hero& record) {
    const float W = bar->getContentSize().width;
    const float H = bar->getContentSize().height;
    // Both "+" buttons line up right of the gold counter.
    Node* gold = bar->getChildByTag(kGoldCounterTag);
    const float goldWidth = gold ? gold->getContentSize().width : 0;
    // This is the left edge of the buttons: the gold counter's own x, its width and a gap of 2. A
    // 320-point bar and a 100-point counter give 266.
    const double b = (static_cast<double>(W) + 8) / 2 + goldWidth + 2;
    for (int tag : {kGoldPlusTag, kSecondPlusTag}) {
        Button* plus =
            faceButton(this, menu_selector(GameWorld::onAddGoldCoinsCallback), headlineFrame("headline_6.png"));
        // A button that cannot be made is left out alone; the other one is still added.
        if (plus == nullptr)
            continue;
        const Size size = plus->getContentSize();
        // The first button shares the gold counter's drop of 6. In a bar 120 high, buttons of 20
        // are centred at 104 and 86.
        const float y = tag == kGoldPlusTag ? H - size.height / 2 - 6 : H - size.height - 14;
        place(plus, Point(0.5f, 0.5f), Point(static_cast<float>(b + size.width / 2), y));
        bar->addChild(plus, tag, tag);
    }
    // The hero's value picks the frame, so 1 shows ihero_1.png.
    const std::string face = strFormat("ihero_%d.png", record.sex);
    if (Button* portrait =
            faceButton(this, menu_selector(GameWorld::onHeroInformationCallback), headlineFrame(face.c_str()))) {
        const Size size = portrait->getContentSize();
        place(portrait, Point(0.5f, 0.5f), Point(size.width / 2 + 16, H - size.height / 2 - 8));
        bar->addChild(portrait, kPortraitTag, kPortraitTag);
    }
}

// The record passed in only chooses the portrait; names, numbers and fills are taken from the
// model's hero. With a null record everything except the portrait is still refreshed.
void GameWorld::updataHeadline(Hero* record) {
    addSpriteFrameCache(FIT_STR2X("forGui/headline", "png"), headlinePlist());
    // Part -1 meets both conditions in the full refresh, so stamina and experience are updated
    // together.
    updataHeadline(nullptr, -1);
    auto* portrait = dynamic_cast<Button*>(headLinePart(kPortraitTag));
    if (record == nullptr || portrait == nullptr)
        return;
    const std::string face = strFormat("ihero_%d.png", record->sex);
    // Each state gets a node of its own, as one node cannot sit under two parents.
    portrait->setImageForState(headlineFrame(face.c_str()), Button::kStateNormal);
    portrait->setImageForState(headlineFrame(face.c_str()), Button::kStatePressed);
}

// Part -1 refreshes everything, 0 stamina, 1 experience, and 2 neither of them; the nickname and
// the plate numbers are refreshed in each case. The value is narrowed to a signed byte, so it has
// to fit one.
void GameWorld::updataHeadline(int part) {
    updataHeadline(nullptr, static_cast<signed char>(part));
}

void GameWorld::updataHeadline(Node*, signed char part) {
    Hero* record = hero();
    // Server data may arrive while the bar is not built; the refresh then does nothing, and
    // makeHeadLineForm reads the current values when it runs.
    if (record == nullptr || formChild(kHeadLineFormTag) == nullptr)
        return;
    if (Node* nickname = headLinePart(kNicknameTag)) {
        if (Node* name = nickname->getChildByTag(kNicknameLabelTag)) {
            setLabelText(name, record->name);
            centreIn(name, nickname);
        }
    }
    if (part <= 0) {
        if (Node* ball = headLinePart(kPhyBallTag)) {
            // The previous values give the starting level, so the ball moves from the old state to
            // the new one instead of refilling from empty.
            runBallFill(ball, kBallRefreshSeconds, percentOf(record->prePhy, record->prePhyMax),
                        percentOf(record->phy, record->phyMax), this,
                        callfuncN_selector(GameWorld::onBallCartoonRecycle));
            if (Node* countdown = ball->getChildByTag(kBallCountdownTag)) {
                setLabelText(countdown, phyCountdownText(record->phyTime));
                centreIn(countdown, ball);
            }
        }
        refreshTextBall(kPhyTextTag, record->phy, record->phyMax, false);
    }
    if (part != 0 && part != 2) {
        if (Node* ball = headLinePart(kExpBallTag))
            runBallFill(ball, kBallRefreshSeconds, percentOf(record->preExp, record->preExpNext),
                        percentOf(record->exp, record->expNext), this,
                        callfuncN_selector(GameWorld::onBallCartoonRecycle));
        refreshTextBall(kExpTextTag, record->exp, record->expNext, true);
        // The bar cannot be null here, as the check at the top has already looked it up.
        Node* bar = formChild(kHeadLineFormTag);
        cutStrip(headLinePart(kExpStripTag), percentOf(record->exp, record->expNext), bar->getContentSize().width);
    }
    setPlateNumber(headLinePart(kLevelPlateTag), record->level, false);
    setPlateNumber(headLinePart(kVipPlateTag), record->vipLevel, false);
    setPlateNumber(headLinePart(kCombatCounterTag), record->combatValue, true);
    setPlateNumber(headLinePart(kGoldCounterTag), record->goldCoins, true);
    setPlateNumber(headLinePart(kGameCoinsCounterTag), record->gameCoins, true);
    setPlateNumber(headLinePart(kReputationCounterTag), record->reputationValue, true);
}

void GameWorld::refreshTextBall(int tag, int value, int maximum, bool keepRightEdge) {
    Node* ball = headLinePart(tag);
    if (ball == nullptr)
        return;
    // The old width has to be read before setTextBall changes it.
    const float oldWidth = ball->getContentSize().width;
    setTextBall(ball, fraction(value, maximum));
    // The position moves by the change in width: a ball at x 250 that grows from 60 to 70 goes to
    // 240, and its right edge stays at 310. This holds for a ball anchored at its left edge.
    if (keepRightEdge)
        ball->setPositionX(oldWidth - ball->getContentSize().width + ball->getPositionX());
}

// The node is the progress timer that ran the fill. The tag is looked up first, so a call without
// a tagged fill changes nothing.
void GameWorld::onBallCartoonRecycle(Node* node) {
    if (node != nullptr && node->getActionByTag(kBallActionTag) != nullptr)
        node->stopActionByTag(kBallActionTag);
}

void GameWorld::onHeroInformationCallback(Object*) {
    Node* panels = getShowingExtForm();
    GameExplain* panel = GameExplain::create();
    if (panels == nullptr || panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kControlTouchPriority);
    panel->setfullScreen(true, true, true);
    panel->setOriginal(true, true, true);
    panel->gameInit_HeroInformation(GameData::getInstance()->hero.get(), FIT_STR2X("forGui/f144", "png"));
    panels->addChild(panel);
}

// The click is heard on each tap, but the top-up screen is opened only when it is not already
// showing.
void GameWorld::onAddGoldCoinsCallback(Object*) {
    playSound(kClickSound);
    if (getTopup())
        return;
    gotoTopup();
}

// The tap only sends a request; no stamina value changes here, and the ball moves when the status
// bar is next refreshed.
void GameWorld::onAddPhyCallback(Object*) {
    GameGc::show(10110);
    GameApp::send_Add_Phy();
}

// ---- bottom bar ----

void GameWorld::makeOperationForm() {
    Node* form = getFormLayer();
    if (form == nullptr)
        return;
    Node* bar = screen_kit::frame("downLine.png", "forGui/downLine");
    const Size barSize = bar->getContentSize();
    place(bar, Point(0.5f, 0.5f), Point(form->getContentSize().width / 2, barSize.height / 2));
    form->addChild(bar, kOperationFormTag, kOperationFormTag);
    for (int i = 0; i < kOperationEntries; ++i) {
        Node* entry = Node::create();
        Button* button = faceButton(this, menu_selector(GameWorld::onOneOperationCallback),
                                    screen_kit::frame(strFormat("ob%d.png", i), "forGui/downLine"));
        // Without its button the entry stays in place as an empty node, so the other entries keep
        // their positions and tags.
        if (button != nullptr) {
            button->setTag(i);
            entry->setContentSize(button->getContentSize());
            centreIn(button, entry);
            entry->addChild(button, 0, kEntryButtonTag);
        }
        entry->ignoreAnchorPointForPosition(false);
        // The entries sit at the odd twelfths of the bar: a 360-point bar gives 30, 90, 150 and so
        // on. The divisor fits six entries, so a change to kOperationEntries has to change it too.
        place(entry, Point(0.5f, 0.5f), Point(barSize.width / 12 * (2 * i + 1), barSize.height / 2 - 16));
        // The entry's tag is what onOneOperationCallback reads through the button's parent, so the
        // order here must match the Entry values there.
        bar->addChild(entry, i, i);
    }
}

void GameWorld::setOperationForm(int button, bool sparkle) {
    setOperationForm(formChild(kOperationFormTag), button, sparkle);
}

// Adds or removes the sparkle to reach the wanted state; when it is already in that state nothing
// happens, so repeated calls do not pile up effects.
void GameWorld::setOperationForm(Node* bar, int entry, bool on) {
    if (bar == nullptr)
        return;
    Node* node = bar->getChildByTag(entry);
    if (node == nullptr)
        return;
    Node* sparkle = node->getChildByTag(kEntrySparkleTag);
    if (sparkle != nullptr && !on) {
        node->removeChild(sparkle, true);
        return;
    }
    if (sparkle != nullptr || !on)
        return;
    const std::string name = strFormat("effect/effect_%d", kSparkleEffect);
    ParticleBatchNode* batch = ParticleBatchNode::create(FIT_STR2X(name.c_str(), "png"), 500);
    if (batch == nullptr)
        return;
    // If only the particle description is missing, the empty batch is still added and counts as
    // the sparkle until it is switched off.
    if (ParticleSystemQuad* particles = ParticleSystemQuad::create(FIT_STR2X(name.c_str(), "plist"))) {
        particles->setPosition(Point(node->getContentSize().width / 2, 0));
        batch->addChild(particles);
    }
    node->addChild(batch, 1, kEntrySparkleTag);
}

// ---- pillars ----

void GameWorld::makePillars() {
    // Pillars fill the space beside the design area, so a window no wider than that gets none.
    const Size window = Director::getInstance()->getWinSize();
    if (window.width <= kDesignWidth)
        return;
    Node* pillars = addFormLayer(kPillarsTag, kPillarsZ);
    if (pillars == nullptr)
        return;
    const Size size = pillars->getContentSize();
    const float margin = (window.width - kDesignWidth) / 2;
    Node* left = picture("column");
    Node* right = picture("column");
    const float columnWidth = left->getContentSize().width;
    // Each pillar touches the design area from outside. With a margin of 80 and a 50-point column
    // the left centre is at 55; in a layer 480 wide the right one is at 425.
    place(left, Point(0.5f, 0.5f), Point(margin - columnWidth / 2, size.height / 2));
    place(right, Point(0.5f, 0.5f), Point(size.width - margin + columnWidth / 2, size.height / 2));
    if (auto* sprite = dynamic_cast<Sprite*>(right))
        sprite->setFlipX(true);
    pillars->addChild(left);
    pillars->addChild(right);
}

void GameWorld::removeFormChild(int tag) {
    // Removal with cleanup also stops the actions on the removed nodes, such as a ball still
    // filling.
    if (Node* form = getFormLayer())
        form->removeChildByTag(tag, true);
}

void GameWorld::exitHornForm() {
    removeFormChild(kHornFormTag);
}

// All parts go with the bar; headLinePart then returns null and updataHeadline returns early until
// the bar is built again.
void GameWorld::exitHeadLineForm() {
    removeFormChild(kHeadLineFormTag);
}

void GameWorld::exitOperationForm() {
    removeFormChild(kOperationFormTag);
}
