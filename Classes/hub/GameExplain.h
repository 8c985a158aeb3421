#pragma once
// The world's one modal information panel: rules, reward lists and results, the player's card, the
// announcement board, achievement rewards, the next targets, the first-charge gift, sweep results and the
// lineup reordering. An opener creates it, sets its touch priority and bar behaviour, calls one mode
// builder and adds it to a hub layer; it swallows every touch below it until a close button, its own
// timer or the opener removes it. Missing art leaves its element out (buttons keep a tappable size);
// missing packaged tables give an empty page with its close button. Main thread only.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/HubPanel.h"
#include "model/records/WipeOutData.h"
#include "net/IntroduceStruct.h"

#include "engine/Geometry.h"
#include "engine/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}
struct Hero;
struct TeamMember;
class TroopsData;

class GameExplain : public HubPanel,
                    public GameTableViewDelegate,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    // Children of the panel.
    static constexpr int kBackLayerTag = 0;
    static constexpr int kContentLayerTag = 1;
    // The common page (explanation, hero, sweep): in the content layer.
    static constexpr int kPageBackgroundTag = 0;
    static constexpr int kPageLayerTag = 1;
    // In the page layer.
    static constexpr int kCloseTag = 0;
    static constexpr int kHeadlineTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kExplainSureTag = 3;
    static constexpr int kHeroSureTag = 2;
    static constexpr int kHeroCardTag = 3;
    static constexpr int kMoneyTag = 4;
    static constexpr int kNumsTag = 5;
    static constexpr int kSweepSureTag = 3;
    // In the hero card.
    static constexpr int kPortraitTag = 0;
    static constexpr int kLevelTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kCombatTag = 4;
    static constexpr int kExpTag = 5;
    static constexpr int kVipTag = 6;
    static constexpr int kAccountTag = 7;
    // In the VIP block.
    static constexpr int kPrivilegeTag = 2;
    // Rows of the money block, and in each row its button and its hidden type number.
    static constexpr int kMoneyRowTag = 1;
    static constexpr int kSignButtonTag = 3;
    static constexpr int kSignTypeTag = 4;
    // The announcement board: in the content layer the background (0) and the grey layer (1); in that
    // layer the list (0) and the close button (1).
    static constexpr int kBoardListTag = 0;
    static constexpr int kBoardCloseTag = 1;
    // The reward pages (rewards, achievements): in the page layer.
    static constexpr int kRewardTitleTag = 0;
    static constexpr int kRewardCloseTag = 1;
    static constexpr int kRewardSureTag = 2;
    static constexpr int kRewardContentTag = 3;
    // The scroll view inside a content frame, and the table inside a scroll view.
    static constexpr int kContentScrollTag = 0;
    static constexpr int kTableTag = 0;
    // The timed node of the reward-list animation, in the content layer.
    static constexpr int kCartoonNodeTag = 1;
    static constexpr int kCartoonEffect = 1056;
    static constexpr int kCartoonEffectTag = 2;
    // The run row inside a sweep cell, the run's view in the row and its title in the view.
    static constexpr int kRunRowTag = 0;
    static constexpr int kRunViewTag = 0;
    static constexpr int kRunTitleTag = 1;
    // In a reward icon: the frame, the thumbnail, the name and the count.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconThumbnailTag = 1;
    static constexpr int kIconNameTag = 2;
    static constexpr int kIconCountTag = 3;
    static constexpr int kSweepCellWidth = 275;
    static constexpr int kSweepCellHeight = 95;
    // The target page: in the page layer the list (0) and the close button (1).
    static constexpr int kTargetListTag = 0;
    static constexpr int kTargetCloseTag = 1;
    // The first-charge page: in the page layer.
    static constexpr int kChargeCloseTag = 1;
    static constexpr int kChargeTopupTag = 4;
    static constexpr int kChargeGiftsTag = 6;
    static constexpr int kChargeClaimTag = 7;
    static constexpr int kChargeClaimReply = 8307;
    // The lineup page: in the page layer the close (1), confirm (2) and content frame (4); in the frame the
    // seat layer (0) and the card table (1).
    static constexpr int kEmbattleCloseTag = 1;
    static constexpr int kEmbattleSureTag = 2;
    static constexpr int kEmbattleFrameTag = 4;
    static constexpr int kSeatLayerTag = 0;
    static constexpr int kCardTableTag = 1;
    static constexpr int kSeats = 6;
    static constexpr int kSeatsPerRow = 3;
    static constexpr const char* kTroopFile = "troop.bin";

    static constexpr int kCloseSound = 502;
    static constexpr int kClickSound = 500;

    static GameExplain* create();

    GameExplain();
    ~GameExplain() override;
    bool init() override;
    // Its timers and animations stop with it.
    void onExit() override;

    // ---- properties, in slot order ----
    virtual int getHornTag() const { return m_hornTag; }
    virtual void setHornTag(int value) { m_hornTag = value; }
    virtual int getHeadlineTag() const { return m_headlineTag; }
    virtual void setHeadlineTag(int value) { m_headlineTag = value; }
    virtual int getOperationTag() const { return m_operationTag; }
    virtual void setOperationTag(int value) { m_operationTag = value; }
    virtual int getLocation() const { return m_location; }
    virtual void setLocation(int value) { m_location = value; }
    virtual int getSteps() const { return m_steps; }
    virtual void setSteps(int value) { m_steps = value; }
    virtual bool getPlaying() const { return m_playing; }
    virtual void setPlaying(bool value) { m_playing = value; }
    virtual int getCallBackNum() const { return m_callBackNum; }
    virtual void setCallBackNum(int value) { m_callBackNum = value; }
    virtual int getCallBackNo() const { return m_callBackNo; }
    virtual void setCallBackNo(int value) { m_callBackNo = value; }

    // ---- list delegates ----
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;
    // A finished drag: swaps the two lineup members.
    bool shiftForIndex(GameTableView* view, int source, int target) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // One more paragraph for the explanation page.
    void setBundledVariate(const std::string& paragraph);

    // ---- text modes; a headline picture is a file name as FIT_STR makes it (empty: none) ----
    void gameInit(const std::string& title, const std::string& headlinePicture, float textureScale);
    void gameInit_Announcement(std::vector<IntroduceStruct> entries);
    void gameInit_HeroInformation(Hero* hero, const std::string& headlinePicture);
    engine::Node* makeHreoIconFram(Hero* hero, const engine::Size& size);
    engine::Node* makeMoneyFrom(const char* background, Hero* hero, TroopsData* troop);
    engine::Node* makeNumsFrom(Hero* hero, const char* background);
    engine::Node* makeSignFrom(engine::Node* panel, const char* icon, const char* title, int value,
                               const engine::Size& size, engine::SEL_MenuHandler selector, int type,
                               const char* buttonFrame);
    engine::Node* makeContentFrom(const std::string& headline, const std::string& content, const engine::Size& size);

    // ---- reward and result modes: the animation removes itself when its last view ends (a card before an
    // item, 0.3 s when nothing has a picture); the others close with their buttons ----
    void gameInit_ActionInfo(std::vector<IntroduceStruct> entries, char unused);
    void gameInit_ReWard(std::vector<IntroduceStruct> entries, char titleKind);
    void gameInit_achievement();
    void gameInit_WipeOut(std::vector<WipeOutData>& runs, const char* headlinePicture);
    void playLevelUp(float dt);
    void playCardInfo(float dt);
    void playItemInfo(float dt);
    void makelevelUpFrom(float dt);
    void makeCardInfoFrom(float dt);
    void makeItemInfoFrom(float dt);
    engine::Node* makeRewardIcon(IntroduceStruct& entry);
    engine::Node* makeRewardFrom(const std::string& signText, engine::Dictionary* reward0, engine::Dictionary* reward1,
                                 engine::Dictionary* reward2, engine::Dictionary* reward3, const engine::Size& size);
    engine::Node* makeRewardIconFrom(int icon, const std::string& name, int count);
    engine::Node* makeWipeOutFrom(const engine::Size& size, int index);
    void setWipeOutFrom(engine::Node* node, const engine::Size& size, int index);
    engine::Node* makeOneWipeOutFrom(const char* background, WipeOutData& run);
    engine::Node* makeIconFrom(IntroduceStruct& entry);

    // ---- target and first-charge modes: a missing table or entry leaves the page with its close button ----
    void gameInit_ToTarget(int tag);
    engine::Node* makeTotargetFrom(engine::Dictionary* entry, const engine::Size& size);
    void gameInit_ChargeInfo();
    engine::Node* makeChargeRewardFrom(const char* background);
    engine::Node* makeChargeOneIcon(engine::Dictionary* gift);
    void onGetChargeRewardCallback(engine::Object* sender);

    // ---- lineup reordering: nothing is stored or sent before the confirm button ----
    void gameInit_EmbattleFrom(TroopsData* troop, std::vector<int> occupied, std::vector<int> cardIds);
    engine::Node* makeCardFrom(TeamMember* member);
    void onSureCallback(engine::Object* sender);
    // The card ids in seat order as they stand now, -1 for an empty seat.
    std::vector<int> seatCardIds() const;

    // ---- jar mode: the home page's wheel on the panel (nothing in the game opens it); its close button
    // closes the panel ----
    // In the content layer: the grey layer and the wheel (clear of the animation's node and effect).
    static constexpr int kJarGreyTag = 0;
    static constexpr int kJarWheelTag = 3;
    static constexpr float kJarEntryDelay = 7.5f;
    void gameInit_JarInfo(std::vector<IntroduceStruct> entries, std::int32_t wonId, int kickCount);
    void setJarInfo(std::vector<IntroduceStruct> entries, std::int32_t wonId, int kickCount);
    engine::Node* makeJarItemFrom(const char* frameName, const IntroduceStruct& entry);
    engine::Node* makeBtnFrom(const char* background, const char* againImage, const char* refreshImage);
    void playJarAction(engine::Node* pointer, int location);
    void onRotateCallback();
    void onAgainJarCallback(engine::Object* sender);
    void onModJarCallback(engine::Object* sender);
    // A step-wise turn that nothing schedules.
    void onRoateUp(float dt);
    engine::Node* jarWheel() const;

    // ---- closing and the top-up shortcuts ----
    void onCloseCallback(engine::Object* sender);
    void onCloseCallback_No_Operation(engine::Object* sender);
    void onGotoTopupCallback(engine::Object* sender);
    void onPrivilegeCallback(engine::Object* sender);
    void onAddMoneyCallback(engine::Object* sender);
    void onCloseCallback_actionStop();
    void onCartoonRecycle(engine::Node* node, void* data);

    void clearMemory();

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    // The panel registers before its children and swallows, so its lists and scroll views sit one step
    // above it like its buttons; at its own priority they would never see a touch.
    int viewPriority() const { return controlPriority(); }
    engine::Node* contentLayer() const;
    // `background` (tag 0) and a transparent layer of its size (tag 1) centred on the content layer, raised
    // by `raise`; returns the layer, which holds the page's parts.
    engine::Node* placePage(engine::Node* background, const engine::Color4B& colour, float raise = 0);
    // The content layer emptied; null when it is missing.
    engine::Node* freshContent();
    // The frame of the explanation, hero and sweep pages; returns the page layer, `size` the frame's size.
    engine::Node* makePageFrame(const std::string& headlinePicture, int sureTag, engine::Size& size);
    // The frame of the rewards and achievements pages with its title; returns the content frame.
    engine::Node* makeAwardFrame(const char* title);
    // A table of `nodes` (already placed in a table of `height`) in a vertical scroll view of `view`
    // that opens at the top.
    engine::Node* makeScrollingTable(const std::vector<engine::Node*>& nodes, float width, float height,
                                     const engine::Size& view);
    // The nodes stacked from the top of a table `width` wide, `gap` between; returns the table height.
    static float stackFromTop(const std::vector<engine::Node*>& nodes, float width, float gap);
    // The timed window-sized node that closes the panel after `seconds`.
    engine::Node* makeTimedNode(float seconds);
    void playInfo(engine::SEL_SCHEDULE view);
    engine::Node* makeEntryInfo(const IntroduceStruct& entry, int thumbnailBase, const char* altTitle, float nameSize,
                                float nameDrop);
    // Sound, top-up (unless open), the given bars, and the panel goes.
    void gotoTopupAndClose(bool operation);
    // Stops its timers and animations, then the panel goes.
    void closeNow();
    void playSound(int number) const;

    int m_hornTag = 3;
    int m_headlineTag = 4;
    int m_operationTag = 6;
    int m_location = 0;
    int m_steps = 0;
    bool m_playing = false;
    int m_callBackNum = 0;
    int m_callBackNo = 0;

    std::vector<std::string> m_paragraphs;
    std::vector<WipeOutData> m_wipeOuts;
    // The lineup by seat as card ids (-1 empty): the model's troop can be replaced while the page is up,
    // so members are looked up again on confirm.
    std::vector<int> m_seatCards;
    IntroduceStruct m_itemEntry;
    IntroduceStruct m_cardEntry;
    // A list with a card and an item shows the item after the card.
    bool m_itemFollows = false;
};
