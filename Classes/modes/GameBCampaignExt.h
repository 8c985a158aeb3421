#pragma once
// The world boss's ranking popup over the hub: the previous or the current damage ranking, drawn from
// the boss screen's list. Swallows every touch at its own priority until its close button removes it.

#include "modes/BCampaignRanking.h"

#include "hub/HubPanel.h"

#include <vector>

class GameBCampaignExt : public HubPanel {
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
    GameBCampaignExt();

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void clearMemory() {}

    void harmRanking(std::vector<BCampaignRanking>& list);
    void harmRankingTwo(std::vector<BCampaignRanking>& list);
    void ondetermineCallback(engine::Object* sender);

    // The backdrop of the ranking layer built under `tag`, or null.
    engine::Node* backdrop(int tag) const;

private:
    void build(std::vector<BCampaignRanking>& list, int tag, const char* title, float listHeight, bool bottomBox);
};
