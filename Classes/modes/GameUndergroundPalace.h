#pragma once
// The underground palace (hub screen tag 30): the current floor (name, pass condition, fight times, up to
// eight drops, the guardian on the fight button), the player's values, sweep and reset. The server owns
// all progress; every floor list rebuilds the floors wholesale. A reply that does not read whole changes
// nothing on the screen or in its floors.

#include "modes/UndergroundPalaceData.h"

#include "modes/ModeScreen.h"

#include "hub/GuidedModes.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include <map>
#include <memory>

class ByteArray;

// Fills the hub's palace opener; the app calls it at launch.
void registerGameUndergroundPalaceScreen();

class GameUndergroundPalace : public ModeScreen, public GuidedPalace {
public:
    static constexpr int kTag = screen_tag::GameUndergroundPalace;
    static constexpr int kSweepPopupTag = 2;
    // Children of the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kInfoTag = 2;
    static constexpr int kPassTag = 3;
    static constexpr int kBottomTag = 4;
    // Children of the title.
    static constexpr int kCloseTag = 3;
    // Children of the information panel.
    static constexpr int kConditionPlateTag = 0;
    static constexpr int kNamePlateTag = 1;
    static constexpr int kValuesTag = 2;
    static constexpr int kTimesPlateTag = 3;
    static constexpr int kRewardButtonTag = 4;
    static constexpr int kPlateTextTag = 0;
    static constexpr int kPlateValueTag = 1;
    // Children of the pass frame.
    static constexpr int kGridTag = 1;
    static constexpr int kFightTag = 2;
    static constexpr int kGuardianTag = 0;
    // Children of the bottom bar.
    static constexpr int kSweepTag = 0;
    static constexpr int kResetTag = 1;
    static constexpr int kResetLineTag = 2;
    // Children of a grid icon.
    static constexpr int kIconFrameTag = 0;
    static constexpr int kIconThumbTag = 1;
    static constexpr int kIconCountTag = 2;
    static constexpr int kIconNameTag = 3;
    static constexpr int kGridIcons = 8;

    static GameUndergroundPalace* create();
    GameUndergroundPalace();
    ~GameUndergroundPalace() override;

    virtual signed char getForGui() const { return m_forGui; }
    virtual void setForGui(signed char value) { m_forGui = value; }
    virtual int getCountDown() const { return m_countDown; }
    virtual void setCountDown(int value) { m_countDown = value; }
    virtual int getIDCur() const { return m_idCur; }
    virtual void setIDCur(int value) { m_idCur = value; }
    virtual signed char getReSet() const { return m_reSet; }
    virtual void setReSet(signed char value) { m_reSet = value; }

    bool gameInit();
    void recv_Data_UndergroundPalace_Open(ByteArray* reply, ActionId actionId);
    void recv_Data_UndergroundPalace_Mod(ByteArray* reply, ActionId actionId);
    void recv_Data_UndergroundPalace_Reset(ByteArray* reply, ActionId actionId);
    void recv_Data_UndergroundPalace_Wipe_Out(ByteArray* reply, ActionId actionId);
    void recv_Data_UndergroundPalace_Renew(ByteArray* reply, ActionId actionId);
    // Reads a floor list and shows the current floor; false when the list does not read whole.
    bool recv_Data_UndergroundPalace(ByteArray* reply, ActionId actionId);
    void onRefreshInterface(UndergroundPalaceData* floor);
    void onRefreshInterface_0(UndergroundPalaceData* floor);

    void onCloseCallback(engine::Object* sender);
    void onFightCallback(engine::Object* sender) override;
    void onWideOutCallback(engine::Object* sender);
    void onResetCallback(engine::Object* sender);
    void onRewardCallback(engine::Object* sender);
    void clearMemory() { m_floors.clear(); }

    const std::map<int, std::unique_ptr<UndergroundPalaceData>>& floors() const { return m_floors; }
    UndergroundPalaceData* floor(int id) const;

private:
    using Floors = std::map<int, std::unique_ptr<UndergroundPalaceData>>;
    // A floor list into fresh floors; false when it does not read whole.
    bool readFloorList(ByteArray& reply, int& idCur, signed char& reSet, Floors& floors);
    bool readFloorRest(ByteArray& reply, UndergroundPalaceData& floor);
    void applyFloorList(int idCur, signed char reSet, Floors floors);
    void showCurrentFloor();
    void showSweepPopup(const std::string& floorName);
    engine::Node* makeIconForm();
    void setIconForm(engine::Node* icon, const IntroduceStruct& entry);
    void writeGuideRects();

    Floors m_floors;
    int m_countDown = 0;
    int m_idCur = 0;
    signed char m_reSet = 0;
    signed char m_forGui = 0;
};
