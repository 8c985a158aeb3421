#pragma once
// The world boss's ranking popup over the hub: the previous or the current damage ranking, drawn from
// the boss screen's list. Swallows every touch at its own priority until its close button removes it.

#include "modes/BCampaignRanking.h"

#include "engine/Scene.h"

#include <vector>

class GameBCampaignExt : public engine::Layer {
public:
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    static constexpr int kPreviousTag = 2;
    static constexpr int kCurrentTag = 4;
    // Children of the ranking layer's backdrop.
    static constexpr int kHeadlineTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kListTag = 3;
    static constexpr int kBottomBoxTag = 5;

    static GameBCampaignExt* create();
    ~GameBCampaignExt() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuPriority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuPriority = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }
    void clearMemory() {}

    void harmRanking(std::vector<BCampaignRanking>& list);
    void harmRankingTwo(std::vector<BCampaignRanking>& list);
    void ondetermineCallback(engine::Object* sender);

    // The backdrop of the ranking layer built under `tag`, or null.
    engine::Node* backdrop(int tag) const;

private:
    void build(std::vector<BCampaignRanking>& list, int tag, const char* title, float listHeight, bool bottomBox);

    int m_menuPriority = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
};
