#pragma once
// The arena's second-level popups on the hub's panel layer: the lucky-ranking list and the nobility
// table. The popup swallows every touch at its own priority (its buttons one step above), may set the
// hub's bars while open and restores the stored ones when its confirm button closes it.

#include "modes/SecondVariate.h"

#include "net/IntroduceStruct.h"

#include "engine/EditBox.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

class GameAthleticsExt : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kNobilityListTag = 3;
    // Children of the lucky-ranking panel.
    static constexpr int kHeadlineTag = 0;
    static constexpr int kColumnsTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kTipsTag = 3;
    static constexpr int kConfirmTag = 4;
    // Children of the nobility back picture.
    static constexpr int kNobilityHeadlineTag = 0;
    static constexpr int kNobilityCloseTag = 1;
    // Children of a nobility row.
    static constexpr int kBadgeTag = 0;

    static GameAthleticsExt* create();
    ~GameAthleticsExt() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuPriority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuPriority = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }

    void setfullScreen(bool horn, bool headline, bool operation);
    void setOriginal(bool horn, bool headline, bool operation);
    void setBundledVariate(const SecondVariate& entry) { m_entries.push_back(entry); }
    const std::vector<SecondVariate>& entries() const { return m_entries; }
    void clearMemory() { m_entries.clear(); }

    // The two titles are accepted and not drawn: a picture is the title.
    void makeSecondList(const std::string& title, const std::string& subtitle, std::vector<IntroduceStruct>& first,
                        std::vector<IntroduceStruct>& second);
    void makeNobilityDetails(std::vector<IntroduceStruct>& rows);

    void onCloseCallback(engine::Object* sender);
    void popupMCallback(engine::Object* sender);

private:
    engine::Node* makeRankingForm(const char* frame, const IntroduceStruct& entry, bool withName);
    engine::Node* makeNobilityRow(const IntroduceStruct& row, int badge, float width);
    engine::Node* freshContent();

    int m_menuPriority = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
    std::vector<SecondVariate> m_entries;
};
