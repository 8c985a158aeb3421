#pragma once
// The world-boss raid (hub screen tag 31): the boss's health from the server, the pushed feed of hits,
// inspire, automatic fight, the fight button, the invade and revive countdowns and the two rankings. The
// server decides every fight and every price. A reply that does not read whole changes nothing.

#include "modes/BCampaignRanking.h"

#include "modes/ModeScreen.h"

#include "hub/ScreenTags.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include <string>
#include <vector>

class ByteArray;

// Fills the hub's boss opener; the app calls it at launch.
void registerGameBCampaignScreen();

class GameBCampaign : public ModeScreen {
public:
    static constexpr int kTag = screen_tag::GameBCampaign;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kBossStripTag = 2;
    static constexpr int kMiddleTag = 3;
    static constexpr int kOperationTag = 4;
    static constexpr int kInvadeTag = 5;
    static constexpr int kReviveTag = 6;
    // Children of the backdrop and the title.
    static constexpr int kBossPictureTag = 0;
    static constexpr int kCloseTag = 2;
    // Children of the boss strip.
    static constexpr int kRankingTag = 1;
    static constexpr int kRankingCurTag = 2;
    static constexpr int kNickNameTag = 3;
    static constexpr int kHealthTag = 4;
    static constexpr int kGameCoinsTag = 5;
    static constexpr int kGoldCoinsTag = 6;
    // Children of the middle area.
    static constexpr int kKillerStripTag = 0;
    static constexpr int kInspireCoinsTag = 1;
    static constexpr int kInspireGoldTag = 2;
    static constexpr int kTipsTag = 3;
    // Children of the operation form.
    static constexpr int kAutoTag = 1;
    static constexpr int kFightTag = 2;
    static constexpr int kFightInfoTag = 3;
    // Children of a countdown form.
    static constexpr int kCountTitleTag = 1;
    static constexpr int kCountTimeTag = 2;
    static constexpr int kCountAutoTag = 3;
    // The feed and the tips layer keep this many hits at most.
    static constexpr int kHarmMax = 20;

    static GameBCampaign* create();
    GameBCampaign();
    ~GameBCampaign() override;

    void onEnter() override;
    void onExit() override;

#define KESTREL_BCAMPAIGN_PROPERTY(Type, Name, member)                                                                 \
    virtual Type get##Name() const {                                                                                   \
        return member;                                                                                                 \
    }                                                                                                                  \
    virtual void set##Name(Type value) {                                                                               \
        member = value;                                                                                                \
    }
    KESTREL_BCAMPAIGN_PROPERTY(signed char, ForGui, m_forGui)
    KESTREL_BCAMPAIGN_PROPERTY(std::string, NickName, m_nickName)
    KESTREL_BCAMPAIGN_PROPERTY(signed char, Ratio, m_ratio)
    KESTREL_BCAMPAIGN_PROPERTY(std::string, Killer, m_killer)
    KESTREL_BCAMPAIGN_PROPERTY(int, AttackTime, m_attackTime)
    KESTREL_BCAMPAIGN_PROPERTY(signed char, AttackExt, m_attackExt)
    KESTREL_BCAMPAIGN_PROPERTY(int, Ranking, m_ranking)
    KESTREL_BCAMPAIGN_PROPERTY(int, HarmValue, m_harmValue)
    KESTREL_BCAMPAIGN_PROPERTY(int, CountDown, m_countDown)
    KESTREL_BCAMPAIGN_PROPERTY(int, ReviveTime, m_reviveTime)
    KESTREL_BCAMPAIGN_PROPERTY(signed char, IAuto, m_iAuto)
    KESTREL_BCAMPAIGN_PROPERTY(signed char, HarmMax, m_harmMax)
    KESTREL_BCAMPAIGN_PROPERTY(signed char, BossType, m_bossType)
    KESTREL_BCAMPAIGN_PROPERTY(int, CopyKey, m_copyKey)
    KESTREL_BCAMPAIGN_PROPERTY(bool, Exit, m_exit)
#undef KESTREL_BCAMPAIGN_PROPERTY

    bool gameInit(char bossType);
    void onRefreshInterface(char bossType);
    void clearMemory();

    void recv_Data_BCampaign_Open(ByteArray* reply, ActionId actionId);
    void recv_Data_BCampaign_Harm(ByteArray* reply, ActionId actionId);
    void recv_Data_BCampaign_Stimulate(ByteArray* reply, ActionId actionId);
    void recv_Data_BCampaign_Fight_Auto(ByteArray* reply, ActionId actionId);
    void recv_Data_BCampaign_Ranking(ByteArray* reply, ActionId actionId);
    void recv_Data_BCampaign_Ranking_Cur(ByteArray* reply, ActionId actionId);

    void onCloseCallback(engine::Object* sender);
    void onGameCoinsCurCallback(engine::Object* sender);
    void onGoldCoinsCallback(engine::Object* sender);
    void onRankingCallback(engine::Object* sender);
    void onRankingCurCallback(engine::Object* sender);
    void onFightBtnCallback(engine::Object* sender);
    void onAutoBtnCallback(engine::Object* sender);
    void onCountDown(float dt);
    void onReviveCountDown(float dt);

    // The digits of |value| (at most eight places) after the sign cell, from a strip of `cells` cells.
    static engine::Node* makeNumberFrame(const char* picture, int value, int cells, bool sign);
    const std::vector<IntroduceStruct>& harms() const {
        return m_harms;
    }
    const std::vector<BCampaignRanking>& rankings() const {
        return m_rankings;
    }

private:
    engine::Node* child(std::initializer_list<int> tags) const;
    engine::Node* makeCountDownForm(const char* title, int seconds);
    void setCountDownForm(engine::Node* form, const char* title, int seconds, bool autoFight,
                          engine::SEL_SCHEDULE tick);
    engine::Node* makeHarmTipsForm(const IntroduceStruct& harm);
    void addHarmTipsForm(engine::Node* layer, const IntroduceStruct& harm, bool grow);
    void setShock(engine::Node* picture);
    void onShakeOfCartoonRecycle(engine::Node* node);
    void setHealth(int ratio);
    std::string fightInfo() const;
    bool readRanking(ByteArray* reply, ActionId actionId);
    void showRanking(bool current);

    std::vector<IntroduceStruct> m_harms;
    std::vector<BCampaignRanking> m_rankings;
    signed char m_forGui = 0;
    std::string m_nickName = "nickName";
    signed char m_ratio = 0;
    std::string m_killer = "killer";
    int m_attackTime = 0;
    signed char m_attackExt = 0;
    int m_ranking = 0;
    int m_harmValue = 0;
    int m_countDown = 0;
    int m_reviveTime = 0;
    signed char m_iAuto = 0;
    signed char m_harmMax = kHarmMax;
    signed char m_bossType = 0;
    int m_copyKey = 0;
    bool m_exit = false;
};
