#pragma once
// GamePopUpManage: the popup queue. Any code queues a GamePopUpData; the root layer of each scene polls
// every 0.5 s and, while nothing is shown, show(layer) puts the first record up as a GamePopUp at z and
// tag 20000 of that layer. A button carries out the record's action, removes the record and closes the
// dialog, so popups appear one at a time in the order queued. When the layer under a shown dialog leaves
// the stage (its scene replaced) the queue forgets the dialog: its record stays first and the next poll
// shows it again. Nothing here fails: a poll with an empty queue or no layer does nothing. Main thread.

#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"

#include "engine/Node.h"

#include <vector>

class GamePopUp;

class GamePopUpManage : public engine::Node {
public:
    static constexpr int kPopUpZOrder = 20000;
    static constexpr int kPopUpTag = 20000;

    static GamePopUpManage* getInstance();
    // Drops the queue and the instance (tests).
    static void purgeInstance();

    // Appends a copy; it shows at the next poll.
    void addGameCueDate(const GamePopUpData& record);
    std::vector<GamePopUpData>& getGameCueDate() { return m_queue; }
    bool isShow() const { return m_shown; }
    void setShow(bool shown) { m_shown = shown; }

    // The poll's work: the first record as a dialog on layer, unless one is already up.
    void show(engine::Node* layer);
    // Closes the dialog on screen.
    void disappear();
    // The dialog on screen and the layer holding it; null when none.
    GamePopUp* getShownPopUp() const { return m_dialog; }
    engine::Node* getParentLayer() const;

    // The dialog's buttons.
    void popupLCallback(engine::Object* sender);
    void popupRCallback(engine::Object* sender);
    void popupMCallback(engine::Object* sender);
    void closeCallback(engine::Object* sender);

    // Told by a dialog that leaves the stage.
    static void popUpLeftStage(GamePopUp* dialog);

    bool init() override;
    void draw() override {}

private:
    GamePopUpManage() = default;
    ~GamePopUpManage() override;

    void pressSide(bool left);
    void carryOut(const GamePopUpData& record, bool left);
    void dropFirst();

    std::vector<GamePopUpData> m_queue;
    bool m_shown = false;
    // Not retained: the layer owns the dialog, and the dialog reports when it goes.
    GamePopUp* m_dialog = nullptr;
};
