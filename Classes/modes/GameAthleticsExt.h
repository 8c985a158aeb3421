#pragma once
// The arena's second-level popups on the hub's panel layer: the lucky-ranking list and the nobility
// table. The popup swallows every touch at its own priority (its buttons one step above), may set the
// hub's bars while open and restores the stored ones when its confirm button closes it.

#include "modes/SecondVariate.h"

#include "hub/HubPanel.h"

#include "net/IntroduceStruct.h"

#include "engine/EditBox.h"

#include <string>
#include <vector>

class GameAthleticsExt : public HubPanel, public engine::EditBoxDelegate {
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
    GameAthleticsExt();
    ~GameAthleticsExt() override;

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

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

    std::vector<SecondVariate> m_entries;
};
