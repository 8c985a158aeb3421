#pragma once
// The opening comic a new player sees over role creation: two pages of panels, each with its caption,
// faded in three seconds apart, then faded out together; it removes itself at the end (about 48 s) or
// at once on its skip button. Its owner learns of the end only by its absence. Missing panels are
// left out with their captions. Main thread only.

#include "engine/Scene.h"

class GameCG : public engine::Layer {
public:
    static constexpr int kBackTag = 0;
    static constexpr int kStageTag = 1;
    // In the stage layer.
    static constexpr int kComicTag = 0;
    static constexpr int kSkipTag = 1;
    static constexpr int kTouchPriority = -133;
    static constexpr int kSkipTouchPriority = -134;
    static constexpr float kStepSeconds = 3.0f;

    static GameCG* create();
    ~GameCG() override;

    bool init() override;
    // Builds page one and starts it.
    void gameInit();
    // Fills the comic node with one page (0 with five panels, 1 with two).
    void makeCartoonScene(const char* name, int page, int count);
    void playCartoon();
    void playCartoonTwo();
    void onStopCartoon();
    void onExitCartoon();
    void onCloseCallback(engine::Object* sender);
    void clearMemory() {}

    bool isPlaying() const { return m_playing; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

private:
    engine::Node* comic() const;
    // Fades every element of the page in one after another, then out together; `done` when the page ends.
    void playPage(engine::SEL_CallFunc done, int elements);

    // Elements of page one and two that have finished.
    int m_stopCount = 0;
    int m_exitCount = 0;
    bool m_playing = false;
};
