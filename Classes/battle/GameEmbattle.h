#pragma once
// The formation screen (hub screen tag 10): the six seats and three mercenary candidates of the formation
// record that the client model built, dragged to swap, the captain's skill, and the fight that sends the
// battle set-up request 10240; its second view sells one of four blessings (10230). The formation record
// belongs to the model, which frees it when the screen goes. A full bag sends nothing; a prayer reply that
// cannot be read only takes the wait overlay down. Main thread only.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "model/GuideSlot.h"
#include "net/ActionId.h"

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ByteArray;
class GameTableView;
struct Embattle;
struct EmbattleData;

// Fills the hub's formation opener; the app calls it at launch.
void registerGameEmbattleScreen();

class GameEmbattle : public HubScreen, public GameTableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameEmbattle;
    // Children of the screen.
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer in the formation view.
    static constexpr int kBackdropTag = 0;
    static constexpr int kColumnTag = 1;
    static constexpr int kPlatesTag = 2;
    static constexpr int kGridTag = 3;
    static constexpr int kOperationTag = 4;
    // Children of the operation bar.
    static constexpr int kFightButtonTag = 0;
    static constexpr int kPrayButtonTag = 1;
    // Children of the column: the candidates' header, the seats' panel; each holds one line.
    static constexpr int kHeaderTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kLineTag = 0;
    static constexpr int kLineIconTag = 0;
    static constexpr int kLineLabelTag = 1;
    // Children of a plate and of a slot cell.
    static constexpr int kPlateTag = 0;
    static constexpr int kLockTag = 0;
    static constexpr int kCellBackTag = 1;
    static constexpr int kCardBoxTag = 2;
    static constexpr int kStarRowTag = 3;
    // Children of the card box.
    static constexpr int kBoxFrameTag = 0;
    static constexpr int kBoxThumbnailTag = 1;
    static constexpr int kBoxNameTag = 2;
    // Children of the content layer in the prayer view.
    static constexpr int kTitleBarTag = 1;
    static constexpr int kBannerTag = 2;
    static constexpr int kOptionsTag = 3;
    static constexpr int kPrayFightTag = 4;
    // Children of the title bar and of a blessing option.
    static constexpr int kTitleCaptionTag = 0;
    static constexpr int kCloseButtonTag = 1;
    static constexpr int kOptionLabelTag = 0;
    static constexpr int kOptionButtonTag = 1;
    static constexpr int kOptions = 4;
    // The pop-in of a rebuilt view.
    static constexpr int kPopInActionTag = 0;
    static constexpr float kPopInSeconds = 0.1f;

    static constexpr int kSeats = 6;
    static constexpr int kSlots = 9;
    static constexpr float kCellWidth = 60;
    static constexpr float kCellHeight = 115;
    static constexpr int kScreenTouchPriority = -128;
    static constexpr int kControlTouchPriority = -129;
    static constexpr ActionId kBattleInitReply = 10240;
    static constexpr ActionId kPrayReply = 10230;
    // The tutorial's boxes of this screen.
    // The blessing offered on every option, in percent.
    static constexpr int kPrayAddition = 88;

    static GameEmbattle* create();

    GameEmbattle();
    ~GameEmbattle() override;

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // The formation view of the model's record; false for a null record.
    bool gameInit(std::int8_t channel, std::int8_t difficulty, std::int32_t chapterId, std::int32_t sectionId,
                  EmbattleData* formation, std::int8_t forGui);
    // The prayer view; false for a null record.
    bool gameInit_Prayer(std::int8_t channel, EmbattleData* formation, std::int8_t forGui);

    // ---- builders ----
    engine::Node* makeColumnForm(const char* header, const char* panel, const char* icon, const Embattle* captain);
    engine::Node* makeParticipantTempForm(const Embattle& slot);
    engine::Node* makeParticipantForm(const Embattle& slot);
    engine::Node* makeOperationForm();
    engine::Node* makeSignForm();
    engine::Node* makePrayerForm(int option);
    // Where a slot's cell stands in the column.
    engine::Point slotPlace(int slot, const engine::Size& column) const;

    // ---- actions ----
    void onFightCallback(engine::Object* sender);
    void onPrayCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    void onPraySboCallback(engine::Object* sender);
    // Reply 10230: the blessing's text; every option is disabled once one is bought.
    void recv_Data_Pray(ByteArray* reply, ActionId actionId);

    // ---- the slot grid (drag to swap) ----
    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    bool shiftForIndex(GameTableView* grid, int from, int to) override;
    void shiftDidScroll(GameTableView*, int tag) override;
    void shiftDidPress(GameTableView*, int row) override;
    void shiftDidEnd(GameTableView*, int tag) override;

    void onSetGuide();
    // The boxes this screen gave the tutorial; a zero rectangle for any other slot.
    engine::Rect guideRect(GuideSlot slot) const;
    void makeOneAction();
    void onReleaseLayerCallback(engine::Node* node);
    void clearMemory();

    // ---- properties ----
    virtual std::int8_t getChannel() const { return m_channel; }
    virtual void setChannel(std::int8_t value) { m_channel = value; }
    virtual std::int8_t getDifficultyValueCur() const { return m_difficultyValueCur; }
    virtual void setDifficultyValueCur(std::int8_t value) { m_difficultyValueCur = value; }
    virtual std::int32_t getChapterID() const { return m_chapterID; }
    virtual void setChapterID(std::int32_t value) { m_chapterID = value; }
    virtual std::int32_t getSectionID() const { return m_sectionID; }
    virtual void setSectionID(std::int32_t value) { m_sectionID = value; }
    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }

private:
    // The high-resolution picture name; an atlas loaded under its high-resolution names.
    static std::string hiRes(const char* name, const char* extension = "png");
    static void loadAtlas(const char* atlas);
    // Anchored at its centre (also for its position).
    static engine::Node* centred(engine::Node* node);
    engine::Node* content() const;
    GameTableView* grid() const;
    // Empties the content layer and gives it the view's size and place; returns its size.
    engine::Size resetContent(float heightCut, float lift);
    engine::Node* lineForm(const char* icon, const std::string& text, const engine::Color3B& colour);
    // The troop members' seat orders for the seats about to be sent (mercenary and card id per seat).
    void setTroopOrders(const std::vector<int>& mercenaries, const std::vector<int>& cards);
    void logSlots() const;
    void setOptionsDisabled(bool disabled);
    void playSound(int number);

    EmbattleData* m_formation = nullptr;
    std::int8_t m_channel = 0;
    std::int8_t m_difficultyValueCur = 0;
    std::int32_t m_chapterID = 0;
    std::int32_t m_sectionID = 0;
    std::int8_t m_forGui = 0;
    std::map<GuideSlot, engine::Rect> m_guideRects;
};
