/*
 * Shows a play's dialogue one line at a time and tells its delegate when it has been read.
 * gameInit copies the lines into m_lines, whose front is the line on screen; a tap drops the front
 * and rebuilds the line layer from the next one. The last line is never dropped, so it stays
 * visible while the delegate decides what to do. With no lines at all the delegate is told on a
 * later tick, from gameInit or from onEnter, depending on which finds the layer ready.
 */
#include "tutorial/GameDialogue.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/Play.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr float kTextSize = 14;
constexpr float kNameSize = 12;
constexpr float kEffectFrameSeconds = 0.1f;
const Color3B kWhite{255, 255, 255};

Size window() {
    return Director::getInstance()->getWinSize();
}

} // namespace

GameDialogue::GameDialogue(const Rect& rect, int touchPriority, bool swallow)
    : m_priority(touchPriority), m_swallow(swallow) {
    Layer::init();
    // A rect without width and height stands for the whole window, and its origin is then ignored
    // too.
    const bool zero = rect.size.width == 0 && rect.size.height == 0;
    setContentSize(zero ? window() : rect.size);
    setPosition(zero ? Point() : rect.origin);
    setTouchEnabled(true);
    const Size size = getContentSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height), kShadeTag, kShadeTag);
    // Holds the current line and its button. It is emptied for each new line, while the shade
    // beside it stays.
    LayerColor* lines = LayerColor::create(Color4B{255, 0, 0, 0}, size.width, size.height);
    lines->ignoreAnchorPointForPosition(false);
    lines->setAnchorPoint(Point(0.5f, 0.5f));
    lines->setPosition(Point(size.width / 2, size.height / 2));
    addChild(lines, kLineLayerTag, kLineLayerTag);
}

GameDialogue::~GameDialogue() {
    m_lines.clear();
    GameEffectCache::purgeInstance();
    // The children go before the texture cache is swept, as textures they still hold would count
    // as used and stay loaded.
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeUnusedTextures();
    log("~GameDialogue");
}

void GameDialogue::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallow);
}

// Covers gameInit having run before the layer was entered. m_initialised keeps a layer that has
// had no gameInit yet from being reported as read.
void GameDialogue::onEnter() {
    Layer::onEnter();
    // An entry without lines has nothing to show: the opener goes on as if it had been read.
    if (m_initialised && m_lines.empty())
        scheduleOnce(schedule_selector(GameDialogue::tellDelegate), 0);
}

void GameDialogue::tellDelegate(float) {
    if (m_delegate != nullptr)
        m_delegate->onDialogueCallback(this, m_variate);
}

void GameDialogue::gameInit(char sex, const std::string& nickName, const Play* play, int playId, char playScene) {
    // Whether plain char is signed depends on the platform; the cast makes -1 stay -1 everywhere
    // instead of becoming 255 on some.
    m_sex = static_cast<signed char>(sex);
    m_nickName = nickName;
    m_playScene = static_cast<signed char>(playScene);
    m_playIndex = 0;
    m_play = play;
    m_initialised = true;
    // Clearing the old line and list lets gameInit be called again with another play.
    getChildByTag(kLineLayerTag)->removeAllChildrenWithCleanup(true);
    m_lines.clear();
    const Play::Lines* lines = play != nullptr ? play->lines(playId) : nullptr;
    if (lines != nullptr) {
        // Empty entries are skipped and the rest copied, so dropping lines during playback leaves
        // the play itself unchanged.
        for (const auto& line : *lines) {
            if (line)
                m_lines.push_back(*line);
        }
    }
    if (m_lines.empty()) {
        log("GameDialogue: play %d has no lines", playId);
        // A layer that isn't running yet leaves the report to onEnter, so the delegate isn't told
        // twice.
        if (isRunning())
            scheduleOnce(schedule_selector(GameDialogue::tellDelegate), 0);
        return;
    }
    showFirstLine();
}

// Needs at least one line in m_lines and an empty line layer; gameInit and showDialogue see to
// both before calling.
void GameDialogue::showFirstLine() {
    Node* host = getChildByTag(kLineLayerTag);
    const Size size = host->getContentSize();
    Node* line = makeDialogue(m_lines.front());
    line->ignoreAnchorPointForPosition(false);
    line->setAnchorPoint(Point(0.5f, 0.5f));
    line->setPosition(Point(size.width / 2, size.height / 2));
    host->addChild(line, kLineTag, kLineTag);
    // The button covers the whole line layer, so a tap anywhere on it moves on. Its priority is
    // one below the layer's own, which puts it ahead of the layer for touches.
    Button* next = Button::buttonWithFiles(this, menu_selector(GameDialogue::onNextDialogue), nullptr, nullptr, nullptr,
                                           m_priority - 1);
    if (next == nullptr)
        return;
    // The button was made without image files; this transparent layer gives it its size.
    next->setImageForState(LayerColor::create(Color4B{255, 0, 0, 0}, size.width, size.height), Button::kStateNormal);
    next->setPosition(Point(size.width / 2, size.height / 2));
    host->addChild(next, kContinueTag, kContinueTag);
}

// Drops the line just read and tells whether another is left: three lines become two and give
// true, one becomes none and gives false.
bool GameDialogue::iNextDialogue(std::vector<Dialogue>& lines) {
    if (!lines.empty())
        lines.erase(lines.begin());
    return !lines.empty();
}

// With three lines the first two taps move on and the third reports. The size is tested before
// iNextDialogue runs, otherwise the last line would be erased.
void GameDialogue::onNextDialogue(Object*) {
    // The last line stays shown; each further tap tells the delegate again, as the popup waits for it.
    if (m_lines.size() > 1 && iNextDialogue(m_lines))
        return showDialogue(0);
    tellDelegate(0);
}

// The index is stored but doesn't choose the line: the front of m_lines is what gets shown.
void GameDialogue::showDialogue(char playIndex) {
    m_playIndex = static_cast<signed char>(playIndex);
    getChildByTag(kLineLayerTag)->removeAllChildrenWithCleanup(true);
    if (!m_lines.empty())
        showFirstLine();
}

// A pHead below 1 means the line is spoken by the person described in gameInit, so their sex picks
// the picture: pHead 0 with sex 1 gives "dialogue/1", while pHead 12 gives "dialogue/12".
std::string GameDialogue::portraitFor(const Dialogue& line, signed char sex) {
    return strFormat("dialogue/%d", line.pHead < 1 ? static_cast<int>(sex) : line.pHead);
}

// Splits at the same point as portraitFor, so picture and name belong to the same speaker. Change
// both together.
std::string GameDialogue::speakerFor(const Dialogue& line, const std::string& nickName) {
    return line.pHead > 0 ? line.pName : nickName;
}

Node* GameDialogue::makeDialogue(const Dialogue& line) {
    const Size win = window();
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 0}, win.width, win.height);
    // Direction 1 puts portrait and name plate at the right end of the box; any other value puts
    // them at the left.
    const bool right = line.pDirection == 1;

    Node* box = screen_kit::picture("dialogue/dialogue_1");
    const Size boxSize = box->getContentSize();
    box->setPosition(Point(win.width / 2, boxSize.height / 2 + kBoxBottom));
    layer->addChild(box, kBoxTag, kBoxTag);
    if (LabelExtHTML* text = LabelExtHTML::create(line.pContent, Size(boxSize.width - 16, 0), 0, kUiFont, kTextSize,
                                                  kWhite, m_priority - 1, false, 1)) {
        text->setAnchorPoint(Point(0, 0));
        // Placed by its bottom edge, so the height is needed to keep the top 8 below the box's
        // top: in a box 100 high, a text 40 high sits at y = 52.
        text->setPosition(Point(8, boxSize.height - text->getContentSize().height - 8));
        box->addChild(text, kTextTag, kTextTag);
    }

    Node* portrait = screen_kit::picture(portraitFor(line, m_sex).c_str());
    const Size ps = portrait->getContentSize();
    // The portrait's lower edge dips 16 below the top of the box, while the name plate further
    // down stands exactly on it.
    const float portraitY = boxSize.height + kBoxBottom + ps.height / 2 - 16;
    // Lines the portrait's outer edge up with the box's. In a window 480 wide with a box of 400
    // and a portrait of 100, the centre is at 90 on the left or 390 on the right, so the edges
    // meet the box at 40 and 440.
    portrait->setPosition(Point(
        right ? (boxSize.width + win.width - ps.width) / 2 : (win.width - boxSize.width + ps.width) / 2, portraitY));
    layer->addChild(portrait, kPortraitTag, kPortraitTag);

    Node* plate = screen_kit::picture("dialogue/dialogue_0");
    const Size plateSize = plate->getContentSize();
    plate->setPosition(Point(right ? (boxSize.width + win.width - plateSize.width) / 2
                                   : (win.width - boxSize.width + plateSize.width) / 2,
                             boxSize.height + kBoxBottom + plateSize.height / 2));
    layer->addChild(plate, kPlateTag, kPlateTag);
    // The speaker's name comes from a table a download can replace: shown as text, not as markup.
    if (LabelExtHTML* name = LabelExtHTML::create(escapeMarkup(speakerFor(line, m_nickName)), kUiFont, kNameSize,
                                                  kWhite, m_priority - 1, false, 1)) {
        name->setAnchorPoint(Point(0.5f, 0.5f));
        name->setPosition(Point(plateSize.width / 2, plateSize.height / 2));
        plate->addChild(name);
    }

    if (LabelTTF* more = screen_kit::label(LocalizedString("Continue_Str"), kTextSize, kWhite)) {
        const Size ls = more->getContentSize();
        // Keeps the text 8 inside the box's lower right corner, whatever the length of the
        // translated word.
        more->setPosition(Point((boxSize.width + win.width - ls.width) / 2 - 8, kBoxBottom + ls.height / 2 + 8));
        layer->addChild(more, kContinueTextTag, kContinueTextTag);
    }
    GameEffectCache::getInstance()->playCartoon_UnRecycle(layer, kContinueEffect, kContinueMarkTag, kEffectFrameSeconds,
                                                          Point((boxSize.width + win.width) / 2 - 8, kBoxBottom), false,
                                                          1);
    return layer;
}
