#include "hub/GameAnnouncement.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kListInset = 56;
constexpr float kTitleMargin = 12;
constexpr float kOutlineGap = 16;
constexpr float kAnnouncementGap = 12;
constexpr float kButtonGap = 8;
constexpr float kTextSize = 14;
// What the layout assumes when the board's frame is missing.
const Size kBoardFallback{300, 460};

} // namespace

void registerGameAnnouncementScene() {
    GameManage::getInstance()->setSceneFactory(SceneNoticeBoard, [] { return GameAnnouncement::scene(); });
}

Scene* GameAnnouncement::scene() {
    return entry_scene::sceneWithRoot(GameAnnouncement::create(), true);
}

GameAnnouncement* GameAnnouncement::create() {
    return createAutoreleased<GameAnnouncement>();
}

GameAnnouncement::GameAnnouncement() {
    const Loginsrv record = GameRes::getInstance()->getLoginsrv("loginsrv.bin");
    m_music = record.music;
    m_sound = record.sound;
    entry_scene::preloadAudio(m_music, m_sound);
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameAnnouncement::~GameAnnouncement() {
    entry_scene::releaseSceneArt(this);
    unschedule(schedule_selector(GameAnnouncement::isHavePopu));
    log("~GameAnnouncement");
}

bool GameAnnouncement::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{255, 255, 255, 255}, window.width, window.height), 0, kWhiteLayerTag);
    addChild(LayerColor::create(Color4B{0, 0, 0, 255}, window.width, window.height), 1, kBoardLayerTag);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameAnnouncement::onEnter() {
    Layer::onEnter();
    schedule(schedule_selector(GameAnnouncement::isHavePopu), entry_scene::kPopUpPollSeconds);
}

Node* GameAnnouncement::makeDropForm() {
    return entry_scene::makeCoverNode(false);
}

bool GameAnnouncement::gameInit() {
    Node* board = getChildByTag(kBoardLayerTag);
    if (board == nullptr)
        return true;
    board->removeAllChildrenWithCleanup(true);
    const Size window = Director::getInstance()->getWinSize();
    const Point centre(window.width / 2, window.height / 2);

    Node* backdrop = makeDropForm();
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setPosition(centre);
    board->addChild(backdrop, kBackdropTag, kBackdropTag);

    Size size = kBoardFallback;
    if (Sprite* frame = getSprite(FIT_STR("forGui/d5", "png", true))) {
        frame->setPosition(centre);
        board->addChild(frame, kFrameTag, kFrameTag);
        size = frame->getContentSize();
    }
    LayerColor* content = LayerColor::create(Color4B{128, 0, 0, 0}, size.width, size.height);
    content->setAnchorPoint(Point(0.5f, 0.5f));
    content->ignoreAnchorPointForPosition(false);
    content->setPosition(centre);
    board->addChild(content, kContentTag, kContentTag);

    float titleBottom = size.height - kTitleMargin;
    if (Sprite* title = getSprite(FIT_STR("forGui/f140", "png", true))) {
        const float height = title->getContentSize().height;
        title->setPosition(size.width / 2, size.height - height / 2 - kTitleMargin);
        content->addChild(title, 0);
        titleBottom -= height;
    }

    const float width = size.width - kListInset;
    GameData* model = GameData::getInstance();
    Node* outline =
        makeTextList(model->getOutlineVec(), width, kOutlineMinHeight, titleBottom - kOutlineGap, kOutlineListTag);
    std::vector<std::string> notices;
    for (const Announcement& one : model->getAnnouncementVec())
        notices.push_back(one.headline + "\n" + one.content);
    Node* announcements = makeTextList(notices, width, kAnnouncementMinHeight,
                                       outline->getPositionY() - kAnnouncementGap, kAnnouncementListTag);

    if (Button* enter = entry_scene::pictureButton(this, menu_selector(GameAnnouncement::onEnterGameCallback),
                                                   "forGui/b1", "forGui/f2", entry_scene::kControlTouchPriority)) {
        const float height = enter->getContentSize().height;
        enter->setPosition(size.width / 2, announcements->getPositionY() - kButtonGap - height / 2);
        content->addChild(enter, kEnterButtonTag, kEnterButtonTag);
    }
    return true;
}

Node* GameAnnouncement::makeTextList(const std::vector<std::string>& texts, float width, float minHeight, float top,
                                     int tag) {
    Node* content = getChildByTag(kBoardLayerTag)->getChildByTag(kContentTag);
    std::vector<Node*> labels;
    float height = 0;
    for (const std::string& text : texts) {
        LabelExtHTML* label = LabelExtHTML::create(text, Size(width, 0), 0, kUiFont, kTextSize, Color3B{255, 255, 255},
                                                   entry_scene::kControlTouchPriority, false, 1.0f);
        if (label == nullptr)
            continue;
        labels.push_back(label);
        height += label->getContentSize().height;
    }
    const float listHeight = std::max(height, minHeight);
    const Size view(width, minHeight);
    auto* table = new GameTableView(Rect(), entry_scene::kRootTouchPriority, false);
    table->autorelease();
    table->setTableViewdDelegate(this);
    // Tagged so that a path of tags reaches the rows through the scroll view.
    table->setTag(kListTableTag);
    table->setCurrentIndex(0);
    table->setContentSize(Size(width, listHeight));
    float y = listHeight;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Node* label = labels[i];
        label->setAnchorPoint(Point(0, 1));
        label->ignoreAnchorPointForPosition(false);
        label->setPosition(0, y);
        y -= label->getContentSize().height;
        table->addChild(label, 0, static_cast<int>(i));
    }
    ScrollView* scroll = ScrollView::create(view, table);
    scroll->setDirection(kScrollViewDirectionVertical);
    scroll->setTouchPriority(entry_scene::kRootTouchPriority);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(Size(width, listHeight));
    scroll->setContentOffset(Point(0, minHeight - listHeight));
    const float left = (content->getContentSize().width - width) / 2;
    scroll->setPosition(left, top - minHeight);
    // The table answers only inside the visible part of its list.
    const Point origin = content->convertToWorldSpace(Point(left, top - minHeight));
    table->setViewRect(Rect(origin.x, origin.y, width, minHeight));
    content->addChild(scroll, tag, tag);
    return scroll;
}

void GameAnnouncement::onEnterGameCallback(Object*) {
    if (m_sound)
        entry_scene::playEffect(entry_scene::kButtonSound);
    entry_scene::enterWorld("GameAnnouncement");
}

bool GameAnnouncement::notifyForIndex(GameTableView*, int currentIndex, int row) {
    log("m_nCurrentIndex:%d m_nPreviousIndex:%d", row, currentIndex);
    return true;
}

void GameAnnouncement::isHavePopu(float) {
    entry_scene::pollPopUps(this);
}

void GameAnnouncement::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, entry_scene::kRootTouchPriority, true);
}

bool GameAnnouncement::ccTouchBegan(Touch*, Event*) {
    return true;
}
