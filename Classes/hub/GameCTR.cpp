#include "hub/GameCTR.h"

#include "hub/AreaServer.h"
#include "hub/EntryScene.h"
#include "hub/GameCG.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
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
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr const char* kLoginsrvName = "loginsrv.bin";
constexpr const char* kComicMusic = "music/0.mp3";
constexpr const char* kPageMusic = "music/100.mp3";
constexpr float kBand = 320;
constexpr float kComicPollSeconds = 0.1f;
constexpr float kComicPollDelay = 1.0f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kSwapSeconds = 0.1f;
constexpr float kSelectedScale = 1.2f;
constexpr float kOtherScale = 0.8f;
constexpr int kCentreSlot = 1;
// A troop is i32 id, i32 troop id and three strings (two length bytes each).
constexpr std::size_t kTroopMinBytes = 4 + 4 + 2 + 2 + 2;
const Size kCardSize{140, 226};
const Size kHeroFallback{120, 240};
const Size kPanelFallback{300, 120};
const Size kFieldFallback{260, 44};
const Size kButtonFallback{120, 40};
const Size kArrowFallback{40, 60};

std::string plist(const char* atlas) {
    return FIT_STR(atlas, "plist", true);
}

Node* frameOr(const std::string& frame, const char* atlas, const Size& fallback) {
    const std::string name = plist(atlas);
    if (Sprite* sprite = getSprite(frame, name.c_str()))
        return sprite;
    Node* node = Node::create();
    node->setContentSize(fallback);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    return node;
}

void queuePopUp(const std::string& message) {
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, message));
}

TimeOfDay now() {
    return Director::getInstance()->getClock().timeOfDay();
}

long long millisSince(const TimeOfDay& last) {
    const TimeOfDay current = now();
    long sec = current.sec - last.sec;
    long usec = current.usec - last.usec;
    if (usec < 0) {
        usec += 1000000;
        --sec;
    }
    return static_cast<long long>(sec) * 1000 + usec / 1000;
}

template <std::size_t N>
const char* drawName(const std::array<const char*, N>& names, unsigned draw, const char* what) {
    const int index = static_cast<int>(draw % N);
    log("%s%d nums:%zu", what, index, N);
    return names[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

} // namespace

void registerGameCTRScene() {
    GameManage::getInstance()->setSceneFactory(SceneRoleCreation, [] { return GameCTR::scene(); });
}

Scene* GameCTR::scene() {
    return entry_scene::sceneWithRoot(GameCTR::create(), true);
}

GameCTR* GameCTR::create() {
    return createAutoreleased<GameCTR>();
}

GameCTR* GameCTR::running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene != nullptr ? dynamic_cast<GameCTR*>(scene->getChildByTag(0)) : nullptr;
}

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
    addChild(LayerColor::create(Color4B{255, 0, 0, 128}, window.width, window.height), kPageTag, kPageTag);
    if (window.width <= kBand)
        return true;
    LayerColor* columns = LayerColor::create(Color4B{0, 128, 0, 0}, window.width, window.height);
    for (int side : {-1, 1}) {
        Sprite* column = getSprite(FIT_STR("column", "png", true));
        if (column == nullptr)
            continue;
        const float half = column->getContentSize().width / 2;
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

Node* GameCTR::page() const {
    return getChildByTag(kPageTag);
}

GameTableView* GameCTR::table() const {
    return dynamic_cast<GameTableView*>(page()->getChildByTag(kTableTag));
}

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
        addChild(comic, kComicTag, kComicTag);
        schedule(schedule_selector(GameCTR::iPlayCG), kComicPollSeconds, kRepeatForever, kComicPollDelay);
        const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
        m_music = record.music;
        m_sound = record.sound;
        // The comic has its own music, whatever the switch says.
        AudioEngine::getInstance()->preloadBackgroundMusic(kComicMusic);
        AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
        AudioEngine::getInstance()->playBackgroundMusic(kComicMusic, true);
    }
    gameInit(cartoon, pageNumber);
}

void GameCTR::iPlayCG(float) {
    if (getChildByTag(kComicTag) != nullptr)
        return;
    m_cartoon = false;
    AudioEngine::getInstance()->stopBackgroundMusic();
    if (m_music) {
        AudioEngine::getInstance()->preloadBackgroundMusic(kPageMusic);
        AudioEngine::getInstance()->playBackgroundMusic(kPageMusic, true);
    }
    unschedule(schedule_selector(GameCTR::iPlayCG));
}

// ---- page 0 ----

void GameCTR::gameInit(bool cartoon, std::int8_t) {
    m_cartoon = cartoon;
    m_forGui = 0;
    Node* container = page();
    container->removeAllChildrenWithCleanup(true);
    const Size size = container->getContentSize();

    if (Sprite* backdrop = getSprite(FIT_STR("forGui/d8", "jpg", true))) {
        backdrop->setPosition(size.width / 2, size.height / 2);
        container->addChild(backdrop, 0, 0);
    }

    const float tableWidth = size.width - 24;
    auto* sexes =
        new GameTableView(Rect((size.width - tableWidth) / 2, size.height / 2 - 150 - 32 + 40, tableWidth, 300),
                          kControlTouchPriority, true);
    sexes->autorelease();
    sexes->setTableViewdDelegate(this);
    sexes->setCurrentIndex(1);
    const float backX = tableWidth / 2 - 64;
    const float frontX = tableWidth / 2 + 20;
    for (int row = 0; row < 2; ++row) {
        Node* picture = frameOr(strFormat("hero_%d_%d.png", row, row), "forGui/hero", kHeroFallback);
        picture->setPosition(row == 0 ? backX : frontX, picture->getContentSize().height / 2);
        sexes->addChild(picture, row, row);
    }
    container->addChild(sexes, kTableTag, kTableTag);

    Node* panel = frameOr("createIf06.png", "forGui/create", kPanelFallback);
    const Size p = panel->getContentSize();
    panel->setPosition(size.width / 2, p.height / 2);
    container->addChild(panel, kNamePanelTag, kNamePanelTag);

    Node* field = frameOr("createIf03.png", "forGui/create", kFieldFallback);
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
        box->setTouchPriority(kControlTouchPriority);
        box->setDelegate(this);
        box->setPosition(p.width / 2 + 8, f.height / 2);
        field->addChild(box, kEditBoxTag, kEditBoxTag);
    }

    const float b = p.height - 1.5f * f.height;
    // The edit box is wider than its field and runs under this button, so the button must come first.
    if (Button* random = Button::buttonWithFiles(this, menu_selector(GameCTR::onRandomNickNameCallback), nullptr,
                                                 nullptr, nullptr, kControlTouchPriority - 1)) {
        random->setImageForState(frameOr("createIf04.png", "forGui/create", Size(40, 40)), Button::kStateNormal);
        random->setPosition(p.width / 2 + f.width / 2 + 12, b + 8);
        panel->addChild(random, kRandomTag, kRandomTag);
    }
    if (Button* sure = entry_scene::pictureButton(this, menu_selector(GameCTR::onSureNickNameCallback), "forGui/b3",
                                                  "forGui/f2", kControlTouchPriority, kButtonFallback)) {
        sure->setPosition(p.width / 2, b - sure->getContentSize().height - 4);
        panel->addChild(sure, kSureTag, kSureTag);
    }
}

bool GameCTR::notifyForIndex(GameTableView* view, int currentIndex, int row) {
    if (m_forGui != 0 || row == currentIndex)
        return true;
    // The sex follows the index before the tap: it lags one tap behind the figure brought forward.
    m_sex = static_cast<std::int8_t>(currentIndex);
    Node* tapped = view->getChildByTag(row);
    Node* current = view->getChildByTag(currentIndex);
    if (tapped == nullptr || current == nullptr)
        return true;
    const float width = view->getContentSize().width;
    const Point tappedAt = tapped->getPosition();
    const Point currentAt = current->getPosition();
    view->removeChild(tapped, true);
    view->removeChild(current, true);

    Node* front = frameOr(strFormat("hero_%d_1.png", currentIndex), "forGui/hero", kHeroFallback);
    front->setPosition(tappedAt);
    front->runAction(MoveTo::create(kSwapSeconds, Point(width / 2 + 20, tappedAt.y)));
    view->addChild(front, 100, row);
    Node* back = frameOr(strFormat("hero_%d_0.png", row), "forGui/hero", kHeroFallback);
    back->setPosition(currentAt);
    back->runAction(MoveTo::create(kSwapSeconds, Point(width / 2 - 64, currentAt.y)));
    view->addChild(back, currentIndex, currentIndex);
    return true;
}

int GameCTR::makeSeed(TimeOfDay& last) {
    const long long millis = millisSince(last);
    last = now();
    return static_cast<int>(millis % 65535);
}

void GameCTR::onRandomNickNameCallback(Object*) {
    m_random.seed(static_cast<unsigned>(makeSeed(m_lastAction)) + 1);
    const char* given = m_sex == 1 ? drawName(manName, static_cast<unsigned>(m_random()), "manName-random:")
                                   : drawName(womanName, static_cast<unsigned>(m_random()), "womanName-random:");
    const char* surname = drawName(Surname, static_cast<unsigned>(m_random()), "Surname-random:");
    if (EditBox* box = nickNameBox())
        box->setText(std::string(given) + surname);
}

void GameCTR::onSureNickNameCallback(Object*) {
    EditBox* box = nickNameBox();
    const std::string text = box != nullptr ? box->getText() : std::string();
    if (text.empty()) {
        queuePopUp(LocalizedString("ErrorCin"));
        return;
    }
    GameGc::show(10011);
    GameApp::send_Actor_Create(static_cast<char>(m_sex), getUTF8String(text, kNickNameLength));
}

// ---- replies ----

bool GameCTR::readTroops(ByteArray& reply, std::vector<TroopMember>& troops) {
    const std::size_t count = reply.readCount8(kTroopMinBytes);
    if (reply.failed())
        return false;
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
    const std::string session = read ? reply->read_string() : std::string();
    if (!read || reply->failed()) {
        log("GameCTR: 10011 reply cut short, page kept");
        return;
    }
    storeEntry(actorId, &session);
    makeTroopsMemberForm(troops, 1);
}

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
    entry_scene::enterWorld("GameCTR");
}

// ---- page 1 ----

Point GameCTR::slotPosition(int slot, const Size& size) {
    return Point(size.width * static_cast<float>(2 * slot + 1) / 6, size.height / 2);
}

void GameCTR::makeTroopsMemberForm(const std::vector<TroopMember>& list, std::int8_t pageNumber) {
    m_troopMemberVtr = list;
    makeTroopsMemberForm(pageNumber);
}

void GameCTR::makeTroopsMemberForm(std::int8_t pageNumber) {
    m_forGui = pageNumber;
    Node* container = page();
    container->removeAllChildrenWithCleanup(true);
    const Size size = container->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const float extraWidth = window.width - kBand;
    const float extraHeight = window.height - 480;

    float backdropY = size.height / 2;
    if (Sprite* backdrop = getSprite(FIT_STR("forGui/d12", "jpg", true))) {
        backdropY = size.height - backdrop->getContentSize().height / 2;
        backdrop->setPosition(size.width / 2, backdropY);
        container->addChild(backdrop, 0, 0);
    }

    const float y = backdropY - 20 - extraHeight / 2;
    const Size carouselSize(size.width - extraWidth / 2, size.height / 2);
    auto* carousel =
        new GameTableView(Rect(0, y, carouselSize.width, carouselSize.height), kControlTouchPriority, true);
    carousel->autorelease();
    carousel->setTableViewdDelegate(this);
    carousel->setRoll(true);
    carousel->setCurrentIndex(kCentreSlot);
    m_site = kCentreSlot;
    const int count = std::min(static_cast<int>(m_troopMemberVtr.size()), kMaxTroops);
    for (int i = 0; i < count; ++i) {
        const bool selected = i == kCentreSlot;
        Node* card = makeLargeCardForm(m_troopMemberVtr[static_cast<std::size_t>(i)], selected);
        card->setScale(selected ? kSelectedScale : kOtherScale);
        card->setPosition(slotPosition(i, carouselSize));
        carousel->addChild(card, selected ? 101 : i, i);
    }
    container->addChild(carousel, kTableTag, kTableTag);

    if (count > kCentreSlot) {
        Node* info = makeTroopsMemberInfoForm(m_troopMemberVtr[kCentreSlot]);
        info->setPosition(size.width / 2,
                          y - extraHeight / 2 - 10 + extraHeight / 8 - info->getContentSize().height / 2);
        container->addChild(info, kInfoTag, kInfoTag);
    }

    Node* bottom = frameOr("hc06.png", "forGui/hc", Size(kBand, 60));
    bottom->setScaleY(-1);
    bottom->setPosition(size.width / 2, bottom->getContentSize().height / 2);
    container->addChild(bottom, kBottomTag, kBottomTag);
    if (Button* sure =
            entry_scene::pictureButton(this, menu_selector(GameCTR::onSureTropsMemberCallback), "popup/popupR",
                                       "forGui/f2", kControlTouchPriority, kButtonFallback)) {
        // Not under the flipped bar, so the button reads the right way up.
        sure->setPosition(size.width / 2, sure->getContentSize().height / 2 + 8);
        container->addChild(sure, kBottomTag + 10, kBottomTag + 10);
    }

    // The arrows overlap the carousel, which takes every touch inside it: they come first.
    const float bandLeft = (size.width - kBand) / 2;
    for (bool left : {true, false}) {
        Button* arrow = Button::buttonWithFiles(
            this, left ? menu_selector(GameCTR::onLeftCallback) : menu_selector(GameCTR::onRightCallback), nullptr,
            nullptr, nullptr, kControlTouchPriority - 1);
        if (arrow == nullptr)
            continue;
        // The right arrow is the left one's picture mirrored; the button itself is not, so it stays tappable.
        Node* face = entry_scene::pictureOr(FIT_STR("forGui/leftS", "png", true), kArrowFallback);
        if (auto* sprite = dynamic_cast<Sprite*>(face))
            sprite->setFlipX(!left);
        arrow->setImageForState(face, Button::kStateNormal);
        const float half = arrow->getContentSize().width / 2;
        const float x = left ? bandLeft + 12 + half : bandLeft + kBand - 12 - half;
        arrow->setPosition(x, size.height / 2 - 40);
        container->addChild(arrow, left ? kLeftTag : kRightTag, left ? kLeftTag : kRightTag);
    }
}

Node* GameCTR::makeLargeCardForm(const TroopMember& troop, bool selected) {
    Node* card = Node::create();
    card->setContentSize(kCardSize);
    card->setAnchorPoint(Point(0.5f, 0.5f));
    card->ignoreAnchorPointForPosition(false);
    Node* back = frameOr("hc07.png", "forGui/hc", kCardSize);
    back->setPosition(kCardSize.width / 2, back->getContentSize().height / 2);
    card->addChild(back, 0, 0);
    Node* frame = frameOr("hc08.png", "forGui/hc", kCardSize);
    frame->setPosition(kCardSize.width / 2, kCardSize.height / 2);
    card->addChild(frame, 1, 1);
    const int picture = troop.state == 1 ? troop.id : 1;
    if (Sprite* face = getSprite(FIT_STR(strFormat("cThumbnails/cThumbnails_%d", picture).c_str(), "png", true))) {
        face->setPosition(kCardSize.width / 2, kCardSize.height - face->getContentSize().height / 2 - 8);
        card->addChild(face, 3, 3);
    }
    if (LabelTTF* name = LabelTTF::create(troop.name, kUiFont, 14)) {
        name->setPosition(kCardSize.width / 2, 20);
        name->setVisible(false);
        card->addChild(name, 6, 6);
    }
    setSelected(card, selected);
    return card;
}

void GameCTR::setSelected(Node* card, bool selected) {
    if (Node* frame = card->getChildByTag(1))
        frame->setVisible(selected);
}

Node* GameCTR::makeTroopsMemberInfoForm(const TroopMember& troop) {
    Node* frame = frameOr("hc04.png", "forGui/hc", Size(300, 120));
    const Size size = frame->getContentSize();
    if (LabelTTF* name = LabelTTF::create(troop.name, kUiFont, 14)) {
        name->setPosition(size.width / 2, size.height - 10);
        frame->addChild(name, 2, 2);
    }
    if (LabelTTF* feature = LabelTTF::create(troop.feature, kUiFont, 10)) {
        feature->setPosition(size.width * 3 / 4, size.height / 2);
        frame->addChild(feature, 3, 3);
    }
    LabelTTF* content = LabelTTF::create(troop.content, kUiFont, 10, Size(size.width / 2 - 12, 0), kTextAlignmentLeft);
    if (content != nullptr) {
        content->setAnchorPoint(Point(0, 1));
        content->setPosition(8, size.height / 2 + 16);
        frame->addChild(content, 1, 1);
    }
    return frame;
}

void GameCTR::setTroopsMemberInfoForm(Node* node, const TroopMember& troop) {
    // Only the description follows the centre troop; name and feature stay those shown first.
    if (auto* content = dynamic_cast<LabelTTF*>(node->getChildByTag(1)))
        content->setString(troop.content);
}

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
    const float from = arriving->getPositionX();
    const int direction = from > centre.x + 1 ? -1 : from < centre.x - 1 ? 1 : 0;
    log("%s m_nCurrentIndex:%d", direction < 0 ? "turn left" : direction > 0 ? "turn right" : "no move", current);

    // Every other card jumps one slot in the turning direction, wrapping.
    for (Node* card : view->getChildren()) {
        if (card == arriving || card == leaving)
            continue;
        int slot = 0;
        for (int i = 0; i < n; ++i) {
            if (std::abs(card->getPositionX() - slotPosition(i, size).x) < 1)
                slot = i;
        }
        const int to = (slot + direction + n) % n;
        log("移动的Tag:%d index:%d", card->getTag(), to);
        card->stopAllActions();
        card->setPosition(slotPosition(to, size));
    }

    setSelected(arriving, true);
    arriving->stopAllActions();
    arriving->runAction(
        Spawn::create(MoveTo::create(kTurnSeconds, centre), ScaleTo::create(kTurnSeconds, kSelectedScale)));
    view->reorderChild(arriving, current + 100);
    if (Node* info = page()->getChildByTag(kInfoTag))
        setTroopsMemberInfoForm(info, m_troopMemberVtr[static_cast<std::size_t>(current)]);

    const int leavingSlot = direction < 0 ? kCentreSlot - 1 : direction > 0 ? kCentreSlot + 1 : kCentreSlot;
    setSelected(leaving, false);
    leaving->stopAllActions();
    leaving->runAction(Spawn::create(MoveTo::create(kTurnSeconds, slotPosition((leavingSlot + n) % n, size)),
                                     ScaleTo::create(kTurnSeconds, kOtherScale)));
    view->reorderChild(leaving, leaving->getTag());
}

void GameCTR::turnTo(int current) {
    GameTableView* view = table();
    const int n = static_cast<int>(std::min(m_troopMemberVtr.size(), static_cast<std::size_t>(kMaxTroops)));
    if (view == nullptr || n == 0)
        return;
    current = (current + n) % n;
    const int previous = m_site;
    makeCardOperation(view, previous, current);
    view->setPreviousIndex(previous);
    view->setCurrentIndex(current);
}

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
    turnTo(m_site + 1);
}

void GameCTR::onRightCallback(Object*) {
    if (!passesTapGuard())
        return;
    log("向右动啊");
    turnTo(m_site - 1);
}

void GameCTR::rollDidPress(GameTableView* view, Touch* touch, int) {
    m_scopePosX = view->convertToNodeSpace(touch->getLocation()).x;
}

void GameCTR::rollDidPopup(GameTableView* view, Touch* touch) {
    const float x = view->convertToNodeSpace(touch->getLocation()).x;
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
    if (m_site < 0 || static_cast<std::size_t>(m_site) >= m_troopMemberVtr.size())
        return;
    GameGc::show(10012);
    GameApp::send_Actor_Troops(m_troopMemberVtr[static_cast<std::size_t>(m_site)].troopId);
}

// ---- scene duties ----

void GameCTR::isHavePopu(float) {
    entry_scene::pollPopUps(this);
}

void GameCTR::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kRootTouchPriority, true);
}

bool GameCTR::ccTouchBegan(Touch*, Event*) {
    return true;
}
