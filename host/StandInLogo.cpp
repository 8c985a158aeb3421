#include "StandInLogo.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

namespace host {

engine::Scene* StandInLogo::scene() {
    Scene* scene = Scene::create();
    StandInLogo* layer = createAutoreleased<StandInLogo>();
    if (scene == nullptr || layer == nullptr)
        return nullptr;
    // Tag 0: the scene's root layer, as the game's scenes have it.
    scene->addChild(layer, 0, 0);
    return scene;
}

bool StandInLogo::init() {
    const Size size = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B{24, 28, 40, 255}, size.width, size.height))
        return false;
    const Point centre(size.width / 2, size.height / 2);
    // The art is not in the package: with placeholder art on this draws a labelled box.
    if (Sprite* picture = Sprite::create("logo.png")) {
        picture->setScale(2.0f);
        picture->setPosition(centre.x, centre.y + 40);
        addChild(picture);
    }
    if (LabelTTF* title = LabelTTF::create("Kestrel", "", 32)) {
        title->setPosition(centre.x, centre.y - 60);
        addChild(title);
    }
    if (LabelTTF* note = LabelTTF::create("logo scene (host stand-in)", "", 12)) {
        note->setPosition(centre.x, centre.y - 95);
        addChild(note);
    }
    return true;
}

} // namespace host
