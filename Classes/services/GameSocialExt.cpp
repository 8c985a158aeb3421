/*
 * Builds the popup's item buttons and turns a tap on one into an action on the entry at the same
 * index. The entries are filled in from outside through setBundledVariate, in the order
 * friendEntries gives them, while makeSecondMenu draws the buttons. A button's tag is the only
 * link between the two, so picture order and entry order must agree. The lineup and duel texts go
 * out as commands at once, the delete text waits in a confirmation, and the letter entry opens
 * another form.
 */
#include "services/GameSocialExt.h"

#include "hub/GameWorld.h"
#include "services/GameLetter.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "net/GameApp.h"
#include "net/IntroduceStruct.h"

#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;
using screen_kit::child;
using screen_kit::picture;

GameSocialExt* GameSocialExt::create() {
    return createAutoreleased<GameSocialExt>();
}

GameSocialExt::GameSocialExt() : HubPanel("GameSocialExt") {
    setMenuHandlerPriorityAsRewrite(-128);
}

GameSocialExt::~GameSocialExt() {
    m_entries.clear();
}

bool GameSocialExt::init() {
    // A clear full-window layer and the full-window panel over it.
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kPanelTag);
}

// A command text is a row of fields joined by '&', which onSecnodMenuCallback cuts apart again
// with SplitString. For id 57 the lineup text is "457&410820", the duel text "22&457&410178" and
// the delete text "457&410177". The letter entry holds the plain name instead, since it is never
// split.
std::vector<SecondVariate> GameSocialExt::friendEntries(int id, const std::string& name) {
    const std::string player = "4" + std::to_string(id);
    std::vector<SecondVariate> entries(kEntries);
    entries[kLetter].id = id;
    entries[kLetter].text = name;
    entries[kLineup].id = kLineupReply;
    entries[kLineup].text = player + "&4" + std::to_string(kLineupReply);
    entries[kDuel].id = kDuelReply;
    entries[kDuel].text = "22&" + player + "&4" + std::to_string(kDuelReply);
    entries[kDelete].id = kDeleteReply;
    entries[kDelete].text = player + "&4" + std::to_string(kDeleteReply);
    return entries;
}

// Clears the panel first, so a second call replaces the menu. A count of zero or less leaves an
// empty tile 40 high.
void GameSocialExt::makeSecondMenu(char count, const std::string*) {
    Node* panel = getChildByTag(kPanelTag);
    if (panel == nullptr)
        return;
    panel->removeAllChildrenWithCleanup(true);
    const int n = count > 0 ? count : 0;
    const Size size = panel->getContentSize();
    const Point middle(size.width / 2, size.height / 2);
    const float width = size.width - 48;
    const float height = kItemHeight * static_cast<float>(n);

    Node* tile = screen_kit::scale9Box("forGui/squared6", Size(width, height + 40));
    tile->setPosition(middle);
    panel->addChild(tile, kTileTag, kTileTag);

    LayerColor* items = LayerColor::create(Color4B{0, 0, 0, 0}, width, height);
    screen_kit::centre(items, middle);
    for (int i = 0; i < n; ++i) {
        Node* face = picture("popup/popupM", "png", Size(140, 36));
        Node* caption = picture(strFormat("forGui/f%d", 97 + i).c_str(), "png", Size(80, 20));
        caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(caption, 0, 0);
        Button* button =
            screen_kit::faceButton(this, menu_selector(GameSocialExt::onSecnodMenuCallback), face, controlPriority());
        // A skipped button leaves a gap, but the others keep their tags and so their entries.
        if (button == nullptr)
            continue;
        // Item 0 is at the top. With five items the layer is 200 high and the centres lie at 180,
        // 140, 100, 60 and 20.
        button->setPosition(width / 2, height - height / static_cast<float>(2 * n) * static_cast<float>(2 * i + 1));
        items->addChild(button, i, i);
    }
    panel->addChild(items, kItemsTag, kItemsTag);
}

Node* GameSocialExt::item(int index) const {
    return screen_kit::at(const_cast<GameSocialExt*>(this), {kPanelTag, kItemsTag, index});
}

// The letter is added to the world's showing form and not to this menu, which closes right after.
// Without a running world or such a form nothing opens.
void GameSocialExt::openLetter(const SecondVariate& entry) {
    GameWorld* world = GameWorld::running();
    Node* layer = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameLetter* letter = layer != nullptr ? GameLetter::create() : nullptr;
    if (letter == nullptr)
        return;
    IntroduceStruct info;
    info.headline = entry.text;
    info.values[2] = entry.id;
    letter->setMenuHandlerPriorityAsRewrite(getMenuHandlerPriorityAsRewrite() - 1);
    letter->setfullScreen(true, false, true);
    letter->setOriginal(true, false, true);
    letter->makeLetter(info);
    layer->addChild(letter);
}

// Sends nothing itself: the queued popup carries the command text.
void GameSocialExt::confirmDelete(const SecondVariate& entry) {
    GamePopUpData confirm(GamePopUpData::kTwoButtons, LocalizedString("Social_Delete_Str"), entry.text);
    confirm.title = LocalizedString("Tips_Str");
    confirm.actionKind = GamePopUpData::kSendCommand;
    GamePopUpManage::getInstance()->addGameCueDate(confirm);
}

void GameSocialExt::onSecnodMenuCallback(Object* sender) {
    const int index = screen_kit::tagOf(sender);
    if (index >= 0 && index < static_cast<int>(m_entries.size())) {
        const SecondVariate& entry = m_entries[static_cast<std::size_t>(index)];
        if (index == kLetter)
            openLetter(entry);
        else if (index == kLineup || index == kDuel)
            GameApp::send_PopUp(SplitString(entry.text, '&'));
        else if (index == kDelete)
            confirmDelete(entry);
    }
    // Reached for the close entry and for an index out of range too. It stays last because the
    // entry used above is a reference into this menu's own list.
    closeRestoringBars();
}
