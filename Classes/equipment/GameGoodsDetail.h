#pragma once
// The item detail popup: one item's picture, name, stars, level, steps, experience and attributes, its
// extra attributes, destinies, suit, combinations and description in a scrolling body, the drop query and
// the four operations its opener enables (enhance, refine, enchant, change equipment). It never changes the
// item; an item of the bag is looked up again by id whenever the popup reads it, so one a reply removed
// shows nothing more and its operations only close the popup.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "hub/DetailPopup.h"
#include "hub/GuidedEquipment.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct IntroduceStruct;
struct Item_Details;

// Fills WorldScreens::goodsDetail.
void registerGameGoodsDetailScreen();

class GameGoodsDetail : public DetailPopup, public GameTableViewDelegate, public GuidedGoodsDetail {
public:
    // The operation buttons.
    static constexpr int kEnhanceTag = 0;
    static constexpr int kRefineTag = 1;
    static constexpr int kEnchantTag = 2;
    static constexpr int kChangeTag = 3;
    // Title children.
    static constexpr int kCaptionTag = 1;
    static constexpr int kCloseTag = 2;
    // Container children.
    static constexpr int kBackdropTag = 0;
    static constexpr int kLargePictureTag = 1;
    static constexpr int kAttributePanelTag = 2;
    static constexpr int kExtraAttributesTag = 3;
    static constexpr int kDestiniesTag = 4;
    static constexpr int kSuitTag = 5;
    static constexpr int kCombinationsTag = 6;
    static constexpr int kDescriptionTag = 7;
    // A section box's children.
    static constexpr int kSectionPlateTag = 0;
    static constexpr int kSectionContentTag = 1;
    // Large picture children.
    static constexpr int kLargeFrameTag = 0;
    static constexpr int kLargeArtTag = 2;
    static constexpr int kEffectBackTag = 4;
    static constexpr int kEffectFrontTag = 1;
    // Attribute panel rows.
    static constexpr int kNameRowTag = 0;
    static constexpr int kStarsRowTag = 1;
    static constexpr int kStepsRowTag = 2;
    static constexpr int kLevelRowTag = 3;
    static constexpr int kExpRowTag = 4;
    static constexpr int kAttributesRowTag = 5;
    static constexpr int kDividerTag = 6;
    static constexpr int kQueryTag = 10;
    static constexpr int kUseTypeTag = 11;
    // A form's children: its outlined label, then its pieces from this tag on.
    static constexpr int kFormLabelTag = 0;
    static constexpr int kFormValueTag = 1;
    static constexpr int kFormPieceTag = 10;

    static constexpr float kSectionWidth = 304;
    static constexpr float kRowHeight = 80;
    static constexpr float kTipSeconds = 2;
    static constexpr float kAttributeStrip = 40;

    static GameGoodsDetail* create();
    GameGoodsDetail();
    ~GameGoodsDetail() override;
    bool init() override;
    // Claims every touch that reaches it, so nothing under the popup takes one.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // opsEnabled enables all four operations; else upgradeAllowed enables the first three.
    bool gameInit(char channel, Item_Details* item, char opsEnabled, char suit, bool upgradeAllowed);
    void onCloseCallback(engine::Object* sender);
    void onOperationCallback(engine::Object* sender) override;
    void onQueryCallback(engine::Object* sender);
    // Closes the popup, then runs the opener's change action (the lineup's item picker).
    void onChangeCallback(engine::Object* sender);
    void clearMemory() {}

    // What the change-equipment operation does after the popup has closed.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    std::int32_t itemId() const { return m_itemId; }

    // The item shown, looked up again for an item of the bag; null when it has gone.
    virtual Item_Details* getPTO() const;
    virtual void setPTO(Item_Details* item);
    virtual char getChannel() const { return m_channel; }
    virtual void setChannel(char value) { m_channel = value; }
    virtual int getCurrentIndex() const { return m_currentIndex; }
    virtual void setCurrentIndex(int value) { m_currentIndex = value; }
    virtual bool getTouch() const { return m_touch; }
    virtual void setTouch(bool value) { m_touch = value; }

    void scrollViewDidScroll(engine::ScrollView* view) override;
    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    void rollDidPress(GameTableView* view, engine::Touch* touch, int index) override;
    void rollDidScroll(GameTableView* view, engine::Touch* touch) override;
    void rollDidPopup(GameTableView* view, engine::Touch* touch) override;

    // ---- the sections' builders: each returns a new node the caller places ----
    engine::Node* makeInfoToIntroduce(const engine::Size& size, const std::string& text);
    engine::Node* makeAttToIntroduce(const engine::Size& size, const std::vector<IntroduceStruct>& list);
    engine::Node* makeAttToIntroduceForm(const IntroduceStruct& entry);
    engine::Node* makeSkillsToIntroduce(const engine::Size& size, const std::vector<IntroduceStruct>& list, int form);
    engine::Node* makeSkillsToIntroduceForm_1(const IntroduceStruct& entry);
    engine::Node* makeSuitToIntroduce(const engine::Size& size, const std::vector<IntroduceStruct>& list);
    engine::Node* makeSuitGainToIntroduceForm(const engine::Size& size, const IntroduceStruct& entry, int index);
    engine::Node* makeSuitToIntroduceForm(const IntroduceStruct& entry);
    engine::Node* makeRecommendToIntroduce(const engine::Size& size, const std::vector<IntroduceStruct>& list);
    engine::Node* makeLargeGoodsForm(const Item_Details* item);
    void makeAttFrame(engine::Node* panel, const Item_Details* item);
    engine::Node* makeFlagContentForm(const char* image, const std::string& text, const engine::Color3B& colour,
                                      int count);
    engine::Node* makeFlagStepForm(const char* image, const std::string& text, const engine::Color3B& colour,
                                   int filled, int total);
    engine::Node* makeExpForm(const char* bar, const char* frame, const std::string& text,
                              const engine::Color3B& colour, float fraction);
    engine::Node* makeContentForm(const std::string& text, int value, const engine::Color3B& colour);
    engine::Node* makeContentForm(const std::string& text, const engine::Color3B& colour);

    // The item's name as rich text: the quality word first for appraised equipment.
    static std::string nameMarkup(const Item_Details& item);
    // exp / nextExp within 0..1; 0 when nothing is needed.
    static float expFraction(const Item_Details& item);
    // Where attribute i of n sits in the 40-point strip of a panel that wide.
    static engine::Point attributePlace(float panelWidth, int index, int count);

private:
    void addTitle(engine::Node* content);
    float addSection(engine::Node* container, engine::Node* section, const char* titleKey, int tag, bool atBottom,
                     float y);
    engine::Node* makeSlidingRow(const engine::Size& size, const std::vector<IntroduceStruct>& list, int listTag);
    void showTip(const std::string& text);
    void runGuideHook();

    Item_Details* m_item = nullptr;
    std::int32_t m_itemId = 0;
    bool m_inBag = false;
    char m_channel = 0;
    int m_currentIndex = 0;
    bool m_touch = false;
    std::array<bool, kOperations> m_live{};
    engine::Rect m_bodyRect;
    std::function<void()> m_onChange;
};
