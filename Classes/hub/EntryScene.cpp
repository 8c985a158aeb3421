#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/BaseLayers/LayerExt.h"
#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/GameManage.h"
#include "app/TextUtils.h"
#include "hub/GameWorld.h"
#include "model/CommonHeader.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace entry_scene {

namespace {

constexpr float kLogoTopMargin = 32;
constexpr float kDesignHeight = 480;
constexpr float kExtraHeightShare = 0.375f;
constexpr float kMusicVolume = 0.5f;
constexpr float kEffectsVolume = 1.0f;
constexpr int kPreloadedEffects[] = {500, 501, 502};
constexpr const char* kMenuMusic = "music/101.mp3";
// What the layout assumes when the picture is missing.
const Size kCoverFallback{320, 480};

std::string effectName(int number) {
    return strFormat("music/%d.mp3", number);
}

} // namespace

Scene* sceneWithRoot(Layer* root, bool backKey) {
    Scene* scene = Scene::create();
    if (scene == nullptr || root == nullptr)
        return nullptr;
    const Size window = Director::getInstance()->getWinSize();
    root->setAnchorPoint(Point(0.5f, 0.5f));
    root->ignoreAnchorPointForPosition(false);
    root->setPosition(window.width / 2, window.height / 2);
    scene->addChild(root, 0, 0);
    if (backKey) {
        if (LayerExt* keys = LayerExt::create())
            scene->addChild(keys);
    }
    return scene;
}

void pollPopUps(Node* layer) {
    GamePopUpManage* popUps = GamePopUpManage::getInstance();
    if (!popUps->isShow())
        popUps->show(layer);
}

void preloadAudio(bool music, bool sound) {
    AudioEngine* audio = AudioEngine::getInstance();
    if (music) {
        audio->preloadBackgroundMusic(kMenuMusic);
        audio->setBackgroundMusicVolume(kMusicVolume);
    }
    if (sound) {
        for (int number : kPreloadedEffects)
            audio->preloadEffect(effectName(number).c_str());
        audio->setEffectsVolume(kEffectsVolume);
    }
}

void playEffect(int number) {
    AudioEngine::getInstance()->playEffect(effectName(number).c_str());
}

Point logoPosition(const Size& cover, const Size& logo) {
    const float extra = Director::getInstance()->getWinSize().height - kDesignHeight;
    return Point(cover.width / 2, cover.height - logo.height / 2 - kLogoTopMargin + extra * kExtraHeightShare);
}

Node* makeCoverNode(bool withLogo) {
    Node* node = Node::create();
    Node* cover = screen_kit::pictureFile(FIT_STR("logo/cover", "jpg", true), kCoverFallback);
    const Size size = cover->getContentSize();
    node->setContentSize(size);
    cover->setAnchorPoint(Point(0.5f, 0.5f));
    cover->setPosition(size.width / 2, size.height / 2);
    node->addChild(cover, 0, 0);
    if (withLogo) {
        if (Sprite* logo = getSprite(FIT_STR("logo/gameLogo", "png", true))) {
            logo->setPosition(logoPosition(size, logo->getContentSize()));
            node->addChild(logo, 1, 1);
        }
    }
    return node;
}

Button* pictureButton(Object* target, SEL_MenuHandler handler, const char* image, const char* title, int touchPriority,
                      const Size& fallback) {
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, touchPriority);
    if (button == nullptr)
        return nullptr;
    Node* face = screen_kit::pictureFile(FIT_STR(image, "png", true), fallback);
    button->setImageForState(face, Button::kStateNormal);
    if (title != nullptr) {
        if (Sprite* caption = getSprite(FIT_STR(title, "png", true))) {
            const Size size = face->getContentSize();
            caption->setPosition(size.width / 2, size.height / 2);
            face->addChild(caption, 1);
        }
    }
    return button;
}

void releaseSceneArt(Node* layer) {
    GameEffectCache::purgeInstance();
    layer->removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeAllTextures();
}

void enterWorld(const char* from) {
    GameManage* scenes = GameManage::getInstance();
    Scene* world = scenes->newOneScene(SceneWorld);
    if (world == nullptr) {
        log("%s: no world to enter yet (scene 6)", from);
        return;
    }
    // The hub builds its tree and puts the loading overlay up before the scene runs.
    if (auto* hub = dynamic_cast<GameWorld*>(world->getChildByTag(0))) {
        hub->gameInit();
        hub->setLoading();
    }
    scenes->replaceScene(world, SceneWorld);
}

} // namespace entry_scene
