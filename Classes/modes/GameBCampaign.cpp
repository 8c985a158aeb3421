/*
 * Shows one boss fight and keeps it in step with the server. gameInit builds the tree of tagged
 * nodes once. The replies then read their fields into the members and hand them to
 * onRefreshInterface, which finds the nodes again by tag and updates them in place, so gameInit
 * has to run before a reply can show anything. Button handlers put up a GameGc notice and send a
 * request, and most visible changes wait for the answer. Two one-second ticks run the invade and
 * revive countdowns, and their ends send the next request by themselves.
 */
#include "modes/GameBCampaign.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "modes/GameBCampaignExt.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

// Base path of the screen's atlas: the same string names the png and the plist, and it is also
// handed to frame() for the single pictures.
constexpr const char* kAtlas = "forGui/bc";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kBossChannel = 5;
// The limit cuts digits off the front, so a longer number loses its highest places, not its
// lowest.
constexpr int kMaxDigits = 8;
// Width of the middle column the layout is drawn for. A wider window splits the rest into two side
// margins: 480 wide gives (480 - 320) / 2 = 80 on each side.
constexpr float kColumn = 320;
const Color3B kWhite{255, 255, 255};
const Color3B kRed{255, 0, 0};
const Color3B kGreen{0, 255, 0};

// Passes a null parent through as null, so lookups can be chained and only the end result needs a
// check.
Node* childOf(Node* node, int tag) {
    return node == nullptr ? nullptr : node->getChildByTag(tag);
}

// The result is borrowed from the model and may be null; callers show 0 coins then.
Hero* hero() {
    return GameData::getInstance()->hero.get();
}

// The clamp keeps the number at two digits, as the file names have: type 7 gives nBoss_07, -1
// gives nBoss_00 and 120 gives nBoss_99.
std::string bossPicture(int type) {
    return FIT_STR(strFormat("cThumbnails/nBoss_%02d", std::clamp(type, 0, 99)).c_str(), "jpg", true);
}

// Centres the caption picture on the back picture and makes a button of the pair. Callers check
// the result for null before they place it, and new callers should do the same.
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* back, const char* caption) {
    Node* face = picture(back, "png", Size(90, 34));
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return screen_kit::faceButton(target, handler, face, kControlPriority);
}

// The frame with a fixed number on it: the inspire buttons' faces.
Node* makeSignForm(const char* frameName, int number) {
    // The frame lies at z 0 and the number at z 1, so the number is drawn on top. The form takes
    // the frame's size, which gives the button its extent even when no label could be made.
    Node* back = frame(frameName, kAtlas, Size(110, 40));
    const Size s = back->getContentSize();
    Node* form = Node::create();
    form->setContentSize(s);
    back->setPosition(s.width / 2, s.height / 2);
    form->addChild(back, 0, 0);
    if (LabelTTF* text = label(strFormat("%d", number), 12, kWhite)) {
        // Half the text height plus 4 puts the lower edge of the text 4 units above the lower edge
        // of the frame.
        text->setPosition(s.width / 2, text->getContentSize().height / 2 + 4);
        form->addChild(text, 1, 1);
    }
    return form;
}

// Takes whatever a tag lookup returned: a null node or one that is not a Button fails the cast and
// is left alone. Note the turned sense, as Button stores "disabled".
void setEnabled(Node* node, bool enabled) {
    if (auto* button = dynamic_cast<Button*>(node))
        button->setDisable(!enabled);
}

// A random point of the layer, as the tips scatter; a layer without size gives its origin.
Point randomPoint(Node* layer) {
    // Sizes are cut to whole numbers before the modulo, so a width of 213.3 gives x from 0 to 212.
    // The test for a positive size keeps the modulo from dividing by zero.
    const auto width = static_cast<long>(layer->getContentSize().width);
    const auto height = static_cast<long>(layer->getContentSize().height);
    const long x = width > 0 ? lrand48() % width : 0;
    const long y = height > 0 ? lrand48() % height : 0;
    return Point(static_cast<float>(x), static_cast<float>(y));
}

} // namespace

void registerGameBCampaignScreen() {
    registerScreen<GameBCampaign>(&WorldScreens::bCampaign);
}

GameBCampaign* GameBCampaign::create() {
    return createAutoreleased<GameBCampaign>();
}

GameBCampaign::GameBCampaign() : ModeScreen("GameBCampaign", Color4B{255, 0, 0, 128}) {}

GameBCampaign::~GameBCampaign() {
    clearMemory();
    unschedule(schedule_selector(GameBCampaign::onCountDown));
    unschedule(schedule_selector(GameBCampaign::onReviveCountDown));
}

// Clearing the exit flag lets the answers to automatic-fight requests be stored as the player's
// choice again.
void GameBCampaign::onEnter() {
    Layer::onEnter();
    setExit(false);
}

void GameBCampaign::onExit() {
    // Leaving always switches automatic fight off at the server; the model keeps the player's choice.
    GameApp::send_Bcampaign_Fight_Auto(0, m_copyKey);
    // The answer to the switch-off sent above may still arrive. With the flag set,
    // recv_Data_BCampaign_Fight_Auto does not write that "off" into the model, so the choice
    // survives until the screen opens again.
    setExit(true);
    // Both ticks send requests when they run out, so they must not go on after the screen is left.
    // setCountDownForm starts them again on the next refresh with time remaining.
    unschedule(schedule_selector(GameBCampaign::onCountDown));
    unschedule(schedule_selector(GameBCampaign::onReviveCountDown));
    Layer::onExit();
}

// Drops the two lists only; the counters, names and flags stay as the last reply set them.
void GameBCampaign::clearMemory() {
    m_harms.clear();
    m_rankings.clear();
}

// Walks down from the content layer, one tag per level: {kMiddleTag, kTipsTag} finds the tips
// layer inside the middle part. A missing level makes the result null instead of failing, and an
// empty list gives the content layer itself.
Node* GameBCampaign::child(std::initializer_list<int> tags) const {
    Node* node = getChildByTag(kContentTag);
    for (int tag : tags)
        node = childOf(node, tag);
    return node;
}

// ---- building ----

bool GameBCampaign::gameInit(char bossType) {
    // Has to come before the pictures are chosen, since bossPicture reads m_bossType. The cast to
    // signed char matters because plain char is unsigned on some platforms.
    setBossType(static_cast<signed char>(bossType));
    Node* content = freshContent(kAtlas);
    if (content == nullptr)
        return false;
    const Size size = content->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const float margin = (window.width - kColumn) / 2;

    Node* boss = nullptr;
    if (Sprite* art = getSprite(bossPicture(m_bossType)))
        boss = art;
    // Falls back to the picture of boss 00 when there is no art for this type, so the backdrop
    // below has a height to take.
    if (boss == nullptr)
        boss = picture("cThumbnails/nBoss_00", "jpg", Size(320, 480));
    Node* backdrop = makeBackdrop(Size(window.width, boss->getContentSize().height));
    const Size b = backdrop->getContentSize();
    boss->setPosition(b.width / 2, b.height / 2 - 72);
    backdrop->addChild(boss, kBossPictureTag, kBossPictureTag);
    addSideBars(backdrop, margin, b.width - margin);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameBCampaign::onCloseCallback), "bc00.png", kAtlas,
                                            "forGui/f70", 2, 1, kCloseTag);
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height + 20 - t.height);
    content->addChild(title, kTitleTag, kTitleTag);
    // The strip hangs from this edge. With a content height of 480 and a title 60 high it is 440;
    // the strip's lower edge is then 440 - 68 + 24 = 396 and its top 464, so it reaches 24 units
    // into the title.
    const float titleBottom = size.height + 20 - t.height;

    LayerColor* strip = LayerColor::create(Color4B{0, 0, 0, 0}, 304, 68);
    // The anchor counts for the position only once ignoring it is switched off; without this line
    // the strip would be placed by its lower left corner.
    strip->ignoreAnchorPointForPosition(false);
    strip->setAnchorPoint(Point(0.5f, 0.0f));
    strip->setPosition(size.width / 2, titleBottom - 68 + 24);
    const Size s = strip->getContentSize();
    Node* stripFrame = frame("bc01.png", kAtlas, Size(304, 40));
    stripFrame->setPosition(s.width / 2, s.height - stripFrame->getContentSize().height / 2);
    strip->addChild(stripFrame, 0, 0);
    // Stands in for the real height if the first button cannot be made, because the second button
    // and the name are lined up by it too.
    float buttonHeight = 30;
    if (Button* previous =
            captionButton(this, menu_selector(GameBCampaign::onRankingCallback), "forGui/b7", "forGui/f66")) {
        buttonHeight = previous->getContentSize().height;
        previous->setPosition(previous->getContentSize().width / 2, s.height - buttonHeight / 2 - 6);
        strip->addChild(previous, kRankingTag, kRankingTag);
    }
    if (Button* current =
            captionButton(this, menu_selector(GameBCampaign::onRankingCurCallback), "forGui/b7", "forGui/f67")) {
        current->setPosition(s.width - current->getContentSize().width / 2, s.height - buttonHeight / 2 - 6);
        strip->addChild(current, kRankingCurTag, kRankingCurTag);
    }
    if (LabelTTF* name = label(m_nickName, 16, kRed)) {
        name->setPosition(s.width / 2, s.height - buttonHeight / 2 - 8);
        strip->addChild(name, kNickNameTag, kNickNameTag);
    }
    Node* bar = picture("forGui/bc02", "png", Size(200, 12));
    // Anchored at its left end, so that when setHealth narrows the bar it empties from the right
    // and its left edge stays put.
    bar->setAnchorPoint(Point(0, 0.5f));
    bar->setPosition(s.width / 2 + 4 - bar->getContentSize().width / 2, s.height / 2);
    strip->addChild(bar, kHealthTag, kHealthTag);
    Hero* player = hero();
    Node* coins = modes_kit::makeValueForm("forGui/cIcon03", "forGui/no05", player ? player->gameCoins : 0, false);
    coins->setPosition(s.width / 4 + coins->getContentSize().width / 2, coins->getContentSize().height / 2 + 8);
    strip->addChild(coins, kGameCoinsTag, kGameCoinsTag);
    Node* gold = modes_kit::makeValueForm("forGui/cIcon02", "forGui/no05", player ? player->goldCoins : 0, false);
    gold->setPosition(s.width / 2 + gold->getContentSize().width / 2, gold->getContentSize().height / 2 + 8);
    strip->addChild(gold, kGoldCoinsTag, kGoldCoinsTag);
    content->addChild(strip, kBossStripTag, kBossStripTag);
    // Full until the first reply brings the real ratio. It must follow the adding of the strip,
    // because setHealth looks the bar up through the content layer.
    setHealth(100);
    const float stripBottom = titleBottom - 68 + 24;

    // The middle part fills the room between the strip and the lowest 64 units, where the
    // operation bar sits. A strip bottom of 396 leaves 332; on a very low window the height stops
    // at 0 rather than going negative.
    const float middleHeight = std::max(0.0f, stripBottom - 64);
    LayerColor* middle = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, middleHeight);
    middle->ignoreAnchorPointForPosition(false);
    middle->setAnchorPoint(Point(0.5f, 0.0f));
    middle->setPosition(size.width / 2, 64);
    Node* killerStrip = frame("bc04.png", kAtlas, Size(200, 28));
    const Size k = killerStrip->getContentSize();
    killerStrip->setPosition(k.width / 2 + 16 + margin, middleHeight - k.height / 2);
    if (LabelTTF* killer = label(m_killer, 14, kWhite)) {
        killer->setAnchorPoint(Point(0, 0.5f));
        killer->setPosition(40, k.height / 2);
        killerStrip->addChild(killer, 0, 0);
    }
    middle->addChild(killerStrip, kKillerStripTag, kKillerStripTag);
    // The 10000 here and the 10 on the next button are only drawn. The requests carry just a kind,
    // 0 or 1, so changing these numbers changes nothing that is sent.
    if (Button* inspire = screen_kit::faceButton(this, menu_selector(GameBCampaign::onGameCoinsCurCallback),
                                                 makeSignForm("bc06.png", 10000), kControlPriority)) {
        inspire->setPosition(size.width / 4, inspire->getContentSize().height / 2 + 8);
        middle->addChild(inspire, kInspireCoinsTag, kInspireCoinsTag);
    }
    if (Button* inspire = screen_kit::faceButton(this, menu_selector(GameBCampaign::onGoldCoinsCallback),
                                                 makeSignForm("bc07.png", 10), kControlPriority)) {
        inspire->setPosition(size.width * 3 / 4, inspire->getContentSize().height / 2 + 8);
        middle->addChild(inspire, kInspireGoldTag, kInspireGoldTag);
    }
    // Tips land at random points of this layer. Taking two thirds of the width and height,
    // centred, keeps their centres away from the edges of the middle part.
    LayerColor* tips = LayerColor::create(Color4B{0, 0, 0, 0}, size.width * 2 / 3, middleHeight * 2 / 3);
    tips->ignoreAnchorPointForPosition(false);
    tips->setAnchorPoint(Point(0.5f, 0.5f));
    tips->setPosition(size.width / 2, middleHeight / 2);
    for (const IntroduceStruct& harm : m_harms)
        addHarmTipsForm(tips, harm, false);
    middle->addChild(tips, kTipsTag, kTipsTag);
    content->addChild(middle, kMiddleTag, kMiddleTag);

    Node* operationFrame = frame("bc05.png", kAtlas, Size(320, 64));
    const Size o = operationFrame->getContentSize();
    Node* operation = Node::create();
    operation->setContentSize(o);
    operation->ignoreAnchorPointForPosition(false);
    operation->setAnchorPoint(Point(0.5f, 0.5f));
    operation->setPosition(size.width / 2, o.height / 2 - 16);
    operationFrame->setPosition(o.width / 2, o.height / 2);
    operation->addChild(operationFrame, 0, 0);
    if (Button* automatic =
            captionButton(this, menu_selector(GameBCampaign::onAutoBtnCallback), "forGui/b6", "forGui/f68")) {
        automatic->setPosition(o.width / 4, automatic->getContentSize().height / 2 + 16);
        operation->addChild(automatic, kAutoTag, kAutoTag);
    }
    if (Button* fight =
            captionButton(this, menu_selector(GameBCampaign::onFightBtnCallback), "forGui/b6", "forGui/f69")) {
        fight->setPosition(o.width * 3 / 4, fight->getContentSize().height / 2 + 16);
        operation->addChild(fight, kFightTag, kFightTag);
    }
    if (LabelTTF* info = label(fightInfo(), 12, kGreen)) {
        info->setPosition(info->getContentSize().width / 2 + 16, o.height - 16);
        operation->addChild(info, kFightInfoTag, kFightInfoTag);
    }
    content->addChild(operation, kOperationTag, kOperationTag);

    // Both forms share the centre of the screen and start hidden; setCountDownForm shows them once
    // their seconds are above zero.
    const struct {
        int tag;
        const char* title;
        int seconds;
    } countdowns[] = {{kInvadeTag, "BCampaign_CountDown_Invade_Str", m_countDown},
                      {kReviveTag, "BCampaign_CountDown_Revive_Str", m_reviveTime}};
    for (const auto& c : countdowns) {
        Node* form = makeCountDownForm(c.title, c.seconds);
        form->setPosition(size.width / 2, size.height / 2);
        form->setVisible(false);
        content->addChild(form, c.tag, c.tag);
    }
    return true;
}

// Used both for building and for refreshing the line, so the two cannot differ. The localized text
// receives the numbers in this order.
std::string GameBCampaign::fightInfo() const {
    return fillNumbers(LocalizedString("BCampaign_Fight_Info_Str"),
                       {m_attackTime, m_attackExt, m_ranking, m_harmValue});
}

// Builds the parts setCountDownForm later finds by tag. A title that cannot be made counts as
// width 0, and the digits are still placed.
Node* GameBCampaign::makeCountDownForm(const char* title, int seconds) {
    Node* back = frame("bc09.png", kAtlas, Size(240, 60));
    Node* form = screen_kit::formOn(back, Point(0.5f, 0.5f), 0);
    const Size s = form->getContentSize();
    LabelTTF* text = label(LocalizedString(title), 14, kWhite);
    const float titleWidth = text != nullptr ? text->getContentSize().width : 0;
    if (text != nullptr) {
        text->setPosition(s.width / 2 - 20, s.height / 2);
        form->addChild(text, kCountTitleTag, kCountTitleTag);
    }
    Node* time = screen_kit::digitStrip(clockText(seconds), "forGui/no07", 11, 12);
    time->ignoreAnchorPointForPosition(false);
    time->setAnchorPoint(Point(0.5f, 0.0f));
    time->setPosition((s.width + titleWidth) / 2 - 20, (s.height - time->getContentSize().height) / 2);
    form->addChild(time, kCountTimeTag, kCountTimeTag);
    if (LabelTTF* automatic = label(LocalizedString("BCampaign_Auto_Fight_Str"), 14, kGreen)) {
        // Gets no position here, as its place depends on the state of the countdown;
        // setCountDownForm sets it at each refresh.
        automatic->setVisible(false);
        form->addChild(automatic, kCountAutoTag, kCountAutoTag);
    }
    return form;
}

// Brings one countdown form in line with its seconds: above zero it is shown and its tick is
// started, at zero or below it is hidden. Stopping the tick is left to the tick functions
// themselves.
void GameBCampaign::setCountDownForm(Node* form, const char* title, int seconds, bool autoFight, SEL_SCHEDULE tick) {
    if (form == nullptr)
        return;
    const bool running = seconds > 0;
    form->setVisible(running);
    if (auto* text = dynamic_cast<LabelTTF*>(form->getChildByTag(kCountTitleTag))) {
        text->setString(LocalizedString(title));
        text->setVisible(running);
    }
    if (Node* time = form->getChildByTag(kCountTimeTag)) {
        if (auto* digits = dynamic_cast<LabelProtocol*>(time))
            digits->setString(clockText(seconds));
        time->setVisible(running);
    }
    if (Node* automatic = form->getChildByTag(kCountAutoTag)) {
        const Size s = form->getContentSize();
        automatic->setVisible(autoFight);
        automatic->setPosition(s.width / 2,
                               running ? (s.height + automatic->getContentSize().height) / 2 + 8 : s.height / 2);
    }
    // The test keeps a refresh in the middle of a countdown from scheduling the running tick anew.
    // The tick counts in the member, so new seconds from a reply are picked up without a restart.
    if (running && !isScheduled(tick))
        schedule(tick, 1.0f);
}

// ---- refreshing ----

void GameBCampaign::setHealth(int ratio) {
    auto* bar = dynamic_cast<Sprite*>(child({kBossStripTag, kHealthTag}));
    if (bar == nullptr || bar->getTexture() == nullptr)
        return;
    // Measured on the texture, not the sprite: setTextureRect changes the sprite's own size, so
    // starting from that would shrink the bar further with each call.
    const Size whole = bar->getTexture()->getContentSize();
    // The ratio is a percentage, held to 0..100: 50 gives 50 * 100 / 10000 = 0.5, which shows 100
    // units of a bar 200 wide.
    const float fraction = static_cast<float>(std::clamp(ratio, 0, 100)) * 100 / 10000;
    log("h-----------------ratioLength = %f", fraction);
    bar->setTextureRect(Rect(0, 0, fraction * whole.width, whole.height));
}

// Writes the current members into the existing nodes and starts the ticks, so callers store their
// new values first. Nodes that were not built are skipped one by one.
void GameBCampaign::onRefreshInterface(char bossType) {
    setBossType(static_cast<signed char>(bossType));
    // The tips rebuilt further down take their frame from this atlas, so it is loaded before them.
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    if (auto* boss = dynamic_cast<Sprite*>(child({kBackdropTag, kBossPictureTag}))) {
        // If the picture for the type cannot be loaded, the one on screen stays.
        if (Texture2D* texture = addTexture2DCache(bossPicture(m_bossType)))
            boss->setTexture(texture);
    }
    // While automatic fight is on or the invade countdown runs, the ranking, inspire and fight
    // buttons are locked.
    const bool waiting = m_iAuto != 0 || m_countDown > 0;
    setEnabled(child({kBossStripTag, kRankingTag}), !waiting);
    setEnabled(child({kBossStripTag, kRankingCurTag}), !waiting);
    if (auto* name = dynamic_cast<LabelTTF*>(child({kBossStripTag, kNickNameTag})))
        name->setString(m_nickName);
    setHealth(m_ratio);
    Hero* player = hero();
    modes_kit::setNorValueForm(child({kBossStripTag, kGameCoinsTag}), player ? player->gameCoins : 0);
    modes_kit::setNorValueForm(child({kBossStripTag, kGoldCoinsTag}), player ? player->goldCoins : 0);

    if (auto* killer = dynamic_cast<LabelTTF*>(child({kMiddleTag, kKillerStripTag, 0}))) {
        killer->setString(m_killer);
        killer->setAnchorPoint(Point(0, 0.5f));
        killer->setPosition(40, killer->getParent()->getContentSize().height / 2);
    }
    setEnabled(child({kMiddleTag, kInspireCoinsTag}), !waiting);
    setEnabled(child({kMiddleTag, kInspireGoldTag}), !waiting);
    if (Node* tips = child({kMiddleTag, kTipsTag})) {
        // The tips are rebuilt from the stored list, so a refresh also scatters them to new random
        // points.
        tips->removeAllChildrenWithCleanup(true);
        for (const IntroduceStruct& harm : m_harms)
            addHarmTipsForm(tips, harm, false);
    }

    // Looks at the countdown alone, unlike the other buttons: with m_iAuto at 1 it has to stay
    // usable, since it is also the way to switch automatic fight off.
    setEnabled(child({kOperationTag, kAutoTag}), m_countDown <= 0);
    setEnabled(child({kOperationTag, kFightTag}), !waiting);
    if (auto* info = dynamic_cast<LabelTTF*>(child({kOperationTag, kFightInfoTag}))) {
        info->setString(fightInfo());
        // The label is placed by its centre, so a new text width needs a new x to hold the left
        // edge at 16: a width of 100 gives 66.
        info->setPosition(info->getContentSize().width / 2 + 16, info->getParent()->getContentSize().height - 16);
    }
    setCountDownForm(child({kInvadeTag}), "BCampaign_CountDown_Invade_Str", m_countDown, m_iAuto != 0,
                     schedule_selector(GameBCampaign::onCountDown));
    setCountDownForm(child({kReviveTag}), "BCampaign_CountDown_Revive_Str", m_reviveTime, m_iAuto != 0,
                     schedule_selector(GameBCampaign::onReviveCountDown));
}

// ---- the damage feed ----

Node* GameBCampaign::makeNumberFrame(const char* image, int value, int cells, bool sign) {
    // Puts a number together from a picture strip of equal cells, where cells 0 to 9 are the
    // digits and cell 10 is the sign. A missing picture or a strip of 10 cells or fewer gives an
    // empty node, never null, so callers can place the result unchecked.
    Node* number = Node::create();
    number->ignoreAnchorPointForPosition(false);
    Texture2D* texture = addTexture2DCache(FIT_STR(image, "png", true));
    if (texture == nullptr || cells <= 10)
        return number;
    const Size whole = texture->getContentSize();
    // A strip 240 wide with 12 cells has cells of 20, so the digit 7 is cut out at x = 140.
    const float cell = whole.width / static_cast<float>(cells);
    float x = 0;
    // Each glyph goes to the right of the one before, and the node's size grows with it. That size
    // is what makes a centre anchor work for the caller: a sign and three digits of 20 each are 80
    // wide.
    auto add = [&](int index) {
        Sprite* glyph =
            Sprite::createWithTexture(texture, Rect(cell * static_cast<float>(index), 0, cell, whole.height));
        if (glyph == nullptr)
            return;
        glyph->setAnchorPoint(Point(0, 0));
        glyph->setPosition(x, 0);
        number->addChild(glyph);
        x += cell;
        number->setContentSize(Size(x, whole.height));
    };
    if (sign)
        add(10);
    // Eight places at most; a larger damage shows its lowest eight digits.
    long long magnitude = std::llabs(static_cast<long long>(value));
    // Widening to long long before taking the magnitude matters for the smallest int, whose
    // magnitude does not fit an int: -2147483648 becomes 2147483648 and is shown as 47483648.
    std::string digits = std::to_string(magnitude);
    if (digits.size() > static_cast<std::size_t>(kMaxDigits))
        digits = digits.substr(digits.size() - kMaxDigits);
    for (char d : digits)
        add(d - '0');
    return number;
}

Node* GameBCampaign::makeHarmTipsForm(const IntroduceStruct& harm) {
    Node* back = frame("bc08.png", kAtlas, Size(100, 40));
    Node* tip = screen_kit::formOn(back, Point(0.5f, 0.5f), 0);
    const Size s = tip->getContentSize();
    // The sign cell is asked for on every tip, whatever the value; the number itself is drawn by
    // magnitude.
    Node* number = makeNumberFrame("forGui/no01", harm.values[0], 12, true);
    number->setAnchorPoint(Point(0.5f, 0.5f));
    number->setPosition(s.width / 2, s.height / 2 + 4);
    tip->addChild(number, 1, 1);
    if (LabelTTF* name = label(harm.headline, 12, kWhite)) {
        name->setPosition(s.width / 2, name->getContentSize().height / 2 + 8);
        tip->addChild(name, 2, 2);
    }
    return tip;
}

// Adds one hit at a random point. With grow false it simply appears, as when the list is redrawn;
// with grow true it plays its entrance, as for a hit that has just come in.
void GameBCampaign::addHarmTipsForm(Node* layer, const IntroduceStruct& harm, bool grow) {
    if (layer == nullptr)
        return;
    Node* tip = makeHarmTipsForm(harm);
    tip->setPosition(randomPoint(layer));
    if (!grow) {
        // The count before adding serves as depth and tag, so in a redrawn list later hits lie
        // above earlier ones.
        const int index = static_cast<int>(layer->getChildrenCount());
        layer->addChild(tip, index, index);
        return;
    }
    // Starts at three times its size and shrinks to normal within a tenth of a second.
    tip->setScale(3.0f);
    layer->addChild(tip, 0);
    tip->runAction(Sequence::create(DelayTime::create(0), EaseSineIn::create(ScaleTo::create(0.1f, 1.0f)), nullptr));
}

// Lays a half-transparent red layer over the boss and jolts the picture by 4 units and back. The
// move and its reverse cancel out, so the boss ends where it began after 0.2 seconds; the last
// step removes the red layer.
void GameBCampaign::setShock(Node* boss) {
    if (boss == nullptr)
        return;
    const Size s = boss->getContentSize();
    LayerColor* flash = LayerColor::create(Color4B{255, 0, 0, 128}, s.width, s.height);
    boss->addChild(flash, 0, 0);
    MoveBy* move = MoveBy::create(0.1f, Point(4, 4));
    Action* shake =
        Sequence::create(move, move->reverse(),
                         CallFuncN::create(this, callfuncN_selector(GameBCampaign::onShakeOfCartoonRecycle)), nullptr);
    shake->setTag(0);
    boss->runAction(shake);
}

// Clears all children of the boss picture, not just the flash, so nothing lasting may be attached
// to that node.
void GameBCampaign::onShakeOfCartoonRecycle(Node* boss) {
    if (boss == nullptr)
        return;
    if (boss->getActionByTag(0) != nullptr)
        boss->stopActionByTag(0);
    boss->removeAllChildrenWithCleanup(true);
}

// ---- replies ----

void GameBCampaign::recv_Data_BCampaign_Open(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    // Everything is read into locals first, in the order the reply holds it, and stored only once
    // the whole reply proved readable. A reply that ends early therefore leaves the screen's state
    // as it was.
    const signed char bossType = reply->read_char();
    const int copyKey = reply->read_int();
    const int countDown = reply->read_int();
    const int reviveTime = reply->read_int();
    const signed char iAuto = reply->read_char();
    std::string nickName = reply->read_string();
    const signed char ratio = reply->read_char();
    std::string killer = reply->read_string();
    std::vector<IntroduceStruct> harms;
    // The 4 + 2 follows the fields of one entry, an int and a string, as 4 + 2 + 4 does in
    // readRanking. A field added to the loop has to be added to the sum as well.
    const std::size_t count = reply->readSignedCount8(4 + 2);
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        IntroduceStruct harm;
        harm.values[0] = reply->read_int();
        harm.headline = reply->read_string();
        harms.push_back(harm);
    }
    const int attackTime = reply->read_short();
    const signed char attackExt = reply->read_char();
    const int ranking = reply->read_int();
    const int harmValue = reply->read_int();
    // Comes before the failure check, so the notice is taken down for a broken reply too.
    GameGc::disappear(actionId, false);
    if (reply->failed()) {
        log("GameBCampaign: reply %d ends early; nothing changes", static_cast<int>(actionId));
        return;
    }
    clearMemory();
    m_bossType = bossType;
    m_copyKey = copyKey;
    m_countDown = countDown;
    m_reviveTime = reviveTime;
    m_iAuto = iAuto;
    m_nickName = std::move(nickName);
    m_ratio = ratio;
    m_killer = std::move(killer);
    m_harms = std::move(harms);
    // The open reply's list is taken whole up to the feed's bound, the newest kept.
    if (m_harms.size() > static_cast<std::size_t>(kHarmMax))
        m_harms.erase(m_harms.begin(), m_harms.end() - kHarmMax);
    m_attackTime = attackTime;
    m_attackExt = attackExt;
    m_ranking = ranking;
    m_harmValue = harmValue;
    log("bossType:%d 倒计时:%d 复活时间:%d 自动战斗:%d ratio:%d", m_bossType, m_countDown, m_reviveTime, m_iAuto,
        m_ratio);
    // onExit switched automatic fight off at the server but left the stored choice, so a player
    // who had it on gets it requested again here. The refresh below still shows the reply's own
    // value; the answer to this request brings another refresh.
    if (GameData::getInstance()->getBFAuto()) {
        GameGc::show(10753);
        GameApp::send_Bcampaign_Fight_Auto(1, m_copyKey);
    }
    onRefreshInterface(static_cast<char>(m_bossType));
}

void GameBCampaign::recv_Data_BCampaign_Harm(ByteArray* reply, ActionId) {
    if (reply == nullptr)
        return;
    // A single hit is added without a full refresh, so the tips already on screen keep their
    // places and only the new one is animated.
    IntroduceStruct harm;
    harm.values[0] = reply->read_int();
    harm.headline = reply->read_string();
    if (reply->failed())
        return;
    // The feed and the tips keep the newest twenty.
    while (m_harms.size() >= static_cast<std::size_t>(kHarmMax))
        m_harms.erase(m_harms.begin());
    // The loop above runs while the list is at its limit, not just over it, which frees one place
    // for this entry.
    m_harms.push_back(harm);
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    Node* tips = child({kMiddleTag, kTipsTag});
    if (tips != nullptr) {
        while (tips->getChildrenCount() >= static_cast<std::size_t>(kHarmMax))
            tips->removeChild(tips->getChildren().front(), true);
        addHarmTipsForm(tips, harm, true);
    }
    setShock(child({kBackdropTag, kBossPictureTag}));
}

// Carries the same four values that close the open reply. Only these are replaced; countdowns,
// boss and hits stay.
void GameBCampaign::recv_Data_BCampaign_Stimulate(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    const int attackTime = reply->read_short();
    const signed char attackExt = reply->read_char();
    const int ranking = reply->read_int();
    const int harmValue = reply->read_int();
    GameGc::disappear(actionId, false);
    if (reply->failed())
        return;
    m_attackTime = attackTime;
    m_attackExt = attackExt;
    m_ranking = ranking;
    m_harmValue = harmValue;
    onRefreshInterface(static_cast<char>(m_bossType));
}

void GameBCampaign::recv_Data_BCampaign_Fight_Auto(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    const signed char on = reply->read_char();
    GameGc::disappear(actionId, false);
    if (reply->failed())
        return;
    m_iAuto = on;
    // Example: the player has automatic fight on and leaves. onExit asks for 0, and the answer
    // sets m_iAuto to 0, but with m_exit set the model keeps "on", which the next open reply acts
    // upon.
    if (!m_exit)
        GameData::getInstance()->setBFAuto(m_iAuto > 0);
    onRefreshInterface(static_cast<char>(m_bossType));
}

// Shared by both ranking replies. True means m_rankings now holds the new rows; on a null or short
// reply it returns false and the earlier rows stay.
bool GameBCampaign::readRanking(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return false;
    std::vector<BCampaignRanking> rows;
    const std::size_t count = reply->readSignedCount8(4 + 2 + 4);
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        BCampaignRanking row;
        row.ranking = reply->read_int();
        row.niackName = reply->read_string();
        row.harmValue = reply->read_int();
        rows.push_back(row);
    }
    GameGc::disappear(actionId, false);
    if (reply->failed())
        return false;
    m_rankings = std::move(rows);
    return true;
}

// Both rankings use the one list m_rankings, so this is called right after readRanking has filled
// it. The flag only picks which of the popup's two forms shows the rows.
void GameBCampaign::showRanking(bool current) {
    Node* panelLayer = nullptr;
    auto* popup = makePopup<GameBCampaignExt>(panelLayer);
    if (popup == nullptr)
        return;
    if (current)
        popup->harmRankingTwo(m_rankings);
    else
        popup->harmRanking(m_rankings);
    const Size w = Director::getInstance()->getWinSize();
    // The offsets grow with the window beyond 320 x 480: at exactly that size the point is (160,
    // 168), at 480 x 800 it is (240 + 80, 400 - 72 + 280) = (320, 608).
    centrePopup(popup, Point(w.width / 2 + (w.width - 320) / 2, w.height / 2 - 72 + (w.height - 480) * 7 / 8));
    panelLayer->addChild(popup);
}

void GameBCampaign::recv_Data_BCampaign_Ranking(ByteArray* reply, ActionId actionId) {
    if (readRanking(reply, actionId))
        showRanking(false);
}

void GameBCampaign::recv_Data_BCampaign_Ranking_Cur(ByteArray* reply, ActionId actionId) {
    if (readRanking(reply, actionId))
        showRanking(true);
}

// ---- buttons and ticks ----

void GameBCampaign::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(500);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

void GameBCampaign::onGameCoinsCurCallback(Object*) {
    GameGc::show(10752);
    // The first argument picks the way to inspire: 0 for game coins here, 1 for gold coins in
    // onGoldCoinsCallback.
    GameApp::send_BCampaign_Stimulate(0, m_copyKey);
}

void GameBCampaign::onGoldCoinsCallback(Object*) {
    GameGc::show(10752);
    GameApp::send_BCampaign_Stimulate(1, m_copyKey);
}

void GameBCampaign::onRankingCallback(Object*) {
    GameGc::show(10756);
    GameApp::send_Bcampaign_Ranking(m_copyKey);
}

void GameBCampaign::onRankingCurCallback(Object*) {
    GameGc::show(10757);
    GameApp::send_Bcampaign_RankingCur(m_copyKey);
}

// Also called by the automatic button and by the end of the revive countdown, so it ignores its
// sender. A true answer from onRequest_Expand_Knapsack stops the fight before anything is sent;
// with no running world that question is skipped and the request goes out.
void GameBCampaign::onFightBtnCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(10754);
    GameApp::send_Bcampaign_Fight(static_cast<char>(kBossChannel), static_cast<char>(m_bossType), m_copyKey);
}

// Does one of three things. During the invade countdown it does nothing; while reviving it asks to
// flip automatic fight, so m_iAuto 0 sends 1; otherwise it simply fights once. m_iAuto itself
// changes only when the answer arrives.
void GameBCampaign::onAutoBtnCallback(Object* sender) {
    if (m_countDown > 0)
        return;
    if (m_reviveTime > 0) {
        GameGc::show(10753);
        GameApp::send_Bcampaign_Fight_Auto(m_iAuto == 0 ? 1 : 0, m_copyKey);
        return;
    }
    onFightBtnCallback(sender);
}

void GameBCampaign::onCountDown(float) {
    // From 2 to 1 only the digits are rewritten. From 1 to 0 the form is hidden, the tick ends and
    // the screen's whole state is requested anew, as the waiting time is over.
    m_countDown -= 1;
    Node* form = child({kInvadeTag});
    if (m_countDown > 0) {
        if (auto* time = dynamic_cast<LabelProtocol*>(childOf(form, kCountTimeTag)))
            time->setString(clockText(m_countDown));
        return;
    }
    setCountDownForm(form, "BCampaign_CountDown_Invade_Str", m_countDown, m_iAuto != 0,
                     schedule_selector(GameBCampaign::onCountDown));
    // Needed not just to end the counting: setCountDownForm starts a tick only if none is
    // scheduled, so the next countdown relies on this one being gone.
    unschedule(schedule_selector(GameBCampaign::onCountDown));
    GameGc::show(10750);
    GameApp::send_BCampaign_Open(static_cast<char>(m_bossType), m_copyKey);
}

// Same course as onCountDown, but its end does not ask for a new state; it may start a fight
// instead.
void GameBCampaign::onReviveCountDown(float) {
    m_reviveTime -= 1;
    Node* form = child({kReviveTag});
    if (m_reviveTime > 0) {
        if (auto* time = dynamic_cast<LabelProtocol*>(childOf(form, kCountTimeTag)))
            time->setString(clockText(m_reviveTime));
        return;
    }
    setCountDownForm(form, "BCampaign_CountDown_Revive_Str", m_reviveTime, m_iAuto != 0,
                     schedule_selector(GameBCampaign::onReviveCountDown));
    unschedule(schedule_selector(GameBCampaign::onReviveCountDown));
    if (form != nullptr)
        form->setVisible(false);
    // This is what keeps automatic fight going: once revived, the next attack is sent without a
    // press, unless the invade countdown is still running. The null sender is fine because the
    // handler does not use it.
    if (m_countDown <= 0 && m_iAuto != 0)
        onFightBtnCallback(nullptr);
}
