/*
 * Runs the role creation screen, from an optional comic through two pages to the world. Page 0
 * takes a sex and a nickname and sends them. A good reply in recv_Actor_Create stores the session
 * and replaces the page with page 1, a carousel of troops, whose confirmed troop is sent in turn.
 * The reply to that starts the opening battle and then enters the world. Both pages live in one
 * container, the child tagged kPageTag, which is emptied before each build, so init must have run
 * first. The carousel steps share m_troopMemberVtr, the list of troops, and m_site, the index in
 * it of the chosen one.
 */
#include "hub/GameCTR.h"

#include "hub/AreaServer.h"
#include "hub/EntryScene.h"
#include "hub/GameCG.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/CSVFile.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/TutorialGuide.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr const char* kLoginsrvName = "loginsrv.bin";
constexpr const char* kComicMusic = "music/0.mp3";
constexpr const char* kPageMusic = "music/100.mp3";
// Width of the centred strip the layout is built for. Wider windows get side columns in init, and
// the sidebars and arrows are placed from the strip's edges, not the window's.
constexpr float kBand = 320;
constexpr float kComicPollSeconds = 0.1f;
// iPlayCG first looks for the comic after this delay, then every kComicPollSeconds.
constexpr float kComicPollDelay = 1.0f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kSwapSeconds = 0.1f;
constexpr float kSelectedScale = 1.2f;
constexpr float kOtherScale = 0.8f;
// Slots count 0, 1, 2 from the left. The troop standing in this one is the one that m_site names,
// except when a lone troop stays in slot 0.
constexpr int kCentreSlot = 1;
constexpr float kEffectFrameDelay = 0.2f;
constexpr int kCardTextSize = 14;
constexpr int kInfoTextSize = 10;
const Color3B kWhite{255, 255, 255};
const Color3B kBlack{0, 0, 0};
const Color3B kLevelColour{255, 255, 0};
// A troop is i32 id, i32 troop id and three strings (two length bytes each).
constexpr std::size_t kTroopMinBytes = 4 + 4 + 2 + 2 + 2;
const Size kCardSize{140, 226};
const Size kHeroFallback{120, 240};
const Size kPanelFallback{300, 120};
const Size kFieldFallback{260, 44};
const Size kButtonFallback{120, 40};
const Size kArrowFallback{40, 60};
// For loadedFrameOr: a frame that is not in the cache becomes an empty node of this size, so code
// that places other nodes by its width and height still gets usable numbers.
const Size kBarFallback{kBand, 50};
const Size kTitleFallback{160, 40};
const Size kSidebarFallback{16, 100};
const Size kInfoFallback{300, 110};

std::string plist(const char* atlas) {
    return FIT_STR(atlas, "plist", true);
}

Node* emptyNode(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    return node;
}

// A frame of whichever atlas the page has loaded.
Node* loadedFrameOr(const std::string& frame, const Size& fallback) {
    // Looks in the shared frame cache and loads nothing itself, so loadAtlases has to run before
    // any page code that gets here, makeTitForm included.
    if (SpriteFrame* loaded = SpriteFrameCache::getInstance()->spriteFrameByName(frame))
        return Sprite::createWithSpriteFrame(loaded);
    return emptyNode(fallback);
}

void loadAtlases(std::initializer_list<const char*> atlases) {
    for (const char* atlas : atlases)
        addSpriteFrameCache(FIT_STR(atlas, "png", true), plist(atlas));
}

LabelExtShadow* outlinedLabel(const std::string& text, const Color3B& colour) {
    LabelExtShadow* label = LabelExtShadow::create(text, kUiFont, kCardTextSize, Color4B{0, 0, 0, 0});
    if (label == nullptr)
        return nullptr;
    // The text colour varies by caller while the outline stays black. A null return means the
    // label could not be created, and callers then leave that text off the card.
    label->setTextColor(colour);
    label->setStrokeColor(kBlack);
    return label;
}

// A frame of the page's atlas with a white text centred on it (tag 0).
Node* labelledPlate(const char* frame, const Size& fallback, const std::string& text, int textSize) {
    Node* plate = screen_kit::frame(frame, "forGui/hc", fallback);
    const Size size = plate->getContentSize();
    if (LabelTTF* label = LabelTTF::create(text, kUiFont, static_cast<float>(textSize))) {
        label->setColor(kWhite);
        label->setPosition(size.width / 2, size.height / 2);
        plate->addChild(label, 0, 0);
    }
    return plate;
}

// Quality is an offset from kQualityColourBase into the shared colour table. A sum below zero or
// past the end gives white instead of reading outside the table.
Color3B qualityColour(int quality) {
    const int index = kQualityColourBase + quality;
    if (index < 0 || index >= static_cast<int>(colours.size()))
        return kWhite;
    return colours[static_cast<std::size_t>(index)];
}

// Queues the message without showing it. The timer started in onEnter polls for pop-ups through
// isHavePopu.
void queuePopUp(const std::string& message) {
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, message));
}

TimeOfDay now() {
    return Director::getInstance()->getClock().timeOfDay();
}

// Whole milliseconds from `last` until now, with the fraction of a millisecond dropped.
long long millisSince(const TimeOfDay& last) {
    const TimeOfDay current = now();
    long sec = current.sec - last.sec;
    long usec = current.usec - last.usec;
    // Borrows a second when the microseconds run backwards. From 10 s 900000 us to 12 s 100000 us
    // the differences are 2 and -800000, which become 1 and 200000, giving 1200 ms.
    if (usec < 0) {
        usec += 1000000;
        --sec;
    }
    return static_cast<long long>(sec) * 1000 + usec / 1000;
}

template <std::size_t N>
const char* drawName(const std::array<const char*, N>& names, unsigned draw, const char* what) {
    // The remainder keeps the index inside the array for whatever number was drawn: 23 with ten
    // names picks index 3.
    const int index = static_cast<int>(draw % N);
    log("%s%d nums:%zu", what, index, N);
    return names[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

} // namespace

// Hands the manager a factory, so the scene is built when SceneRoleCreation is asked for and not
// here. It has to run before that request.
void registerGameCTRScene() {
    GameManage::getInstance()->setSceneFactory(SceneRoleCreation, [] { return GameCTR::scene(); });
}

Scene* GameCTR::scene() {
    return entry_scene::sceneWithRoot(GameCTR::create(), true);
}

GameCTR* GameCTR::create() {
    return createAutoreleased<GameCTR>();
}

// Finds the live page from outside by the scene's child with tag 0. Null when no scene runs or
// when that child is of another type, so callers must check.
GameCTR* GameCTR::running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene != nullptr ? dynamic_cast<GameCTR*>(scene->getChildByTag(0)) : nullptr;
}

// m_lastAction starts at construction, so the tap guard and the name seed have a time to measure
// from before the first tap. The scheduler is shared by all scenes, hence the reset of its time
// scale: a speed set earlier would otherwise also change the timers and animations here.
GameCTR::GameCTR() : m_lastAction(now()) {
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameCTR::~GameCTR() {
    clearMemory();
    entry_scene::releaseSceneArt(this);
    unschedule(schedule_selector(GameCTR::isHavePopu));
    log("~GameCTR");
}

bool GameCTR::init() {
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{255, 0, 0, 0}, window.width, window.height), 0, 0);
    // This layer is the page. Everything gameInit and makeTroopsMemberForm build hangs under it,
    // while the comic sits beside it on the root, so clearing the page leaves the comic alone.
    addChild(LayerColor::create(Color4B{255, 0, 0, 128}, window.width, window.height), kPageTag, kPageTag);
    if (window.width <= kBand)
        return true;
    // Fully transparent, it serves to group the two columns and draws nothing of its own.
    LayerColor* columns = LayerColor::create(Color4B{0, 128, 0, 0}, window.width, window.height);
    for (int side : {-1, 1}) {
        Sprite* column = getSprite(FIT_STR("column", "png", true));
        if (column == nullptr)
            continue;
        const float half = column->getContentSize().width / 2;
        column->setFlipX(side > 0);
        // Each column's inner edge touches the strip. In a 480 wide window the middle is 240, so
        // the left column ends at x 80 and the right one, mirrored, begins at x 400.
        column->setPosition(window.width / 2 + side * (kBand / 2 + half), window.height / 2);
        columns->addChild(column);
    }
    addChild(columns, kColumnsTag, kColumnsTag);
    return true;
}

void GameCTR::onEnter() {
    Layer::onEnter();
    schedule(schedule_selector(GameCTR::isHavePopu), entry_scene::kPopUpPollSeconds);
}

// Without a guide no battle starts, and recv_Actor_Troops, which looks for the battle's node right
// after this call, goes straight to the world.
void GameCTR::gotoBattle() {
    if (TutorialGuide* guide = TutorialGuideSeam::get())
        guide->startOpeningBattle();
    if (Node* container = page())
        container->setVisible(true);
}

Node* GameCTR::page() const {
    return getChildByTag(kPageTag);
}

// Both pages put their table under the same tag: the two figures on page 0, the troop carousel on
// page 1. The result is null when the page holds no table.
GameTableView* GameCTR::table() const {
    return dynamic_cast<GameTableView*>(page()->getChildByTag(kTableTag));
}

// Walks page, name panel, field, edit box by tag. Null as soon as one of them is absent, so both
// nickname callbacks test the result.
EditBox* GameCTR::nickNameBox() const {
    Node* panel = page()->getChildByTag(kNamePanelTag);
    Node* field = panel != nullptr ? panel->getChildByTag(kFieldTag) : nullptr;
    return field != nullptr ? dynamic_cast<EditBox*>(field->getChildByTag(kEditBoxTag)) : nullptr;
}

// ---- the comic ----

void GameCTR::playCG(bool cartoon, std::int8_t pageNumber) {
    m_cartoon = cartoon;
    m_forGui = pageNumber;
    if (cartoon) {
        GameCG* comic = GameCG::create();
        comic->gameInit();
        // Added to the root, not the page, because the gameInit call below empties the page. The
        // page is thus built underneath while the comic runs, ready when it goes.
        addChild(comic, kComicTag, kComicTag);
        schedule(schedule_selector(GameCTR::iPlayCG), kComicPollSeconds, kRepeatForever, kComicPollDelay);
        const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
        // The music switch is read once here and applied when the comic ends. iPlayCG uses this
        // copy and does not read the record again.
        m_music = record.music;
        m_sound = record.sound;
        // The comic has its own music, whatever the switch says.
        AudioEngine::getInstance()->preloadBackgroundMusic(kComicMusic);
        AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
        AudioEngine::getInstance()->playBackgroundMusic(kComicMusic, true);
    }
    gameInit(cartoon, pageNumber);
}

// The comic gives no signal at its end, so this timer waits until its node has left the root. Its
// music is then stopped whatever the switch says, and the page's own music starts if the switch is
// on.
void GameCTR::iPlayCG(float) {
    if (getChildByTag(kComicTag) != nullptr)
        return;
    m_cartoon = false;
    AudioEngine::getInstance()->stopBackgroundMusic();
    if (m_music) {
        AudioEngine::getInstance()->preloadBackgroundMusic(kPageMusic);
        AudioEngine::getInstance()->playBackgroundMusic(kPageMusic, true);
    }
    // Without this the next tick would again find no comic and restart the page music every tenth
    // of a second.
    unschedule(schedule_selector(GameCTR::iPlayCG));
}

// ---- page 0 ----

void GameCTR::gameInit(bool cartoon, std::int8_t) {
    m_cartoon = cartoon;
    m_forGui = 0;
    Node* container = page();
    container->removeAllChildrenWithCleanup(true);
    const Size size = container->getContentSize();
    // Must come before makeTitForm, which takes its frames from the cache alone.
    loadAtlases({"forGui/hc", "forGui/create", "forGui/hero"});

    if (Sprite* backdrop = getSprite(FIT_STR("forGui/d8", "jpg", true))) {
        backdrop->setPosition(size.width / 2, size.height / 2);
        container->addChild(backdrop, 0, 0);
    }
    Node* title = makeTitForm("hc06.png", "createIf00.png", size, "createIf01.png");
    title->setPosition(size.width / 2, size.height / 2);
    container->addChild(title, kTitleTag, kTitleTag);

    // Leaves a margin of 12 on either side: a 320 wide page gives a table 296 wide starting at x
    // 12.
    const float tableWidth = size.width - 24;
    auto* sexes =
        new GameTableView(Rect((size.width - tableWidth) / 2, size.height / 2 - 150 - 32 + 40, tableWidth, 300),
                          kRootTouchPriority, true);
    // The table is made with new, so its first reference goes to the autorelease pool here, and
    // addChild below keeps it alive as part of the page.
    sexes->autorelease();
    sexes->setTableViewdDelegate(this);
    // Row 1 starts as the front figure, so the index must start there too. notifyForIndex treats a
    // tap on the current index as no change.
    sexes->setCurrentIndex(1);
    // For a table 296 wide the back figure stands at x 84 and the front one at x 168.
    // notifyForIndex slides its figures to the same offsets, -64 and +20 from the middle, so the
    // two places have to change together.
    const float backX = tableWidth / 2 - 64;
    const float frontX = tableWidth / 2 + 20;
    for (int row = 0; row < 2; ++row) {
        Node* picture = screen_kit::frame(strFormat("hero_%d_%d.png", row, row), "forGui/hero", kHeroFallback);
        picture->setPosition(row == 0 ? backX : frontX, picture->getContentSize().height / 2);
        sexes->addChild(picture, row, row);
    }
    container->addChild(sexes, kTableTag, kTableTag);
    GameEffectCache::getInstance()->playCartoon_UnRecycle(container, kEffectNumber, kEffectTag, kEffectFrameDelay,
                                                          Point(size.width / 2 + 20, size.height / 2), false, 1.0f);

    Node* panel = screen_kit::frame("createIf06.png", "forGui/create", kPanelFallback);
    const Size p = panel->getContentSize();
    panel->setPosition(size.width / 2, p.height / 2);
    container->addChild(panel, kNamePanelTag, kNamePanelTag);

    Node* field = screen_kit::frame("createIf03.png", "forGui/create", kFieldFallback);
    const Size f = field->getContentSize();
    field->setPosition(p.width / 2, p.height - f.height - 12);
    panel->addChild(field, kFieldTag, kFieldTag);
    Scale9Sprite* background = Scale9Sprite::create(getFile(FIT_STR("forGui/switch-mask", "png", true)));
    if (EditBox* box = EditBox::create(Size(p.width - 24, 40), background)) {
        box->setFont(kUiFont, 14);
        box->setFontColor(Color3B{255, 255, 255});
        box->setMaxLength(kNickNameLength);
        box->setInputMode(kEditBoxInputModeSingleLine);
        box->setInputFlag(kEditBoxInputFlagSensitive);
        box->setReturnType(kKeyboardReturnTypeDefault);
        box->setTouchPriority(kRootTouchPriority);
        box->setDelegate(this);
        box->setPosition(p.width / 2 + 8, f.height / 2);
        field->addChild(box, kEditBoxTag, kEditBoxTag);
    }

    // A height 12 above the field's lower edge, from which both buttons are placed. With a panel
    // 120 high and a field 44 high, the field's centre is at 64 and its lower edge at 42, so b is
    // 54, the random button sits at 62 and a 40 high confirm button at 10.
    const float b = p.height - 1.5f * f.height;
    // The edit box is wider than its field and runs under this button, so the button must come first.
    if (Button* random = Button::buttonWithFiles(this, menu_selector(GameCTR::onRandomNickNameCallback), nullptr,
                                                 nullptr, nullptr, kControlTouchPriority)) {
        random->setImageForState(screen_kit::frame("createIf04.png", "forGui/create", Size(40, 40)),
                                 Button::kStateNormal);
        random->setPosition(p.width / 2 + f.width / 2 + 12, b + 8);
        panel->addChild(random, kRandomTag, kRandomTag);
    }
    if (Button* sure = entry_scene::pictureButton(this, menu_selector(GameCTR::onSureNickNameCallback), "forGui/b3",
                                                  "forGui/f2", kRootTouchPriority, kButtonFallback)) {
        sure->setPosition(p.width / 2, b - sure->getContentSize().height - 4);
        panel->addChild(sure, kSureTag, kSureTag);
    }
}

// Called for taps on either page's table. It swaps the two figures on page 0 and does nothing on
// another page, where turns come from the arrows and swipes.
bool GameCTR::notifyForIndex(GameTableView* view, int currentIndex, int row) {
    if (m_forGui != 0 || row == currentIndex)
        return true;
    // The sex follows the index before the tap: it lags one tap behind the figure brought forward.
    m_sex = static_cast<std::int8_t>(currentIndex);
    Node* tapped = view->getChildByTag(row);
    Node* current = view->getChildByTag(currentIndex);
    // Both nodes are looked up before anything is removed, so a missing one leaves the page and
    // its figures as they were.
    if (tapped == nullptr || current == nullptr)
        return true;
    const float width = view->getContentSize().width;
    const Point tappedAt = tapped->getPosition();
    const Point currentAt = current->getPosition();
    // The figures are replaced, not moved, because front and back use different pictures. The
    // positions were copied first, since a removed node may be gone. Each new node starts where
    // the old one stood and takes over its tag, so the next tap finds both again.
    view->removeChild(tapped, true);
    view->removeChild(current, true);

    Node* front = screen_kit::frame(strFormat("hero_%d_1.png", currentIndex), "forGui/hero", kHeroFallback);
    front->setPosition(tappedAt);
    front->runAction(MoveTo::create(kSwapSeconds, Point(width / 2 + 20, tappedAt.y)));
    // The high order draws this figure over the other, whose order is 0 or 1.
    view->addChild(front, 100, row);
    Node* back = screen_kit::frame(strFormat("hero_%d_0.png", row), "forGui/hero", kHeroFallback);
    back->setPosition(currentAt);
    back->runAction(MoveTo::create(kSwapSeconds, Point(width / 2 - 64, currentAt.y)));
    view->addChild(back, currentIndex, currentIndex);
    return true;
}

// Milliseconds since `last`, folded below 65535, with `last` then moved to now. For example, 70000
// ms gives 4465. Called with m_lastAction, it also restarts the interval that passesTapGuard
// measures.
int GameCTR::makeSeed(TimeOfDay& last) {
    const long long millis = millisSince(last);
    last = now();
    return static_cast<int>(millis % 65535);
}

// Returns the Name of the first row whose CTID equals id. An unreadable file, a missing column and
// an unknown id all give an empty string, and just the first two are logged.
std::string GameCTR::readDeployableTurretConfigDataByFullPath(const std::string& path, int id) {
    CSVFile table;
    if (!table.Open(true, path.c_str())) {
        log("GameCTR: no table to read at %s", path.c_str());
        return std::string();
    }
    if (table.FindField("CTID") < 0 || table.FindField("Name") < 0) {
        log("GameCTR: %s has no CTID or Name column", path.c_str());
        return std::string();
    }
    while (table.CSVReadNextRow()) {
        int ctid = 0;
        std::string name;
        // A row whose CTID or Name cannot be read is passed over and the search goes on.
        if (table.CSVRead("CTID", ctid) && ctid == id && table.CSVRead("Name", name))
            return name;
    }
    return std::string();
}

void GameCTR::onRandomNickNameCallback(Object*) {
    // The generator is reseeded at each tap from the time since the last one. Adding 1 makes the
    // seed 1, not 0, when no whole millisecond has passed. Both draws below then come from this
    // one sequence, given name first.
    m_random.seed(static_cast<unsigned>(makeSeed(m_lastAction)) + 1);
    const char* given = m_sex == 1 ? drawName(manName, static_cast<unsigned>(m_random()), "manName-random:")
                                   : drawName(womanName, static_cast<unsigned>(m_random()), "womanName-random:");
    const char* surname = drawName(Surname, static_cast<unsigned>(m_random()), "Surname-random:");
    if (EditBox* box = nickNameBox())
        box->setText(std::string(given) + surname);
}

void GameCTR::onSureNickNameCallback(Object*) {
    EditBox* box = nickNameBox();
    // A missing edit box counts as an empty name, so the player gets the message and nothing is
    // sent.
    const std::string text = box != nullptr ? box->getText() : std::string();
    if (text.empty()) {
        queuePopUp(LocalizedString("ErrorCin"));
        return;
    }
    // Opened before sending and ended by the GameGc::disappear call that begins recv_Actor_Create,
    // which runs even when the reply is null.
    GameGc::show(10011);
    GameApp::send_Actor_Create(static_cast<char>(m_sex), getUTF8String(text, kNickNameLength));
}

// ---- replies ----

bool GameCTR::readTroops(ByteArray& reply, std::vector<TroopMember>& troops) {
    const std::size_t count = reply.readCount8(kTroopMinBytes);
    if (reply.failed())
        return false;
    // Entries past the limit are still read, not skipped, because the reader has to end up behind
    // the last one: recv_Actor_Create reads the session right after the list.
    for (std::size_t i = 0; i < count; ++i) {
        TroopMember troop;
        troop.id = reply.read_int();
        troop.troopId = reply.read_int();
        troop.name = reply.read_string();
        troop.content = reply.read_string();
        troop.feature = reply.read_string();
        if (reply.failed())
            return false;
        if (troops.size() < static_cast<std::size_t>(kMaxTroops))
            troops.push_back(troop);
    }
    if (count > static_cast<std::size_t>(kMaxTroops))
        log("GameCTR: %zu troops offered, the first %d shown", count, kMaxTroops);
    return true;
}

// Points the link at the server and player named in the login record, together with the given
// actor. A null session leaves the link's present one in place.
void GameCTR::storeEntry(std::int32_t actorId, const std::string* session) {
    GameRes* res = GameRes::getInstance();
    const Loginsrv record = res->getLoginsrv(kLoginsrvName);
    DataDealCenter* link = DataDealCenter::Instance();
    link->setServerURL(serverUrl(record.serverAddress, record.port).c_str());
    link->playerId = record.playerId;
    link->actorId = actorId;
    if (session != nullptr)
        link->setSession(*session);
    res->saveLoginsrv(kLoginsrvName, record);
}

void GameCTR::recv_Actor_Create(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // Zero means refused, and a message follows. Any other value is followed by the actor id, the
    // troops and the session, in that order.
    const std::int8_t ok = reply->read_char();
    if (ok == 0) {
        const std::string message = reply->read_string();
        if (!reply->failed())
            queuePopUp(message);
        return;
    }
    const std::int32_t actorId = reply->read_int();
    std::vector<TroopMember> troops;
    const bool read = !reply->failed() && readTroops(*reply, troops);
    // Everything is read into locals and checked before storeEntry, so a reply cut short at any
    // point leaves the link, the stored troops and the page unchanged.
    const std::string session = read ? reply->read_string() : std::string();
    if (!read || reply->failed()) {
        log("GameCTR: 10011 reply cut short, page kept");
        return;
    }
    storeEntry(actorId, &session);
    // Replaces page 0, edit box included, so the nickname can no longer be sent from here.
    makeTroopsMemberForm(troops, 1);
}

// Takes the session before the troops, the reverse of recv_Actor_Create. It stores the list
// without drawing it; the one-argument makeTroopsMemberForm builds the page from what is stored.
// False means nothing was changed apart from the ended GameGc display.
bool GameCTR::recv_Actor_Troops_Select(ByteArray* reply) {
    GameGc::disappear();
    if (reply == nullptr)
        return false;
    const std::int32_t actorId = reply->read_int();
    const std::string session = reply->read_string();
    std::vector<TroopMember> troops;
    if (reply->failed() || !readTroops(*reply, troops)) {
        log("GameCTR: 10014 message cut short, page kept");
        return false;
    }
    storeEntry(actorId, &session);
    m_troopMemberVtr = troops;
    return true;
}

void GameCTR::recv_Actor_Troops(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const std::int8_t ok = reply->read_char();
    // Checked before the flag is used, so a reply with no flag in it is not taken for a refusal.
    if (reply->failed()) {
        log("GameCTR: 10012 reply cut short, page kept");
        return;
    }
    if (ok == 0) {
        const std::string message = reply->read_string();
        if (!reply->failed())
            queuePopUp(message);
        return;
    }
    // The new player's opening battle plays over the page first; the world opens when it has gone.
    gotoBattle();
    // The battle shows itself as a child of the root. If one is there, a timer waits for it to
    // leave; if not, the world opens at once.
    if (getChildByTag(kOpeningBattleTag) != nullptr) {
        schedule(schedule_selector(GameCTR::onOpeningBattleWatch), kOpeningBattleWatchSeconds);
        return;
    }
    entry_scene::enterWorld("GameCTR");
}

void GameCTR::onOpeningBattleWatch(float) {
    if (getChildByTag(kOpeningBattleTag) != nullptr)
        return;
    // Stopped first, so a further tick cannot enter the world a second time.
    unschedule(schedule_selector(GameCTR::onOpeningBattleWatch));
    entry_scene::enterWorld("GameCTR");
}

// ---- page 1 ----

Point GameCTR::slotPosition(int slot, const Size& size) {
    return Point(size.width * static_cast<float>(2 * slot + 1) / 6, size.height / 2);
}

void GameCTR::makeTroopsMemberForm(const std::vector<TroopMember>& list, std::int8_t pageNumber) {
    // Stored before building, because the page below, the later turns and the confirm button all
    // index this list.
    m_troopMemberVtr = list;
    makeTroopsMemberForm(pageNumber);
}

void GameCTR::makeTroopsMemberForm(std::int8_t pageNumber) {
    m_forGui = pageNumber;
    Node* container = page();
    container->removeAllChildrenWithCleanup(true);
    const Size size = container->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // How far the window exceeds 320 by 480. Both are zero at that size, and the offsets below
    // then drop out.
    const float extraWidth = window.width - kBand;
    const float extraHeight = window.height - 480;
    loadAtlases({"forGui/hc"});

    float backdropY = size.height / 2;
    if (Sprite* backdrop = getSprite(FIT_STR("forGui/d12", "jpg", true))) {
        backdropY = size.height - backdrop->getContentSize().height / 2;
        backdrop->setPosition(size.width / 2, backdropY);
        container->addChild(backdrop, 0, 0);
    }
    Node* title = makeTitForm("hc06.png", "hc05.png", size);
    title->setPosition(size.width / 2, size.height / 2);
    container->addChild(title, kTitleTag, kTitleTag);

    // With a 360 by 560 window and a backdrop 400 high, the backdrop's centre is at 360 and
    // extraHeight is 80, so y is 360 - 20 - 40 = 300. The carousel is then 340 wide and 280 high.
    const float y = backdropY - 20 - extraHeight / 2;
    const Size carouselSize(size.width - extraWidth / 2, size.height / 2);
    auto* carousel = new GameTableView(Rect(0, y, carouselSize.width, carouselSize.height), kRootTouchPriority, true);
    carousel->autorelease();
    carousel->setTableViewdDelegate(this);
    carousel->setRoll(true);
    const int count = std::min(static_cast<int>(m_troopMemberVtr.size()), kMaxTroops);
    // A lone troop stays in the first slot but is the one chosen, so it can be confirmed.
    const int chosen = count > kCentreSlot ? kCentreSlot : 0;
    carousel->setCurrentIndex(chosen);
    // Kept equal to the table's current index; turnTo advances both. With no troops it is 0, and
    // the confirm callback rejects that because the list is empty.
    m_site = static_cast<std::int8_t>(chosen);
    for (int i = 0; i < count; ++i) {
        const bool selected = i == chosen;
        Node* card = makeLargeCardForm(m_troopMemberVtr[static_cast<std::size_t>(i)], selected);
        rsetmIcon(card, slotPosition(i, carouselSize), selected ? kSelectedScale : kOtherScale);
        // Order 101 lifts the chosen card over its neighbours, whose order is their index. The tag
        // is the index in the list, which makeCardOperation relies on to find cards and work out
        // their slots.
        carousel->addChild(card, selected ? 101 : i, i);
    }
    container->addChild(carousel, kTableTag, kTableTag);

    if (count > 0) {
        Node* info = makeTroopsMemberInfoForm(m_troopMemberVtr[static_cast<std::size_t>(chosen)]);
        info->setPosition(size.width / 2,
                          y - extraHeight / 2 - 10 + extraHeight / 8 - info->getContentSize().height / 2);
        container->addChild(info, kInfoTag, kInfoTag);
    }

    Node* bottom = screen_kit::frame("hc06.png", "forGui/hc", Size(kBand, 60));
    // Turns the top bar's frame upside down to serve as the bottom one. The scale would also flip
    // any children, so nothing is hung under it.
    bottom->setScaleY(-1);
    bottom->setPosition(size.width / 2, bottom->getContentSize().height / 2);
    container->addChild(bottom, kBottomTag, kBottomTag);
    if (Button* sure = entry_scene::pictureButton(this, menu_selector(GameCTR::onSureTropsMemberCallback),
                                                  "popup/popupR", "forGui/f2", kRootTouchPriority, kButtonFallback)) {
        // Not under the flipped bar, so the button reads the right way up.
        sure->setPosition(size.width / 2, sure->getContentSize().height / 2 + 8);
        container->addChild(sure, kBottomTag + 10, kBottomTag + 10);
    }

    // The arrows overlap the carousel, which takes every touch inside it: they come first.
    const float bandLeft = (size.width - kBand) / 2;
    for (bool left : {true, false}) {
        Button* arrow = Button::buttonWithFiles(
            this, left ? menu_selector(GameCTR::onLeftCallback) : menu_selector(GameCTR::onRightCallback), nullptr,
            nullptr, nullptr, kRootTouchPriority);
        if (arrow == nullptr)
            continue;
        // The right arrow is the left one's picture mirrored; the button itself is not, so it stays tappable.
        Node* face = screen_kit::pictureFile(FIT_STR("forGui/leftS", "png", true), kArrowFallback);
        if (auto* sprite = dynamic_cast<Sprite*>(face))
            sprite->setFlipX(!left);
        arrow->setImageForState(face, Button::kStateNormal);
        const float half = arrow->getContentSize().width / 2;
        const float x = left ? bandLeft + 12 + half : bandLeft + kBand - 12 - half;
        arrow->setPosition(x, size.height / 2 - 40);
        container->addChild(arrow, left ? kLeftTag : kRightTag, left ? kLeftTag : kRightTag);
    }
}

// Returns a node as large as `size`, so the caller centres it on the page and the parts fall into
// place. The title hangs under the bar and the optional caption is centred on the title. Frames
// not in the cache leave empty nodes, and the rest keeps its layout.
Node* GameCTR::makeTitForm(const char* top, const char* title, const Size& size, const char* caption) {
    Node* node = emptyNode(size);
    Node* bar = loadedFrameOr(top, kBarFallback);
    const Size b = bar->getContentSize();
    bar->setPosition(size.width / 2, size.height - b.height / 2);
    node->addChild(bar, kTitleTopTag, kTitleTopTag);
    Node* picture = loadedFrameOr(title, kTitleFallback);
    const Size t = picture->getContentSize();
    picture->setPosition(b.width / 2, b.height - t.height / 2);
    bar->addChild(picture, 0, 0);
    if (caption != nullptr) {
        Node* words = loadedFrameOr(caption, kTitleFallback);
        words->setPosition(t.width / 2, t.height / 2);
        picture->addChild(words, 0, 0);
    }

    const float bandLeft = (size.width - kBand) / 2;
    for (bool left : {true, false}) {
        Node* sidebar = screen_kit::pictureFile(FIT_STR("forGui/sidebar", "png", true), kSidebarFallback);
        const Size s = sidebar->getContentSize();
        // Each sidebar lies just inside the strip: in a 480 wide window, with sidebars 16 wide,
        // their centres are at x 88 and 392.
        sidebar->setPosition(left ? bandLeft + s.width / 2 : bandLeft + kBand - s.width / 2,
                             size.height - s.height / 2);
        const int tag = left ? kSidebarLeftTag : kSidebarRightTag;
        node->addChild(sidebar, tag, tag);
    }

    Node* bottom = loadedFrameOr(top, kBarFallback);
    bottom->setScaleY(-1);
    bottom->setPosition(size.width / 2, bottom->getContentSize().height / 2);
    node->addChild(bottom, kTitleBottomTag, kTitleBottomTag);
    return node;
}

Node* GameCTR::makeLargeCardForm(const TroopMember& troop, bool selected) {
    Node* card = emptyNode(kCardSize);
    const Point centre(kCardSize.width / 2, kCardSize.height / 2);
    Node* back = screen_kit::frame("hc07.png", "forGui/hc", kCardSize);
    back->setPosition(kCardSize.width / 2, back->getContentSize().height / 2);
    card->addChild(back, kCardBackTag, kCardBackTag);
    Node* frame = screen_kit::frame("hc08.png", "forGui/hc", kCardSize);
    frame->setPosition(centre);
    card->addChild(frame, kCardFrameTag, kCardFrameTag);
    GameEffectCache::getInstance()->playCartoon_UnRecycle(card, kEffectNumber, kCardEffectTag, kEffectFrameDelay,
                                                          centre, false, 1.0f);

    // State 1 shows the troop's own picture and career icon; any other state shows picture 1 and
    // the \"un\" icon. readTroops does not set state, career, level or quality, so for its entries
    // these are whatever a new TroopMember holds.
    const bool own = troop.state == 1;
    const int picture = own ? troop.id : 1;
    if (Sprite* face = getSprite(FIT_STR(strFormat("cThumbnails/cThumbnails_%d", picture).c_str(), "png", true))) {
        face->setPosition(kCardSize.width / 2, kCardSize.height - face->getContentSize().height / 2 - 8);
        card->addChild(face, kCardPictureTag, kCardPictureTag);
    }
    const std::string career = own ? strFormat("forGui/career%02d", troop.career) : strFormat("forGui/%sCareer", "un");
    Node* icon = screen_kit::pictureFile(FIT_STR(career.c_str(), "png", true), Size(24, 24));
    icon->setPosition(18, kCardSize.height - 18);
    // The icon, level and name are built hidden, and setmIcon does not reveal them: selection
    // changes just the frame and the effect.
    icon->setVisible(false);
    card->addChild(icon, kCardCareerTag, kCardCareerTag);
    if (LabelExtShadow* level = outlinedLabel(strFormat("Lev: %d", troop.level), kLevelColour)) {
        level->setPosition(kCardSize.width / 2, 40);
        level->setVisible(false);
        card->addChild(level, kCardLevelTag, kCardLevelTag);
    }
    if (LabelExtShadow* name = outlinedLabel(troop.name, qualityColour(troop.quality))) {
        name->setPosition(kCardSize.width / 2, 20);
        name->setVisible(false);
        card->addChild(name, kCardNameTag, kCardNameTag);
    }
    // Last, because it finds the frame and the effect by tag and they must already be on the card.
    setmIcon(card, selected);
    return card;
}

void GameCTR::setmIcon(Node* card, bool selected) {
    for (int tag : {kCardFrameTag, kCardEffectTag}) {
        if (Node* part = card->getChildByTag(tag))
            part->setVisible(selected);
    }
}

void GameCTR::setmIconAction(Node* card, const Point& to, bool, float scale, float duration) {
    // A turn may begin while the last one is still moving this card. Stopping the old actions
    // keeps two moves from pulling it to different places.
    card->stopAllActions();
    card->runAction(Spawn::create(MoveTo::create(duration, to), ScaleTo::create(duration, scale)));
}

void GameCTR::rsetmIcon(Node* card, const Point& at, float scale) {
    // Without the stop, a move still running would carry the card away from the position set here.
    card->stopAllActions();
    card->setPosition(at);
    card->setScale(scale);
}

Node* GameCTR::makeTroopsMemberInfoForm(const TroopMember& troop) {
    Node* frame = screen_kit::frame("hc04.png", "forGui/hc", kInfoFallback);
    const Size size = frame->getContentSize();

    Node* panel = screen_kit::frame("hc02.png", "forGui/hc", Size(size.width - 12, size.height - 16));
    const Size p = panel->getContentSize();
    panel->setPosition(size.width / 2, size.height / 2);
    frame->addChild(panel, kInfoPanelTag, kInfoPanelTag);
    // The description is the server's text: shown as it was written, never as markup.
    LabelExtHTML* content = LabelExtHTML::create(escapeMarkup(troop.content), Size(p.width / 2 - 12, 0), 0, kUiFont,
                                                 kInfoTextSize, kWhite, kControlTouchPriority, false, 1.0f);
    if (content != nullptr) {
        content->setAnchorPoint(Point(0, 1));
        content->setPosition(8, p.height / 2 + 16);
        panel->addChild(content, kInfoContentTag, kInfoContentTag);
    }
    Node* badge = labelledPlate("hc03.png", Size(100, 40), troop.feature, kInfoTextSize);
    badge->setPosition(p.width * 3 / 4, p.height / 2);
    panel->addChild(badge, kInfoBadgeTag, kInfoBadgeTag);

    Node* plate = labelledPlate("hc01.png", Size(160, 28), troop.name, kCardTextSize);
    plate->setPosition(size.width / 2, size.height - plate->getContentSize().height / 2);
    frame->addChild(plate, kInfoPlateTag, kInfoPlateTag);
    Node* ornament = screen_kit::frame("hc00.png", "forGui/hc", Size(200, 20));
    ornament->setPosition(size.width / 2, size.height);
    // Under the plate, so the name stays readable where the two meet.
    frame->addChild(ornament, 0, kInfoOrnamentTag);
    return frame;
}

void GameCTR::setTroopsMemberInfoForm(Node* node, const TroopMember& troop) {
    // Only the description follows the centre troop; name and feature stay those shown first.
    Node* panel = node->getChildByTag(kInfoPanelTag);
    if (auto* content = panel != nullptr ? dynamic_cast<LabelExtHTML*>(panel->getChildByTag(kInfoContentTag)) : nullptr)
        content->setString(escapeMarkup(troop.content));
}

// Moves the carousel from `previous` to `current`: the arriving card goes to the centre, the
// leaving one to a side, and the others jump. If the index is unchanged or a card is missing it
// returns before touching anything, m_site included.
void GameCTR::makeCardOperation(GameTableView* view, int previous, int current) {
    if (previous == current || view == nullptr)
        return;
    Node* arriving = view->getChildByTag(current);
    Node* leaving = view->getChildByTag(previous);
    if (arriving == nullptr || leaving == nullptr)
        return;
    m_site = static_cast<std::int8_t>(current);
    const Size size = view->getContentSize();
    const int n = static_cast<int>(std::min(m_troopMemberVtr.size(), static_cast<std::size_t>(kMaxTroops)));
    const Point centre = slotPosition(kCentreSlot, size);
    // Where each card stands with `previous` at the centre; counted, not read off positions that a turn
    // still in flight has not reached yet.
    const auto slotOf = [&](int index) { return ((index - previous + kCentreSlot) % n + n) % n; };
    const int from = slotOf(current);
    // With three cards, going from 1 to 2 finds the arriving card in slot 2, so everything turns
    // left: card 0 wraps from slot 0 to 2 and card 1 goes to slot 0. With two cards the arriving
    // one is in slot 0, and the leaving one takes that place.
    const int direction = from > kCentreSlot ? -1 : from < kCentreSlot ? 1 : 0;
    log("%s m_nCurrentIndex:%d", direction < 0 ? "turn left" : direction > 0 ? "turn right" : "no move", current);

    // Every other card jumps one slot in the turning direction, wrapping.
    for (Node* card : view->getChildren()) {
        if (card == arriving || card == leaving)
            continue;
        const int to = (slotOf(card->getTag()) + direction + n) % n;
        log("移动的Tag:%d index:%d", card->getTag(), to);
        rsetmIcon(card, slotPosition(to, size), kOtherScale);
    }

    setmIcon(arriving, true);
    setmIconAction(arriving, centre, false, kSelectedScale, kTurnSeconds);
    // Brought above the others for the turn and while it is chosen. The leaving card later gets
    // its plain index back as its order.
    view->reorderChild(arriving, current + 100);
    if (Node* info = page()->getChildByTag(kInfoTag))
        setTroopsMemberInfoForm(info, m_troopMemberVtr[static_cast<std::size_t>(current)]);

    const int leavingSlot = (kCentreSlot + direction + n) % n;
    setmIcon(leaving, false);
    setmIconAction(leaving, slotPosition(leavingSlot, size), false, kOtherScale, kTurnSeconds);
    view->reorderChild(leaving, leaving->getTag());
}

// Takes a step target that may lie one past either end. With three troops, 3 becomes 0 and -1
// becomes 2. With a lone troop it comes back to the same index, and makeCardOperation does
// nothing.
void GameCTR::turnTo(int current) {
    GameTableView* view = table();
    const int n = static_cast<int>(std::min(m_troopMemberVtr.size(), static_cast<std::size_t>(kMaxTroops)));
    if (view == nullptr || n == 0)
        return;
    current = (current + n) % n;
    // Copied first, since makeCardOperation changes m_site and the table still needs the old index
    // afterwards.
    const int previous = m_site;
    makeCardOperation(view, previous, current);
    view->setPreviousIndex(previous);
    view->setCurrentIndex(current);
}

// Guards the arrows only; swipes reach turnTo without it. The time is renewed just when a tap
// passes, so a run of fast taps does not keep pushing the next allowed one away.
bool GameCTR::passesTapGuard() {
    if (millisSince(m_lastAction) < kTapGuardMillis) {
        log("time is less than 222 ");
        return false;
    }
    m_lastAction = now();
    return true;
}

void GameCTR::onLeftCallback(Object*) {
    if (!passesTapGuard())
        return;
    log("向左动啊");
    // Turning left brings the right-hand neighbour to the centre, which is the next index.
    turnTo(m_site + 1);
}

void GameCTR::onRightCallback(Object*) {
    if (!passesTapGuard())
        return;
    log("向右动啊");
    turnTo(m_site - 1);
}

void GameCTR::rollDidPress(GameTableView* view, Touch* touch, int) {
    // Remembers where the finger went down, in the table's own coordinates. rollDidPopup measures
    // the swipe from here in the same coordinates.
    m_scopePosX = view->convertToNodeSpace(touch->getLocation()).x;
}

void GameCTR::rollDidPopup(GameTableView* view, Touch* touch) {
    const float x = view->convertToNodeSpace(touch->getLocation()).x;
    // A swipe must cover an eighth of the window to count: 40 in a 320 wide one. From x 150 to 100
    // is -50 and turns to the next troop, while from 150 to 120 nothing turns.
    const float reach = Director::getInstance()->getWinSize().width / 8;
    const float moved = x - m_scopePosX;
    m_scopePosX = 0;
    if (moved <= -reach) {
        log("true left-------------- site:%d", m_site);
        turnTo(m_site + 1);
    } else if (moved >= reach) {
        log("true right-------------- site:%d", m_site);
        turnTo(m_site - 1);
    }
}

void GameCTR::onSureTropsMemberCallback(Object*) {
    // Also covers an empty list, where m_site is 0 and there is nothing to confirm.
    if (m_site < 0 || static_cast<std::size_t>(m_site) >= m_troopMemberVtr.size())
        return;
    GameGc::show(10012);
    // Sends the entry's troopId, not the id that picks its picture. The answer comes to
    // recv_Actor_Troops.
    GameApp::send_Actor_Troops(m_troopMemberVtr[static_cast<std::size_t>(m_site)].troopId);
}

// ---- scene duties ----

void GameCTR::isHavePopu(float) {
    entry_scene::pollPopUps(this);
}

void GameCTR::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kRootTouchPriority, true);
}

// Claims every touch that reaches the root. Since it is registered as a swallowing delegate, such
// touches go no further to delegates behind it.
bool GameCTR::ccTouchBegan(Touch*, Event*) {
    return true;
}
