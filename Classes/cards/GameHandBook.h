#pragma once
// The handbook (hub screen tag 25): the read-only catalogue of cards, equipment and props from the
// packaged tables, by star with owned entries marked, and a detail popup for any entry. It sends nothing.
// Each table keeps its own tab: one that cannot be read shows empty sections and the others stay put.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "cards/HandBookTables.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"

#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

class ScrollMenu;
namespace engine {
class ScrollView;
}

// Fills the hub's handbook opener; the app calls it at launch.
void registerGameHandBookScreen();

class GameHandBook : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameHandBook;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kFrameTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kTopTabsTag = 3;
    static constexpr int kSecondTabsTag = 4;
    static constexpr int kScrollTag = 5;
    static constexpr int kCloseTag = 1;
    // Children of a star section (section tag: star − 2).
    static constexpr int kSectionBackgroundTag = 0;
    static constexpr int kSectionHeaderTag = 1;
    static constexpr int kSectionTableTag = 2;
    static constexpr int kHeaderCounterTag = 5;
    // Children of an icon.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconThumbTag = 1;
    static constexpr int kIconStarTag = 2;
    static constexpr int kIconNameTag = 3;

    static constexpr int kTouchPriority = -128;
    // The icon tables at the screen's own priority and the popups at its buttons' are asked before them:
    // they register later.
    static constexpr int kControlPriority = -129;
    static constexpr int kTablePriority = kTouchPriority;
    static constexpr int kPopupPriority = kControlPriority;
    static constexpr int kClickSound = 500;
    static constexpr int kTabSound = 501;
    static constexpr int kIconsPerRow = 4;
    static constexpr const char* kFiles[] = {
        "text/heroHandBook.csv", "text/monsterHandBook.csv", "text/helmet.csv",   "text/necklace.csv",
        "text/fingerRing.csv",   "text/weapon.csv",          "text/clothing.csv", "text/glove.csv",
        "text/props.csv",        "text/material.csv",        "text/scroll.csv",
    };
    // Second-level tabs of the cards, equipment and props.
    static constexpr int kTabsPerType[] = {2, 6, 3};

    static GameHandBook* create();
    GameHandBook();
    ~GameHandBook() override;

    bool init() override;
    void onExit() override;

    bool gameInit(char type);

    bool notifyForIndex(GameTableView* view, int previous, int index) override;
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}

    virtual std::int8_t getType() const { return m_type; }
    virtual void setType(std::int8_t value) { m_type = value; }
    virtual std::int8_t getTypeMini() const { return m_typeMini; }
    virtual void setTypeMini(std::int8_t value) { m_typeMini = value; }

    void readDeployableTurretConfigDataByFullPath_Card(const char* path);
    void readDeployableTurretConfigDataByFullPath_Item(std::vector<handbook_tables::ItemGroup>& catalogue,
                                                       const char* path);

    void onCloseCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);
    void onSelectSecondLabelCallback(engine::Object* sender);

    const std::vector<handbook_tables::CardGroup>& cards() const { return m_cards; }
    const std::vector<handbook_tables::ItemGroup>& equipment() const { return m_equipment; }
    const std::vector<handbook_tables::ItemGroup>& props() const { return m_props; }
    engine::Node* content() const;
    engine::ScrollView* scroll() const;
    ScrollMenu* secondTabs() const;
    // The scroll view's table: sections by star − 2.
    engine::Node* table() const;

private:
    void readTables();
    void addBackdrop(engine::Node* layer);
    void addTitle(engine::Node* layer);
    void addTopTabs(engine::Node* layer);
    ScrollMenu* makeSecondTabs(int type);
    void showSecondTabs(int type, bool notify);
    void showTable();
    engine::Node* makeTable();
    template <class Entry>
    engine::Node* makeSection(const handbook_tables::StarGroup<Entry>& group, int star, float width);
    engine::Node* makeIcon(const std::string& name, int star, std::int32_t thumbnail, bool owned) const;
    engine::Node* makeSectionHeader(int star, int owned, int all, float width) const;
    // The table the tabs show, or null.
    const handbook_tables::CardGroup* cardGroup() const;
    const handbook_tables::ItemGroup* itemGroup() const;
    void openCard(Card_Details* card);
    void openItem(Item_Details* item);

    std::int8_t m_type = 0;
    std::int8_t m_typeMini = 0;
    std::vector<handbook_tables::CardGroup> m_cards;
    std::vector<handbook_tables::ItemGroup> m_equipment;
    std::vector<handbook_tables::ItemGroup> m_props;
    // Where the second-level tabs and the scroll view sit in the content layer.
    engine::Rect m_secondTabsFrame;
    engine::Rect m_viewFrame;
};
