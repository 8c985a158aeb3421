/*
 * Shows one palace floor with its pass condition, remaining fights, rewards and guardian, and
 * handles the replies and buttons that go with it. gameInit builds the node tree once under fixed
 * tags, and onRefreshInterface later finds those nodes by tag and writes a floor into them. List
 * replies are parsed into local values by readFloorList, committed by applyFloorList and then
 * drawn by showCurrentFloor, so a reply that ends early leaves the old floors in place.
 * m_countDown decides whether a refresh opens, updates or closes the sweep popup. The button
 * handlers only send requests; the screen changes when a reply arrives.
 */
#include "modes/GameUndergroundPalace.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"
#include "modes/GameUndergroundPalaceExt.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/ModelSupport.h"
#include "model/records/Hero.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;
using screen_kit::setText;

namespace {

constexpr const char* kAtlas = "forGui/up";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kPalaceChannel = 4;
constexpr float kColumn = 320;
constexpr float kInfoWidth = 304;
constexpr float kInfoHeight = 92;
constexpr float kBottomHeight = 56;
// Room for two icon rows of 60 points, which the position formula in gameInit relies on.
constexpr float kGridHeight = 120;
const Color3B kWhite{255, 255, 255};
const Color3B kOrange{255, 127, 0};
const Size kThumbFallback{50, 50};

// Borrowed from GameData, which keeps ownership. It can be null, and the callers here then show
// zeros.
Hero* hero() {
    return GameData::getInstance()->hero.get();
}

std::string resetLine(int count) {
    return fillNumbers(LocalizedString("UndergroundPalace_Surplus_Time_Str"), {count});
}

// A plate frame with its caption centred (tag 0) and, optionally, a value right of it (tag 1).
Node* plate(const char* frameName, const std::string& caption, const char* value) {
    Node* made = frame(frameName, kAtlas, Size(110, 22));
    const Size s = made->getContentSize();
    if (LabelTTF* text = label(caption, 12, kOrange)) {
        text->setPosition(s.width / 2, s.height / 2);
        made->addChild(text, GameUndergroundPalace::kPlateTextTag, GameUndergroundPalace::kPlateTextTag);
    }
    // Without a value no kPlateValueTag child exists. The name plate is made that way, and a
    // refresh writes the floor's name into its caption instead.
    if (value != nullptr) {
        if (LabelTTF* text = label(value, 12, kWhite)) {
            text->setAnchorPoint(Point(0, 0.5f));
            text->setPosition(s.width + 4, s.height / 2);
            made->addChild(text, GameUndergroundPalace::kPlateValueTag, GameUndergroundPalace::kPlateValueTag);
        }
    }
    return made;
}

Button* captionButton(Object* target, SEL_MenuHandler handler, const char* caption) {
    Node* face = picture("forGui/b6", "png", Size(90, 34));
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return screen_kit::faceButton(target, handler, face, kControlPriority);
}

} // namespace

void registerGameUndergroundPalaceScreen() {
    registerScreen<GameUndergroundPalace>(&WorldScreens::undergroundPalace);
}

GameUndergroundPalace* GameUndergroundPalace::create() {
    return createAutoreleased<GameUndergroundPalace>();
}

GameUndergroundPalace::GameUndergroundPalace() : ModeScreen("GameUndergroundPalace", Color4B{0, 0, 0, 0}) {}

GameUndergroundPalace::~GameUndergroundPalace() {
    clearMemory();
}

// Returns null for an unknown id. The pointer is borrowed from m_floors and dies when
// applyFloorList replaces the map, so it must not be kept across replies.
UndergroundPalaceData* GameUndergroundPalace::floor(int id) const {
    auto found = m_floors.find(id);
    return found == m_floors.end() ? nullptr : found->second.get();
}

// Lays the screen out from top to bottom: title, info panel, pass area, bottom bar. The texts and
// icons hold starting values until the first refresh. Returns false, with nothing built, when
// there is no content node.
bool GameUndergroundPalace::gameInit() {
    Node* content = freshContent(kAtlas);
    if (content == nullptr)
        return false;
    const Size size = content->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // The left edge of the 320-point column: in a 400-point window it is 40, and the side bars are
    // given the edges 40 and 360.
    const float columnLeft = (window.width - kColumn) / 2;

    Node* art = picture("forGui/d10", "jpg", Size(320, 480));
    Node* backdrop = makeBackdrop(Size(window.width, art->getContentSize().height));
    art->setPosition(window.width / 2, backdrop->getContentSize().height / 2);
    backdrop->addChild(art, 0, 0);
    addSideBars(backdrop, columnLeft, columnLeft + kColumn);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameUndergroundPalace::onCloseCallback), "up00.png",
                                            kAtlas, "forGui/f34", 4, 2, kCloseTag);
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height + 20 - t.height);
    content->addChild(title, kTitleTag, kTitleTag);
    const float titleBottom = size.height + 20 - t.height;

    LayerColor* info = LayerColor::create(Color4B{0, 0, 0, 0}, kInfoWidth, kInfoHeight);
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(Point(0.5f, 0.0f));
    // The panel is anchored at its bottom edge. With a content height of 480 and a title height of
    // 60, titleBottom is 440 and the panel spans 372 to 464.
    info->setPosition(size.width / 2, titleBottom - 68);
    Node* values = frame("up01.png", kAtlas, Size(304, 26));
    const Size v = values->getContentSize();
    values->setPosition(kInfoWidth / 2, kInfoHeight - v.height / 2);
    Hero* player = hero();
    const struct {
        const char* icon;
        int value;
    } forms[] = {{"forGui/cIcon00", player ? player->combatValue : 0},
                 {"forGui/cIcon02", player ? player->goldCoins : 0},
                 {"forGui/cIcon03", player ? player->gameCoins : 0}};
    for (int i = 0; i < 3; ++i) {
        Node* form = modes_kit::makeValueForm(forms[i].icon, "forGui/no05", forms[i].value, false);
        const float half = form->getContentSize().width / 2;
        // Half of the form's own width is added to a fixed left edge, so a longer number grows to
        // the right. For a row 304 wide those edges are 16, 160 and 228.
        const float x = i == 0 ? half + 16 : i == 1 ? v.width / 2 + half + 8 : v.width * 3 / 4 + half;
        form->setPosition(x, v.height / 2);
        values->addChild(form, i, i);
    }
    info->addChild(values, kValuesTag, kValuesTag);
    const float rowTop = kInfoHeight - v.height;
    // The value text stands only until onRefreshInterface writes the floor's condition over it.
    Node* condition = plate("up03.png", LocalizedString("UndergroundPalace_Pass_Condition_Str"), "conditionStr");
    const Size c = condition->getContentSize();
    condition->setPosition(c.width / 2, rowTop - c.height / 2);
    info->addChild(condition, kConditionPlateTag, kConditionPlateTag);
    Node* name = plate("up02.png", "nickname", nullptr);
    const Size n = name->getContentSize();
    name->setPosition(kInfoWidth - 12 - n.width / 2, rowTop - n.height / 2);
    info->addChild(name, kNamePlateTag, kNamePlateTag);
    Node* times = plate("up03.png", LocalizedString("UndergroundPalace_Fight_Time_Str"), "0");
    // Uses the condition plate's size because both plates are made from the same frame, which
    // keeps their left edges in line.
    times->setPosition(c.width / 2, rowTop - n.height - c.height / 2);
    info->addChild(times, kTimesPlateTag, kTimesPlateTag);
    if (Button* reward = screen_kit::faceButton(this, menu_selector(GameUndergroundPalace::onRewardCallback),
                                                frame("up04.png", kAtlas, Size(60, 24)), kControlPriority)) {
        reward->setPosition(kInfoWidth - reward->getContentSize().width, rowTop - n.height - c.height / 2);
        info->addChild(reward, kRewardButtonTag, kRewardButtonTag);
    }
    content->addChild(info, kInfoTag, kInfoTag);

    // What remains between the info panel and the bottom bar. Continuing the example above, 440 -
    // 68 - 56 = 316. The floor of zero keeps a short window from producing a negative layer
    // height.
    const float passHeight = std::max(0.0f, titleBottom - 68 - kBottomHeight);
    LayerColor* pass = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, passHeight);
    pass->ignoreAnchorPointForPosition(false);
    pass->setAnchorPoint(Point(0.5f, 0.0f));
    pass->setPosition(size.width / 2, kBottomHeight);
    Node* drops = plate("up03.png", LocalizedString("UndergroundPalace_Random_Drop_Str"), nullptr);
    drops->setAnchorPoint(Point(0, 1));
    drops->setPosition(columnLeft, passHeight);
    pass->addChild(drops, 0, 0);
    LayerColor* grid = LayerColor::create(Color4B{0, 0, 0, 0}, kColumn, kGridHeight);
    // The grid starts 40 points below the top of the pass area, leaving that strip to the drops
    // plate. Its position is its lower left corner, hence the subtraction of its full height.
    grid->setPosition(columnLeft, passHeight - 40 - kGridHeight);
    for (int i = 0; i < kGridIcons; ++i) {
        Node* icon = makeIconForm();
        // Hidden until a refresh has a reward for this place.
        icon->setVisible(false);
        // Cells are 80 wide and 60 high, and the odd multiples of 40 and 30 give their centres.
        // Icon 5 is column 1, row 1, so x is 3 * 40 = 120 and y is 120 - 3 * 30 = 30.
        icon->setPosition(static_cast<float>(2 * (i % 4) + 1) * 40,
                          kGridHeight - static_cast<float>(2 * (i / 4) + 1) * 30);
        grid->addChild(icon, i, i);
    }
    pass->addChild(grid, kGridTag, kGridTag);
    Node* fightFace = frame("up05.png", kAtlas, Size(90, 90));
    const Size f = fightFace->getContentSize();
    Node* faceHolder = Node::create();
    faceHolder->setContentSize(f);
    // Centred on the button's origin, where it takes its taps.
    faceHolder->setAnchorPoint(Point(0.5f, 0.5f));
    fightFace->setPosition(f.width / 2, f.height / 2);
    faceHolder->addChild(fightFace, 2, 2);
    Node* guardian = picture("cThumbnails/cThumbnails_20005", "png", kThumbFallback);
    guardian->setPosition(f.width / 2, f.height / 2 + 12);
    faceHolder->addChild(guardian, kGuardianTag, kGuardianTag);
    // The effect is attached to the holder and not to the guardian sprite, so a refresh can swap
    // the guardian without removing the effect.
    GameEffectCache::getInstance()->playCartoon_UnRecycle(faceHolder, 3033, 1, 0.1f,
                                                          Point(f.width / 2, f.height / 2 + 8), false, 1.0f);
    if (Button* fight = screen_kit::faceButton(this, menu_selector(GameUndergroundPalace::onFightCallback), faceHolder,
                                               kControlPriority)) {
        fight->setPosition(size.width * 3 / 4, fight->getContentSize().height / 2 + 8);
        pass->addChild(fight, kFightTag, kFightTag);
    }
    content->addChild(pass, kPassTag, kPassTag);

    LayerColor* bottom = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, kBottomHeight);
    bottom->ignoreAnchorPointForPosition(false);
    bottom->setAnchorPoint(Point(0.5f, 0.0f));
    bottom->setPosition(size.width / 2, 0);
    if (Button* sweep = captionButton(this, menu_selector(GameUndergroundPalace::onWideOutCallback), "forGui/f35")) {
        sweep->setPosition(size.width / 4, 28);
        bottom->addChild(sweep, kSweepTag, kSweepTag);
    }
    if (Button* reset = captionButton(this, menu_selector(GameUndergroundPalace::onResetCallback), "forGui/f36")) {
        reset->setPosition(size.width * 3 / 4, 28);
        bottom->addChild(reset, kResetTag, kResetTag);
    }
    if (LabelTTF* line = label(resetLine(0), 12, kWhite)) {
        line->setPosition(size.width * 3 / 4, line->getContentSize().height / 2 + 4);
        bottom->addChild(line, kResetLineTag, kResetLineTag);
    }
    content->addChild(bottom, kBottomTag, kBottomTag);
    // Must come after the tree is complete, because the rectangles are taken from the nodes'
    // positions and sizes.
    writeGuideRects();
    return true;
}

// Builds an empty reward icon whose frame, thumbnail, count and name sit under separate tags, so
// setIconForm can change them one by one.
Node* GameUndergroundPalace::makeIconForm() {
    Node* back = picture("frame/icmnCase00", "png", Size(56, 56));
    Node* icon = screen_kit::formOn(back, Point(0.5f, 0.5f), kIconFrameTag);
    const Size s = icon->getContentSize();
    Node* thumb = picture("cThumbnails/cThumbnails_0", "png", kThumbFallback);
    thumb->setPosition(s.width / 2, s.height / 2);
    icon->addChild(thumb, kIconThumbTag, kIconThumbTag);
    if (LabelTTF* count = label("X0", 14, kWhite)) {
        // Anchored at its lower right corner, so a longer count grows to the left and stays inside
        // the frame's right edge.
        count->setAnchorPoint(Point(1, 0));
        count->setPosition(s.width - 4, 0);
        icon->addChild(count, kIconCountTag, kIconCountTag);
    }
    if (LabelTTF* name = label("", 12, kWhite)) {
        name->setAnchorPoint(Point(0.5f, 1));
        name->setPosition(s.width / 2, -4);
        icon->addChild(name, kIconNameTag, kIconNameTag);
    }
    return icon;
}

// Writes one reward into an icon: values[0] picks the frame, values[1] the thumbnail and values[2]
// the count. The icon is reused between floors, so what the previous reward left must be
// overwritten.
void GameUndergroundPalace::setIconForm(Node* icon, const IntroduceStruct& entry) {
    const Size s = icon->getContentSize();
    // The clamp keeps the number to two digits: 3 becomes 03, and 150 becomes 99.
    const std::string quality = strFormat("frame/icmnCase%02d", std::clamp(entry.values[0], 0, 99));
    // The old frame is removed only once the new sprite exists, so a missing picture leaves the
    // previous one standing. The tag doubles as the z order, which returns the new frame to the
    // same layer. The thumbnail below follows the same pattern.
    if (Sprite* back = getSprite(FIT_STR(quality.c_str(), "png", true))) {
        icon->removeChildByTag(kIconFrameTag, true);
        back->setPosition(s.width / 2, s.height / 2);
        icon->addChild(back, kIconFrameTag, kIconFrameTag);
    }
    const std::string thumb = strFormat("cThumbnails/cThumbnails_%d", entry.values[1]);
    if (Sprite* picture = getSprite(FIT_STR(thumb.c_str(), "png", true))) {
        icon->removeChildByTag(kIconThumbTag, true);
        picture->setPosition(s.width / 2, s.height / 2);
        icon->addChild(picture, kIconThumbTag, kIconThumbTag);
    }
    setText(child(icon, kIconCountTag), strFormat("X%d", entry.values[2]));
    setText(child(icon, kIconNameTag), entry.headline);
    // A reward without a positive thumbnail number hides the whole icon. A positive one also
    // brings back an icon that an earlier floor had hidden.
    icon->setVisible(entry.values[1] > 0);
}

// Tells the tutorial guide where this screen's targets are, in world coordinates for the two info
// panel slots. They are computed once from the finished layout, so code that moves these nodes
// later has to call this again.
void GameUndergroundPalace::writeGuideRects() {
    Node* content = getChildByTag(kContentTag);
    Node* info = child(content, kInfoTag);
    TutorialGuide& guide = tutorialGuide();
    if (info != nullptr) {
        const Size s = info->getContentSize();
        const Point at = content->convertToWorldSpace(info->getPosition());
        guide.setGuideRect(GuideSlot::PalaceFloorPanel,
                           Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height + 16));
        guide.setGuideRect(GuideSlot::PalaceFloorPanelLower,
                           Rect(at.x - s.width / 2, at.y - s.height - 24, s.width, s.height));
    }
    guide.setGuideRect(GuideSlot::PalaceFloorReward, screen_kit::guideBox(child(info, kRewardButtonTag)));
    guide.setGuideRect(GuideSlot::PalaceBottomBar, screen_kit::guideBox(child(content, kBottomTag)));
    guide.setGuideRect(GuideSlot::PalaceFight, screen_kit::guideBox(child(child(content, kPassTag), kFightTag)));
}

// ---- replies ----

bool GameUndergroundPalace::readFloorRest(ByteArray& reply, UndergroundPalaceData& floor) {
    // The reads follow the order of the fields on the wire and must not be rearranged. The id is
    // not among them; the caller has already read it.
    floor.name = reply.read_string();
    floor.condition = reply.read_string();
    floor.fightTimes = reply.read_char();
    const std::size_t rewards = reply.readSignedCount8(model_support::kMinRewardBytes);
    // Cleared so that reading into a record that already has rewards replaces them instead of
    // appending.
    floor.rewards.clear();
    GameData* model = GameData::getInstance();
    // The failure check ends the loop as soon as the reply runs out, instead of adding empty
    // rewards for the rest of the count.
    for (std::size_t k = 0; k < rewards && !reply.failed(); ++k) {
        IntroduceStruct entry;
        model->assignmentRewrd(entry, &reply);
        floor.rewards.push_back(entry);
    }
    floor.guardianIcon = reply.read_int();
    // On false the floor may be half filled, which is why the callers pass a fresh record and
    // discard it on failure.
    return !reply.failed();
}

// Reads the current floor id, the reset count and the floors into the caller's variables only.
// Members stay untouched, so the caller can drop everything when this returns false.
bool GameUndergroundPalace::readFloorList(ByteArray& reply, int& idCur, signed char& reSet, Floors& floors) {
    idCur = reply.read_int();
    reSet = reply.read_char();
    // id, two empty strings, fight times, the reward count and the guardian icon.
    constexpr std::size_t kFloorBytes = 4 + 2 + 2 + 1 + 1 + 4;
    // The smallest size a floor can take, 14 bytes in total, goes along to bound the count against
    // the data. It has to be kept in step with the fields read in readFloorRest.
    const std::size_t count = reply.readSignedCount8(kFloorBytes);
    for (std::size_t i = 0; i < count && !reply.failed(); ++i) {
        auto floor = std::make_unique<UndergroundPalaceData>();
        floor->id = reply.read_int();
        if (!readFloorRest(reply, *floor))
            return false;
        // A repeated id keeps the first record; the later one is read and dropped.
        floors.emplace(floor->id, std::move(floor));
    }
    return !reply.failed();
}

// Takes over a fully parsed list. Moving the new map in destroys the old records, so pointers
// obtained from floor() before this call are no longer valid.
void GameUndergroundPalace::applyFloorList(int idCur, signed char reSet, Floors floors) {
    m_floors = std::move(floors);
    m_idCur = idCur;
    m_reSet = reSet;
}

// Handles a bare floor list. It leaves m_countDown alone, so the redraw treats the sweep popup by
// the last countdown received. Returns whether the list was taken over.
bool GameUndergroundPalace::recv_Data_UndergroundPalace(ByteArray* reply, ActionId) {
    if (reply == nullptr)
        return false;
    int idCur = 0;
    signed char reSet = 0;
    Floors floors;
    if (!readFloorList(*reply, idCur, reSet, floors)) {
        log("GameUndergroundPalace: a floor list ends early; the floors stay as they were");
        return false;
    }
    applyFloorList(idCur, reSet, std::move(floors));
    showCurrentFloor();
    return true;
}

// The same list with a sweep countdown in front of it. The countdown is held in a local until the
// list has parsed too, so the two change together or not at all.
void GameUndergroundPalace::recv_Data_UndergroundPalace_Open(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    // Called before any parsing, so it also happens for a reply that turns out to be too short.
    GameGc::disappear(actionId, false);
    const int countDown = reply->read_int();
    int idCur = 0;
    signed char reSet = 0;
    Floors floors;
    if (reply->failed() || !readFloorList(*reply, idCur, reSet, floors)) {
        log("GameUndergroundPalace: reply %d ends early; nothing changes", static_cast<int>(actionId));
        return;
    }
    // Has to be set before showCurrentFloor, because the redraw ends in showSweepPopup, which
    // reads it.
    m_countDown = countDown;
    applyFloorList(idCur, reSet, std::move(floors));
    showCurrentFloor();
}

void GameUndergroundPalace::recv_Data_UndergroundPalace_Mod(ByteArray* reply, ActionId actionId) {
    recv_Data_UndergroundPalace_Open(reply, actionId);
}

// A reset answers with a bare floor list, without a countdown, so it goes to the list handler and
// not to the Open one.
void GameUndergroundPalace::recv_Data_UndergroundPalace_Reset(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    recv_Data_UndergroundPalace(reply, actionId);
}

// Carries only a countdown and a floor id; the floors themselves do not change. Both numbers must
// be read in full before either is used.
void GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const int countDown = reply->read_int();
    const int id = reply->read_int();
    if (reply->failed())
        return;
    // Stored even when the id is not in m_floors. In that case nothing is redrawn, and the next
    // refresh picks the countdown up.
    m_countDown = countDown;
    if (UndergroundPalaceData* shown = floor(id))
        onRefreshInterface(shown);
}

// Replaces the contents of one known floor and ignores an id that is not in the table. It does not
// redraw the screen.
void GameUndergroundPalace::recv_Data_UndergroundPalace_Renew(ByteArray* reply, ActionId) {
    if (reply == nullptr)
        return;
    const int id = reply->read_int();
    UndergroundPalaceData* target = reply->failed() ? nullptr : floor(id);
    if (target == nullptr)
        return;
    // Parsed into a separate record first, so a short reply cannot leave the stored floor half
    // updated. The id is set by hand because readFloorRest does not read it and the record must
    // still match its map key. Assigning over the target keeps its address, so borrowed pointers
    // to it stay valid.
    UndergroundPalaceData renewed;
    renewed.id = id;
    if (!readFloorRest(*reply, renewed)) {
        log("GameUndergroundPalace: reply %d ends early; floor %d stays as it was", 10741, id);
        return;
    }
    *target = std::move(renewed);
}

void GameUndergroundPalace::showCurrentFloor() {
    // A list whose current floor is not among its floors redraws nothing.
    if (UndergroundPalaceData* current = floor(m_idCur))
        onRefreshInterface(current);
}

void GameUndergroundPalace::onRefreshInterface_0(UndergroundPalaceData* shown) {
    onRefreshInterface(shown);
}

// Writes one floor and the hero's current figures into the nodes made by gameInit. Nothing is
// rebuilt except the sprites that change, so it can run again after any reply. A null floor
// changes nothing.
void GameUndergroundPalace::onRefreshInterface(UndergroundPalaceData* shown) {
    if (shown == nullptr)
        return;
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    Node* content = getChildByTag(kContentTag);
    Node* info = child(content, kInfoTag);
    Hero* player = hero();
    Node* values = child(info, kValuesTag);
    modes_kit::setNorValueForm(child(values, 0), player ? player->combatValue : 0);
    modes_kit::setNorValueForm(child(values, 1), player ? player->goldCoins : 0);
    modes_kit::setNorValueForm(child(values, 2), player ? player->gameCoins : 0);
    setText(child(child(info, kConditionPlateTag), kPlateValueTag), shown->condition);
    setText(child(child(info, kNamePlateTag), kPlateTextTag), shown->name);
    setText(child(child(info, kTimesPlateTag), kPlateValueTag), strFormat("%d", shown->fightTimes));

    Node* pass = child(content, kPassTag);
    Node* grid = child(pass, kGridTag);
    for (int i = 0; i < kGridIcons; ++i) {
        Node* icon = child(grid, i);
        if (icon == nullptr)
            continue;
        // With three rewards, icons 0 to 2 are filled and the others are hidden. Rewards beyond
        // the last icon are not shown.
        if (static_cast<std::size_t>(i) < shown->rewards.size())
            setIconForm(icon, shown->rewards[static_cast<std::size_t>(i)]);
        else
            icon->setVisible(false);
    }
    // The guardian is a child of the face used as the button's normal image, not of the button
    // itself, so it is reached through that image.
    auto* fight = dynamic_cast<Button*>(child(pass, kFightTag));
    Node* face = fight != nullptr ? fight->imageForState(Button::kStateNormal) : nullptr;
    const std::string thumb = strFormat("cThumbnails/cThumbnails_%d", shown->guardianIcon);
    if (face != nullptr) {
        // A guardian picture that cannot be loaded leaves the previous one on the button.
        if (Sprite* guardian = getSprite(FIT_STR(thumb.c_str(), "png", true))) {
            const Size f = face->getContentSize();
            face->removeChildByTag(kGuardianTag, true);
            guardian->setPosition(f.width / 2, f.height / 2 + 12);
            face->addChild(guardian, kGuardianTag, kGuardianTag);
        }
    }
    setText(child(child(content, kBottomTag), kResetLineTag), resetLine(m_reSet));
    // Runs on every refresh, so the popup follows m_countDown even when the reply was mainly about
    // the floors.
    showSweepPopup(shown->name);
}

// Brings the popup in line with m_countDown: below 1 it is closed, otherwise an open one is
// updated in place and a missing one is created. At most one is added under kSweepPopupTag.
void GameUndergroundPalace::showSweepPopup(const std::string& floorName) {
    std::string name = floorName;
    auto* open = dynamic_cast<GameUndergroundPalaceExt*>(getChildByTag(kSweepPopupTag));
    if (m_countDown < 1) {
        if (open != nullptr)
            removeChildByTag(kSweepPopupTag, true);
        return;
    }
    // Updating the open popup keeps a second one from being stacked on top of it when a refresh
    // arrives during a sweep.
    if (open != nullptr) {
        open->setSweepLayer(name, m_countDown);
        return;
    }
    auto* popup = makePopup<GameUndergroundPalaceExt>();
    if (popup == nullptr)
        return;
    popup->sweepLayer(name, m_countDown);
    const Size window = Director::getInstance()->getWinSize();
    centrePopup(popup, Point(window.width / 2, window.height / 2));
    addChild(popup, kSweepPopupTag, kSweepPopupTag);
}

// ---- buttons ----

void GameUndergroundPalace::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(500);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// The request goes out only if onRequest_Expand_Knapsack returns false; true ends the tap here.
// The floor sent is m_idCur, the current floor of the last list taken over, not necessarily the
// floor last drawn.
void GameUndergroundPalace::onFightCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(10744);
    GameApp::send_UndergroundPalace_Fight(static_cast<char>(kPalaceChannel), m_idCur);
}

// Passes the same knapsack check as a fight. The countdown that opens the popup comes back in the
// reply, so nothing is shown from here.
void GameUndergroundPalace::onWideOutCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(10743);
    GameApp::send_UndergroundPalace_Wipe_Out(1);
}

// Sends without the knapsack check that the fight and sweep handlers make. The floors and the
// reset line change only when the reply brings a new list.
void GameUndergroundPalace::onResetCallback(Object*) {
    GameGc::show(10742);
    GameApp::send_UndergroundPalace_Reset();
}

// Opens the same explanation whichever floor is shown; no floor data goes into it.
void GameUndergroundPalace::onRewardCallback(Object*) {
    modes_kit::showExplainPanel("Reward_Explain_%d", 8, "UndergroundPalace_Str", "forGui/f112");
}
