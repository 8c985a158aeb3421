#pragma once
// The notice board (scene 5): opened over any scene when the server sends the announcement list, it
// shows the model's outline lines and announcements in two scrolling lists, and its one button enters
// the world. Empty lists give empty views of the minimum heights; missing art leaves its element out
// and the rest is still placed from the board's size.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Scene.h"

#include <string>
#include <vector>

// Puts the notice board's factory in the scene manager's slot 5; the app calls it at launch.
void registerGameAnnouncementScene();

class GameAnnouncement : public engine::Layer, public GameTableViewDelegate {
public:
    static constexpr int kWhiteLayerTag = 0;
    static constexpr int kBoardLayerTag = 1;
    // In the board layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kFrameTag = 1;
    static constexpr int kContentTag = 2;
    // In the content node.
    static constexpr int kOutlineListTag = 1;
    static constexpr int kAnnouncementListTag = 2;
    static constexpr int kEnterButtonTag = 3;
    // The table of entries inside each list's scroll view.
    static constexpr int kListTableTag = 0;
    static constexpr float kOutlineMinHeight = 120;
    static constexpr float kAnnouncementMinHeight = 240;

    static engine::Scene* scene();
    static GameAnnouncement* create();

    GameAnnouncement();
    ~GameAnnouncement() override;

    bool init() override;
    void onEnter() override;
    // Builds the board from the client model; true.
    bool gameInit();

    void onEnterGameCallback(engine::Object* sender);
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;
    engine::Node* makeDropForm();
    void clearMemory() {}

    void isHavePopu(float dt);
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    virtual bool getMusic() const { return m_music; }
    virtual void setMusic(bool value) { m_music = value; }
    virtual bool getSound() const { return m_sound; }
    virtual void setSound(bool value) { m_sound = value; }

private:
    // A table of one rich-text label per text in a scroll view of `width` × at least `minHeight`,
    // with its top at `top` in the content node.
    engine::Node* makeTextList(const std::vector<std::string>& texts, float width, float minHeight, float top, int tag);

    bool m_music = true;
    bool m_sound = true;
};
