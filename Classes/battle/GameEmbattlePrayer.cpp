// The formation screen's prayer view: the four blessings, the prayer request and its reply, and the way
// back to the formation.
#include "battle/GameEmbattle.h"
#include "hub/HubScreen.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/TextUtils.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// Builds the blessing view inside the screen's content layer and handles the purchase of one
// blessing. onPrayCallback replaces the formation view with this one, and onCloseCallback rebuilds
// the formation from the values kept in the members. A press on an option sends that node's tag as
// the choice and puts up the wait overlay, and recv_Data_Pray takes the overlay down. Child tags
// link the steps: the numbers given while building are the ones sent and looked up later.
constexpr const char* kEmbattleAtlas = "forGui/embattle";
constexpr const char* kPrayAtlas = "forGui/pray";
constexpr float kPrayerHeightCut = 194;
constexpr float kPrayerDrop = 18;
constexpr float kOptionFontSize = 12;
constexpr float kOptionGap = 4;
constexpr float kFightDrop = 16;
constexpr int kButtonSound = 500;
const Size kTitleFallback(320, 36);
const Size kCloseFallback(36, 36);
const Size kBannerFallback(300, 60);
const Size kOptionFallback(64, 64);
const Size kFightFallback(90, 30);

} // namespace

// Rebuilds from the record and channel already held, passing 1 as forGui where onCloseCallback
// passes 0.
void GameEmbattle::onPrayCallback(Object*) {
    makeOneAction();
    gameInit_Prayer(m_channel, m_formation, 1);
}

// A null record returns before anything is touched, so the view on show and the members stay as
// they were. Otherwise the layout runs from the top down, each part starting where the one above
// ends: with a title 36 high and a banner 60 high, the options get the layer's height less 18 and
// less 60.
bool GameEmbattle::gameInit_Prayer(std::int8_t channel, EmbattleData* formation, std::int8_t forGui) {
    if (formation == nullptr)
        return false;
    loadAtlas(kEmbattleAtlas);
    m_formation = formation;
    setChannel(channel);
    setForGui(forGui);

    const Size window = Director::getInstance()->getWinSize();
    Node* layer = content();
    const Size size = resetContent(kPrayerHeightCut, -kPrayerDrop);
    HubScreen::setHubBars(true, true, true);

    // Raised by the same 18 that the layer is lowered by, so the drop moves the other parts but
    // not the backdrop.
    Node* backdrop = centred(screen_kit::pictureFile(hiRes("forGui/d4", "jpg"), window));
    backdrop->setPosition(size.width / 2, size.height / 2 + kPrayerDrop);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = makeSignForm();
    const Size titleSize = title->getContentSize();
    title->setPosition(size.width / 2, size.height);
    layer->addChild(title, kTitleBarTag, kTitleBarTag);
    // The title is centred on the layer's top edge, so only its lower half takes room inside the
    // layer.
    const float titleBottom = size.height - titleSize.height / 2;

    Node* banner = screen_kit::frame("embattle_03.png", kEmbattleAtlas, kBannerFallback);
    banner->ignoreAnchorPointForPosition(false);
    // Anchored at its top edge, so the banner hangs from the title's bottom whatever its height.
    banner->setAnchorPoint(Point(0.5f, 1));
    banner->setPosition(size.width / 2, titleBottom);
    layer->addChild(banner, kBannerTag, kBannerTag);
    const float bannerBottom = titleBottom - banner->getContentSize().height;

    loadAtlas(kPrayAtlas);
    Node* options = Node::create();
    // Takes off what the window has beyond 320, so a layer as wide as the window gives a strip 320
    // wide, with options at 40, 120, 200 and 280. The height is held at zero when title and banner
    // leave no room.
    options->setContentSize(Size(size.width - (window.width - 320), std::max(bannerBottom, 0.0f)));
    const Size optionsSize = options->getContentSize();
    options->setPosition((size.width - optionsSize.width) / 2, 0);
    for (int i = 0; i < kOptions; ++i) {
        Node* option = makePrayerForm(i);
        const float height = option->getContentSize().height;
        // The top edge of a raised option meets the strip's top on a window 480 high; on one 568
        // high it sits 22 lower. The two middle options are raised and the outer two stay at half
        // height, which makes an arch.
        const float upper = optionsSize.height - height / 2 - (window.height - 480) / 4;
        const float x[] = {optionsSize.width / 8, optionsSize.width * 3 / 8, optionsSize.width * 5 / 8,
                           optionsSize.width * 7 / 8};
        const bool raised = i == 1 || i == 2;
        option->setPosition(x[i], raised ? upper : optionsSize.height / 2);
        // The index becomes the option's tag, which onPraySboCallback sends as the choice and
        // setOptionsDisabled searches by, so it must stay 0 to kOptions - 1.
        options->addChild(option, i, i);
    }
    layer->addChild(options, kOptionsTag, kOptionsTag);

    Button* fight =
        screen_kit::faceButton(this, menu_selector(GameEmbattle::onFightCallback),
                               screen_kit::frame("fight.png", kEmbattleAtlas, kFightFallback), kControlTouchPriority);
    // The button's bottom edge lies 16 below the layer's: one 30 high has its centre at -1.
    fight->setPosition(size.width / 2, fight->getContentSize().height / 2 - kFightDrop);
    layer->addChild(fight, kPrayFightTag, kPrayFightTag);
    return true;
}

Node* GameEmbattle::makeSignForm() {
    Node* bar = centred(screen_kit::pictureFile(hiRes("forGui/commonality00"), kTitleFallback));
    const Size size = bar->getContentSize();
    // The caption is optional; without its picture the bar still gets its close button.
    if (Node* caption = getSprite(hiRes("forGui/f109"))) {
        caption->setPosition(size.width / 2, size.height / 2);
        bar->addChild(caption, kTitleCaptionTag, kTitleCaptionTag);
    }
    Button* close = entry_scene::pictureButton(this, menu_selector(GameEmbattle::onCloseCallback),
                                               "forGui/commonality01", nullptr, kControlTouchPriority, kCloseFallback);
    close->setPosition(size.width - close->getContentSize().width / 2, size.height / 2);
    bar->addChild(close, kCloseButtonTag, kCloseButtonTag);
    return bar;
}

// Stacks the button over its label in a node anchored at its centre, which the placing in
// gameInit_Prayer relies on. With a button 64 high and a label 14 high the node is 82 high: the
// button's centre is at 50, the label's at 7, and the gap of 4 lies between them. Without a label
// the node still holds a working button.
Node* GameEmbattle::makePrayerForm(int option) {
    Button* button = screen_kit::faceButton(
        this, menu_selector(GameEmbattle::onPraySboCallback),
        screen_kit::frame(strFormat("pray%02d.png", option), kPrayAtlas, kOptionFallback), kControlTouchPriority);
    const Size buttonSize = button->getContentSize();
    const std::string text = fillTexts(LocalizedString(strFormat("Embattle_Pray_Addition_Str_%d", option).c_str()),
                                       {std::to_string(kPrayAddition), "%"});
    LabelExtShadow* label = LabelExtShadow::create("", kUiFont, kOptionFontSize, Color4B{0, 0, 0, 0});
    Size labelSize;
    if (label != nullptr) {
        label->setStrokeColor(Color3B{0, 0, 0});
        label->setTextColor(Color3B{255, 0, 0});
        label->setString(text);
        // Measured only once the text is set, because the label is created empty.
        labelSize = label->getContentSize();
    }
    Node* node = Node::create();
    const Size size(std::max(buttonSize.width, labelSize.width), buttonSize.height + labelSize.height + kOptionGap);
    node->setContentSize(size);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(size.width / 2, size.height - buttonSize.height / 2);
    node->addChild(button, kOptionButtonTag, kOptionButtonTag);
    if (label != nullptr) {
        label->setPosition(size.width / 2, labelSize.height / 2);
        node->addChild(label, kOptionLabelTag, kOptionLabelTag);
    }
    return node;
}

// The sender is the picture button, while the choice is the tag of the option node around it. A
// sender without a parent returns before the overlay goes up, since no request would follow to
// bring the reply that removes it.
void GameEmbattle::onPraySboCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* option = button != nullptr ? button->getParent() : nullptr;
    if (option == nullptr)
        return;
    GameGc::show(kPrayReply);
    GameApp::send_Data_Pray(option->getTag());
}

// kOptionsTag has the same value as kGridTag, so in the formation view this lookup can find the
// slot grid instead. The cast to Button passes over any child that is not a button, and a missing
// node is skipped too.
void GameEmbattle::setOptionsDisabled(bool disabled) {
    Node* options = content()->getChildByTag(kOptionsTag);
    for (int i = 0; options != nullptr && i < kOptions; ++i) {
        Node* option = options->getChildByTag(i);
        if (auto* button = dynamic_cast<Button*>(option != nullptr ? option->getChildByTag(kOptionButtonTag) : nullptr))
            button->setDisable(disabled);
    }
}

void GameEmbattle::recv_Data_Pray(ByteArray* reply, ActionId actionId) {
    if (reply != nullptr) {
        const std::string text = reply->read_string();
        // Checked after the read and before the text is used. On failure the options stay enabled,
        // so the player can choose again.
        if (!reply->failed()) {
            setOptionsDisabled(true);
            // The text comes from the server and is escaped so that markup characters in it show
            // as plain text.
            GamePopUpManage::getInstance()->addGameCueDate(
                GamePopUpData(GamePopUpData::kOneButton, escapeMarkup(text), " ", " ", " "));
        } else {
            log("GameEmbattle::recv_Data_Pray: the reply does not read whole");
        }
    }
    // Outside both branches, so a null or unreadable reply also ends the wait that
    // onPraySboCallback began.
    GameGc::disappear(actionId, false);
}

// Difficulty, chapter and section are not touched by gameInit_Prayer, so the formation comes back
// for the same section it was opened with.
void GameEmbattle::onCloseCallback(Object*) {
    playSound(kButtonSound);
    // Rebuilt before the pop-in shrinks the screen, so the tutorial's boxes are taken at full size.
    gameInit(m_channel, m_difficultyValueCur, m_chapterID, m_sectionID, m_formation, 0);
    makeOneAction();
}
