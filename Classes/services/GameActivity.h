#pragma once
// The events screen (hub screen tag 6): a title bar, a row of event tabs built from the server's event list
// and one page under the tabs. A tab's position decides its page (0 lottery, 1 board, 2 stamina altar,
// 3 VIP gift, 4 month card, 5 VIP privileges, 6 and later the exchange offers); the pages build under the
// content layer's tags 4 and 5 (services/ActivityPages.h). All outcomes come from the server: a reply that
// does not read whole, or comes for a page not shown, leaves the screen as it was.

#include "hub/GuidedScreens.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"
#include "net/ActionId.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;
class ScrollMenu;
struct ActivityData;
struct Activity_Label;

// Fills the hub's events opener; the app calls it at launch.
void registerGameActivityScreen();

class GameActivity : public HubScreen, public GameTableViewDelegate, public ActivityView, public GuidedActivity {
public:
    static constexpr int kTag = screen_tag::GameActivity;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kHeaderTag = 1;
    static constexpr int kTitleBarTag = 2;
    static constexpr int kPagePanelTag = 3;
    static constexpr int kPageBodyTag = 4;
    static constexpr int kPageOperationsTag = 5;
    // In the backdrop, the header strip and the title bar.
    static constexpr int kBackdropPictureTag = 0;
    static constexpr int kTabRowTag = 0;
    static constexpr int kTitleBackTag = 0;
    static constexpr int kTitleTextTag = 1;
    static constexpr int kTitleCloseTag = 3;
    // In the month-card page body: its reward panel, and the claim button in that panel.
    static constexpr int kMonthCardPanelTag = 4;
    static constexpr int kMonthCardClaimTag = 3;

    // Pages by tab index.
    static constexpr int kWagerPage = 0;
    static constexpr int kDarkTokenPage = 1;
    static constexpr int kSourcePage = 2;
    static constexpr int kVipGiftPage = 3;
    static constexpr int kMonthCardPage = 4;
    static constexpr int kPrivilegePage = 5;
    static constexpr int kFirstExchangePage = 6;

    static constexpr float kHeaderWidth = 320;
    static constexpr float kHeaderHeight = 65;
    static constexpr float kPageWidth = 320;
    static constexpr float kPanelOverhang = 20;

    static GameActivity* create();
    GameActivity();
    ~GameActivity() override;
    bool init() override;

    virtual std::int32_t getSelectAD() const { return m_selectAD; }
    virtual void setSelectAD(std::int32_t value) { m_selectAD = value; }
    virtual float getTempPosY() const { return m_tempPosY; }
    virtual void setTempPosY(float value) { m_tempPosY = value; }
    bool getDrawPrize() const override { return m_drawPrize; }
    virtual void setDrawPrize(bool value) { m_drawPrize = value; }
    bool getShuffling() const override { return m_shuffling; }
    virtual void setShuffling(bool value) { m_shuffling = value; }
    virtual std::int8_t getShuffleCount() const { return m_shuffleCount; }
    virtual void setShuffleCount(std::int8_t value) { m_shuffleCount = value; }
    virtual std::int8_t getShuffleCountMax() const { return m_shuffleCountMax; }
    virtual void setShuffleCountMax(std::int8_t value) { m_shuffleCountMax = value; }

    // Builds the frame and page 0 on the record; false without the content layer or the record.
    bool gameInit(ActivityData* data);
    // Redraws page `page` from the record after a reply; nothing when another page is shown.
    void onRefreshInterface(ActivityData* data, int page);
    void onSelectLabelCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    // The model reports a tab's state; nothing on screen changes.
    void setActivityLabel(Activity_Label* tab) override;
    void clearMemory();

    // ---- lottery (page 0) ----
    void onRefreshPrizeCallback(engine::Object* sender) override;
    void onStartPrizeCallback(engine::Object* sender) override;
    bool notifyForIndex(GameTableView* table, int currentIndex, int row) override;
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}
    // ---- board (page 1) ----
    void onPublishedCallback(engine::Object* sender);
    // ---- stamina altar, VIP gift, month card (pages 2 to 4) ----
    void onGetCallback(engine::Object* sender);
    void onVipGetCallback(engine::Object* sender);
    void onVipExplainCallback(engine::Object* sender);
    void onMonthGetCallback(engine::Object* sender) override;
    void onMonthBuyCallback(engine::Object* sender);
    // ---- VIP privileges (page 5) ----
    void onprivilegeGetCallback(engine::Object* sender);
    void onCutoverLCallback(engine::Object* sender);
    void onCutoverRCallback(engine::Object* sender);
    void onvipPrivilegeExplainCallback(engine::Object* sender);
    // ---- exchanges (pages 6 and later) ----
    void onExchangeItemCallback(engine::Object* sender);
    void onExchangeItemCallback_0(engine::Object* sender);
    void onViewExchangeItemCallback(engine::Object* sender);

    // ---- replies ----
    void recv_Data_Activity_Wager_Refresh(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_Wager_Draw(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_DarkToken_Publicise(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_Exchange(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_Source_Mod(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_ViPGift_Mod(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_MonthCard_Mod(ByteArray* reply, ActionId actionId);
    void recv_Data_Activity_ViP_PRIVILEGE_Mod(ByteArray* reply, ActionId actionId);

    // ---- builders ----
    engine::Node* makeSignForm(const char* background, const std::string& title, const char* closePicture);
    void setSignForm(engine::Node* bar, const std::string& title);
    engine::Node* makeActivityLabel(const engine::Size& size, const std::vector<Activity_Label*>& labels);
    engine::Node* makeActivityIcon(const Activity_Label& label, bool selected);

    // ---- what the pages build on ----
    ActivityData* data() const;
    engine::Node* content() const;
    ScrollMenu* tabRow() const;
    engine::Node* pageBody() const { return child(kPageBodyTag); }
    engine::Node* pageOperations() const { return child(kPageOperationsTag); }
    // Puts a page node under `tag` of the content layer, anchored at its bottom centre, its top at `top`.
    void addPageNode(engine::Node* node, int tag, float top);
    // The tab label of `index`; null when the list has none there.
    Activity_Label* label(int index) const;
    int labelCount() const;

private:
    engine::Node* child(int tag) const;
    void buildPage(int page);
    void showBackdrop(const char* picture);
    void writeMonthCardTargets();
    void runRefreshHook();

    ActivityData* m_activityDataPTO = nullptr;
    std::int32_t m_selectAD = 0;
    float m_tempPosY = 0;
    bool m_drawPrize = false;
    bool m_shuffling = false;
    std::int8_t m_shuffleCount = 0;
    std::int8_t m_shuffleCountMax = 0;
};
