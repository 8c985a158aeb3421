/*
 * Runs the crafting screen: it lists the owned blueprints, asks the server for the recipe of one,
 * draws the reply and sends the craft request. gameInit builds the layer and asks for the first
 * recipe; a tab change, a strip tap or a finished craft asks for another. The recipe reply sets
 * m_blueprint, which the compound button reads, so a tap on the strip alone doesn't change what is
 * crafted. Blueprints are held as ids and looked up in GameData at each use, so one that has left
 * the model is skipped. Nodes are likewise found by tag, because refreshes replace them.
 */
#include "equipment/GameCompound.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/GameExplain.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <cstdlib>

using namespace engine;
using screen_kit::child;

namespace {

constexpr int kTouchPriority = -128;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
constexpr int kExplainParagraphs = 5;
constexpr float kTipSeconds = 2;
// i32 image, a string, two i16 counts, a string.
constexpr std::size_t kMinMaterialBytes = 12;

// Both conditions must hold: type 1 to 3 and miniType 16 or 15. Type 2 with miniType 16 passes,
// type 4 with miniType 16 does not.
bool isBlueprint(const Item_Details& item) {
    return item.type >= 1 && item.type <= 3 &&
           (item.miniType == GameCompound::kFirstMiniType || item.miniType == GameCompound::kSecondMiniType);
}

// The order of the reads is the wire order and differs from the index order: image into values[1],
// headline, first count into values[0], second into values[2], then the extra text. Swapping two
// lines would misread all that follows.
IntroduceStruct readMaterial(ByteArray& in) {
    IntroduceStruct material;
    material.values[1] = in.read_int();
    material.headline = in.read_string();
    material.values[0] = in.read_short();
    material.values[2] = in.read_short();
    material.contentExt = in.read_string();
    log("icon:%d value:%d headline:%s temp:%d recv_Data_Rob", material.values[1], material.values[0],
        material.headline.c_str(), material.values[2]);
    return material;
}

} // namespace

void registerGameCompoundScreen() {
    registerScreen<GameCompound>(&WorldScreens::compound, 0);
}

GameCompound* GameCompound::create() {
    return createAutoreleased<GameCompound>();
}

GameCompound::GameCompound() : HubScreen({kTouchPriority, kPriority}) {}

GameCompound::~GameCompound() {
    m_recipeMaterials.clear();
    m_blueprints.clear();
    log("~GameCompound");
}

bool GameCompound::init() {
    return initWithBaseLayers(99, 29.5f, Color4B{255, 0, 0, 128}, kContentTag);
}

Node* GameCompound::content() const {
    return getChildByTag(kContentTag);
}

// Found by tag on each call and not kept, since replaceDisk puts a new node in its place.
Node* GameCompound::disk() const {
    return child(content(), kDiskTag);
}

// Goes through the bottom bar because tags are unique only among siblings: kSignTag is 0, and so
// is kFrameTag in the content layer.
Node* GameCompound::sign() const {
    return screen_kit::at(content(), {kBottomTag, kSignTag});
}

// An id of 0 stands for no blueprint. A nonzero id can still give null when the model has dropped
// the item, so callers check the result.
Item_Details* GameCompound::blueprint() const {
    return m_blueprint != 0 ? GameData::getInstance()->getOneGoods(m_blueprint) : nullptr;
}

// Takes a snapshot of ids from the knapsack. Items gained later are listed only after the next
// call, which gameInit and restorationInterface make.
void GameCompound::collectBlueprints() {
    m_blueprints.clear();
    for (const auto& [id, item] : GameData::getInstance()->myGoodsKnapsack) {
        if (!item || !isBlueprint(*item))
            continue;
        m_blueprints.push_back(id);
    }
}

std::vector<Item_Details*> GameCompound::blueprintsOf(int miniType) const {
    std::vector<Item_Details*> list;
    GameData* model = GameData::getInstance();
    for (std::int32_t id : m_blueprints)
        if (Item_Details* item = model->getOneGoods(id); item != nullptr && item->miniType == miniType)
            list.push_back(item);
    return list;
}

// Kind 1 selects miniType 16 and every other value miniType 15. Replies also write m_operation, so
// the list follows the kind the server last sent as well as the tapped tab.
std::vector<Item_Details*> GameCompound::tabBlueprints() const {
    return blueprintsOf(m_operation == kFirstKind ? kFirstMiniType : kSecondMiniType);
}

// The overlay goes up under the reply's action id and comes down in
// recv_Data_Compound_Blueprint_Sure. m_blueprint stays as it was until then.
void GameCompound::askRecipe(std::int32_t id) {
    GameGc::show(kRecipeReply);
    GameApp::send_Compound_Blueprint_Sure(static_cast<char>(m_operation), id);
}

// Packs the product in the layout readMaterial uses, with the image in values[1], so that the disk
// takes both as the same type. The two counts are left unset here.
IntroduceStruct GameCompound::product() const {
    IntroduceStruct entry;
    entry.values[1] = m_production;
    entry.headline = m_productionName;
    entry.contentExt = m_productionInfo;
    return entry;
}

// ---- building ----

bool GameCompound::gameInit(char) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // Emptied first, so that a second call doesn't leave two children under one tag.
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kRobAtlas);
    screen_kit::loadAtlas(kTpAtlas);
    // Has to precede the strip and the first request below, which both read m_blueprints through
    // tabBlueprints.
    collectBlueprints();
    const Size size = layer->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // Half of the width beyond 320: a window 480 wide gives 80, and the frame box then loses 2 *
    // 80 + 16 = 176 of the layer's width.
    const float dx = (window.width - 320) / 2;

    layer->addChild(makeBackdropForm(), kBackdropTag, kBackdropTag);
    Node* title = makeTitForm();
    // The title's top ends 20 above the layer's. With a layer 480 high and a title of 60, t is 440
    // and the tab row r is 404; the frame box below runs from -20 to t + 24 = 464.
    const float t = size.height - title->getContentSize().height + 20;
    screen_kit::place(title, Point(0.5f, 0), Point(size.width / 2, t));
    layer->addChild(title, kTitleTag, kTitleTag);
    const float r = t - 36;

    Node* box = screen_kit::scale9Box("forGui/squared6", Size(size.width - 16 - 2 * dx, t + 44));
    screen_kit::place(box, Point(0.5f, 0), Point(size.width / 2, -20));
    layer->addChild(box, kFrameTag, kFrameTag);

    Node* tabs = makeLabelForm();
    tabs->setPosition(36, r);
    layer->addChild(tabs, kTabsTag, kTabsTag);

    Node* face = screen_kit::frame("tp16.png", kTpAtlas, Size(50, 18));
    Node* mark = screen_kit::picture("forGui/explain", "png", Size(32, 32));
    mark->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(mark, 0, 0);
    if (Button* explain =
            screen_kit::faceButton(this, menu_selector(GameCompound::onExplainCallback), face, kPriority)) {
        const Size e = explain->getContentSize();
        explain->setPosition(size.width - e.width / 2 - 4 - dx, r + e.height / 2);
        layer->addChild(explain, kExplainTag, kExplainTag);
    }

    Node* scenery = screen_kit::picture("forGui/d11", "jpg", Size(300, 110));
    screen_kit::place(scenery, Point(0.5f, 0), Point(size.width / 2, r - scenery->getContentSize().height + 16));
    layer->addChild(scenery, kPictureTag, kPictureTag);

    // The strip is 65 high, so its top lies at r + 8: with r = 404, s is 347 and the top 412. The
    // disk's top edge then meets the strip's bottom at s.
    const float s = r - 65 + 8;
    Node* strip = screen_kit::scale9Box("forGui/squared1", Size(285, 65));
    screen_kit::place(strip, Point(0.5f, 0), Point(size.width / 2, s));
    layer->addChild(strip, kStripTag, kStripTag);
    // Tests the blueprints of both kinds, not just the selected tab's. replaceStrip only swaps a
    // menu that is already there, so a player who owns second-tab blueprints alone still needs an
    // empty one here.
    if (!m_blueprints.empty()) {
        Node* menu = makeCompoundLabel(strip->getContentSize(), tabBlueprints());
        strip->addChild(menu, kStripMenuTag, kStripMenuTag);
    }

    Node* made = makeDiskForm("rob01.png", "rob06.png", "rob07.png");
    screen_kit::place(made, Point(0.5f, 0), Point(size.width / 2, s - made->getContentSize().height));
    layer->addChild(made, kDiskTag, kDiskTag);

    LayerColor* bottom = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, 60);
    // A layer is by default positioned by its lower left corner; this makes the centre anchor set
    // on the next line count.
    bottom->ignoreAnchorPointForPosition(false);
    screen_kit::place(bottom, Point(0.5f, 0.5f), Point(size.width / 2, (window.height - 480) / 8 + 32));
    Node* signForm = makeSignForm();
    signForm->setPosition(size.width / 4, 30);
    bottom->addChild(signForm, kSignTag, kSignTag);
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameCompound::onCloseCallback),
                                               screen_kit::frame("rob08.png", kRobAtlas, Size(80, 36)), kPriority)) {
        close->setPosition(size.width * 3 / 4, 30);
        bottom->addChild(close, kBottomCloseTag, kBottomCloseTag);
    }
    layer->addChild(bottom, kBottomTag, kBottomTag);

    // With an empty tab nothing is asked, m_blueprint stays 0 and the compound button does
    // nothing.
    const std::vector<Item_Details*> shown = tabBlueprints();
    if (!shown.empty())
        askRecipe(shown.front()->gid);

    TutorialGuide& guide = tutorialGuide();
    // Comes after the bottom bar has joined the layer, since sign() finds the button's form
    // through it.
    if (guide.takesOverAt(GuideStep::Step20_2)) {
        guide.setGuideRect(GuideSlot::CompoundSign, screen_kit::guideBox(sign()));
        guide.enter(GuideStep::Step20_3, nullptr);
    }
    return true;
}

// ---- replies ----

void GameCompound::recv_Data_Compound_Blueprint_Sure(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr || reply->remaining() == 0)
        return;
    // Read whole before anything changes: a reply cut short leaves the recipe shown as it was.
    const std::int8_t operation = reply->read_char();
    const std::int32_t id = reply->read_int();
    std::vector<IntroduceStruct> materials;
    // The smallest material takes 4 bytes for the image and 2 + 2 for the counts, which leaves 4
    // of the 12 for the two strings. The loop also stops at the first failed read.
    const std::size_t count = reply->readCount8(kMinMaterialBytes);
    for (std::size_t i = 0; i < count && !reply->failed(); ++i)
        materials.push_back(readMaterial(*reply));
    const std::int32_t production = reply->read_int();
    const std::string productionName = reply->read_string();
    const std::string productionInfo = reply->read_string();
    const std::int32_t cost = reply->read_int();
    if (reply->failed()) {
        log("GameCompound: recipe reply cut short");
        GameGc::disappear(actionId, false);
        return;
    }
    // From here on the reply is known to be complete. The kind is stored first because
    // tabBlueprints depends on it.
    setCraftOperation(operation);
    m_recipeMaterials = std::move(materials);
    Item_Details* found = GameData::getInstance()->getOneGoods(id);
    // An id the model doesn't hold is stored as 0, so the compound button ignores taps until
    // another recipe arrives.
    m_blueprint = found != nullptr ? id : 0;
    if (found != nullptr)
        log("blueprint->miniType = %d", found->miniType);
    // These setters must run before product() below, which builds its entry from the members and
    // would otherwise show the previous product.
    setProduction(production);
    setProductionName(productionName);
    setProductionInfo(productionInfo);
    setCost(cost);
    // The flag is set by a tab change, whose reply must rebuild the strip too. After a tap on a
    // blueprint only the disk and the cost are redrawn.
    if (m_isnRefresh)
        onRefreshInterface(found, m_recipeMaterials, product(), cost);
    else
        onRefreshDisk(found, m_recipeMaterials, product(), cost);
    GameGc::disappear(actionId, false);
}

void GameCompound::recv_Data_Compound_Compound_Sure(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr || reply->remaining() == 0)
        return;
    const std::int8_t operation = reply->read_char();
    // The craft may have used up the blueprint, so the old recipe is dropped before the refresh.
    // The button stays idle until the recipe asked for by restorationInterface comes in.
    m_recipeMaterials.clear();
    m_blueprint = 0;
    setCraftOperation(operation);
    log("getOperation():%d", operation);
    restorationInterface();
    GameGc::disappear(actionId, false);
}

// ---- refreshes ----

void GameCompound::showRecipe(Item_Details* found, const std::vector<IntroduceStruct>& materials,
                              const IntroduceStruct& made, std::int32_t cost, bool strip) {
    screen_kit::loadAtlas(kRobAtlas);
    if (found != nullptr) {
        // The list follows the kind of the blueprint found, not the selected tab. It can be empty
        // although found is set, when the item isn't in the last snapshot; the disk is then left
        // alone.
        const std::vector<Item_Details*> kin = blueprintsOf(found->miniType);
        if (strip)
            replaceStrip(kin);
        // Writes the materials into the model's own records, where they remain after the screen
        // closes. The disk below is drawn from the first of them.
        for (Item_Details* item : kin)
            item->combinationVec = materials;
        if (!kin.empty())
            setDiskForm(disk(), kin.front()->combinationVec, made);
    }
    setSignForm(cost);
}

void GameCompound::onRefreshDisk(Item_Details* found, const std::vector<IntroduceStruct>& materials,
                                 const IntroduceStruct& made, std::int32_t cost) {
    showRecipe(found, materials, made, cost, false);
}

void GameCompound::onRefreshInterface(Item_Details* found, const std::vector<IntroduceStruct>& materials,
                                      const IntroduceStruct& made, std::int32_t cost) {
    // Cleared at once, so one tab change causes one strip rebuild.
    m_isnRefresh = false;
    showRecipe(found, materials, made, cost, true);
}

void GameCompound::restorationInterface() {
    screen_kit::loadAtlas(kRobAtlas);
    // Takes a new snapshot, as crafting can change the knapsack; the strip and the next request
    // are built from it.
    collectBlueprints();
    GameData* model = GameData::getInstance();
    for (std::int32_t id : m_blueprints)
        if (const Item_Details* item = model->getOneGoods(id)) {
            log("Item_Details-->id = %d", item->gid);
            log("Item_Details-->nickName = %s", item->nickName.c_str());
        }
    const std::vector<Item_Details*> shown = tabBlueprints();
    replaceStrip(shown);
    // The new disk takes over the old one's position, read before the old node is replaced.
    if (Node* old = disk())
        replaceDisk(Point(old->getPositionX(), old->getPositionY()));
    if (!shown.empty())
        askRecipe(shown.front()->gid);
    // Shows a cost of 0 until the next recipe reply brings the real one; m_cost itself isn't
    // touched.
    setSignForm(0);
}

// ---- buttons ----

void GameCompound::onCompoundCallback(Object*) {
    // Crafts the blueprint of the last recipe reply. Without one, neither a request nor an overlay
    // is started.
    const Item_Details* item = blueprint();
    if (item == nullptr)
        return;
    GameGc::show(kCraftReply);
    GameApp::send_Compound_Compound_Sure(static_cast<char>(m_operation), item->gid);
}

void GameCompound::onSelectTypeLabelCallback(Object*) {
    auto* tabs = dynamic_cast<ScrollMenu*>(child(content(), kTabsTag));
    const int index = tabs != nullptr ? tabs->getMenuItemSelected() : 0;
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    m_isnRefresh = true;
    // Index 0, also used when the menu isn't found, gives kind 1; any other index gives kind 0.
    m_operation = index == 0 ? kFirstKind : 0;
    const std::vector<Item_Details*> shown = tabBlueprints();
    if (!shown.empty()) {
        askRecipe(shown.front()->gid);
        return;
    }
    // No blueprint of this kind: nothing to ask; the old cost text stays.
    m_recipeMaterials.clear();
    // Without this the button would still craft the blueprint shown under the previous tab.
    m_blueprint = 0;
    screen_kit::loadAtlas(kRobAtlas);
    replaceStrip(shown);
    replaceDisk(freshDiskPlace());
}

void GameCompound::onSelectLabelCallback(Object* sender) {
    auto* item = dynamic_cast<ScrollButton*>(sender);
    if (item == nullptr)
        return;
    m_typeSelect = static_cast<std::int8_t>(item->getTag());
    // The id travels as the text of a hidden label inside the button's normal image, so
    // makeCompoundIcon and this lookup must agree on kBlueprintIdTag.
    auto* id = dynamic_cast<LabelTTF*>(child(item->imageForState(ScrollButton::kStateNormal), kBlueprintIdTag));
    if (id == nullptr)
        return;
    const auto niID = static_cast<std::int32_t>(std::strtol(id->getString().c_str(), nullptr, 10));
    log("niID = %d", niID);
    askRecipe(niID);
}

void GameCompound::onTipsCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // The text is a sibling of the tapped button, found through their common parent. One handler
    // thus serves every form, and a missing parent or label ends in no tip.
    auto* info = dynamic_cast<LabelTTF*>(child(button != nullptr ? button->getParent() : nullptr, kFormInfoTag));
    GameWorld* world = GameWorld::running();
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameTip* tip = info != nullptr && panels != nullptr ? GameTip::create() : nullptr;
    if (tip == nullptr)
        return;
    tip->gameInit_Left(info->getString(), kTipSeconds);
    const Size window = Director::getInstance()->getWinSize();
    tip->setPosition(window.width / 2, window.height / 2);
    panels->addChild(tip);
}

void GameCompound::onExplainCallback(Object*) {
    GameWorld* world = GameWorld::running();
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = panels != nullptr ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kPriority);
    panel->setfullScreen(false, false, true);
    panel->setOriginal(false, false, true);
    // Adds the texts Compound_Explain_0 to Compound_Explain_4 in order; a further paragraph needs
    // both a new key and a higher kExplainParagraphs.
    for (int i = 0; i < kExplainParagraphs; ++i)
        panel->setBundledVariate(LocalizedString(("Compound_Explain_" + std::to_string(i)).c_str()));
    panel->gameInit(LocalizedString("Compound_Str"), "forGui/f111", 0.5f);
    screen_kit::centreOnWindow(panel);
    panels->addChild(panel);
}

void GameCompound::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    // Going to the home page can release the hub's hold on this screen, so a reference is kept
    // until the handler returns.
    RefPtr<GameCompound> keep(this);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
