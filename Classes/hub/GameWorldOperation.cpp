// The hub's bottom bar and the dungeon and arena pop-menus that slide up from behind it. The menus read
// the model's entry lists by index on every tap, so a list cut short while its menu is open only makes
// the missing entries do nothing.
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Athletics_Kid.h"
#include "model/records/CopyFb_Kid.h"
#include "net/GameApp.h"

#include "app/TextUtils.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"

#include <memory>
#include <vector>

using namespace engine;
using namespace screen_kit;

namespace {

// Handles taps on the bottom bar, which either switch screens or slide up a single layer shared by
// the dungeon and arena menus. toggleMenu refills that layer from the model, flips the menu's flag
// and starts the slide; onPopuCartoonRecycle ends it, advances the tutorial and enables the
// buttons again. An entry's child tag is its index in the model's list, and the tap handlers use
// it to find the record. setPopuLayerRecover is the common way back to the closed state. Taps
// during a slide are ignored.
constexpr int kClickSound = 500;
constexpr float kCaptionFontSize = 10;
constexpr const char* kCaptionFont = "fonts/FZLBJW--GB1-0.ttf";
constexpr float kCaptionLift = 2;
// The rows leave 8 points at each side and 12 at the bottom of the frame.
constexpr float kSideMargin = 8;
constexpr float kBottomMargin = 12;
// The closer covers the window above the menu, up to the status bar.
constexpr float kCloserGap = 79;
constexpr float kSlideReach = 158;
constexpr float kSlideTrim = 8;
constexpr Color3B kDungeonCloserColour{255, 0, 0};
constexpr Color3B kArenaCloserColour{255, 255, 0};

// These values are the child tags makeOperationForm gives the entries, so their order must follow
// the bar's pictures.
enum Entry { kHome, kTroops, kDungeon, kArena, kBag, kShop };
// The indexes form ranges: 0 is the map, 1 the palace, 2 to 4 the bosses and 5 to 7 the copies.
enum DungeonEntry { kCampaignMap, kPalace, kFirstBoss, kLastBoss = 4, kFirstCopy, kLastCopy = 7 };
enum ArenaEntry { kLadder, kPlunder };

std::string popPlist() {
    return FIT_STR2X("forGui/pop", "plist");
}

// A closed entry shows the same picture whatever its index; an open dungeon entry 3 shows
// copyFb03.png.
std::string iconFor(const char* pattern, const DownLine_Kid& kid, int index) {
    return kid.isOpen() ? strFormat(pattern, index) : std::string("unPop.png");
}

// The sender is the button, while the index is kept on the entry node around it. The result is -1
// when there is no such parent, which the callers treat as no entry.
int parentTag(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->getTag() : -1;
}

// Returns null for an index outside the list, including the -1 from parentTag, and also for an
// empty slot within it.
template <class Kid> const Kid* kidAt(const std::vector<std::unique_ptr<Kid>>& kids, int index) {
    if (index < 0 || index >= static_cast<int>(kids.size()))
        return nullptr;
    return kids[static_cast<std::size_t>(index)].get();
}

template <class Kid> int countOpen(const std::vector<std::unique_ptr<Kid>>& kids) {
    int open = 0;
    for (const auto& kid : kids)
        open += kid && kid->isOpen() ? 1 : 0;
    return open;
}

// Works for the menu entries and for the closer's holder alike, because their buttons share one
// tag.
Button* entryButton(Node* entry) {
    return entry ? dynamic_cast<Button*>(entry->getChildByTag(GameWorld::kPopuButtonTag)) : nullptr;
}

// A slide's end writes the box of one entry into a guide slot and moves the tutorial on.
struct GuideHook {
    GuideStep at;
    // The index counts within whichever menu is open: entry 1 is the plunder for Step17_2 but the
    // palace for Step26_1.
    int entry;
    GuideSlot slot;
    GuideStep next;
};
const GuideHook kGuideHooks[] = {
    {GuideStep::Step2_1, 0, GuideSlot::CampaignFormCampaign2_2, GuideStep::Step2_2},
    {GuideStep::Step5_2, 0, GuideSlot::CampaignFormCampaign5_3, GuideStep::Step5_3},
    {GuideStep::Step7_2, 0, GuideSlot::CampaignFormCampaign7_3, GuideStep::Step7_3},
    {GuideStep::Step8_8, 0, GuideSlot::CampaignFormCampaign8_9, GuideStep::Step8_9},
    {GuideStep::Step19_2, 0, GuideSlot::CampaignFormCampaign19_3, GuideStep::Step19_3},
    {GuideStep::Step17_2, 1, GuideSlot::ArenaFormPlunder, GuideStep::Step17_3},
    {GuideStep::Step26_1, 1, GuideSlot::CampaignFormPalace, GuideStep::Step26_2},
    {GuideStep::Step23_1, 6, GuideSlot::CampaignFormCopy6, GuideStep::Step23_2},
    {GuideStep::Step24_1, 7, GuideSlot::CampaignFormCopy7, GuideStep::Step24_2},
    {GuideStep::Step25_1, 5, GuideSlot::CampaignFormCopy5, GuideStep::Step25_2},
};

} // namespace

// ---- bottom bar ----

void GameWorld::onOneOperationCallback(Object* sender) {
    playSound(kClickSound);
    GameData* model = GameData::getInstance();
    // Troops, bag and shop act as switches: a tap while their screen is showing leads back to the
    // home page.
    switch (parentTag(sender)) {
    case kHome:
        if (!getHomePage())
            gotoHomePage(model->homePageData.get(), getJointAngle(), false);
        break;
    case kTroops:
        if (getTroops())
            gotoHomePage(model->homePageData.get(), getJointAngle(), false);
        else
            gotoTroops(model->troopsData.get());
        break;
    case kDungeon:
        // Both menu cases return here, as the closeAnyMenu call at the end would shut the menu
        // they have just opened.
        return toggleMenu(kMenuDungeon);
    case kArena:
        return toggleMenu(kMenuArena);
    case kBag:
        if (getKnapsack())
            gotoHomePage(model->homePageData.get(), getJointAngle(), false);
        else
            gotoKnapsack(0);
        break;
    case kShop:
        if (getMarket())
            gotoHomePage(model->homePageData.get(), getJointAngle(), false);
        else
            gotoMarket(model->marketData.get());
        break;
    default:
        return;
    }
    closeAnyMenu();
}

void GameWorld::toggleMenu(int kind) {
    // A tap in mid-slide would reverse the flag and start a second move from a half-way position.
    if (getMoveing())
        return;
    Node* layer = getCopyFBForm();
    const bool dungeon = kind == kMenuDungeon;
    // The two menus share one layer, so an open neighbour is reset first. With the arena open, a
    // tap on the dungeon clears both flags and drops the layer, and the dungeon then opens from
    // the start position.
    if (dungeon ? getLanchingAthletics() : getLanchingCopyFB())
        setPopuLayerRecover(layer);
    if (layer == nullptr)
        return;
    if (dungeon) {
        // The entries are rebuilt on each toggle, so the menu shows the model's present list.
        makeCopyFBForm(layer);
        // The flag is flipped before the slide, so it already names the state the layer is moving
        // to.
        setLanchingCopyFB(!getLanchingCopyFB());
        setPopuFormCartoon(layer, getLanchingCopyFB());
        return;
    }
    makeAthleticsForm(layer);
    setLanchingAthletics(!getLanchingAthletics());
    setPopuFormCartoon(layer, getLanchingAthletics());
}

// Closes at once without a slide, and does nothing when neither menu is open.
void GameWorld::closeAnyMenu() {
    if (getLanchingCopyFB() || getLanchingAthletics())
        setPopuLayerRecover(getCopyFBForm());
}

// ---- the pop-menu layer ----

void GameWorld::makePopuLayerForm(int kind) {
    Node* form = getFormLayer();
    if (form == nullptr)
        return;
    // An earlier layer is removed first, so that a lookup by tag finds the new one.
    removeFormChild(kPopuLayerTag);
    Node* layer = picture("forGui/popDrop");
    // Centred on the form's lower edge, the layer has half its height below it; the slide starts
    // from here.
    place(layer, Point(0.5f, 0.5f), Point(form->getContentSize().width / 2, 0));
    layer->setVisible(getLanchingCopyFB());
    form->addChild(layer, kPopuLayerTag, kPopuLayerTag);
    if (kind == kMenuDungeon)
        makeCopyFBForm(layer);
    else if (kind == kMenuArena)
        makeAthleticsForm(layer);
}

// Returns the one layer both menus use, whatever its name suggests, or null before it is built.
Node* GameWorld::getCopyFBForm() const {
    return formChild(kPopuLayerTag);
}

bool GameWorld::getCurPopuLayer(int kind) const {
    if (kind == kMenuDungeon)
        return getLanchingCopyFB();
    if (kind == kMenuArena)
        return getLanchingAthletics();
    return false;
}

void GameWorld::makeCopyFBForm(Node* layer) {
    std::vector<std::pair<std::string, std::string>> entries;
    int index = 0;
    for (const auto& kid : GameData::getInstance()->copyFb_Kids) {
        // An empty slot is shown as a default entry and not skipped, so the positions on screen
        // keep matching the list's indexes.
        const DownLine_Kid shown = kid ? *kid : DownLine_Kid{};
        entries.emplace_back(iconFor("copyFb%02d.png", shown, index++), shown.name);
    }
    fillPopuLayer(layer, entries, menu_selector(GameWorld::onOneOperationCopyFBCallback), kDungeonCloserColour);
}

void GameWorld::makeAthleticsForm(Node* layer) {
    std::vector<std::pair<std::string, std::string>> entries;
    int index = 0;
    for (const auto& kid : GameData::getInstance()->athletics_Kids) {
        const DownLine_Kid shown = kid ? *kid : DownLine_Kid{};
        entries.emplace_back(iconFor("wath%02d.png", shown, index++), shown.name);
    }
    fillPopuLayer(layer, entries, menu_selector(GameWorld::onOneOperationAthleticsCallback), kArenaCloserColour);
}

void GameWorld::fillPopuLayer(Node* layer, const std::vector<std::pair<std::string, std::string>>& entries,
                              SEL_MenuHandler handler, const Color3B& closerColour) {
    if (layer == nullptr)
        return;
    addSpriteFrameCache(FIT_STR2X("forGui/pop", "png"), popPlist());
    // The old entries must go first, or a refill would leave two children under each tag.
    layer->removeAllChildrenWithCleanup(true);
    const Size size = layer->getContentSize();
    const int n = static_cast<int>(entries.size());
    // The upper row takes the odd one out; both rows share the width in as many slots.
    const int half = (n + 1) / 2;
    // With no entries the loop does not run, so the division by the row length of 0 below is never
    // reached.
    for (int i = 0; i < n; ++i) {
        Node* entry = makeOneOperationKid(entries[static_cast<std::size_t>(i)].first,
                                          entries[static_cast<std::size_t>(i)].second, handler);
        // Eight entries in a layer 336 wide make rows of four: (336 - 16) / 8 is 40, which gives x
        // 48, 128, 208 and 288. Seven entries use the same slots and leave the last lower one
        // free.
        const float x = (size.width - 2 * kSideMargin) / (2 * half) * (2 * (i % half) + 1) + kSideMargin;
        // A layer 172 high gives 40, so the upper row is centred at 120 and the lower one at 40.
        const float rowHeight = (size.height - kBottomMargin) / 4;
        place(entry, Point(0.5f, 0.5f), Point(x, i < half ? rowHeight * 3 : rowHeight));
        entry->ignoreAnchorPointForPosition(false);
        // The tag is the index in the model's list, which the tap handlers and the refreshes rely
        // on.
        layer->addChild(entry, i, i);
    }
    Node* extra = Node::create();
    extra->setContentSize(size);
    extra->ignoreAnchorPointForPosition(false);
    centreIn(extra, layer);
    const float window = Director::getInstance()->getWinSize().height;
    // A window of 480 and a layer of 172 leave 480 - 172 - 79 = 229 points. The lower bound of 0
    // keeps a short window from giving a negative height.
    const float coverHeight = std::max(0.0f, window - size.height - kCloserGap);
    LayerColor* cover =
        LayerColor::create(Color4B{closerColour.r, closerColour.g, closerColour.b, 0}, size.width, coverHeight);
    cover->setAnchorPoint(Point(0.5f, 0.5f));
    cover->ignoreAnchorPointForPosition(false);
    if (Button* closer =
            faceButton(this, menu_selector(GameWorld::makePopuCaseShortCutCallback), cover, kPopuTouchPriority)) {
        // The closer's lower edge lies on the layer's top edge, so it covers the screen above the
        // menu and not the entries.
        closer->setPosition(Point(size.width / 2, closer->getContentSize().height / 2 + size.height));
        // Using the entries' button tag lets setPopuButtonsDisabled switch the closer off during a
        // slide as well.
        extra->addChild(closer, 0, kPopuButtonTag);
    }
    // The entries use 0 to n - 1, so n is the first free tag.
    layer->addChild(extra, n, n);
}

Node* GameWorld::makeOneOperationKid(const std::string& icon, const std::string& caption, SEL_MenuHandler handler) {
    Node* entry = Node::create();
    Button* button = faceButton(this, handler, screen_kit::frame(icon, "forGui/pop"), kPopuTouchPriority);
    // The empty entry still takes its slot, so the tags of the others do not shift.
    if (button == nullptr)
        return entry;
    // A button draws its image centred on its position.
    const Size size = button->getContentSize();
    entry->setContentSize(size);
    button->setPosition(Point(size.width / 2, size.height / 2));
    entry->addChild(button, 0, kPopuButtonTag);
    // The caption is escaped, so markup characters in a name show as plain text.
    LabelExtHTML* label = LabelExtHTML::create(escapeMarkup(caption), kCaptionFont, kCaptionFontSize,
                                               Color3B{255, 255, 255}, kTouchPriority, false, 1.0f);
    if (label != nullptr) {
        label->setPosition(Point((entry->getContentSize().width - label->getContentSize().width) / 2, kCaptionLift));
        entry->addChild(label, 0, kPopuCaptionTag);
    }
    return entry;
}

// ---- the slide ----

void GameWorld::setPopuFormCartoon(Node* layer, bool open) {
    if (layer == nullptr)
        return;
    // The layer is shown before it rises; when closing it stays visible until the slide's end
    // hides it.
    if (open)
        layer->setVisible(true);
    // For a layer 172 high the distance is (172 + 158) / 2 - 8 = 157 points.
    const float reach = (layer->getContentSize().height + kSlideReach) / 2 - kSlideTrim;
    // The move is relative, so opening and closing have to cover the same distance for the layer
    // to return to its start.
    Action* slide = Sequence::create(MoveBy::create(kSlideSeconds, Point(0, open ? reach : -reach)),
                                     CallFuncN::create([this, open](Node* node) { onPopuCartoonRecycle(node, open); }));
    slide->setTag(kSlideActionTag);
    layer->runAction(slide);
    setMoveing(true);
    setPopuButtonsDisabled(layer, getMoveing());
}

void GameWorld::onPopuCartoonRecycle(Node* layer, bool flag) {
    if (layer == nullptr)
        return;
    TutorialGuide& guide = tutorialGuide();
    // The guide boxes are taken only after the slide, when the entries have reached the place the
    // tutorial has to point at.
    for (const GuideHook& hook : kGuideHooks) {
        if (!guide.takesOverAt(hook.at))
            continue;
        guide.setGuideRect(hook.slot, screen_kit::guideBox(layer->getChildByTag(hook.entry)));
        guide.enter(hook.next, nullptr);
    }
    // The slide is still registered while its last step calls this. A closed menu is hidden here,
    // an opened one stays visible.
    if (layer->getActionByTag(kSlideActionTag) != nullptr) {
        layer->stopActionByTag(kSlideActionTag);
        layer->setVisible(flag);
    }
    setMoveing(false);
    setPopuButtonsDisabled(layer, getMoveing());
}

void GameWorld::setPopuButtonsDisabled(Node* layer, bool disabled) {
    // Children without a button are skipped; the caller must pass a layer that is not null.
    for (Node* child : layer->getChildren()) {
        if (Button* button = entryButton(child))
            button->setDisable(disabled);
    }
}

void GameWorld::setPopuLayerRecover(Node* layer) {
    // The flags are cleared before the null check, so the state reads closed even when the layer
    // is gone.
    setMoveing(false);
    setLanchingCopyFB(false);
    setLanchingAthletics(false);
    if (layer == nullptr)
        return;
    // A slide still running would carry the closed menu on and show it again at its end.
    layer->stopActionByTag(kSlideActionTag);
    layer->removeAllChildrenWithCleanup(true);
    layer->setVisible(false);
    Node* form = getFormLayer();
    // The layer returns to its start height, as the next slide counts from wherever the layer
    // stands.
    layer->setPosition(Point(form ? form->getContentSize().width / 2 : 0, 0));
}

void GameWorld::makePopuCaseShortCutCallback(Object*) {
    closeAnyMenu();
}

// ---- the entries ----

void GameWorld::onOneOperationCopyFBCallback(Object* sender) {
    if (getMoveing())
        return;
    const int index = parentTag(sender);
    const CopyFb_Kid* kid = kidAt(GameData::getInstance()->copyFb_Kids, index);
    if (kid == nullptr)
        return log("GameWorld: dungeon entry %d is no longer in the list", index);
    const int id = kid->id;
    // The id is sent before the checks below, so it goes out even when the chosen screen is
    // already open.
    GameApp::send_DownLine_Data_Mod_CopyFB(id);
    log("CopyFB-Tag:%d eID:%d", index, id);
    GameData* model = GameData::getInstance();
    if (index == kCampaignMap) {
        if (getWorldCopyFB())
            return;
        gotoWroldCopyFB(model->worldCopyFBData.get(), nullptr, 0);
    } else if (index == kPalace) {
        if (getUndergroundPalace())
            return;
        gotoUndergroundPalace();
        GameGc::show(10740);
        GameApp::send_UndergroundPalace_Open();
    } else if (index >= kFirstBoss && index <= kLastBoss) {
        if (getBCampaign())
            return;
        gotoBCampaign(0);
        GameGc::show(10750);
        // The bosses are numbered from 0 in the request: entries 2, 3 and 4 send 0, 1 and 2.
        GameApp::send_BCampaign_Open(static_cast<char>(index - kFirstBoss), id);
    } else if (index >= kFirstCopy && index <= kLastCopy) {
        // The reply to the entry request opens the copy dungeon.
        GameGc::show(10251);
    } else {
        return;
    }
    // Reached only when a branch has acted; the early returns above leave the menu open.
    setPopuLayerRecover(getCopyFBForm());
}

void GameWorld::onOneOperationAthleticsCallback(Object* sender) {
    if (getMoveing())
        return;
    const int index = parentTag(sender);
    const Athletics_Kid* kid = kidAt(GameData::getInstance()->athletics_Kids, index);
    if (kid == nullptr)
        return log("GameWorld: arena entry %d is no longer in the list", index);
    const int id = kid->id;
    GameApp::send_DownLine_Data_Mod_Athletics(id);
    log("Athletics-Tag:%d eID:%d", index, id);
    // An index that is neither plunder nor ladder only has its id sent, and the menu stays open.
    if (index == kPlunder) {
        if (getRob())
            return;
        setPopuLayerRecover(getCopyFBForm());
        GameGc::show(10720);
        GameApp::send_Rob_Open();
    } else if (index == kLadder) {
        if (getStaircase())
            return;
        setPopuLayerRecover(getCopyFBForm());
        GameGc::show(10730);
        GameApp::send_Staircase_Open();
    }
}

// ---- refreshes from the server ----

void GameWorld::updataDownLine() {
    GameData* model = GameData::getInstance();
    // The dungeon button sparkles from three open entries on; with two or fewer the sparkle is
    // removed.
    setOperationForm(formChild(kOperationFormTag), kDungeon, countOpen(model->copyFb_Kids) > 2);
    int index = 0;
    // Entries are refreshed only while their menu is open, since a closed one is rebuilt by its
    // next toggle. The index also advances over empty slots, which keeps it equal to the tag.
    if (getLanchingCopyFB()) {
        for (const auto& kid : model->copyFb_Kids)
            setOneOperationKid(kid.get(), index++);
    }
    index = 0;
    if (getLanchingAthletics()) {
        for (const auto& kid : model->athletics_Kids)
            setOneOperationKid(kid.get(), index++);
    }
}

void GameWorld::setOneOperationKid(CopyFb_Kid* kid, int index) {
    Node* layer = getCopyFBForm();
    // The flag is checked because the shared layer may hold the arena's entries under the same
    // tags.
    if (kid == nullptr || layer == nullptr || !getLanchingCopyFB())
        return;
    setOneOperationKid(layer->getChildByTag(index), iconFor("copyFb%02d.png", *kid, index), kid->id, kid->value1,
                       kid->value2, kid->name);
}

void GameWorld::setOneOperationKid(Athletics_Kid* kid, int index) {
    Node* layer = getCopyFBForm();
    if (kid == nullptr || layer == nullptr || !getLanchingAthletics())
        return;
    setOneOperationKid(layer->getChildByTag(index), iconFor("wath%02d.png", *kid, index), kid->id, kid->value1,
                       kid->value2, kid->name);
}

// Changes the picture and caption in place, so a running slide and the button's handler are not
// disturbed. The three numbers are accepted but not used.
void GameWorld::setOneOperationKid(Node* entry, const std::string& icon, int, int, int, const std::string& caption) {
    if (entry == nullptr)
        return;
    if (Button* button = entryButton(entry))
        button->setImageForState(screen_kit::frame(icon, "forGui/pop"), Button::kStateNormal);
    if (auto* label = dynamic_cast<LabelExtHTML*>(entry->getChildByTag(kPopuCaptionTag)))
        label->setString(escapeMarkup(caption));
}
