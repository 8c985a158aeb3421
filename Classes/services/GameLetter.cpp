/*
 * Builds a small letter dialog and sends what the player types to one receiver. The opener sets
 * the touch priority, then calls makeLetter(), which stores the receiver and fills the panel made
 * by init() with the paper, the name, the edit box and two buttons. The send button reads the box
 * through editBox(), checks the text, stores it and hands it to GameApp with the stored player id
 * before the dialog closes. The cancel button only closes. The box is found again through its
 * tags, not through a kept pointer.
 */
#include "services/GameLetter.h"
#include "hub/HubScreen.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/PlayerText.h"
#include "model/CommonHeader.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"

using namespace engine;
using screen_kit::child;
using screen_kit::picture;

namespace {

const Size kPaperFallback{280, 160};
const Size kButtonFallback{90, 34};
const Size kCaptionFallback{40, 16};
const Size kEditSize{230, 64};

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// The caption is a child of the face, placed at half its width and height, so both move as one
// button. A face of 90 by 34 puts the caption at (45, 17).
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* caption, int priority) {
    Node* face = picture("popup/infomationBtn", "png", kButtonFallback);
    Node* text = picture(caption, "png", kCaptionFallback);
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return screen_kit::faceButton(target, handler, face, priority);
}

} // namespace

GameLetter* GameLetter::create() {
    return createAutoreleased<GameLetter>();
}

GameLetter::GameLetter() : HubPanel("GameLetter") {}

bool GameLetter::init() {
    // The clear full-window back (kBackTag) and the panel layer over all of it.
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kPanelTag);
}

// The receiver is stored before the panel is looked up, so id and name are kept even when there is
// no panel to fill. A second call removes the old children and builds the dialog anew, which also
// drops text typed so far.
void GameLetter::makeLetter(const IntroduceStruct& info) {
    setPID(info.values[2]);
    setNickName(info.headline);
    Node* panel = getChildByTag(kPanelTag);
    if (panel == nullptr)
        return;
    panel->removeAllChildrenWithCleanup(true);
    const Size window = panel->getContentSize();
    const Point middle(window.width / 2, window.height / 2);
    Node* paper = picture("popup/paper", "png", kPaperFallback);
    paper->setPosition(middle);
    panel->addChild(paper, kPaperTag, kPaperTag);

    const Size size = paper->getContentSize();
    Node* content = clearLayer(size);
    // A layer ignores its anchor point by default; without this the position would place its lower
    // left corner and the content would not lie over the paper.
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(Point(0.5f, 0.5f));
    content->setPosition(middle);
    panel->addChild(content, kContentTag, kContentTag);

    if (LabelTTF* name = screen_kit::label(info.headline, 14, Color3B{255, 255, 255})) {
        name->setAnchorPoint(Point(0.5f, 1));
        name->setPosition(size.width / 2, size.height - 12);
        content->addChild(name, kNameTag, kNameTag);
    }
    Scale9Sprite* background = Scale9Sprite::create(getFile(FIT_STR("forGui/switch-mask", "png", true)));
    if (EditBox* box = EditBox::create(kEditSize, background)) {
        box->setPlaceHolder("editing");
        box->setFont(kUiFont, 14);
        box->setFontColor(Color3B{0, 0, 0});
        box->setMaxLength(kMaxLength);
        box->setInputMode(kEditBoxInputModeSingleLine);
        box->setInputFlag(kEditBoxInputFlagInitialCapsAllCharacters);
        box->setReturnType(kKeyboardReturnTypeDefault);
        // At the dialog's own priority: registered after the dialog, the box is asked first.
        box->setTouchPriority(touchPriority());
        box->setDelegate(this);
        box->setPosition(size.width / 2, size.height / 2 + 4);
        content->addChild(box, kEditTag, kEditTag);
    }
    // The bar is 20 high and centred at 26, so it covers 16 to 36 above the paper's lower edge. On
    // a paper 280 wide the buttons sit at 70 and 210.
    Node* bar = clearLayer(Size(size.width, 20));
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Point(0.5f, 0.5f));
    bar->setPosition(size.width / 2, 26);
    const int buttons = controlPriority();
    if (Button* send = captionButton(this, menu_selector(GameLetter::onSendCallback), "forGui/f84", buttons)) {
        send->setPosition(size.width / 4, 10);
        bar->addChild(send, kSendTag, kSendTag);
    }
    if (Button* cancel = captionButton(this, menu_selector(GameLetter::onCloseCallback), "forGui/f88", buttons)) {
        cancel->setPosition(size.width * 3 / 4, 10);
        bar->addChild(cancel, kCancelTag, kCancelTag);
    }
    content->addChild(bar, kBarTag, kBarTag);
}

// Looked up on each call, so a rebuild by makeLetter() cannot leave a stale pointer behind.
// Callers must check for null.
EditBox* GameLetter::editBox() const {
    return dynamic_cast<EditBox*>(child(child(getChildByTag(kPanelTag), kContentTag), kEditTag));
}

void GameLetter::onSendCallback(Object*) {
    EditBox* box = editBox();
    const std::string text = box != nullptr ? box->getText() : std::string();
    // The receiver's screen shows the letter as it is; a refused one stays in the box to be mended.
    if (!isSendablePlayerText(text, kMaxLength)) {
        log("GameLetter: letter refused (%zu bytes)", text.size());
        return;
    }
    // The text is stored first because the request below reads m_contentStr. The close stays last,
    // after the members have been used.
    setContentStr(text);
    GameGc::show(kSendReply);
    GameApp::send_Data_Mail_Send(m_pid, m_contentStr);
    closeRestoringBars();
}

void GameLetter::onCloseCallback(Object*) {
    closeRestoringBars();
}

// The edit box callbacks keep nothing, since onSendCallback() reads the box itself. The return key
// therefore neither sends the letter nor closes the dialog.
void GameLetter::editBoxEditingDidBegin(EditBox*) {
    log("GameLetter editing began");
}

void GameLetter::editBoxEditingDidEnd(EditBox*) {
    log("GameLetter editing ended");
}

void GameLetter::editBoxTextChanged(EditBox*, const std::string& text) {
    log("GameLetter text changed: %zu bytes", text.size());
}

void GameLetter::editBoxReturn(EditBox*) {
    log("GameLetter return");
}
