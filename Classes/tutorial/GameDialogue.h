#pragma once
// The story dialogue popup: the lines of one entry of a Play, one per tap, each with its speaker's
// portrait and name plate on its side, the text in a box and a blinking continue mark. After the last
// line it tells its delegate (once per tap on the last line) and stays until the delegate removes it.
// A play id without lines tells the delegate as soon as the popup is on stage. It claims every touch at
// its priority; its continue button sits one step above. Main thread only.

#include "tutorial/GameDialogueDelegate.h"

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include "model/records/Dialogue.h"

#include <string>
#include <vector>

class Play;

class GameDialogue : public engine::Layer {
public:
    // Children of the popup and of its line layer.
    static constexpr int kShadeTag = 0;
    static constexpr int kLineLayerTag = 1;
    static constexpr int kLineTag = 1;
    static constexpr int kContinueTag = 2;
    // Children of a line.
    static constexpr int kPortraitTag = 0;
    static constexpr int kBoxTag = 1;
    static constexpr int kPlateTag = 2;
    static constexpr int kContinueTextTag = 3;
    static constexpr int kContinueMarkTag = 4;
    static constexpr int kTextTag = 1;
    static constexpr int kContinueEffect = 1036;
    static constexpr float kBoxBottom = 79;

    // A zero rect takes the window's size at the origin.
    GameDialogue(const engine::Rect& rect, int touchPriority, bool swallow);
    ~GameDialogue() override;

    virtual GameDialogueDelegate* getGameDialogueDelegate() const { return m_delegate; }
    virtual void setGameDialogueDelegate(GameDialogueDelegate* delegate) { m_delegate = delegate; }
    virtual int getVariate() const { return m_variate; }
    virtual void setVariate(int value) { m_variate = value; }
    virtual int getMenuHandlerPriorityAsRewrite() const { return m_priority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_priority = value; }
    virtual bool getInvalidTouchPriority() const { return m_swallow; }
    virtual void setInvalidTouchPriority(bool value) { m_swallow = value; }
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}
    virtual const Play* getPlayPTO() const { return m_play; }
    virtual void setPlayPTO(const Play* play) { m_play = play; }
    virtual signed char getPlayIndex() const { return m_playIndex; }
    virtual void setPlayIndex(signed char value) { m_playIndex = value; }
    virtual signed char getPlayScene() const { return m_playScene; }
    virtual void setPlayScene(signed char value) { m_playScene = value; }
    virtual signed char getSex() const { return m_sex; }
    virtual void setSex(signed char value) { m_sex = value; }
    virtual const std::string& getNickName() const { return m_nickName; }
    virtual void setNickName(const std::string& value) { m_nickName = value; }
    virtual signed char getForGui() const { return m_forGui; }
    virtual void setForGui(signed char value) { m_forGui = value; }

    void gameInit(char sex, const std::string& nickName, const Play* play, int playId, char playScene);
    void onNextDialogue(engine::Object* sender);
    void showDialogue(char playIndex);
    // Drops the first line; true when one remains.
    static bool iNextDialogue(std::vector<Dialogue>& lines);
    std::size_t linesLeft() const { return m_lines.size(); }

    // The portrait picture of a line ("dialogue/<id>", the player's by sex for an id below 1) and the name on
    // its plate (the player's for an id below 1).
    static std::string portraitFor(const Dialogue& line, signed char sex);
    static std::string speakerFor(const Dialogue& line, const std::string& nickName);

    void onEnter() override;
    void registerWithTouchDispatcher() override;

private:
    engine::Node* makeDialogue(const Dialogue& line);
    void showFirstLine();
    void tellDelegate(float);

    GameDialogueDelegate* m_delegate = nullptr;
    int m_variate = 0;
    int m_priority = 0;
    bool m_swallow = false;
    const Play* m_play = nullptr;
    // Copies: the model may replace its story table while the popup is up.
    std::vector<Dialogue> m_lines;
    signed char m_playIndex = 0;
    signed char m_playScene = 0;
    signed char m_sex = 0;
    std::string m_nickName;
    signed char m_forGui = 0;
    bool m_initialised = false;
};
