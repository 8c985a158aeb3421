#pragma once
// The scene manager: makes the game's scenes by number and switches the running scene, keeping the
// previous scene's number. A number without a factory (unknown, or not registered yet) makes no scene:
// the builders return null and the switches return false, leaving everything as it was.

#include "engine/Object.h"

#include <array>
#include <functional>

namespace engine {
class Scene;
}

// Scene numbers as the rest of the game passes them; 0 means none recorded.
enum SceneType : int {
    SceneNone = 0,
    SceneLogo = 2,
    SceneStartMenu = 3,
    SceneRoleCreation = 4,
    SceneNoticeBoard = 5,
    SceneWorld = 6,
};

class GameManage : public engine::Object {
public:
    // Builds a new (autoreleased, not yet running) scene, or null.
    using SceneFactory = std::function<engine::Scene*()>;

    // A running scene with this tag is a loading scene.
    static constexpr int kLoadingSceneTag = 1101;

    static GameManage* getInstance();
    static void purgeInstance();

    // Each scene's own unit registers its factory; an empty function clears the slot.
    void setSceneFactory(SceneType type, SceneFactory factory);

    engine::Scene* getScene(SceneType type);
    engine::Scene* newOneScene(SceneType type);

    // The director's first scene; sets curScene but records no current type.
    bool runWithScene(SceneType type);
    // Replaces the running scene (no transition); a recorded current type becomes the previous one.
    bool replaceScene(engine::Scene* scene, SceneType type);
    // A new scene of the previous type replaces the running one; the previous type is then forgotten.
    bool runPreviousScene();

    bool isLoadingScene() const;
    bool loadingSceneToNextScene();
    // Replaces the running scene with `scene`, or when null with a new scene of the next type.
    bool runNextScene(engine::Scene* scene);

    virtual SceneType getcurScene() const { return m_curScene; }
    virtual void setcurScene(SceneType type) { m_curScene = type; }

    SceneType getCurrentSceneType() const { return m_currentType; }
    SceneType getPreviousSceneType() const { return m_previousType; }
    SceneType getNextSceneType() const { return m_nextType; }

private:
    GameManage() = default;
    static bool isKnown(SceneType type) { return type >= SceneLogo && type <= SceneWorld; }

    SceneType m_currentType = SceneNone;
    SceneType m_nextType = SceneNone;
    SceneType m_previousType = SceneNone;
    SceneType m_curScene = SceneNone;
    std::array<SceneFactory, SceneWorld + 1> m_factories;
};
