#include "equipment/GameGoodsDetail.h"
#include "hub/HubScreen.h"

#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "model/CommonHeader.h"
#include "model/records/Item_Details.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

GameGoodsDetail* GameGoodsDetail::create() {
    return createAutoreleased<GameGoodsDetail>();
}

GameGoodsDetail::GameGoodsDetail() : HubScreen({-128, -129}, Purge::kNothing) {}

bool GameGoodsDetail::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 128}, window.width, window.height), 0, 0);
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), kContentTag, kContentTag);
    setTouchEnabled(true);
    return true;
}

void GameGoodsDetail::onEnter() {
    Layer::onEnter();
}

bool GameGoodsDetail::gameInit(char, Item_Details* item, char, char, bool change) {
    Node* content = getChildByTag(kContentTag);
    content->removeAllChildrenWithCleanup(true);
    if (item == nullptr)
        return false;
    m_itemId = item->gid;
    const Size size = content->getContentSize();
    const int prio = controlPriority();
    const std::string text = richBlock(item->nickName, screen_kit::starColour(item->grade)) +
                             richBlock(" " + item->resumeStr, Color3B{255, 255, 255});
    if (LabelExtHTML* name =
            LabelExtHTML::create(text, Size(260, 0), 1, kUiFont, 14, Color3B{255, 255, 255}, prio, false, 1.0f)) {
        name->setPosition(size.width / 2, size.height / 2 + 40);
        content->addChild(name, kNameTag, kNameTag);
    }
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameGoodsDetail::onCloseCallback),
                                   screen_kit::picture("forGui/commonality01", "png", Size(40, 40)), prio)) {
        close->setPosition(size.width - 40, size.height - 40);
        content->addChild(close, kCloseTag, kCloseTag);
    }
    if (change) {
        if (Button* swap = screen_kit::faceButton(this, menu_selector(GameGoodsDetail::onChangeCallback),
                                                  screen_kit::picture("forGui/b7", "png", Size(100, 36)), prio)) {
            swap->setPosition(size.width / 2, size.height / 2 - 60);
            content->addChild(swap, kChangeTag, kChangeTag);
        }
    }
    return true;
}

void GameGoodsDetail::onCloseCallback(Object*) {
    restoreBars();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void GameGoodsDetail::onChangeCallback(Object* sender) {
    const std::function<void()> onChange = m_onChange;
    onCloseCallback(sender);
    if (onChange)
        onChange();
}

void registerGameGoodsDetailScreen() {
    registerScreenWith<GameGoodsDetail>(
        &WorldScreens::goodsDetail, [](GameGoodsDetail& detail, const GoodsDetailOpening& opening) {
            detail.setMenuHandlerPriorityAsRewrite(opening.menuPriority);
            detail.gameInit(opening.channel, opening.item, opening.operations, opening.seat, opening.change);
            detail.setOnChange(opening.onChange);
            detail.setfullScreen(opening.horn, opening.headline, opening.operation);
            detail.setOriginal(opening.horn, opening.headline, opening.operation);
            detail.setPosition(0, 0);
        });
}
