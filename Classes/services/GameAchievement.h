#pragma once
// The achievements screen (hub screen tag 21): a rewards button over one button per category; a tapped
// category opens in place (at most one is open) listing its achievements, completed ones first, each with
// its points icon, text and either its progress or a claim button. The model owns the records; the screen
// reads them and redraws after a claim. A claim reply that does not read whole changes nothing.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include "engine/Scene.h"

struct Achievement;
struct Achievement_Label;
struct Achievement_Node;
struct IntroduceStruct;
class ByteArray;
class Button;

// Fills the hub's achievements opener; the app calls it at launch.
void registerGameAchievementScreen();

class GameAchievement : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameAchievement;
    // Children of the screen: the clear window layer, then the panel.
    static constexpr int kPanelTag = 1;
    // In the panel.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kColumnTag = 2;
    static constexpr int kTotalsTag = 3;
    // In the title.
    static constexpr int kTitleFrameTag = 1;
    static constexpr int kTitlePictureTag = 2;
    static constexpr int kCloseTag = 3;
    // In the column: the rewards button, then category i at i + 1.
    static constexpr int kRewardsTag = 0;
    // In a category node.
    static constexpr int kCategoryButtonTag = 0;
    static constexpr int kCategoryIdTag = 1;
    static constexpr int kListTag = 2;
    // In an achievement row.
    static constexpr int kRowFrameTag = 0;
    static constexpr int kProgressTag = 1;
    static constexpr int kAchievementIdTag = 3;
    static constexpr int kIconTag = 4;
    static constexpr int kContentTag = 5;
    // In a reward icon.
    static constexpr int kCaseTag = 0;
    static constexpr int kPointTag = 2;

    static constexpr int kClaimReply = 10192;
    static constexpr int kClickSound = 500;
    static constexpr float kGap = 8;

    static GameAchievement* create();
    GameAchievement();
    ~GameAchievement() override;
    bool init() override;

    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    virtual char getType() const { return m_type; }
    virtual void setType(char value) { m_type = value; }
    virtual bool getOpen() const { return m_open; }
    virtual void setOpen(bool value) { m_open = value; }

    bool gameInit(Achievement* data, char type);

    void onSetAchievementContentCallback(engine::Object* sender);
    void onGetCallback(engine::Object* sender);
    void onRewardCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    // Opens the tapped category and closes the others; a tap on the open one closes it.
    void upAchievementContent(engine::Node* column, Achievement* data, int categoryId);
    // After a claim: the category `categoryId` is rebuilt when open, every other one is closed.
    void upGetAchievementContent(engine::Node* column, Achievement* data, int categoryId);
    void onRefreshInterface(Achievement* data, int categoryId);
    // 10192: `count` entries of {i8 category, i32 achievement, i32, i32, i8, i32, i32}.
    void recv_Data_Achievement_Get_Reward(ByteArray* reply, ActionId actionId, char count);

    engine::Node* makeBackdropForm(const char* image);
    engine::Node* makeSignForm(const char* frameName, const char* picture);
    engine::Node* makeAchievementContent(int index, const Achievement_Label& label);
    void setOneAchievementContent_0(engine::Node* node, int categoryId);
    void setOneAchievementContent(engine::Node* node, int categoryId, const engine::Size& area);
    void setOneAchievementContent_1(engine::Node* node, int categoryId);
    engine::Node* makeAchievementNode(const Achievement_Node& node);
    static engine::Node* makeIconFrom(const IntroduceStruct* reward);

    // The category node of column slot `index` (0 the first category), or null.
    engine::Node* category(int index) const;
    // The claim button of a row, or null.
    static Button* claimButton(engine::Node* row);
    Achievement* record() const;

private:
    void placeCategories(engine::Node* column);
    void buildList(engine::Node* node, int categoryId);
    void setTotals();
    void loadAtlases();

    char m_type = 0;
    bool m_open = false;
    Achievement* m_achievementPTO = nullptr;
    // The hub passes the model's record; a fresh 10190 replaces it, so the screen follows the model then.
    bool m_modelRecord = false;
};
