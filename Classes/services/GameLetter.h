#pragma once
// The letter dialog: a one-line letter of at most 36 characters to one player, sent as a mail. Sending
// queues the request and closes the dialog at once; the server's answer is not awaited beyond the wait
// overlay. It swallows every touch at its own priority while it is up. Main thread only.

#include "net/IntroduceStruct.h"

#include "engine/EditBox.h"
#include "engine/Scene.h"

#include <string>

class GameLetter : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kBackTag = 0;
    static constexpr int kPanelTag = 1;
    // In the panel.
    static constexpr int kPaperTag = 0;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kNameTag = 0;
    static constexpr int kEditTag = 1;
    static constexpr int kBarTag = 2;
    // In the button bar.
    static constexpr int kSendTag = 0;
    static constexpr int kCancelTag = 1;

    static constexpr int kMaxLength = 36;
    static constexpr int kSendReply = 10151;

    static GameLetter* create();
    ~GameLetter() override;
    bool init() override;

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuHandlerPriorityAsRewrite; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuHandlerPriorityAsRewrite = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }
    virtual int getPID() const { return m_pid; }
    virtual void setPID(int value) { m_pid = value; }
    virtual const std::string& getContentStr() const { return m_contentStr; }
    virtual void setContentStr(const std::string& value) { m_contentStr = value; }
    virtual const std::string& getNickName() const { return m_nickName; }
    virtual void setNickName(const std::string& value) { m_nickName = value; }

    // Shows or hides the hub's three bars now.
    void setfullScreen(bool horn, bool headline, bool operation);
    // The bars closing restores.
    void setOriginal(bool horn, bool headline, bool operation);
    // Builds the dialog for the receiver named by the first text, with the third integer as player id.
    void makeLetter(const IntroduceStruct& info);

    void onSendCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    engine::EditBox* editBox() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox*) override;
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override;

private:
    void closeNow();

    int m_menuHandlerPriorityAsRewrite = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
    int m_pid = 0;
    std::string m_contentStr;
    std::string m_nickName;
};
