/*
 * Shows the settings screen: a title, a banner with a share button, and a table whose rows are
 * described by kRows. init makes the content layer, and gameInit fills it and has to run after. A
 * row is rebuilt from scratch whenever the table asks for it, so its switch shows what GameWorld
 * holds at that moment. The two switches go through toggle, which changes the running world and
 * the saved login record together; the other rows request the announcement, enter the SDK's pages
 * or open the website.
 */
#include "services/GameSet.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "app/GameRes.h"
#include "app/SdkWrappers.h"
#include "model/GameData.h"
#include "net/GameApp.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

using namespace engine;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/set";
constexpr const char* kRecordFile = "loginsrv.bin";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
const Color3B kRed{255, 0, 0};
const Size kRowFallback{GameSet::kCellWidth, 56};
const Size kRowLabelFallback{80, 20};
const Size kSwitchFallback{60, 26};
const Size kLinkFallback{56, 24};

// What one table row needs: the art of its label, the caption of its button and the handler the
// button calls.
struct RowArt {
    const char* label;
    const char* caption; // null for a switch
    SEL_MenuHandler handler;
};

// The position in this array is the row number. makeRow compares that number with kMusicRow and
// kUserCenterRow, so moving a line means changing those constants too. The last label is the path
// of a picture of its own; the others are frames in the atlas.
const RowArt kRows[GameSet::kRowCount] = {
    {"set07.png", nullptr, menu_selector(GameSet::onBackMusicCallback)},
    {"set08.png", nullptr, menu_selector(GameSet::onSoundCallback)},
    {"set09.png", "forGui/f50", menu_selector(GameSet::onSignCallback)},
    {"set10.png", "forGui/f50", menu_selector(GameSet::onStrategyCallback)},
    {"set11.png", "forGui/f51", menu_selector(GameSet::onWebsiteCallback)},
    {"forGui/f158", "forGui/f50", menu_selector(GameSet::onUserCenterCallback)},
};

Node* switchFace(bool on) {
    return frame(on ? "set04.png" : "set03.png", kAtlas, kSwitchFallback);
}

Node* linkFace(const char* caption) {
    Node* face = picture("forGui/b9", "png", kLinkFallback);
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return face;
}

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// A picture with a second node right of it, vertically centred, in a node of both together.
Node* pair(Node* left, Node* right, int rightTag) {
    // The group is as wide as both and as high as the taller one. A 90 by 20 picture and a 50 by
    // 24 button give 140 by 24, with centres at 45 and 115, both at height 12.
    const Size l = left->getContentSize();
    const Size r = right->getContentSize();
    Node* group = Node::create();
    group->setContentSize(Size(l.width + r.width, std::max(l.height, r.height)));
    group->ignoreAnchorPointForPosition(false);
    const float middle = group->getContentSize().height / 2;
    screen_kit::centre(left, Point(l.width / 2, middle));
    screen_kit::centre(right, Point(l.width + r.width / 2, middle));
    group->addChild(left, GameSet::kGroupPictureTag, GameSet::kGroupPictureTag);
    group->addChild(right, rightTag, rightTag);
    return group;
}

} // namespace

void registerGameSetScreen() {
    registerScreen<GameSet>(&WorldScreens::set);
}

GameSet* GameSet::create() {
    return createAutoreleased<GameSet>();
}

GameSet::GameSet() : HubScreen({kTouchPriority, kControlPriority}) {}

GameSet::~GameSet() {
    log("~GameSet");
}

bool GameSet::init() {
    // The layer made under kContentTag is the one gameInit looks up; without it gameInit builds
    // nothing and still returns true.
    return initWithBaseLayers(99, 29.5f, Color4B{0, 0, 0, 0}, kContentTag);
}

bool GameSet::gameInit() {
    Node* content = getChildByTag(kContentTag);
    if (content == nullptr)
        return true;
    // Emptied first, so a further call rebuilds the screen instead of stacking a second one on it.
    content->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kAtlas);
    const Size size = content->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // Left edge of the design-width column centred in the window: a window 80 wider than the
    // design starts it at 40. The side bars are placed from it.
    const float columnLeft = (window.width - screen_kit::kDesignWidth) / 2;

    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameSet::onCloseCallback), "set00.png", kAtlas,
                                            "forGui/f52", 0, kTitleCaptionTag, kCloseTag);
    // The layout runs down from here. With content 400 high and a title 50 high this is 370, and
    // the banner's top comes 8 above it, at 378.
    const float titleBottom = size.height + 20 - title->getContentSize().height;
    title->setPosition(size.width / 2, titleBottom);
    // The tag is also the z-order here and below, so what covers what follows the tag values, not
    // the order of these calls.
    content->addChild(title, kTitleTag, kTitleTag);

    // As large as the window and centred on the content, so its children are placed with window
    // measures even where the window is wider than the content.
    Node* backdrop = Node::create();
    backdrop->setContentSize(window);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->setPosition(size.width / 2, size.height / 2);
    Node* art = picture("forGui/d13", "jpg", Size(320, 480));
    art->setPosition(window.width / 2, window.height / 2 - 24);
    backdrop->addChild(art, 0, 0);
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        bar->setAnchorPoint(Point(0.5f, 1.0f));
        const float half = bar->getContentSize().width / 2;
        // The bars are anchored at their top middle, so half a width moves each one inside the
        // column. With the column starting at 40, a 16 wide left bar is centred at 48.
        bar->setPosition(side == 1 ? columnLeft + half : columnLeft + screen_kit::kDesignWidth - half, window.height);
        backdrop->addChild(bar, side, side);
    }
    Node* box = screen_kit::scale9Box("forGui/squared10", Size(size.width - 32, size.height / 2));
    box->setPosition(window.width / 2, window.height / 2);
    box->setVisible(false);
    backdrop->addChild(box, kBoxTag, kBoxTag);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* banner = makeExplainForm("set01.png");
    banner->setAnchorPoint(Point(0.5f, 1.0f));
    const float bannerTop = titleBottom + 8;
    banner->setPosition(size.width / 2, bannerTop);
    content->addChild(banner, kBannerTag, kBannerTag);

    const float holderTop = bannerTop - banner->getContentSize().height - 8;
    // Continues the example: a 60 high banner with its top at 378 gives a holderTop of 310 and a
    // holder 334 high, reaching from -24 up to 310. The clamp keeps the height from going negative
    // when title and banner take up all the room.
    const Size holderSize(size.width - 32, std::max(0.0f, holderTop + 24));
    Node* holder = clearLayer(holderSize);
    holder->setPosition((size.width - holderSize.width) / 2, -24);
    TableView* table = TableView::create(this, Size(kCellWidth, holderSize.height));
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    table->setVerticalFillOrder(kTableViewFillTopDown);
    // The table gets the same touch priority as the buttons in its rows.
    table->setTouchPriority(kControlPriority);
    table->setPosition((holderSize.width - kCellWidth) / 2, 0);
    holder->addChild(table, kListTag, kListTag);
    content->addChild(holder, kHolderTag, kHolderTag);
    table->reloadData();
    return true;
}

Node* GameSet::makeExplainForm(const char* frameName) {
    Node* back = frame(frameName, kAtlas, Size(300, 60));
    const Size size = back->getContentSize();
    Node* banner = Node::create();
    banner->setContentSize(size);
    banner->ignoreAnchorPointForPosition(false);
    back->setPosition(size.width / 2, size.height / 2);
    banner->addChild(back, kBannerFrameTag, kBannerFrameTag);

    Node* shareFace = frame("set06.png", kAtlas, Size(50, 24));
    Button* share = screen_kit::faceButton(this, menu_selector(GameSet::onShareCallback), shareFace, kControlPriority);
    // If no button could be made, the bare face takes its place, so the group keeps its layout but
    // cannot be pressed.
    Node* shareGroup =
        pair(frame("set05.png", kAtlas, Size(90, 20)), share ? static_cast<Node*>(share) : shareFace, kShareButtonTag);
    shareGroup->setPosition(size.width / 2 - 12, size.height / 2);
    banner->addChild(shareGroup, kShareGroupTag, kShareGroupTag);

    Node* amount = screen_kit::label("300", 14, kRed);
    // An empty node replaces a missing label, because pair reads the size of both its arguments.
    Node* rewardGroup =
        pair(frame("set12.png", kAtlas, Size(40, 20)), amount ? amount : Node::create(), kRewardTextTag);
    rewardGroup->setAnchorPoint(Point(1.0f, 0.5f));
    // Anchored at its right edge, which lands one group width less 4 from the banner's right side:
    // a 60 wide group in a 300 wide banner spans 184 to 244.
    rewardGroup->setPosition(size.width - rewardGroup->getContentSize().width + 4, 16);
    banner->addChild(rewardGroup, kRewardGroupTag, kRewardGroupTag);
    return banner;
}

TableView* GameSet::list() const {
    // The table sits inside the holder, not directly in the content, so it takes two steps by tag;
    // there is none before gameInit has run.
    return dynamic_cast<TableView*>(
        screen_kit::child(screen_kit::child(getChildByTag(kContentTag), kHolderTag), kListTag));
}

Size GameSet::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

unsigned int GameSet::numberOfCellsInTableView(TableView*) {
    return kRowCount;
}

TableViewCell* GameSet::tableCellAtIndex(TableView* table, unsigned int index) {
    const int row = static_cast<int>(index);
    if (TableViewCell* cell = table->dequeueCell()) {
        // The recycled cell keeps its container, and only the content is replaced with that of the
        // new row.
        setSetFrom(cell->getChildByTag(kContainerTag), row);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(makeSetFrom(Size(kCellWidth, kCellHeight), row), 0, kContainerTag);
    return cell;
}

Node* GameSet::makeSetFrom(const Size& size, int index) {
    Node* container = Node::create();
    container->setContentSize(size);
    // Filling goes through the same method as recycling, so new and reused cells cannot differ.
    setSetFrom(container, index);
    return container;
}

void GameSet::setSetFrom(Node* container, int index) {
    if (container == nullptr)
        return;
    // Done before the row is made, so an index out of range leaves the container empty rather than
    // showing the old row.
    container->removeAllChildrenWithCleanup(true);
    Node* row = makeRow(index);
    if (row == nullptr)
        return;
    const Size size = row->getContentSize();
    // The container takes the size of the row's art, which replaces the size makeSetFrom gave it.
    container->setContentSize(size);
    row->setPosition(size.width / 2, size.height / 2);
    container->addChild(row, kRowTag, kRowTag);
}

Node* GameSet::makeRow(int index) {
    // Keeps the index inside kRows, which is read without a further check.
    if (index < 0 || index >= kRowCount)
        return nullptr;
    const RowArt& art = kRows[index];
    screen_kit::loadAtlas(kAtlas);
    Node* row = frame("set02.png", kAtlas, kRowFallback);
    const Size size = row->getContentSize();
    Node* label = index == kUserCenterRow ? picture(art.label, "png", kRowLabelFallback)
                                          : frame(art.label, kAtlas, kRowLabelFallback);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(16, size.height / 2);
    row->addChild(label, kRowLabelTag, kRowLabelTag);

    Node* face = nullptr;
    if (art.caption == nullptr) {
        GameWorld* world = GameWorld::running();
        // A switch shows the live setting, and shows off when no world is running. Only the two
        // rows without a caption come here, so an index other than kMusicRow means sound.
        const bool on = world != nullptr && (index == kMusicRow ? world->getMusic() : world->getSound());
        face = switchFace(on);
    } else {
        face = linkFace(art.caption);
    }
    if (Button* button = screen_kit::faceButton(this, art.handler, face, kControlPriority)) {
        const float width = button->getContentSize().width;
        // Placed one full button width from the row's right edge, so a 60 wide switch gets an x of
        // the row's width less 60.
        button->setPosition(size.width - width, size.height / 2);
        row->addChild(button, kRowButtonTag, kRowButtonTag);
    }
    return row;
}

void GameSet::toggle(Object* sender, bool music) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    screen_kit::loadAtlas(kAtlas);
    // The whole record is read, one field is changed and all of it is written back, which keeps
    // the other saved values.
    Loginsrv record = GameRes::getInstance()->getLoginsrv(kRecordFile);
    // The new value is the opposite of what the world holds, not of what the record says. With
    // music playing, getMusic() is true, so on becomes false: the music stops, the record stores
    // false and the switch gets its off face.
    const bool on = !(music ? world->getMusic() : world->getSound());
    if (music) {
        log("onBackMusicCallback--背景音乐");
        world->setMusic(on);
        record.music = on;
        // Music has to be started or stopped at once; for sound, setting the flag is all that
        // happens here.
        if (on) {
            world->initBackgroundMusic();
            world->playBackgroundMusic();
        } else {
            world->stopBackgroundMusic();
        }
    } else {
        log("onSoundCallback--音效");
        world->setSound(on);
        record.sound = on;
    }
    // Updates just the pressed button, so the table need not be reloaded; a later rebuild of the
    // row reads the same value from the world.
    if (auto* button = dynamic_cast<Button*>(sender))
        button->setImageForState(switchFace(on), Button::kStateNormal);
    GameRes::getInstance()->saveLoginsrv(kRecordFile, record);
}

void GameSet::onBackMusicCallback(Object* sender) {
    toggle(sender, true);
}

void GameSet::onSoundCallback(Object* sender) {
    toggle(sender, false);
}

void GameSet::onSignCallback(Object*) {
    log("onSignCallback--公告");
    // The wait is put up before the request goes out, under the id of the reply it is for.
    GameGc::show(kAnnouncementReply);
    GameApp::send_Data_Announcement();
}

void GameSet::onStrategyCallback(Object*) {
    log("onStrategyCallback--攻略");
    KavoSdk_EnterBBS();
}

void GameSet::onWebsiteCallback(Object*) {
    log("onWebsiteCallback--官网");
    // Each step of the lookup may come up empty, and each result is tested before use. A missing
    // table, entry or address, or an empty address, makes the button do nothing.
    Dictionary* config = explain_art::packagedTable("config.plist");
    auto* website = dynamic_cast<Dictionary*>(config ? config->objectForKey("Website6") : nullptr);
    const String* url = website ? website->valueForKey("url") : nullptr;
    if (url != nullptr && !url->str().empty())
        openURL(url->str());
}

void GameSet::onUserCenterCallback(Object*) {
    log("onUserCenterCallback--用户中心");
    KavoSdk_EnterUserCenter();
}

void GameSet::onShareCallback(Object*) {
    log("onShareCallback--分享");
    GameWorld* world = GameWorld::running();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    // The tip is created only when there is a node to hold it; without a world or its panel node
    // the press has no effect.
    GameTip* tip = panels ? GameTip::create() : nullptr;
    if (tip == nullptr)
        return;
    tip->gameInit(LocalizedString("This_Feature_Is_Not_Opened"), kTipSeconds);
    const Size window = Director::getInstance()->getWinSize();
    tip->setPosition(window.width / 2, window.height / 2);
    panels->addChild(tip);
}

void GameSet::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    // With no world there is no home page to go to, so the screen stays as it is.
    if (world == nullptr)
        return;
    world->playSound(kClickSound);
    // The home page data is lent as a raw pointer; GameData keeps owning it.
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
