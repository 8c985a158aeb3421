#pragma once
// Crafting (hub screen tag 24): two tabs of owned blueprints, a strip of the selected tab's blueprints, the
// recipe of the last one asked for on a disk of up to six materials around the product, the cost, and the
// compound button. The server holds the recipes: each selection asks for one (10700), the button crafts
// (10701). A reply cut short changes nothing but still dismisses its wait overlay; a reply without a body
// is ignored.

#include "hub/GuidedScreens.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "SkeletonFramework/Kit/Screen/DiskForm.h"

#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;
struct Item_Details;

// Fills the hub's crafting opener; the app calls it at launch.
void registerGameCompoundScreen();

class GameCompound : public HubScreen, public GameTableViewDelegate, public GuidedCrafting {
public:
    static constexpr int kTag = screen_tag::GameCompound;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kFrameTag = 0;
    static constexpr int kBackdropTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kPictureTag = 3;
    static constexpr int kStripTag = 4;
    static constexpr int kTitleTag = 5;
    static constexpr int kExplainTag = 6;
    static constexpr int kDiskTag = 7;
    static constexpr int kBottomTag = 8;
    // The title's close button; the strip's menu; a blueprint image's hidden id.
    static constexpr int kTitleCloseTag = 2;
    static constexpr int kStripMenuTag = 0;
    static constexpr int kBlueprintIdTag = 2;
    // The bottom bar: the compound sign (its button and cost text) and the close button.
    static constexpr int kSignTag = 0;
    static constexpr int kBottomCloseTag = 1;
    static constexpr int kSignCostTag = 0;
    static constexpr int kSignButtonTag = 1;
    // The disk: background, slot node (slots 0 to 5), centre holding the product form.
    static constexpr int kDiskBackTag = screen_kit::kDiskBackTag;
    static constexpr int kSlotsTag = screen_kit::kDiskSlotsTag;
    static constexpr int kCentreTag = screen_kit::kDiskCentreTag;
    static constexpr int kFormTag = 0;
    // A material or product form.
    static constexpr int kFormPictureTag = 0;
    static constexpr int kFormCountTag = 1;
    static constexpr int kFormNameTag = 2;
    static constexpr int kFormInfoTag = 3;
    static constexpr int kFormTipTag = 4;

    static constexpr const char* kRobAtlas = "forGui/rob";
    static constexpr const char* kTpAtlas = "forGui/tp";
    static constexpr int kPriority = -129;
    static constexpr int kRecipeReply = 10700;
    static constexpr int kCraftReply = 10701;
    // The first tab's kind and its blueprints' miniType, then the second's.
    static constexpr char kFirstKind = 1;
    static constexpr int kFirstMiniType = 16;
    static constexpr int kSecondMiniType = 15;

    static GameCompound* create();
    GameCompound();
    ~GameCompound() override;
    bool init() override;

    virtual std::int8_t getType() const { return m_type; }
    virtual void setType(std::int8_t value) { m_type = value; }
    virtual std::int32_t getCost() const { return m_cost; }
    virtual void setCost(std::int32_t value) { m_cost = value; }
    virtual bool getIsnRefresh() const { return m_isnRefresh; }
    virtual void setIsnRefresh(bool value) { m_isnRefresh = value; }
    // The blueprint kind of the selected tab (the panel block's `operation` is a hub bar flag).
    virtual std::int8_t getCraftOperation() const { return m_operation; }
    virtual void setCraftOperation(std::int8_t value) { m_operation = value; }
    virtual std::int8_t getTypeSelect() const { return m_typeSelect; }
    virtual void setTypeSelect(std::int8_t value) { m_typeSelect = value; }
    virtual std::int32_t getProduction() const { return m_production; }
    virtual void setProduction(std::int32_t value) { m_production = value; }
    virtual const std::string& getProductionName() const { return m_productionName; }
    virtual void setProductionName(const std::string& value) { m_productionName = value; }
    virtual const std::string& getProductionInfo() const { return m_productionInfo; }
    virtual void setProductionInfo(const std::string& value) { m_productionInfo = value; }

    bool gameInit(char unused);

    // ---- replies ----
    void recv_Data_Compound_Blueprint_Sure(ByteArray* reply, ActionId actionId);
    void recv_Data_Compound_Compound_Sure(ByteArray* reply, ActionId actionId);

    // ---- buttons ----
    void onCompoundCallback(engine::Object* sender) override;
    void onSelectTypeLabelCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);
    void onExplainCallback(engine::Object* sender);
    void onTipsCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);

    // ---- refreshes ----
    void restorationInterface();
    void onRefreshInterface(Item_Details* blueprint, const std::vector<IntroduceStruct>& materials,
                            const IntroduceStruct& product, std::int32_t cost);
    void onRefreshDisk(Item_Details* blueprint, const std::vector<IntroduceStruct>& materials,
                       const IntroduceStruct& product, std::int32_t cost);

    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    void rollDidPopup(GameTableView*, engine::Touch*) override {}
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView*, engine::Touch*, int) override {}

    // The blueprint of the last recipe reply, null when none or the model no longer holds it.
    Item_Details* blueprint() const;
    const std::vector<IntroduceStruct>& recipeMaterials() const { return m_recipeMaterials; }
    // The owned blueprints of the selected tab, in the model's order.
    std::vector<Item_Details*> tabBlueprints() const;
    engine::Node* disk() const;
    engine::Node* sign() const;

private:
    engine::Node* content() const;
    void collectBlueprints();
    std::vector<Item_Details*> blueprintsOf(int miniType) const;
    void askRecipe(std::int32_t id);
    IntroduceStruct product() const;
    // Fills the refreshed parts from a recipe; `strip` rebuilds the blueprint strip first.
    void showRecipe(Item_Details* blueprint, const std::vector<IntroduceStruct>& materials,
                    const IntroduceStruct& product, std::int32_t cost, bool strip);

    // ---- forms (GameCompoundForms.cpp) ----
    engine::Node* makeBackdropForm();
    engine::Node* makeTitForm();
    engine::Node* makeLabelForm();
    engine::Node* makeCompoundLabel(const engine::Size& size, const std::vector<Item_Details*>& list);
    engine::Node* makeCompoundIcon(const Item_Details& item, bool selected);
    engine::Node* makeDiskForm(const char* background, const char* centre, const char* slot);
    void setDiskForm(engine::Node* disk, const std::vector<IntroduceStruct>& materials, const IntroduceStruct& product);
    engine::Node* makeIconForm(const IntroduceStruct& entry, bool counts);
    engine::Node* makeProductionForm(const IntroduceStruct& entry);
    engine::Node* makeSignForm();
    void setSignForm(std::int32_t cost);
    // Replaces the strip's menu with one of `list`, when the strip has one.
    void replaceStrip(const std::vector<Item_Details*>& list);
    // A fresh empty disk with its bottom centre at `at`.
    void replaceDisk(const engine::Point& at);
    engine::Point freshDiskPlace() const;

    std::int8_t m_type = 15;
    std::int32_t m_cost = 0;
    bool m_isnRefresh = false;
    std::int8_t m_operation = kFirstKind;
    std::int8_t m_typeSelect = 0;
    std::int32_t m_blueprint = 0;
    std::vector<IntroduceStruct> m_recipeMaterials;
    std::vector<std::int32_t> m_blueprints;
    std::int32_t m_production = 0;
    std::string m_productionName;
    std::string m_productionInfo;
};
