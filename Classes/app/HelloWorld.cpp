#include "app/HelloWorld.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

engine::Scene* HelloWorld::scene() {
    engine::Scene* scene = engine::Scene::create();
    HelloWorld* layer = HelloWorld::create();
    if (scene != nullptr && layer != nullptr)
        scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() {
    return engine::createAutoreleased<HelloWorld>();
}

bool HelloWorld::init() {
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();

    engine::MenuItemImage* close = engine::MenuItemImage::create("CloseNormal.png", "CloseSelected.png", this,
                                                                 menu_selector(HelloWorld::menuCloseCallback));
    if (close != nullptr) {
        const engine::Size size = close->getContentSize();
        close->setPosition(engine::Point(origin.x + visible.width - size.width / 2, origin.y + size.height / 2));
        engine::Menu* menu = engine::Menu::create(close, nullptr);
        menu->setPosition(engine::Point(0, 0));
        addChild(menu, 1, kTagMenu);
    }

    engine::LabelTTF* title = engine::LabelTTF::create("Hello World", "Arial", 24);
    if (title != nullptr) {
        title->setPosition(
            engine::Point(origin.x + visible.width / 2, origin.y + visible.height - title->getContentSize().height));
        addChild(title, 1, kTagTitle);
    }

    engine::Sprite* picture = engine::Sprite::create("HelloWorld.png");
    if (picture != nullptr) {
        picture->setPosition(engine::Point(origin.x + visible.width / 2, origin.y + visible.height / 2));
        addChild(picture, 0, kTagPicture);
    }
    return true;
}

void HelloWorld::menuCloseCallback(engine::Object*) {
    engine::Director::getInstance()->end();
}
