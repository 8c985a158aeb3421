#pragma once
// The letter dialog: a one-line letter of at most 36 characters to one player, sent as a mail. Sending
// queues the request and closes the dialog at once; the server's answer is not awaited beyond the wait
// overlay. A text the server must not take (malformed, too long, control characters) sends nothing and
// keeps the dialog up. It swallows every touch at its own priority while it is up. Main thread only.

#include "hub/HubPanel.h"
#include "net/IntroduceStruct.h"

#include "engine/EditBox.h"

#include <string>

class GameLetter : public HubPanel, public engine::EditBoxDelegate {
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
    GameLetter();
    bool init() override;

    virtual int getPID() const { return m_pid; }
    virtual void setPID(int value) { m_pid = value; }
    virtual const std::string& getContentStr() const { return m_contentStr; }
    virtual void setContentStr(const std::string& value) { m_contentStr = value; }
    virtual const std::string& getNickName() const { return m_nickName; }
    virtual void setNickName(const std::string& value) { m_nickName = value; }

    // Builds the dialog for the receiver named by the first text, with the third integer as player id.
    void makeLetter(const IntroduceStruct& info);

    void onSendCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    engine::EditBox* editBox() const;

    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox*) override;
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override;

private:
    int m_pid = 0;
    std::string m_contentStr;
    std::string m_nickName;
};
