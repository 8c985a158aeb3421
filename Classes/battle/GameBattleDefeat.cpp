// The battle's defeat panel: the defeat banner over a dark layer and four buttons that leave the battle
// for the mode's screen, the bag's cards or equipment, or say that replays are not open.
#include "battle/GameBattle.h"

#include "hub/EntryScene.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "model/GameData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

using namespace engine;

namespace {

constexpr float kFormFontSize = 16;
const Color3B kFormTextColour{255, 127, 0};
const Color3B kOutline{0, 0, 0};
constexpr std::uint8_t kShadeAlpha = 128;
// Kind 0 reaches the last return of musicOf(), "music/100.mp3", which is also the track that kind
// 3 gives.
constexpr int kWorldMusicKind = 0;
const Size kFormButtonFallback(64, 64);
constexpr const char* kRefusedRecordTip = "Battle_Record_Unreadable_Str";

// Tries the shadowed label first and falls back to a plain LabelTTF when that one cannot be
// created. The fallback keeps the font, size and text colour but has no outline.
Node* formText(const char* key) {
    LabelExtShadow* text = LabelExtShadow::create(LocalizedString(key), kUiFont, kFormFontSize, Color4B{0, 0, 0, 0});
    if (text == nullptr) {
        LabelTTF* plain = LabelTTF::create(LocalizedString(key), kUiFont, kFormFontSize);
        plain->setColor(kFormTextColour);
        return plain;
    }
    text->setTextColor(kFormTextColour);
    text->setStrokeColor(kOutline);
    text->setString(LocalizedString(key));
    return text;
}

} // namespace

// Stacks the caption under the button in a box as wide as the wider of the two and as high as both
// together. A 64x64 button over an 80x20 caption gives an 80x84 box, with the button centred at
// (40, 52) and the caption at (40, 10). The selector runs on this battle, so it must name one of
// its own methods.
Node* GameBattle::makeButtonTipsForm(const char* image, const char* text, SEL_MenuHandler selector) {
    Button* button = entry_scene::pictureButton(this, selector, image, nullptr, kHudTouchPriority, kFormButtonFallback);
    Node* caption = formText(text);
    const Size buttonSize = button->getContentSize();
    const Size captionSize = caption->getContentSize();
    const Size size(std::max(buttonSize.width, captionSize.width), buttonSize.height + captionSize.height);
    Node* form = Node::create();
    form->setContentSize(size);
    // The box has to be placed by its centre: the half heights that makeSweetTipsForm() adds to
    // its positions count on that.
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(size.width / 2, captionSize.height + buttonSize.height / 2);
    form->addChild(button, kFormButtonTag, kFormButtonTag);
    caption->setPosition(size.width / 2, captionSize.height / 2);
    form->addChild(caption, kFormTextTag, kFormTextTag);
    return form;
}

// Builds the panel at window size but leaves placing it to the caller: onFailFlagRecycle() centres
// it on the content layer and adds it under kResultTag.
Node* GameBattle::makeSweetTipsForm() {
    const Size window = Director::getInstance()->getWinSize();
    LayerColor* panel = LayerColor::create(Color4B{0, 0, 0, kShadeAlpha}, window.width, window.height);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    const float w = window.width;
    const float h = window.height;
    // Zero asks for the defeat banner directly, whatever m_result holds.
    Node* banner = makeResultsOfBattle(0);
    // A centre-anchored banner rests its lower edge on the panel's middle line: with h = 960 and a
    // banner 120 high, the centre is at 540 and the edge at 480.
    banner->setPosition(w / 2, (h + banner->getContentSize().height) / 2);
    panel->addChild(banner, kDefeatBannerTag, kDefeatBannerTag);

    struct Form {
        int tag;
        const char* image;
        const char* text;
        SEL_MenuHandler handler;
    };
    const Form forms[] = {
        {kContinueFormTag, "forGui/be13", "Goon_Str", menu_selector(GameBattle::onContinueCallback)},
        {kIntensifyCardFormTag, "forGui/be14", "Intensify_Card_Str",
         menu_selector(GameBattle::onIntensifyCardCallback)},
        {kIntensifyEquipmentFormTag, "forGui/be15", "Intensify_Equipment_Str",
         menu_selector(GameBattle::onIntensifyEquipmentCallback)},
        {kVideoFormTag, "forGui/be16", "Video_Replay_Str", menu_selector(GameBattle::onVideoCallback)},
    };
    for (const Form& f : forms) {
        Node* form = makeButtonTipsForm(f.image, f.text, f.handler);
        const float half = form->getContentSize().height / 2;
        // With h = 960 and forms 84 high, the continue form is centred at 72, which leaves 30
        // under it. The two side forms are centred at 240 and the equipment form at 282, so its
        // lower edge is level with the side forms' centres.
        switch (f.tag) {
        case kContinueFormTag:
            form->setPosition(w / 2, half + 30);
            break;
        case kIntensifyCardFormTag:
            form->setPosition(w / 6, h / 4);
            break;
        case kIntensifyEquipmentFormTag:
            form->setPosition(w / 2, h / 4 + half);
            break;
        // Takes kVideoFormTag, the one tag of the table without a case of its own.
        default:
            form->setPosition(5 * w / 6, h / 4);
            break;
        }
        panel->addChild(form, f.tag, f.tag);
    }
    return panel;
}

// The channel number picks the way out. Channels 1, 3 and 4 put up GameGc under an action id and
// send a request; channels 6 to 8 just send one. The sender is not used, which lets
// leaveOnRefusedRecord() pass null.
void GameBattle::onContinueCallback(Object*) {
    if (m_music)
        backToWorldMusic(kWorldMusicKind);
    GameWorld* world = GameWorld::running();
    GameData* model = GameData::getInstance();
    switch (m_channel) {
    case 0: {
        // Back to the section list of the chapter the campaign progress remembers.
        WorldCopyFBData* progress = model->worldCopyFBData.get();
        CopyFb_Chapter* chapter =
            progress != nullptr ? progress->chapter(progress->difficultyValueCur, progress->chapterIDCur) : nullptr;
        if (world != nullptr)
            world->gotoWroldCopyFB(progress, chapter, 1);
        return;
    }
    case 1:
        GameGc::show(10720);
        return GameApp::send_Rob_Open();
    case 2:
        if (world != nullptr)
            world->gotoSocial(model->friendsData.get());
        return;
    case 3:
        GameGc::show(10730);
        return GameApp::send_Staircase_Open();
    case 4:
        if (world != nullptr)
            world->gotoUndergroundPalace();
        GameGc::show(10740);
        return GameApp::send_UndergroundPalace_Open();
    case 6:
    case 7:
    case 8:
        return GameApp::send_DownLine_Data_Mod_CopyFB(m_chapterID);
    default:
        log("GameBattle: no way back from a defeat in channel %d", m_channel);
        return;
    }
}

// Reached when recv_Data_Battle_Fight() cannot read a record. endBattle() comes first, so
// m_gameOver is set and any further record is turned away while the screen is being left.
void GameBattle::leaveOnRefusedRecord() {
    endBattle();
    tip(kRefusedRecordTip);
    if (m_channel == kTutorialChannel)
        return leaveForTutorial();
    // Kept alive until the frame ends: a goto frees the screen inside its own reply handler.
    retain();
    autorelease();
    // The defeat panel's way back where it has one.
    if (m_channel >= 0 && m_channel < kWorldBossChannel)
        return onContinueCallback(nullptr);
    // The branches that returned above switch the music themselves, so this covers just the
    // channels still left and the track is not restarted twice.
    if (m_music)
        backToWorldMusic(kWorldMusicKind);
    GameWorld* world = GameWorld::running();
    if (m_channel != kWorldBossChannel) {
        if (world != nullptr)
            world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
        return;
    }
    if (world != nullptr)
        world->gotoBCampaign(0);
    GameGc::show(10750);
    GameApp::send_BCampaign_Open(static_cast<char>(m_difficultyValueCur), m_chapterID);
}

// The index picks the bag's page: 0 here for cards, 1 in the equipment callback.
void GameBattle::onIntensifyCardCallback(Object*) {
    if (GameWorld* world = GameWorld::running())
        world->gotoKnapsack(0);
}

void GameBattle::onIntensifyEquipmentCallback(Object*) {
    if (GameWorld* world = GameWorld::running())
        world->gotoKnapsack(1);
}

void GameBattle::onVideoCallback(Object*) {
    tip("This_Feature_Is_Not_Opened");
}
