/*
 * Builds and runs the hub's town page: a sideways-scrolling town with tappable buildings, plus the
 * menu buttons, badges and event icons laid over it. gameInit copies the values it needs from the
 * home record, recounts the badge numbers and then builds the page piece by piece, with later
 * pieces measured against earlier ones. Nodes are not kept in members: later calls find them again
 * by tag, so tags and nesting are the links between the methods. Timers drive the fog, the jar
 * countdown and the queue of flying reward icons; onEnter and makeBackdropForm start them and
 * onExit stops them. The tutorial gets its target boxes from the finished layout, so these are
 * filled in again after a scroll to a building.
 */
#include "hub/GameHomePage.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Achievement.h"
#include "model/records/ActivityData.h"
#include "model/records/AttendanceBook.h"
#include "model/records/Debriefing.h"
#include "model/records/FriendsData.h"
#include "model/records/Hero.h"
#include "model/records/HomePageData.h"
#include "model/records/MailData.h"
#include "model/records/Variable_Const.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdio>

using namespace engine;
using screen_kit::guideBox;

namespace {

constexpr const char* kLoginFile = "loginsrv.bin";
constexpr const char* kSceneAtlas = "forGui/hpScene";
constexpr const char* kMenuAtlas = "forGui/naob";
// Height taken from the window by the hub's bars. init sizes the content layer with it and
// townShown repeats the same sum, so both must keep using this constant.
constexpr float kBarsHeight = 194;
// The content layer's centre lies this far below the window's. makeBackdropForm adds it back so
// that the scroll view is placed from the window's centre.
constexpr float kContentDrop = 18;
constexpr float kMenuButtonSide = 56;
// Four slots of 56. The portrait row's buttons are centred at 28, 84, 140 and so on.
constexpr float kPortraitWidth = 224;
constexpr float kLandscapeHeight = 168;
constexpr float kEventRowWidth = 448;
constexpr float kEventRowHeight = 112;
constexpr int kBadgeGlyphs = 11;
const Size kButtonFallback{kMenuButtonSide, kMenuButtonSide};
const Size kTownFallback{640, 480};
const Size kFogFallback{320, 80};
// Indexed by event button, in the same order as the flags in makeEventRow.
constexpr int kEventEffects[GameHomePage::kEventButtons] = {1027, 1051, 1052, 1050, 1053, 1060, 1061, 1059};
constexpr int kLandscapeEffects[GameHomePage::kLandscapeButtons] = {1026, 1029, 1028};
// Landscape badges: sign-in days, achievements, daily tasks.
constexpr int kLandscapeSigns[GameHomePage::kLandscapeButtons] = {7, 9, 3};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// Half of what the window has beyond the design width. Pieces at the left or right edge are moved
// inwards by it, and it is 0 when the window is exactly the design width.
float sideMargin() {
    return (winSize().width - GameWorld::kDesignWidth) / 2;
}

// The town's scroll view runs under the hub's bars, which are drawn over it: a building takes taps only
// where the town shows, between them (the content layer's place in the window).
Rect townShown() {
    const Size window = winSize();
    // In a window 480 high this gives 286, and the rectangle runs from y = 240 - 18 - 143 = 79 up
    // to 365.
    const float height = window.height - kBarsHeight;
    return Rect(0, window.height / 2 - kContentDrop - height / 2, window.width, height);
}

// Gives back a node even when the frame is missing, so a button still has a size to be laid out
// and tapped by.
Node* atlasFrame(const std::string& frame, const char* atlas, const Size& fallback) {
    if (Sprite* sprite = screen_kit::frameSprite(frame, atlas))
        return sprite;
    Node* empty = Node::create();
    empty->setContentSize(fallback);
    // Around the button's origin, where a frame sprite would show.
    empty->setAnchorPoint(Point(0.5f, 0.5f));
    return empty;
}

// A town or menu button of its normal and pressed frames.
Button* frameButton(Object* target, SEL_MenuHandler handler, const std::string& normal, const std::string& pressed,
                    const char* atlas) {
    // No picture files are passed: the pictures come from the atlas frames set below. The result
    // can be null, and callers then leave that button out.
    Button* button =
        Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, GameHomePage::kControlPriority);
    if (button == nullptr)
        return nullptr;
    button->setImageForState(atlasFrame(normal, atlas, kButtonFallback), Button::kStateNormal);
    // With no pressed frame the state is left unset, whereas the normal state gets an empty node
    // of the fallback size.
    if (Sprite* down = screen_kit::frameSprite(pressed, atlas))
        button->setImageForState(down, Button::kStatePressed);
    return button;
}

// A menu node's box is its button's: the button is given the node's anchor, so its pictures and taps sit
// around the node's corner rather than its middle.
Rect heldButtonBox(Node* holder, int buttonTag) {
    // If the button isn't found under that tag, the holder's own box is used instead.
    Node* button = holder != nullptr ? holder->getChildByTag(buttonTag) : nullptr;
    return guideBox(button != nullptr ? button : holder);
}

// The position is where the anchor lands in the parent, so the two are set together.
void place(Node* node, const Point& anchor, const Point& at) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
}

// Starts an effect as a child of the node, so it moves and hides with it. Give a tag of its own to
// each effect that shares a parent with another, as the two sparkles do.
void loop(Node* node, int effect, float frameTime, const Point& at, int tag = GameHomePage::kEffectTag) {
    GameEffectCache::getInstance()->playCartoon_UnRecycle(node, effect, tag, frameTime, at, false, 1.0f);
}

// Digits and ':' from the eleven-glyph atlas the badges and the jar countdown share.
Node* no07Digits(const std::string& text) {
    return screen_kit::digitStrip(text, "forGui/no07", kBadgeGlyphs, 10);
}

// Larger counts are drawn as kBadgeLimit, so the digits keep to the badge. badgeCount reads this
// capped number back.
Node* badgeDigits(int count) {
    return no07Digits(std::to_string(std::min(count, int{GameHomePage::kBadgeLimit})));
}

// Adds up what the test returns for each value. A true counts as 1, so a yes-or-no test gives the
// number of matches, and an empty map gives 0.
template <class Map, class Count> int countIn(const Map& map, Count count) {
    int n = 0;
    for (const auto& [key, value] : map)
        n += count(value);
    return n;
}

// Badge slots hold 16 bits. Without the cap a count of 40000 would turn into -25536, and the badge
// would be hidden because it shows only above 0; capped, it is 32767.
std::int16_t clampSign(int value) {
    return static_cast<std::int16_t>(std::min(value, 0x7fff));
}

} // namespace

void registerGameHomePageScreen() {
    registerScreen<GameHomePage>(&WorldScreens::homePage);
}

GameHomePage* GameHomePage::create() {
    return createAutoreleased<GameHomePage>();
}

GameHomePage::GameHomePage() {
    // The step comes from the stored login file, not from the running tutorial guide.
    m_guideStep = GameRes::getInstance()->getLoginsrv(kLoginFile).guideStep;
}

GameHomePage::~GameHomePage() {
    // The queues and the countdown timer go before the nodes they work with.
    clearMemory();
    GameEffectCache::purgeInstance();
    // The children go before the texture sweep below: a texture still held by a sprite counts as
    // used and would stay loaded.
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeUnusedTextures();
    log("~GameHomePage");
}

bool GameHomePage::init() {
    if (!Layer::init())
        return false;
    const Size window = winSize();
    addChild(LayerColor::create(Color4B{255, 0, 0, 128}, window.width, window.height), kBackTag, kBackTag);
    LayerColor* content = LayerColor::create(Color4B{0, 128, 12, 255}, window.width, window.height - kBarsHeight);
    // A colour layer ignores its anchor by default and would be placed by its lower left corner.
    // The rows, the flight layer and the scroll view are switched over in the same way.
    content->ignoreAnchorPointForPosition(false);
    place(content, Point(0.5f, 0.5f), Point(window.width / 2, window.height / 2 - kContentDrop));
    addChild(content, kContentTag, kContentTag);
    setTouchEnabled(true);
    return true;
}

void GameHomePage::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow the touches it claims. As ccTouchBegan claims each
    // one, touches don't pass on to delegates with a later priority.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameHomePage::ccTouchBegan(Touch*, Event*) {
    return true;
}

Node* GameHomePage::content() const {
    return getChildByTag(kContentTag);
}

// The node inside the scroll view that carries the buildings, fog and flights. It is null until
// makeBackdropForm has added the view, so callers check it.
Node* GameHomePage::town() const {
    Node* layer = content();
    auto* view = dynamic_cast<ScrollView*>(layer ? layer->getChildByTag(kScrollTag) : nullptr);
    return view ? view->getContainer() : nullptr;
}

// Fills or refills the page. The order matters: the counts come before the rows that show them,
// the joint comes before the row and column placed beside it, and the guide boxes are taken last.
// A null record counts as no cooldown and no kicks.
void GameHomePage::gameInit(HomePageData* record, bool iAnnouncement, float jointAngle) {
    // The model replaces its record when a new one arrives: the page keeps the values, not the pointer.
    m_jarCoolDown = record ? record->jarCD : 0;
    m_kickTime = record ? record->kickTime : 0;
    // onEnter reads this flag to decide on its requests, so it has to be set by the time the page
    // enters.
    setiAnnouncement(iAnnouncement);
    // The page always opens folded, whatever the hub remembers.
    setDtJointAngle(jointAngle);
    setDtJointAngle(-kJointAngle);
    GameData* model = GameData::getInstance();
    // renewalSign returns at once on a null store, so one is made first; the badges would
    // otherwise have nowhere to be counted into.
    if (!model->variable_Const)
        model->variable_Const = std::make_unique<Variable_Const>();
    Variable_Const* limits = model->variable_Const.get();
    renewalSign(limits);
    Node* layer = content();
    if (layer == nullptr)
        return;
    // Clearing the old pieces lets a second call rebuild the page without doubling them.
    layer->removeAllChildrenWithCleanup(true);
    makeBackdropForm();
    makeRevolvingJoint();
    makePortraitRow();
    makeLandscapeColumn();
    makeEventRow();
    makeRewardCentre();
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step2_29))
        guide.enter(GuideStep::Step3_0, nullptr);
    // Must follow the building of the rows and the town, since the boxes are measured from the
    // nodes themselves.
    fillGuideRects();
}

void GameHomePage::onEnter() {
    Layer::onEnter();
    // First run after one second, then once a second. Each run takes at most one entry from the
    // queue.
    schedule(schedule_selector(GameHomePage::popupOutSurpriseCallback), 1.0f, kRepeatForever, 1.0f);
    // A chapter started here holds back both the announcement and the target request, so they
    // don't cut into the tutorial.
    m_chapterStarted = cut_over_guide(getGuideStep());
    if (!getiAnnouncement() || m_chapterStarted)
        return;
    scheduleOnce(schedule_selector(GameHomePage::onRequestAnnouncementCallback), kAnnouncementDelay);
    // The target info is asked for only while the model doesn't have it yet.
    if (!GameData::getInstance()->getToTargetInfo())
        scheduleOnce(schedule_selector(GameHomePage::toTargetInfo), kAnnouncementDelay);
}

void GameHomePage::onExit() {
    unschedule(schedule_selector(GameHomePage::popupOutSurpriseCallback));
    unschedule(schedule_selector(GameHomePage::onRequestAnnouncementCallback));
    unschedule(schedule_selector(GameHomePage::toTargetInfo));
    unschedule(schedule_selector(GameHomePage::onChapterThreeCallback));
    // This timer and the jar countdown are started by makeBackdropForm, not by onEnter.
    unschedule(schedule_selector(GameHomePage::onFogCartoon));
    unschedule(schedule_selector(GameHomePage::onCommonCountDown));
    Layer::onExit();
}

void GameHomePage::clearMemory() {
    m_surpriseQueue.clear();
    m_jarResults.clear();
    unschedule(schedule_selector(GameHomePage::onCommonCountDown));
}

// Recounts what waits in the model and writes it to the numbered slots the badges read: 3 tasks, 5
// mail, 6 friend requests, 7 sign-in days, 9 achievements. A part of the model that isn't there
// counts as 0. Slots 10 and 11, which makeEventRow uses as switches, are left as they are.
void GameHomePage::renewalSign(Variable_Const*& limits) {
    if (limits == nullptr)
        return;
    GameData* model = GameData::getInstance();
    int tasks = 0;
    if (model->debriefing)
        for (const auto& [type, label] : model->debriefing->labels)
            tasks += countIn(label->nodes, [](const auto& node) { return node->state == 1; });
    int mails = 0;
    if (model->mailData)
        for (const auto& [type, list] : model->mailData->mails)
            mails += countIn(list, [](const auto& mail) { return mail->iStatus == 0; });
    const int applicants = model->friendsData ? static_cast<int>(model->friendsData->applicants.size()) : 0;
    int days = 0;
    if (model->attendanceBook)
        for (const auto& group : model->attendanceBook->groups)
            days += countIn(group, [](const auto& day) { return day->istaus == 1; });
    int achievements = 0;
    if (model->achievement)
        for (const auto& [id, label] : model->achievement->labels)
            achievements += countIn(label->nodes, [](const auto& node) { return node->state == 1; });
    limits->set(3, clampSign(tasks));
    // Slots 4 and 8 are cleared rather than counted.
    limits->set(4, 0);
    limits->set(5, clampSign(mails));
    limits->set(6, clampSign(applicants));
    limits->set(7, clampSign(days));
    limits->set(8, 0);
    limits->set(9, clampSign(achievements));
}

std::string GameHomePage::countdownText(int seconds) {
    return clockText(seconds);
}

// Builds the town as one node and makes it the scroll view's container, so the picture, buildings,
// jar, fog and flights scroll together. Its size comes from the picture, or is 640 by 480 when
// there is none.
void GameHomePage::makeBackdropForm() {
    Node* layer = content();
    const std::string townName = FIT_STR("forGui/d2", "jpg", true);
    // Both atlases are loaded before the first button is made, because the buttons look their
    // frames up by name. The menu rows built later rely on the second one.
    addSpriteFrameCache(FIT_STR(kSceneAtlas, "png", true), FIT_STR(kSceneAtlas, "plist", true));
    addSpriteFrameCache(FIT_STR(kMenuAtlas, "png", true), FIT_STR(kMenuAtlas, "plist", true));
    Node* picture = explain_art::namedPicture(townName);
    if (picture == nullptr) {
        picture = Node::create();
        picture->setContentSize(kTownFallback);
    }
    const Size size = picture->getContentSize();
    Node* townNode = Node::create();
    townNode->setContentSize(size);
    place(picture, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    townNode->addChild(picture, kTownPictureTag, kTownPictureTag);
    makeTownButtons(townNode);
    makeJarNode(townNode);
    loop(townNode, 1023, 0.1f, Point(250, 100), kSparkleATag);
    loop(townNode, 1023, 0.1f, Point(306, 174), kSparkleBTag);
    makeFogCartoon(townNode, kFogTag);
    makeFogCartoon(townNode, kSecondFogTag);
    loop(townNode, 1024, 0.2f, Point(290, 382), kBannerEffectTag);
    // A fully transparent layer the size of the town and lying exactly over it, so reward icons
    // added to it can use town coordinates.
    LayerColor* flights = LayerColor::create(Color4B{255, 0, 0, 0}, size.width, size.height);
    flights->ignoreAnchorPointForPosition(false);
    place(flights, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    townNode->addChild(flights, kSurpriseLayerTag, kSurpriseLayerTag);

    const Size window = winSize();
    ScrollView* view = ScrollView::create(Size(window.width - sideMargin(), window.height), townNode);
    view->setDelegate(this);
    view->setDirection(kScrollViewDirectionHorizontal);
    view->setTouchPriority(kTouchPriority);
    view->setContentSize(size);
    view->setContentOffset(Point(0, 0));
    // The content layer's size is used here, but adding kContentDrop brings the view back to the
    // window's centre. The last term lifts it in a taller window: at 568 it goes up by 44, which
    // centres a town 480 high.
    const Size area = layer->getContentSize();
    view->ignoreAnchorPointForPosition(false);
    place(view, Point(0.5f, 0.5f), Point(area.width / 2, area.height / 2 + kContentDrop + (window.height - 480) / 2));
    layer->addChild(view, kScrollTag, kScrollTag);

    setSecondsCountDown(m_jarCoolDown);
    // A tick by hand sets the countdown's text and visibility before the first second has passed.
    // It also takes one second off, so the full value is set again below.
    onCommonCountDown(0);
    setSecondsCountDown(m_jarCoolDown);
    schedule(schedule_selector(GameHomePage::onCommonCountDown), 1.0f);
    schedule(schedule_selector(GameHomePage::onFogCartoon), kFogSeconds);
}

void GameHomePage::makeTownButtons(Node* townNode) {
    const Size size = townNode->getContentSize();
    struct Building {
        int tag;
        const char* name;
        SEL_MenuHandler handler;
    };
    const Building buildings[] = {
        {kTavernTag, "tavern", menu_selector(GameHomePage::onTavernCallback)},
        {kHotelTag, "hotel", menu_selector(GameHomePage::onHotelCallback)},
        {kEquipBoxTag, "equipBox", menu_selector(GameHomePage::onEquipBoxCallback)},
        {kMaterialBoxTag, "materialBox", menu_selector(GameHomePage::onMaterialBoxCallback)},
        {kMailBoxTag, "mailBox", menu_selector(GameHomePage::onMailBoxCallback)},
        {kExplorationsTag, "explorations", menu_selector(GameHomePage::onExplorationsCallback)},
    };
    // Moves the mail box down in a taller window: at 568 the drop is 22, so it stands at y = 58
    // instead of 80.
    const float drop = (winSize().height - 480) / 4;
    for (const Building& b : buildings) {
        Button* button =
            frameButton(this, b.handler, std::string(b.name) + "N.png", std::string(b.name) + "H.png", kSceneAtlas);
        if (button == nullptr)
            continue;
        const Size own = button->getContentSize();
        Point at;
        switch (b.tag) {
        case kTavernTag:
            at = Point(size.width / 2, 172);
            break;
        case kHotelTag:
            // Half its own width from the edge, so the hotel's right side meets the right side of
            // the town whatever the picture's width.
            at = Point(size.width - own.width / 2, 208);
            break;
        case kEquipBoxTag:
            at = Point(234, 83);
            break;
        case kMaterialBoxTag:
            at = Point(56, 100);
            break;
        case kMailBoxTag:
            at = Point(140, 80 - drop);
            break;
        default:
            at = Point(195, 312);
            break;
        }
        place(button, Point(0.5f, 0.5f), at);
        // Limits taps to the part of the town between the bars. Without it a building scrolled
        // under a bar could still take the tap.
        button->setViewRect(townShown());
        // The tag is also the drawing order, so changing a building's tag can change what it is
        // drawn over.
        townNode->addChild(button, b.tag, b.tag);
    }
    // The material box is hidden but stays in the tree, where it can still be found by its tag.
    if (Node* box = townNode->getChildByTag(kMaterialBoxTag))
        box->setVisible(false);
    if (Node* mail = townNode->getChildByTag(kMailBoxTag)) {
        const Size own = mail->getContentSize();
        loop(mail, 1032, 0.2f, Point(own.width / 2 + 20, own.height / 2 + 40));
    }
    if (Node* explorations = townNode->getChildByTag(kExplorationsTag)) {
        const Size own = explorations->getContentSize();
        loop(explorations, 1055, 0.1f, Point(own.width / 2, own.height / 2));
    }
}

void GameHomePage::makeJarNode(Node* townNode) {
    Button* jar = frameButton(this, menu_selector(GameHomePage::onJarCallback), "jarN.png", "jarH.png", kSceneAtlas);
    if (jar == nullptr)
        return;
    // The jar is a plain node holding the button, the kick label and the countdown side by side.
    // The tutorial therefore needs the button inside it, found by kJarButtonTag.
    Node* node = Node::create();
    const Size size = jar->getContentSize();
    node->setContentSize(size);
    place(jar, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    jar->setViewRect(townShown());
    node->addChild(jar, kJarButtonTag, kJarButtonTag);
    if (LabelTTF* kick = LabelTTF::create("", kUiFont, 12)) {
        node->addChild(kick, kJarKickTag, kJarKickTag);
        showKickCount(node, m_kickTime);
    }
    Node* countdown = no07Digits(countdownText(m_jarCoolDown));
    place(countdown, Point(0, 0), Point((size.width - countdown->getContentSize().width) / 2, 0));
    // Starts hidden; onCommonCountDown decides when it shows.
    countdown->setVisible(false);
    node->addChild(countdown, kJarCountdownTag, kJarCountdownTag);
    place(node, Point(0.5f, 0.5f), Point(132, 145));
    townNode->addChild(node, kJarTag, kJarTag);
}

void GameHomePage::showKickCount(Node* jar, int kicks) {
    auto* kick = dynamic_cast<LabelTTF*>(jar ? jar->getChildByTag(kJarKickTag) : nullptr);
    if (kick == nullptr)
        return;
    // The text is set before the height is read, because the label's size depends on it.
    kick->setString(explain_art::fill("HomePage_Surplus_Time_Str", {kicks}));
    const float height = kick->getContentSize().height;
    place(kick, Point(0.5f, 0.5f), Point(jar->getContentSize().width / 2, height / 2));
    // Shown while kicks are left. The countdown needs fewer than one kick, so the two don't appear
    // together when both follow the same count.
    kick->setVisible(kicks > 0);
}

void GameHomePage::makeFogCartoon(Node* townNode, int tag) {
    Node* fog = screen_kit::picture("forGui/fog", "png", kFogFallback);
    const Size townSize = townNode->getContentSize();
    const Size own = fog->getContentSize();
    // The second strip starts one strip width to the right of the first, so they drift as a pair.
    const float shift = tag == kSecondFogTag ? own.width : 0;
    place(fog, Point(0.5f, 0.5f), Point(townSize.width / 2 + shift, townSize.height - own.height / 2));
    townNode->addChild(fog, tag, tag);
}

void GameHomePage::onFogCartoon(float) {
    Node* townNode = town();
    if (townNode == nullptr)
        return;
    const float width = townNode->getContentSize().width;
    for (int tag : {kFogTag, kSecondFogTag}) {
        Node* fog = townNode->getChildByTag(tag);
        if (fog == nullptr)
            continue;
        const float own = fog->getContentSize().width;
        // One step is the whole way across, town plus strip, divided by kFogSteps. Both strips use
        // the same sum, so they keep pace.
        float x = fog->getPositionX() - (width + own) / kFogSteps;
        // The strip has just left on the left, so it goes back to just outside the right edge.
        // With a town 640 wide and a strip of 320 it wraps at -160 and starts again at 800.
        if (x <= -own / 2)
            x = own / 2 + width;
        fog->setPositionX(x);
    }
}

// Takes one second off, stopping at 0, and redraws the jar's clock. The seconds go on counting
// even when there is no jar to show them.
void GameHomePage::onCommonCountDown(float) {
    setSecondsCountDown(std::max(getSecondsCountDown() - 1, 0));
    Node* townNode = town();
    Node* countdown = townNode ? townNode->getChildByTag(kJarTag) : nullptr;
    countdown = countdown ? countdown->getChildByTag(kJarCountdownTag) : nullptr;
    if (countdown == nullptr)
        return;
    if (auto* text = dynamic_cast<LabelProtocol*>(countdown))
        text->setString(countdownText(getSecondsCountDown()));
    // The clock shows only while there is time left and no kick is left to use.
    countdown->setVisible(getSecondsCountDown() >= 1 && m_kickTime < 1);
}

// The left edge of the joint button, which the portrait row and the landscape column line up with.
// If the joint wasn't made, the standard button width stands in for it.
float GameHomePage::jointX() const {
    Node* layer = content();
    Node* joint = layer ? layer->getChildByTag(kJointTag) : nullptr;
    const float width = joint ? joint->getContentSize().width : kMenuButtonSide;
    return layer->getContentSize().width - width - 4 - sideMargin();
}

void GameHomePage::makeRevolvingJoint() {
    Node* layer = content();
    Button* joint = frameButton(this, menu_selector(GameHomePage::onRevolvingJointCallback), "jointN.png", "jointH.png",
                                kSceneAtlas);
    if (joint == nullptr)
        return;
    const Size own = joint->getContentSize();
    place(joint, Point(0.5f, 0.5f), Point(layer->getContentSize().width - own.width / 2 - 4 - sideMargin(), 8));
    layer->addChild(joint, kJointTag, kJointTag);
    loop(joint, 1025, 0.1f, Point(own.width / 2 + 24, 58));
}

// Call this once the column stands at its open place. An angle below kJointAngle moves it by the
// given distance from there, and a negative angle hides it as well, so a second call would move it
// again.
void GameHomePage::placeFolded(Node* column, float dx, float dy) {
    if (getDtJointAngle() < kJointAngle)
        column->setPosition(column->getPositionX() + dx, column->getPositionY() + dy);
    column->setVisible(getDtJointAngle() >= 0);
}

// Makes one menu entry: a node with the button, a corner badge and, if the effect is above 0, a
// looping effect. The caller places the node and gives it its tag. Null means the button couldn't
// be made.
Node* GameHomePage::makeOneOperation(const char* frameFormat, int index, SEL_MenuHandler selector, std::int16_t count,
                                     int effect) {
    char normal[64];
    char pressed[64];
    // The format takes the index and then the state: "naob%d_%d.png" with index 3 gives
    // naob3_0.png for normal and naob3_1.png for pressed.
    std::snprintf(normal, sizeof normal, frameFormat, index, 0);
    std::snprintf(pressed, sizeof pressed, frameFormat, index, 1);
    Button* button = frameButton(this, selector, normal, pressed, kMenuAtlas);
    if (button == nullptr)
        return nullptr;
    Node* node = Node::create();
    const Size size = button->getContentSize();
    node->setContentSize(size);
    place(button, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    // The button carries the index as the node does: the callbacks take either as the sender.
    node->addChild(button, 0, index);

    Node* badge = screen_kit::picture("forGui/nNews", "png", Size(20, 20));
    const Size badgeSize = badge->getContentSize();
    place(badge, Point(0.5f, 0.5f), Point(size.width - badgeSize.width / 2, size.height - badgeSize.height / 2));
    Node* digits = badgeDigits(count);
    place(digits, Point(0.5f, 0.5f), Point(badgeSize.width / 2, badgeSize.height / 2));
    badge->addChild(digits, kBadgeCountTag, kBadgeCountTag);
    // Hidden at 0: a badge shows only what waits.
    badge->setVisible(count > 0);
    node->addChild(badge, kBadgeTag, kBadgeTag);
    if (effect > 0)
        loop(node, effect, 0.2f, Point(size.width / 2, size.height / 2));
    // The index alone isn't enough, because the other menus number their buttons from 0 too. The
    // frame format tells the event row apart.
    if (index == 7 && std::string(frameFormat) == "naob%d_%d.png")
        placeTargetLevel(node);
    return node;
}

void GameHomePage::placeTargetLevel(Node* node) {
    // The old text goes first, so a refresh replaces the level instead of drawing over it.
    node->removeChildByTag(kTargetLevelTag, true);
    const Hero* hero = GameData::getInstance()->hero.get();
    const std::string text = targetLevelText(static_cast<std::int16_t>(hero ? hero->level : 1));
    Node* level = screen_kit::outlined(text, 14, Color3B{0, 255, 0});
    if (level == nullptr)
        return;
    const Size size = node->getContentSize();
    const Size own = level->getContentSize();
    place(level, Point(0, 0), Point((size.width - own.width) / 2 + 12, (size.height - own.height) / 2 + 8));
    node->addChild(level, kTargetLevelTag, kTargetLevelTag);
}

// Run this when the hero's level may have changed. It uses the same limit as makeEventRow: at
// kTargetLevelLimit and above the button is hidden. A missing hero counts as level 1.
void GameHomePage::refreshTargetLevel() {
    Node* row = content() ? content()->getChildByTag(kEventRowTag) : nullptr;
    Node* seven = row ? row->getChildByTag(7) : nullptr;
    if (seven == nullptr)
        return;
    const Hero* hero = GameData::getInstance()->hero.get();
    seven->setVisible((hero ? hero->level : 1) < kTargetLevelLimit);
    placeTargetLevel(seven);
}

// Reads the number from the badge's drawn digits, so a larger count comes back as kBadgeLimit. A
// missing or hidden badge gives -1, not 0.
int GameHomePage::badgeCount(Node* menuNode) {
    Node* badge = menuNode ? menuNode->getChildByTag(kBadgeTag) : nullptr;
    if (badge == nullptr || !badge->isVisible())
        return -1;
    auto* digits = dynamic_cast<LabelProtocol*>(badge->getChildByTag(kBadgeCountTag));
    return digits ? std::atoi(digits->getString().c_str()) : -1;
}

void GameHomePage::makePortraitRow() {
    Node* layer = content();
    Variable_Const* limits = GameData::getInstance()->variable_Const.get();
    LayerColor* row = LayerColor::create(Color4B{0, 255, 0, 0}, kPortraitWidth, kMenuButtonSide);
    row->ignoreAnchorPointForPosition(false);
    // Anchored at its left edge, the open row ends exactly where the joint begins.
    place(row, Point(0, 0.5f), Point(jointX() - kPortraitWidth, 8));
    for (int index = 0; index < kPortraitButtons; ++index) {
        // Friend requests and unread mail; the handbook and settings have none.
        const int sign = index == 0 ? 6 : index == 2 ? 5 : -1;
        // A button with no slot gets 0, which hides its badge.
        const std::int16_t count = sign >= 0 && limits ? limits->get(sign) : 0;
        Node* button = makeOneOperation("paob%d_%d.png", index,
                                        menu_selector(GameHomePage::onOneOperationPortraitCallback), count, 0);
        if (button == nullptr)
            continue;
        place(button, Point(0.5f, 0.5f), Point(28.0f * (2 * index + 1), button->getContentSize().height / 2));
        row->addChild(button, index, index);
    }
    // Folded, the row moves right by its whole width, so it starts at the joint's left edge.
    placeFolded(row, kPortraitWidth, 0);
    layer->addChild(row, kPortraitRowTag, kPortraitRowTag);
}

void GameHomePage::makeLandscapeColumn() {
    Node* layer = content();
    Node* joint = layer->getChildByTag(kJointTag);
    const float jointHeight = joint ? joint->getContentSize().height : kMenuButtonSide;
    Variable_Const* limits = GameData::getInstance()->variable_Const.get();
    LayerColor* column = LayerColor::create(Color4B{0, 255, 0, 0}, kMenuButtonSide, kLandscapeHeight);
    column->ignoreAnchorPointForPosition(false);
    // Anchored at its top. The joint's centre is at y = 8, so with a joint 56 high the column runs
    // from 36, the joint's upper edge, up to 204.
    place(column, Point(0, 1), Point(jointX(), jointHeight / 2 + 8 + kLandscapeHeight));
    for (int index = 0; index < kLandscapeButtons; ++index) {
        const std::int16_t count = limits ? limits->get(kLandscapeSigns[index]) : 0;
        Node* button =
            makeOneOperation("aob%d_%d.png", index, menu_selector(GameHomePage::onOneOperationLandscapeCallback), count,
                             kLandscapeEffects[index]);
        if (button == nullptr)
            continue;
        place(button, Point(0.5f, 0.5f), Point(28, 28.0f * (2 * index + 1)));
        column->addChild(button, index, index);
    }
    // Folding lowers the column by its full height, so that its top meets the joint's upper edge.
    placeFolded(column, 0, -kLandscapeHeight);
    layer->addChild(column, kLandscapeColumnTag, kLandscapeColumnTag);
}

void GameHomePage::makeEventRow() {
    Node* layer = content();
    GameData* model = GameData::getInstance();
    const Variable_Const* limits = model->variable_Const.get();
    const ActivityData* events = model->activityData.get();
    const int level = model->hero ? model->hero->level : 1;
    // One switch for each event button, by index. A button shows when its value is exactly 1, so
    // any other status hides it; the first two are always on.
    const int flags[kEventButtons] = {1,
                                      1,
                                      limits ? limits->get(11) : 0,
                                      events ? events->sourceStatus : 0,
                                      limits ? limits->get(10) : 0,
                                      events ? events->vipGiftStatus : 0,
                                      events ? events->monthCardStatus : 0,
                                      level < kTargetLevelLimit ? 1 : 0};
    LayerColor* row = LayerColor::create(Color4B{0, 255, 0, 0}, kEventRowWidth, kEventRowHeight);
    row->ignoreAnchorPointForPosition(false);
    place(row, Point(0, 0.5f), Point(sideMargin() + 4, layer->getContentSize().height - 56 + 16));
    for (int index = 0; index < kEventButtons; ++index) {
        Node* button =
            makeOneOperation("naob%d_%d.png", index, menu_selector(GameHomePage::onActivityOperationPortraitCallback),
                             0, kEventEffects[index]);
        if (button == nullptr)
            continue;
        const Size own = button->getContentSize();
        // Five buttons on the upper line, the rest on the lower one, which starts one button
        // further right. With buttons 56 wide, index 5 is centred at x = 84, under index 1.
        const Point at = index < 5 ? Point(28.0f * (2 * index + 1), kEventRowHeight - own.height / 2)
                                   : Point(28.0f * (2 * (index - 5) + 1) + own.width, own.height / 2);
        place(button, Point(0.5f, 0.5f), at);
        // Hidden buttons are added all the same, so refreshTargetLevel and fillGuideRects can find
        // them by index.
        button->setVisible(flags[index] == 1);
        row->addChild(button, index, index);
    }
    layer->addChild(row, kEventRowTag, kEventRowTag);
}

void GameHomePage::makeRewardCentre() {
    Node* layer = content();
    Node* node =
        makeOneOperation("rewardCentre%d_%d.png", 0, menu_selector(GameHomePage::onRewardCentreCallback), 0, 0);
    if (node == nullptr)
        return;
    // Fills the gap at the start of the event row's lower line. For a button 56 high its centre is
    // 68 below the content's top, the same height as that line's buttons.
    const Size own = node->getContentSize();
    place(node, Point(0.5f, 0.5f),
          Point(own.width / 2 + sideMargin(), layer->getContentSize().height - 1.5f * own.height + 16));
    loop(node, 1030, 0.2f, Point(own.width / 2, own.height / 2));
    node->setVisible(GameData::getInstance()->reward_Centre != nullptr);
    layer->addChild(node, kRewardCentreTag, kRewardCentreTag);
}

// Moves the town just far enough to bring a building fully into view, and leaves it alone if it
// already is. Nothing happens if the view or the building is missing.
void GameHomePage::scrollToBuilding(int buildingTag) {
    Node* layer = content();
    auto* view = dynamic_cast<ScrollView*>(layer ? layer->getChildByTag(kScrollTag) : nullptr);
    Node* building = town() ? town()->getChildByTag(buildingTag) : nullptr;
    if (view == nullptr || building == nullptr)
        return;
    const float half = building->getContentSize().width / 2;
    const float centre = building->getPosition().x;
    Point offset = view->getContentOffset();
    if (centre - half + offset.x < 0)
        offset.x = half - centre;
    // The offset goes negative as the town moves left. In a view 480 wide, a building centred at
    // 600 and 80 wide ends at 640, so the offset becomes 480 - 600 - 40 = -160 and its right edge
    // meets the view's.
    if (centre + half + offset.x > view->getViewSize().width)
        offset.x = view->getViewSize().width - centre - half;
    // A building near the edge of the town must not pull the town past its own end.
    offset.x = std::clamp(offset.x, view->minContainerOffset().x, view->maxContainerOffset().x);
    view->setContentOffset(offset);
    // The buildings have moved, so the boxes taken earlier no longer match them.
    fillGuideRects();
}

// Gives the tutorial the current boxes of the nodes it points at. They are taken once and don't
// follow the nodes, so call this again after a change of layout or scroll position.
void GameHomePage::fillGuideRects() {
    Node* townNode = town();
    Node* layer = content();
    TutorialGuide& guide = tutorialGuide();
    auto townChild = [townNode](int tag) { return townNode ? townNode->getChildByTag(tag) : nullptr; };
    Node* events = layer ? layer->getChildByTag(kEventRowTag) : nullptr;
    auto event = [events](int index) { return events ? events->getChildByTag(index) : nullptr; };
    guide.setGuideRect(GuideSlot::HomeTavern9_1, guideBox(townChild(kTavernTag)));
    guide.setGuideRect(GuideSlot::HomeTavern14_1, guideBox(townChild(kTavernTag)));
    guide.setGuideRect(GuideSlot::HomeHotel, guideBox(townChild(kHotelTag)));
    guide.setGuideRect(GuideSlot::HomeJar, heldButtonBox(townChild(kJarTag), kJarButtonTag));
    // The forge step points at the mail box building.
    guide.setGuideRect(GuideSlot::HomeForge, guideBox(townChild(kMailBoxTag)));
    guide.setGuideRect(GuideSlot::HomeRewardCentre,
                       heldButtonBox(layer ? layer->getChildByTag(kRewardCentreTag) : nullptr, 0));
    guide.setGuideRect(GuideSlot::HomeEvents, heldButtonBox(event(1), 1));
    guide.setGuideRect(GuideSlot::HomeMonthCard, heldButtonBox(event(6), 6));
    guide.setGuideRect(GuideSlot::HomeNextTarget, heldButtonBox(event(7), 7));
}

void GameHomePage::scrollViewDidScroll(ScrollView* view) {
    const Point offset = view->getContentOffset();
    // The furthest the town may go left: 640 of content in a view of 480 gives -160. An x outside
    // -160 to 0 is put back to the nearer end, and y is kept.
    const float limit = -(view->getContentSize().width - view->getViewSize().width);
    if (offset.x > 0)
        view->getContainer()->setPosition(Point(0, offset.y));
    else if (offset.x < limit)
        view->getContainer()->setPosition(Point(limit, offset.y));
}

void GameHomePage::scrollViewDidZoom(ScrollView*) {
    log("scrollViewDidZoom");
}

Node* GameHomePage::makeSurpriseObject(const IntroduceStruct& entry) {
    Node* node = Node::create();
    Node* thumbnail =
        screen_kit::picture(stringFormat("cThumbnails/cThumbnails_%d", entry.values[1]).c_str(), "png", Size(64, 64));
    thumbnail->setScale(0.5f);
    // The content size ignores the scale, so it is halved here by hand: a picture 64 wide takes up
    // 32, and the count starts 4 after that.
    const float half = thumbnail->getContentSize().width / 2;
    Node* count = screen_kit::label(stringFormat("X%d", entry.values[2]), 12, Color3B{255, 255, 255});
    const Size countSize = count->getContentSize();
    const float height = std::max(thumbnail->getContentSize().height / 2, countSize.height);
    node->setContentSize(Size(half + countSize.width + 4, height));
    place(thumbnail, Point(0.5f, 0.5f), Point(half / 2, height / 2));
    place(count, Point(0, 0.5f), Point(half + 4, height / 2));
    node->addChild(thumbnail, 0, 0);
    node->addChild(count, 1, 1);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    return node;
}

// Sends the next waiting reward flying out of the jar. If the town isn't built yet the queue is
// left untouched, so nothing is lost.
void GameHomePage::popupOutSurpriseCallback(float) {
    Node* townNode = town();
    Node* flights = townNode ? townNode->getChildByTag(kSurpriseLayerTag) : nullptr;
    if (m_surpriseQueue.empty() || flights == nullptr)
        return;
    // Copied, not referenced, because pop_front destroys the entry in the queue.
    const IntroduceStruct entry = m_surpriseQueue.front();
    m_surpriseQueue.pop_front();
    Node* icon = makeSurpriseObject(entry);
    // 40 above the jar's own place, in town coordinates.
    icon->setPosition(Point(132, 185));
    flights->addChild(icon);
    FiniteTimeAction* away = nullptr;
    // Type 4 flies to where the material box stands and type 5 to the hotel's side of the town.
    // Other types just hop and vanish.
    if (entry.type == 4)
        away = MoveTo::create(0.2f, Point(60, 100));
    else if (entry.type == 5)
        away = MoveTo::create(0.2f, Point(townNode->getContentSize().width - 54.5f, 208));
    // The list of actions ends at the first null, so a missing flight becomes a delay of zero; a
    // null there would cut off the recycle call and leave the icon on screen. The longest run is
    // 0.8 seconds, shorter than the one second between icons.
    icon->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.2f, Point(0, 10)),
                                     MoveBy::create(0.2f, Point(0, -10)), away ? away : DelayTime::create(0),
                                     CallFuncN::create(this, callfuncN_selector(GameHomePage::onSurpriseRecycle)),
                                     nullptr));
}

void GameHomePage::onSurpriseRecycle(Node* icon) {
    icon->removeFromParent();
}
