// The battle screen's set-up: its node tree, the lineups and their card frames, the HUD and its buttons.
#include "battle/GameBattle.h"
#include "tutorial/GameGuideManage.h"

#include "hub/EntryScene.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/BattleData.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// The battle whose speed the scheduler runs at; compared, never dereferenced.
const GameBattle* s_timeScaleOwner = nullptr;
constexpr const char* kLoginsrvName = "loginsrv.bin";
constexpr float kTopBarHeight = 26;
constexpr float kBottomBarHeight = 40;
// Gap between the lower screen edge and the own lineup, and equally between the upper edge and the
// enemy lineup.
constexpr float kLineupY = 30;
constexpr float kBlinkPeriod = 0.8f;
constexpr float kBossShift = 8;
constexpr float kHudFontSize = 14;
constexpr float kNameFontSize = 12;
constexpr int kButtonGlowEffect = 1040 + 1;
constexpr int kGraveEffect = 1040;
constexpr float kGlowFrameTime = 0.2f;
constexpr float kGraveFrameTime = 0.1f;
constexpr float kHpBarWidth = 66;
constexpr float kHpBarHeight = 6;
const Color3B kTrusteeshipOff{166, 166, 166};
const Color3B kTrusteeshipOn{255, 255, 255};
// Star colours of the shared colour table; an index off the wire is clamped into it.
const Color3B kStarColours[] = {{255, 255, 255}, {255, 255, 255}, {0, 255, 0},
                                {0, 150, 255},   {200, 0, 255},   {255, 150, 0}};
constexpr int kBattleMusicKind = 1;
constexpr int kFixedSounds[] = {405, 401, 402, 404, 403};
constexpr int kFirstRecordSound = 11000;
// One past the last sound: 11000 to 11026 are loaded, 27 of them, which makes 32 with the fixed
// five.
constexpr int kRecordSoundsEnd = 11027;

std::string musicFile(int number) {
    return strFormat("music/%d.mp3", number);
}

// The battle's sound list, in the order it is preloaded.
std::vector<int> battleSounds() {
    // The constructor preloads this list and the destructor unloads it, so both must go through
    // here to stay matched.
    std::vector<int> sounds(std::begin(kFixedSounds), std::end(kFixedSounds));
    for (int n = kFirstRecordSound; n < kRecordSoundsEnd; ++n)
        sounds.push_back(n);
    return sounds;
}

std::string hiRes(const char* name, const char* extension = "png") {
    return FIT_STR(name, extension, true);
}

Color3B starColour(int star) {
    // With six colours the last index is 5: a star of 9 takes the colour of 5, and -1 takes that
    // of 0.
    const int last = static_cast<int>(std::size(kStarColours)) - 1;
    return kStarColours[std::clamp(star, 0, last)];
}

// Keeps a seat's state as the text of a hidden label, so it can be read back from the frame by
// tag.
Node* stateLabel(const char* state) {
    LabelTTF* label = LabelTTF::create(state, kUiFont, kNameFontSize);
    label->setVisible(false);
    return label;
}

} // namespace

void registerGameBattleScreen() {
    registerScreen<GameBattle>(&WorldScreens::battle, false);
}

Node* GameBattle::clearBox(float width, float height) {
    Node* box = Node::create();
    box->setContentSize(Size(width, height));
    return box;
}

// The latest caller becomes the owner, even if another battle still holds the scale.
void GameBattle::claimTimeScale(float scale) {
    s_timeScaleOwner = this;
    Director::getInstance()->getScheduler()->setTimeScale(scale);
}

void GameBattle::releaseTimeScale() {
    // Battles may overlap: if a new one has claimed the scale before the old one is destroyed, the
    // old one must leave the speed alone. This test also makes a second release harmless.
    if (s_timeScaleOwner != this)
        return;
    s_timeScaleOwner = nullptr;
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameBattle* GameBattle::create() {
    return createAutoreleased<GameBattle>();
}

GameBattle::GameBattle() {
    GameData* model = GameData::getInstance();
    m_trusteeship = model->getTrusteeship();
    const float speed = model->getISpeed();
    // Kept one below the model's speed. Speed 2 gives a multiple of 1, a time scale of 2.5 in the
    // claim below, and the picture be02 on the speed button.
    m_multiple = speed - 1;
    // VIP level 2 and up may go to speed 3, others to 2; without a hero the level counts as 0.
    m_maxSpeed = vipLevel() >= 2 ? 3.0f : 2.0f;
    claimTimeScale(speed + 0.5f);
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    m_music = record.music;
    m_sound = record.sound;
    AudioEngine* audio = AudioEngine::getInstance();
    if (m_music)
        initBackgroundMusic(kBattleMusicKind);
    // Leaves before the preloading, so whatever must run with the sound off has to stand above
    // this line.
    if (!m_sound)
        return;
    for (int n : battleSounds())
        audio->preloadEffect(musicFile(n).c_str());
    audio->setEffectsVolume(1.0f);
}

GameBattle::~GameBattle() {
    ++m_playbackGeneration;
    // After onExit() this finds m_data already null and leaves the model alone; it matters for a
    // battle destroyed without having been shown.
    clearMemory();
    // A battle left early must not leave the whole game running fast.
    releaseTimeScale();
    GameEffectCache::purgeInstance();
    if (m_sound)
        for (int n : battleSounds())
            AudioEngine::getInstance()->unloadEffect(musicFile(n).c_str());
}

// Builds just the permanent skeleton: shade, content layer and a hidden name label. gameInit()
// fills the content layer, so it needs this to have succeeded.
bool GameBattle::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(clearBox(window.width, window.height), kShadeTag, kShadeTag);
    Node* contentLayer = clearBox(window.width, window.height);
    // Placed by its middle, so the position below is the window's centre and a scale would act
    // around that point.
    contentLayer->ignoreAnchorPointForPosition(false);
    contentLayer->setAnchorPoint(Point(0.5f, 0.5f));
    contentLayer->setPosition(window.width / 2, window.height / 2);
    addChild(contentLayer, kContentTag, kContentTag);
    LabelTTF* name = LabelTTF::create("Battle", kUiFont, 18);
    name->setVisible(false);
    addChild(name, kNameLabelTag, kNameLabelTag);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameBattle::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kScreenTouchPriority, true);
}

void GameBattle::onEnter() {
    Layer::onEnter();
    if (m_music)
        playBackgroundMusic(kBattleMusicKind);
}

void GameBattle::onExit() {
    ++m_playbackGeneration;
    unscheduleAllSelectors();
    stopAllActions();
    // Done here as well as in the destructor, because the screen can outlive its exit while
    // something still holds it.
    releaseTimeScale();
    // At once, while a newer battle's record is not yet in the model's place: the screen may stay in the
    // autorelease pool until the frame ends.
    clearMemory();
    Layer::onExit();
}

// May be called repeatedly: the lists are simply emptied again, and the model is reached only
// while m_data is set.
void GameBattle::clearMemory() {
    m_booty[0] = 0;
    m_booty[1] = 0;
    m_bouts.clear();
    m_retiredBouts.clear();
    m_retiredCameras.clear();
    m_seatPositions.clear();
    if (m_data == nullptr)
        return;
    BattleData* mine = m_data;
    // Forgotten before the model is asked to clear, so no later call can reach the record through
    // this screen.
    m_data = nullptr;
    GameData* model = GameData::getInstance();
    // If the model has moved on to another record, the old pointer may no longer be valid, so it
    // is compared and not dereferenced.
    if (mine != model->battleData.get())
        return;
    model->clearMemory_Battle_Combatant(mine, true);
}

Node* GameBattle::content() const {
    return getChildByTag(kContentTag);
}

Node* GameBattle::battlefield() const {
    Node* layer = content();
    return layer != nullptr ? layer->getChildByTag(kBattlefieldTag) : nullptr;
}

// Camp 0 is the own side; any other value gives the enemy's lineup. Null before gameInit() has
// built the battlefield.
Node* GameBattle::lineup(int camp) const {
    Node* field = battlefield();
    if (field == nullptr)
        return nullptr;
    return field->getChildByTag(camp == 0 ? kOwnLineupTag : kEnemyLineupTag);
}

GameTableView* GameBattle::ownLineup() const {
    return dynamic_cast<GameTableView*>(lineup(0));
}

Node* GameBattle::topBar() const {
    Node* layer = content();
    return layer != nullptr ? layer->getChildByTag(kTopBarTag) : nullptr;
}

Node* GameBattle::bottomBar() const {
    Node* layer = content();
    return layer != nullptr ? layer->getChildByTag(kBottomBarTag) : nullptr;
}

int GameBattle::vipLevel() const {
    const GameData* model = GameData::getInstance();
    return model->hero ? model->hero->vipLevel : 0;
}

// Rebuilds the whole screen for one turn and may be called again for the next. Null data returns
// false before anything is touched. With shifted set, the map and the enemy lineup start one step
// away from their resting places.
bool GameBattle::gameInit(BattleData* data, bool shifted) {
    if (data == nullptr)
        return false;
    // Borrowed, not owned: the record must stay alive while the screen uses it, and clearMemory()
    // hands it back to the model.
    m_data = data;
    m_channel = data->channel;
    m_difficultyValueCur = data->difficultyValue;
    m_chapterID = data->chapterID;
    m_sectionID = data->sectionID;
    m_mapID = data->mapID;
    m_curTurn = data->curTurn;
    m_maxTurn = data->maxTurn;

    Node* layer = content();
    // The old nodes must go before new ones take the same tags, or the lookups by tag could return
    // a node of the previous turn.
    layer->removeAllChildrenWithCleanup(true);
    const Size size = layer->getContentSize();
    const float x = (size.width - kFieldWidth) / 2;
    Node* field = Node::create();
    field->setContentSize(Size(kFieldWidth, size.height));
    field->setPosition(x, 0);
    layer->addChild(field, kBattlefieldTag, kBattlefieldTag);

    Node* map = makeMapFrame(m_mapID, m_maxTurn, m_curTurn);
    const float mapHeight = map->getContentSize().height;
    // One step is the height of one map piece, half the window. At least one piece is assumed, so
    // a negative maxTurn cannot lead to a division by zero.
    const float step = mapHeight / (std::max<int>(m_maxTurn, 0) + 1);
    map->ignoreAnchorPointForPosition(false);
    map->setAnchorPoint(Point(0.5f, 0.5f));
    // With a window 480 high and maxTurn 3 the map is 960 high and the step 240. Turn 1 puts the
    // centre at 480, so the map's lower edge is at 0; turn 2 puts it at 240. Shifted turn 2 gives
    // 480 again, the place of turn 1.
    map->setPosition(kFieldWidth / 2, mapHeight / 2 - step * (m_curTurn - 1) + (shifted ? step : 0));
    field->addChild(map, kMapTag, kMapTag);

    Node* seats = makeEmbattleCaseFrame(kSeats);
    // Same origin and size as the own lineup, so marker i lies on own seat i.
    seats->setPosition((kFieldWidth - kLineupWidth) / 2, kLineupY);
    field->addChild(seats, kSeatFrameTag, kSeatFrameTag);
    setCaseBlink(seats, kBlinkPeriod, true);

    // Both builders append to this list, so it must be empty here and the enemy must be built
    // first: enemy seat i is entry i, own seat i is entry kSeats + i.
    m_seatPositions.clear();
    field->addChild(buildEnemyLineup(shifted), kEnemyLineupTag, kEnemyLineupTag);
    field->addChild(buildOwnLineup(true), kOwnLineupTag, kOwnLineupTag);

    // Each button sits in a holder together with its glow, so that moving or hiding the holder
    // affects both.
    struct Holder {
        int tag;
        const char* image;
        SEL_MenuHandler handler;
        unsigned int state;
        bool visible;
    };
    const Holder holders[] = {
        {kNextTurnHolderTag, "forGui/be05", menu_selector(GameBattle::onForwardCallback), Button::kStateDisabled,
         false},
        {kFightHolderTag, "forGui/be04", menu_selector(GameBattle::onFightCallback), Button::kStateNormal,
         !m_trusteeship},
    };
    for (const Holder& h : holders) {
        Button* button = entry_scene::pictureButton(this, h.handler, h.image, nullptr, kHudTouchPriority);
        const Size s = button->getContentSize();
        Node* holder = Node::create();
        holder->setContentSize(s);
        holder->ignoreAnchorPointForPosition(false);
        holder->setAnchorPoint(Point(0.5f, 0.5f));
        // The centre is half a button above the middle, so the lower edge rests on the middle
        // line: at height 480 and a button of 40, centre 260 and lower edge 240.
        holder->setPosition(kFieldWidth / 2, (size.height + s.height) / 2);
        button->setPosition(s.width / 2, s.height / 2);
        holder->addChild(button, kHolderButtonTag, kHolderButtonTag);
        GameEffectCache::getInstance()->playCartoon_UnRecycle(holder, kButtonGlowEffect, kButtonGlowEffect,
                                                              kGlowFrameTime, Point(s.width / 2 + 16, s.height / 2),
                                                              false, 1);
        field->addChild(holder, h.tag, h.tag);
        // Has to follow the adding of the button, which is looked up in the holder by its tag.
        setFightState(holder, h.state, h.visible);
    }
    // With auto-battle on, the fight button stays hidden and its handler is called after a delay,
    // with no sender.
    if (m_trusteeship)
        after(this, kAutoFightDelay, [this] { onFightCallback(nullptr); });

    buildTopBar();
    buildBottomBar();
    // Needs the bars and the fight holder in place, as it looks their nodes up without a null
    // check. It precedes the tutorial's continuation so that the new boxes are already known
    // there.
    storeGuideRects();
    GameGuideManage::getInstance()->iContinueGuide();
    return true;
}

Node* GameBattle::buildEnemyLineup(bool shifted) {
    const Size size = content()->getContentSize();
    Node* enemy = Node::create();
    enemy->setContentSize(Size(kLineupWidth, kLineupHeight));
    if (m_data != nullptr)
        makeEmbattleFrame(enemy, m_data->enemyForce, 1);
    // Shifted adds half the screen height, the same distance as one step of the map, so both have
    // equally far to go.
    enemy->setPosition((kFieldWidth - kLineupWidth) / 2,
                       size.height - kLineupHeight - kLineupY + (shifted ? size.height / 2 : 0));
    return enemy;
}

Node* GameBattle::buildOwnLineup(bool enabled) {
    // Below the hub's -128, or the hub would take every drag.
    auto* own = new GameTableView(Rect(), kHudTouchPriority, true);
    // Created with new, so it must be handed to the autorelease pool here; the parent it is added
    // to then keeps it alive.
    own->autorelease();
    own->setContentSize(Size(kLineupWidth, kLineupHeight));
    if (m_data != nullptr)
        makeEmbattleFrame(own, m_data->mySelfForce, 0);
    // Drags in the table come back to this screen, where shiftForIndex() swaps the records.
    own->setTableViewdDelegate(this);
    own->setCurrentIndex(0);
    own->setShifty(true);
    own->setIsEnabled(enabled);
    own->setPosition((kFieldWidth - kLineupWidth) / 2, kLineupY);
    return own;
}

void GameBattle::buildTopBar() {
    Node* layer = content();
    const Size size = layer->getContentSize();
    Node* bar = clearBox(kFieldWidth, kTopBarHeight);
    bar->setPosition((size.width - kFieldWidth) / 2, size.height - kTopBarHeight);
    layer->addChild(bar, kTopBarTag, kTopBarTag);
    // The kind serves as picture number, index into m_booty and child tag, so a count can later be
    // updated by kind alone.
    for (int kind = 0; kind < 2; ++kind) {
        Node* sign = makeUpSignFrame(kind, m_booty[kind]);
        sign->setAnchorPoint(Point(0, 0.5f));
        sign->ignoreAnchorPointForPosition(false);
        sign->setPosition(kFieldWidth / 12 * 2 * kind, kTopBarHeight / 2);
        bar->addChild(sign, kind, kind);
    }
    Node* bout = makeBoutFrame(1, kBoutDenominator, LocalizedString("Bout_Str"));
    bout->setAnchorPoint(Point(0, 0.5f));
    bout->ignoreAnchorPointForPosition(false);
    // Measured with the text already set, which leaves 8 points at the right. The anchor is on the
    // left, so a longer text later grows into that margin.
    bout->setPosition(kFieldWidth - bout->getContentSize().width - 8, kTopBarHeight / 2);
    bar->addChild(bout, kBoutLabelTag, kBoutLabelTag);
}

void GameBattle::buildBottomBar() {
    Node* layer = content();
    const Size size = layer->getContentSize();
    Node* bar = clearBox(kFieldWidth, kBottomBarHeight);
    bar->setPosition((size.width - kFieldWidth) / 2, 0);
    layer->addChild(bar, kBottomBarTag, kBottomBarTag);
    const Size fallback(60, 32);

    Button* speed = entry_scene::pictureButton(this, menu_selector(GameBattle::onRateCallback), "forGui/be00", nullptr,
                                               kHudTouchPriority, fallback);
    // Replaces the plain picture by one that also shows the current speed. It comes before the
    // size is read for placing.
    speed->setImageForState(makeRateFrame(m_multiple), Button::kStateNormal);
    Size s = speed->getContentSize();
    speed->setPosition(s.width / 2 + 4, s.height / 2);
    bar->addChild(speed, kSpeedButtonTag, kSpeedButtonTag);

    Button* skip = entry_scene::pictureButton(this, menu_selector(GameBattle::onSkipCallback), "forGui/be07", nullptr,
                                              kHudTouchPriority, fallback);
    s = skip->getContentSize();
    skip->setPosition(kFieldWidth - 4 - s.width / 2, s.height / 2);
    bar->addChild(skip, kSkipButtonTag, kSkipButtonTag);

    Button* autoBattle = entry_scene::pictureButton(this, menu_selector(GameBattle::onTrusteeshipCallback),
                                                    "forGui/be06", nullptr, kHudTouchPriority, fallback);
    s = autoBattle->getContentSize();
    // The left edge, not the centre, falls on the middle of the bar.
    autoBattle->setPosition(kFieldWidth / 2 + s.width / 2, s.height / 2);
    tintTrusteeship(autoBattle, m_trusteeship);
    bar->addChild(autoBattle, kTrusteeshipButtonTag, kTrusteeshipButtonTag);
}

// Tints the normal-state image, not the button itself. A null node, another type of node or an
// image without colour support is passed over.
void GameBattle::tintTrusteeship(Node* button, bool on) {
    auto* autoBattle = dynamic_cast<Button*>(button);
    Node* image = autoBattle != nullptr ? autoBattle->imageForState(Button::kStateNormal) : nullptr;
    if (auto* colour = dynamic_cast<RGBAProtocol*>(image))
        colour->setColor(on ? kTrusteeshipOn : kTrusteeshipOff);
}

void GameBattle::storeGuideRects() {
    Node* bar = bottomBar();
    Node* field = battlefield();
    // Taken from the laid-out nodes, so the boxes must be stored again whenever gameInit()
    // rebuilds the screen.
    m_guideRects[GuideSlot::BattleSpeedButton] = screen_kit::guideBox(bar->getChildByTag(kSpeedButtonTag));
    m_guideRects[GuideSlot::BattleAutoButton] = screen_kit::guideBox(bar->getChildByTag(kTrusteeshipButtonTag));
    m_guideRects[GuideSlot::BattleFightButton] = screen_kit::guideBox(field->getChildByTag(kFightHolderTag));
    // The tutorial points at them from its own table.
    TutorialGuide& guide = tutorialGuide();
    for (const auto& [slot, box] : m_guideRects)
        guide.setGuideRect(slot, box);
}

// A slot that was not stored gives an empty rectangle, not an error.
Rect GameBattle::guideRect(GuideSlot slot) const {
    const auto found = m_guideRects.find(slot);
    return found != m_guideRects.end() ? found->second : Rect();
}

// Stacks maxTurn + 1 half-window pieces from the top down, each tagged with its number, so piece 0
// is the lowest. The node's height is set from the count beforehand and does not depend on the
// pictures loading.
Node* GameBattle::makeMapFrame(int mapId, int maxTurn, int curTurn) {
    (void)curTurn;
    const Size window = Director::getInstance()->getWinSize();
    const int pieces = std::max(maxTurn, 0) + 1;
    Node* map = Node::create();
    map->setContentSize(Size(window.width, window.height / 2 * pieces));
    const std::string name = hiRes(strFormat("map/mBattleField_%d", mapId).c_str(), "jpg");
    float y = map->getContentSize().height;
    for (int k = maxTurn; k >= 0; --k) {
        Sprite* piece = getSprite(name);
        if (piece == nullptr) {
            // A missing picture leaves a gap of one piece, and the map keeps its height, on which
            // gameInit() bases its step.
            y -= window.height / 2;
            continue;
        }
        const Size full = piece->getContentSize();
        // The top piece shows the upper half of the picture, every other one its lower half.
        const bool top = k == maxTurn;
        // Texture rows count from the top: of a picture 640 high, the top piece shows rows 0 to
        // 320 and the others 320 to 640.
        piece->setTextureRect(Rect(0, top ? 0 : full.height / 2, full.width, full.height / 2));
        piece->setAnchorPoint(Point(0, 1));
        piece->setPosition(0, y);
        y -= full.height / 2;
        map->addChild(piece, k, k);
    }
    return map;
}

namespace {

// Seat grid: three columns; the front rows of the two sides face each other.
Point seatPoint(int seat, int camp, const Size& size) {
    const int column = seat % 3;
    const bool front = seat < 3;
    // Column centres at one, three and five sixths of the width: 40, 120 and 200 on a width of
    // 240.
    const float x = size.width / 6 * (2 * column + 1);
    // The own front row is the upper one and the enemy's the lower one. Enemy seat 4 is in the
    // back row, so it lands in the middle column at three quarters of the height.
    const bool upper = camp == 1 ? !front : front;
    return Point(x, upper ? size.height * 3 / 4 : size.height / 4);
}

} // namespace

// Always uses the own side's layout; the seat number is the tag of its marker.
Node* GameBattle::makeEmbattleCaseFrame(int n) {
    Node* node = Node::create();
    node->setContentSize(Size(kLineupWidth, kLineupHeight));
    for (int seat = 0; seat < n; ++seat) {
        Node* highlight = screen_kit::picture("forGui/bSelectCase", "png", Size(kCardWidth, kCardHeight));
        highlight->ignoreAnchorPointForPosition(false);
        highlight->setAnchorPoint(Point(0.5f, 0.5f));
        highlight->setPosition(seatPoint(seat, 0, node->getContentSize()));
        node->addChild(highlight, seat, seat);
    }
    return node;
}

void GameBattle::makeEmbattleFrame(Node* node, const std::vector<std::unique_ptr<Combatant>>& list, int camp) {
    const Size size = node->getContentSize();
    // Every seat gets a node, so a seat from the server always finds its tag or nothing at all.
    for (int i = 0; i < kSeats; ++i) {
        // A list shorter than the grid is treated like one with empty slots at its end.
        const Combatant* combatant = static_cast<std::size_t>(i) < list.size() ? list[i].get() : nullptr;
        Node* frame = nullptr;
        // Status 1 marks a seat that is taken; another value is shown as an empty seat even if a
        // record exists.
        if (combatant != nullptr && combatant->status == 1) {
            frame = makeCombatantFrame(*combatant, camp);
        } else {
            // Hidden but with full size and position, so setCombatantFrame() can later fill it and
            // make it visible in place.
            frame = clearBox(kCardWidth, kCardHeight);
            frame->setVisible(false);
            frame->addChild(stateLabel(kStateEmpty), kStateLabelTag, kStateLabelTag);
        }
        frame->ignoreAnchorPointForPosition(false);
        frame->setAnchorPoint(Point(0.5f, 0.5f));
        Point at = seatPoint(i, camp, size);
        if (combatant != nullptr && combatant->status == 1 && combatant->cAmplification == 1) {
            frame->setScale(m_amplification);
            // A front-row boss steps towards the opponent, a back-row one away from it.
            const bool front = i < 3;
            const float towardsOpponent = camp == 1 ? -kBossShift : kBossShift;
            // An enemy boss in front moves down 8 points and one at the back up 8; on the own side
            // the directions are reversed.
            at.y += front ? towardsOpponent : -towardsOpponent;
        }
        frame->setPosition(at);
        // The draw order is reversed for the enemy so that on both sides the row lower on the
        // screen is drawn over the upper one. The tag remains the seat number for both.
        node->addChild(frame, camp == 0 ? i : kSeats - i - 1, i);
        // Stored after the boss shift, so it is the place where the card really stands.
        m_seatPositions.push_back(at);
    }
}

Node* GameBattle::makeCombatantFrame(const Combatant& combatant, int camp) {
    (void)camp;
    Node* frame = clearBox(kCardWidth, kCardHeight);
    // A fighter already dead gets a grave in place of card and HP bar, but still has a buff layer
    // and a state label, so lookups of those two work for living and dead alike.
    if (combatant.hp <= 0) {
        GameEffectCache::getInstance()->playCartoon_UnRecycle(frame, kGraveEffect, kGraveEffectTag, kGraveFrameTime,
                                                              Point(kCardWidth / 2, kCardHeight / 2), false, 1);
        frame->addChild(clearBox(kCardWidth, kCardHeight), kBuffLayerTag, kBuffLayerTag);
        frame->addChild(stateLabel(kStateDead), kStateLabelTag, kStateLabelTag);
        return frame;
    }
    fillLivingFrame(frame, combatant);
    return frame;
}

// Reuses the frame node itself, so its seat tag, position and scale stay as makeEmbattleFrame()
// set them; only the contents are new.
void GameBattle::setCombatantFrame(Node* frame, const Combatant& combatant) {
    if (frame == nullptr)
        return;
    // Whatever death left on the frame (grave, death effect) goes with the old children.
    frame->removeAllChildrenWithCleanup(true);
    frame->setVisible(true);
    fillLivingFrame(frame, combatant);
}

// Expects a frame without children: run on a filled one, it would add a second set of nodes under
// the same tags.
void GameBattle::fillLivingFrame(Node* frame, const Combatant& combatant) {
    Node* body = Node::create();
    body->setContentSize(Size(70, 90));
    body->ignoreAnchorPointForPosition(false);
    body->setAnchorPoint(Point(0.5f, 0.5f));
    body->setPosition(38, 51);
    const Point middle(35, 45);
    Node* back = screen_kit::picture("cThumbnails/cThumbnails_3", "png", Size(70, 90));
    // The star picks the border by a two-digit number: 3 gives frame/imCase03. Unlike the name
    // colour, it is not clamped.
    Node* border = screen_kit::picture(strFormat("frame/imCase%02d", combatant.star).c_str(), "png", Size(70, 90));
    Node* portrait =
        screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", combatant.mIcon).c_str(), "png", Size(60, 60));
    for (Node* n : {back, border, portrait}) {
        n->ignoreAnchorPointForPosition(false);
        n->setAnchorPoint(Point(0.5f, 0.5f));
        n->setPosition(middle);
    }
    body->addChild(back, 0, kCardBackTag);
    body->addChild(border, 1, kCardCaseTag);
    LabelTTF* name = LabelTTF::create(combatant.nickName, kUiFont, kNameFontSize);
    name->setColor(starColour(combatant.star));
    name->setPosition(35, 10);
    body->addChild(name, 2, kCardNameTag);
    body->addChild(portrait, 3, kPortraitTag);
    frame->addChild(body, kCardBodyTag, kCardBodyTag);

    Node* hpBack = screen_kit::picture("forGui/bStandHand", "png", Size(kHpBarWidth, kHpBarHeight));
    hpBack->ignoreAnchorPointForPosition(false);
    hpBack->setAnchorPoint(Point(0.5f, 0.5f));
    hpBack->setPosition(kCardWidth / 2, kHpBarHeight / 2);
    frame->addChild(hpBack, kHpBackTag, kHpBackTag);
    Node* hpBar = screen_kit::picture("forGui/bStandHandRatio", "png", Size(kHpBarWidth, kHpBarHeight));
    hpBar->ignoreAnchorPointForPosition(false);
    // Anchored at the left edge, so a falling HP shortens the bar from the right.
    hpBar->setAnchorPoint(Point(0, 0.5f));
    hpBar->setPosition((kCardWidth - kHpBarWidth) / 2, kHpBarHeight / 2);
    frame->addChild(hpBar, kHpBarTag, kHpBarTag);
    // Called after the bar has been added, since it finds the bar in the frame by tag.
    setCombatantHaemalStrand(frame, combatant.hp);
    frame->addChild(clearBox(kCardWidth, kCardHeight), kBuffLayerTag, kBuffLayerTag);
    frame->addChild(stateLabel(kStateAlive), kStateLabelTag, kStateLabelTag);
}

// Does nothing on a grave or an empty seat, as those frames carry no bar. Values outside 0 to 100
// are clamped.
void GameBattle::setCombatantHaemalStrand(Node* frame, int hpPercent) {
    Node* bar = frame != nullptr ? frame->getChildByTag(kHpBarTag) : nullptr;
    if (bar == nullptr)
        return;
    const float share = static_cast<float>(std::clamp(hpPercent, 0, 100)) / 100;
    if (auto* sprite = dynamic_cast<Sprite*>(bar)) {
        // Measured on the texture, not on the sprite, whose size has already been cut by earlier
        // calls: setting 50 twice would otherwise leave a quarter. A texture 200 wide at 35
        // percent shows its left 70.
        const Size full = sprite->getTexture() != nullptr ? sprite->getTexture()->getContentSize() : Size();
        sprite->setTextureRect(Rect(0, 0, full.width * share, full.height));
        return;
    }
    // Reached when the bar is not a sprite; there the width of the plain node is scaled.
    bar->setContentSize(Size(kHpBarWidth * share, kHpBarHeight));
}

Node* GameBattle::makeBoutFrame(int n, int of, const char* title) {
    LabelTTF* label = LabelTTF::create("", kUiFont, kHudFontSize);
    setBoutFrame(label, n, of, title);
    return label;
}

void GameBattle::setBoutFrame(Node* label, int n, int of, const char* title) {
    auto* text = dynamic_cast<LabelTTF*>(label);
    if (text == nullptr)
        return;
    // Turn 1 of 30 with the title "Bout " reads "Bout 1/30"; a null title leaves just the numbers.
    text->setString(std::string(title != nullptr ? title : "") + strFormat("%d/%d", n, of));
}

// The child tags 0 for the icon and 1 for the text are what setUpSignFrame() looks for.
Node* GameBattle::makeUpSignFrame(int kind, int count) {
    Node* sign = Node::create();
    Node* icon = screen_kit::picture(strFormat("booty/booty%02d", kind).c_str(), "png", Size(20, 20));
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0, 0.5f));
    sign->addChild(icon, 0, 0);
    LabelTTF* text = LabelTTF::create("", kUiFont, kHudFontSize);
    text->setAnchorPoint(Point(0, 0.5f));
    sign->addChild(text, 1, 1);
    setUpSignFrame(sign, count);
    return sign;
}

void GameBattle::setUpSignFrame(Node* frame, int count) {
    if (frame == nullptr)
        return;
    Node* icon = frame->getChildByTag(0);
    auto* text = dynamic_cast<LabelTTF*>(frame->getChildByTag(1));
    if (icon == nullptr || text == nullptr)
        return;
    text->setString(strFormat("%d", count));
    const Size iconSize = icon->getContentSize();
    const float height = std::max(iconSize.height, text->getContentSize().height);
    icon->setPosition(0, height / 2);
    text->setPosition(iconSize.width + 4, height / 2);
    // The text's width changes with its digits, so the whole sign is laid out again at each
    // update: an icon 20 wide and a text 16 wide put the text at 24 and make the frame 40 wide.
    frame->setContentSize(Size(iconSize.width + text->getContentSize().width + 4, height));
}

// The multiple is cut to a whole number and raised by one: 0 shows be01 and 1 shows be02.
Node* GameBattle::makeRateFrame(float multiple) {
    Node* back = screen_kit::picture("forGui/be00", "png", Size(40, 32));
    Node* stepPicture =
        screen_kit::picture(strFormat("forGui/be%02d", static_cast<int>(multiple) + 1).c_str(), "png", Size(20, 32));
    stepPicture->setTag(1);
    stepPicture->ignoreAnchorPointForPosition(false);
    stepPicture->setAnchorPoint(Point(0, 0.5f));
    const Size size = back->getContentSize();
    // A child of the back picture but placed just past its right edge, which is why the enclosing
    // image takes the sum of both widths.
    stepPicture->setPosition(size.width, size.height / 2);
    back->addChild(stepPicture, 1, 1);
    Node* image = Node::create();
    image->setContentSize(Size(size.width + stepPicture->getContentSize().width, size.height));
    // Centred on the button's origin, where it takes its taps.
    image->setAnchorPoint(Point(0.5f, 0.5f));
    back->ignoreAnchorPointForPosition(false);
    back->setAnchorPoint(Point(0, 0));
    image->addChild(back, 0, 0);
    return image;
}

// Builds a fresh image for the new speed rather than altering the old one. A node that is not a
// button is ignored.
void GameBattle::setRateFrame(Node* button, float multiple) {
    auto* speed = dynamic_cast<Button*>(button);
    if (speed == nullptr)
        return;
    speed->setImageForState(makeRateFrame(multiple), Button::kStateNormal);
}

void GameBattle::setCaseBlink(Node* node, float period, bool visible) {
    if (node == nullptr)
        return;
    node->setVisible(visible);
    Action* blink = RepeatForever::create(Blink::create(period, 1));
    // The tag is how stopCaseBlink() finds the endless action again.
    blink->setTag(kBlinkActionTag);
    node->runAction(blink);
}

void GameBattle::stopCaseBlink(Node* node, bool visible) {
    if (node == nullptr)
        return;
    node->stopActionByTag(kBlinkActionTag);
    // Set after the action has stopped: blinking works through the visible flag and may have
    // stopped in its hidden half.
    node->setVisible(visible);
}

// Visibility goes to holder and button alike, but the state applies to the button alone. A null
// holder is ignored.
void GameBattle::setFightState(Node* holder, unsigned int state, bool visible) {
    if (holder == nullptr)
        return;
    holder->setVisible(visible);
    auto* button = dynamic_cast<Button*>(holder->getChildByTag(kHolderButtonTag));
    if (button == nullptr)
        return;
    button->setState(state);
    button->setVisible(visible);
}

// Called for a card dragged from one seat to another. It swaps the pointers in the model's lineup,
// so no combatant is copied, and the stored seat positions stay as they are.
bool GameBattle::shiftForIndex(GameTableView*, int from, int to) {
    m_moveing = false;
    if (m_data == nullptr)
        return true;
    auto& own = m_data->mySelfForce;
    // An index outside the list leaves the lineup unchanged, yet the answer is still true, as it
    // is without battle data.
    if (from < 0 || to < 0 || static_cast<std::size_t>(from) >= own.size() ||
        static_cast<std::size_t>(to) >= own.size())
        return true;
    std::swap(own[from], own[to]);
    return true;
}
