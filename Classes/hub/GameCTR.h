#pragma once
// Role creation (scene 4): page 0 picks a sex and a nickname (typed or drawn from the common header's
// name lists) and sends 10011; page 1 turns a carousel of at most five offered troops and confirms one
// with 10012, whose acceptance opens the world. The opening comic plays over page 0 first.
//
// A reply that cannot be read in full changes nothing (the page stays) and is logged; a refusal shows
// the server's message and the page stays for another try.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "net/ActionId.h"

#include "engine/Clock.h"
#include "engine/EditBox.h"
#include "engine/Scene.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class ByteArray;

// One offered troop.
struct TroopMember {
    std::int32_t id = 0;
    std::int32_t troopId = 0;
    std::string name = "暂无数据";
    std::string content = "卡牌内容-广告招租";
    std::string feature = "特点:暂无数据";
    std::int8_t state = 1;
    std::int8_t career = 1;
    std::int32_t level = 1;
    std::int8_t quality = 1;
};

// Puts role creation's factory in the scene manager's slot 4; the app calls it at launch.
void registerGameCTRScene();

class GameCTR : public engine::Layer, public GameTableViewDelegate, public engine::EditBoxDelegate {
public:
    // Children of the layer (z equals the tag).
    static constexpr int kPageTag = 1;
    static constexpr int kComicTag = 2;
    static constexpr int kColumnsTag = 5;
    // The tutorial's opening battle, on this layer.
    static constexpr int kOpeningBattleTag = 3;
    static constexpr float kOpeningBattleWatchSeconds = 0.1f;
    // In the page container.
    static constexpr int kTableTag = 1;
    static constexpr int kEffectTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kNamePanelTag = 3;
    static constexpr int kInfoTag = 3;
    static constexpr int kBottomTag = 4;
    static constexpr int kLeftTag = 5;
    static constexpr int kRightTag = 6;
    // On the name panel.
    static constexpr int kFieldTag = 1;
    static constexpr int kRandomTag = 2;
    static constexpr int kSureTag = 3;
    static constexpr int kEditBoxTag = 1;
    // In the title node; its picture sits on the top frame and the caption on the picture (tag 0 each).
    static constexpr int kTitleTopTag = 0;
    static constexpr int kSidebarLeftTag = 1;
    static constexpr int kSidebarRightTag = 2;
    static constexpr int kTitleBottomTag = 3;
    // On a large card.
    static constexpr int kCardBackTag = 0;
    static constexpr int kCardFrameTag = 1;
    static constexpr int kCardEffectTag = 2;
    static constexpr int kCardPictureTag = 3;
    static constexpr int kCardCareerTag = 4;
    static constexpr int kCardLevelTag = 5;
    static constexpr int kCardNameTag = 6;
    // In the information node; the plate's name and the badge's feature are their tag 0.
    static constexpr int kInfoPanelTag = 0;
    static constexpr int kInfoPlateTag = 1;
    static constexpr int kInfoOrnamentTag = 2;
    static constexpr int kInfoContentTag = 1;
    static constexpr int kInfoBadgeTag = 2;
    // On the bottom bar.
    static constexpr int kTroopSureTag = 0;
    static constexpr int kEffectNumber = 1031;
    static constexpr int kMaxTroops = 5;
    static constexpr int kNickNameLength = 16;
    static constexpr long long kTapGuardMillis = 1000;
    static constexpr int kRootTouchPriority = -128;
    static constexpr int kControlTouchPriority = -129;

    static engine::Scene* scene();
    static GameCTR* create();
    // The role creation root of the running scene, or null.
    static GameCTR* running();

    GameCTR();
    ~GameCTR() override;

    bool init() override;
    void onEnter() override;

    // Starts the comic over page 0 when `cartoon`, else only builds page 0.
    void playCG(bool cartoon, std::int8_t page);
    void iPlayCG(float dt);
    // Builds page 0 whatever `page` says.
    void gameInit(bool cartoon, std::int8_t page);
    void makeTroopsMemberForm(const std::vector<TroopMember>& list, std::int8_t page);
    void makeTroopsMemberForm(std::int8_t page);

    void recv_Actor_Create(ByteArray* reply, ActionId actionId);
    void recv_Actor_Troops(ByteArray* reply, ActionId actionId);
    // The troop choice of 10014; false when it cannot be read (nothing changed).
    bool recv_Actor_Troops_Select(ByteArray* reply);

    // ---- page 0 ----
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;
    void onRandomNickNameCallback(engine::Object* sender);
    void onSureNickNameCallback(engine::Object* sender);
    // ---- page 1 ----
    void rollDidPress(GameTableView* view, engine::Touch* touch, int row) override;
    void rollDidPopup(GameTableView* view, engine::Touch* touch) override;
    void onLeftCallback(engine::Object* sender);
    void onRightCallback(engine::Object* sender);
    void onSureTropsMemberCallback(engine::Object* sender);
    void makeCardOperation(GameTableView* view, int previous, int current);
    // Where troop `slot` sits on a carousel of `width` by `height`.
    static engine::Point slotPosition(int slot, const engine::Size& size);

    // Milliseconds since `last` (stored as now) modulo 65535.
    static int makeSeed(engine::TimeOfDay& last);

    // The "Name" of the row whose "CTID" is `id` in the table at `path`; empty when the file is missing
    // or broken (logged) or no row has that id.
    static std::string readDeployableTurretConfigDataByFullPath(const std::string& path, int id);
    // Starts the opening scripted battle through the tutorial controller and shows the page container.
    void gotoBattle();
    // Opens the world once the opening battle has left the page.
    void onOpeningBattleWatch(float dt);

    // ---- scene duties ----
    void isHavePopu(float dt);
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void clearMemory() { m_troopMemberVtr.clear(); }

    // ---- properties ----
    virtual bool getCartoon() const { return m_cartoon; }
    virtual void setCartoon(bool value) { m_cartoon = value; }
    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }
    virtual std::int8_t getSex() const { return m_sex; }
    virtual void setSex(std::int8_t value) { m_sex = value; }
    virtual std::int8_t getSite() const { return m_site; }
    virtual void setSite(std::int8_t value) { m_site = value; }
    virtual const std::vector<TroopMember>& getTroopMemberVtr() const { return m_troopMemberVtr; }
    virtual void setTroopMemberVtr(const std::vector<TroopMember>& value) { m_troopMemberVtr = value; }
    virtual float getScopePosX() const { return m_scopePosX; }
    virtual void setScopePosX(float value) { m_scopePosX = value; }
    virtual bool getMusic() const { return m_music; }
    virtual void setMusic(bool value) { m_music = value; }
    virtual bool getSound() const { return m_sound; }
    virtual void setSound(bool value) { m_sound = value; }

    engine::Node* page() const;
    GameTableView* table() const;
    engine::EditBox* nickNameBox() const;

private:
    // The troops of a reply, or false when the count or a troop cannot be read.
    static bool readTroops(ByteArray& reply, std::vector<TroopMember>& troops);
    static void storeEntry(std::int32_t actorId, const std::string* session);
    // The title node of `size`: the frame `top` and the picture `title` at the top, a sidebar at each top
    // corner of the central band, `top` flipped at the bottom; `caption` (when given) centred on `title`.
    static engine::Node* makeTitForm(const char* top, const char* title, const engine::Size& size,
                                     const char* caption = nullptr);
    static engine::Node* makeLargeCardForm(const TroopMember& troop, bool selected);
    static engine::Node* makeTroopsMemberInfoForm(const TroopMember& troop);
    static void setTroopsMemberInfoForm(engine::Node* node, const TroopMember& troop);
    // Shows or hides a card's selection frame and effect.
    static void setmIcon(engine::Node* card, bool selected);
    // Moves and scales a card over `duration`.
    static void setmIconAction(engine::Node* card, const engine::Point& to, bool ignored, float scale, float duration);
    static void rsetmIcon(engine::Node* card, const engine::Point& at, float scale);
    bool passesTapGuard();
    void turnTo(int current);

    std::vector<TroopMember> m_troopMemberVtr;
    std::int8_t m_sex = 1;
    std::int8_t m_forGui = 0;
    std::int8_t m_site = 0;
    float m_scopePosX = 0;
    bool m_cartoon = false;
    bool m_music = false;
    bool m_sound = false;
    engine::TimeOfDay m_lastAction;
    std::minstd_rand m_random;
};
