#pragma once
// The friend popup menu over the friends screen: write a letter, view the friend's lineup, challenge the
// friend, delete the friend (after a confirmation) and close. Every entry closes the menu and gives back
// the hub's bars. The requests go out as typed commands; a malformed one is refused there and nothing is
// sent. It swallows every touch at its own priority while it is up; a tap outside does not close it.

#include "hub/HubPanel.h"
#include "modes/SecondVariate.h"

#include <string>
#include <vector>

class GameSocialExt : public HubPanel {
public:
    static constexpr int kShadeTag = 0;
    static constexpr int kPanelTag = 1;
    // In the panel.
    static constexpr int kTileTag = 0;
    static constexpr int kItemsTag = 1;

    static constexpr int kLetter = 0;
    static constexpr int kLineup = 1;
    static constexpr int kDuel = 2;
    static constexpr int kDelete = 3;
    static constexpr int kClose = 4;
    static constexpr int kEntries = 5;
    static constexpr float kItemHeight = 40;
    static constexpr int kLineupReply = 10820;
    static constexpr int kDuelReply = 10178;
    static constexpr int kDeleteReply = 10177;

    static GameSocialExt* create();
    GameSocialExt();
    ~GameSocialExt() override;
    bool init() override;

    // The five entries for the friend with that id and name, in item order.
    static std::vector<SecondVariate> friendEntries(int id, const std::string& name);

    // `count` item buttons, item i carrying the picture "forGui/f<97 + i>" (the labels are not shown).
    void makeSecondMenu(char count, const std::string* labels);
    void setBundledVariate(const SecondVariate& entry) { m_entries.push_back(entry); }
    const std::vector<SecondVariate>& entries() const { return m_entries; }
    void onSecnodMenuCallback(engine::Object* sender);

    // The item button with that index, or null.
    engine::Node* item(int index) const;

private:
    void openLetter(const SecondVariate& entry);
    void confirmDelete(const SecondVariate& entry);

    std::vector<SecondVariate> m_entries;
};
