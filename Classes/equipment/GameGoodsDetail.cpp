/*
 * Builds the detail popup of one item: a scrolling column of text sections with the item's picture
 * and attribute panel on top, and a bar of four operations. gameInit records the item, stacks the
 * sections from the bottom up, hands the column to the scroll view and then adds the bar. Later
 * callbacks fetch the item again through getPTO, since a bag item may vanish while the popup is
 * open. Taps on rows pass through three roll callbacks that tell a tap from a drag, and operations
 * end by closing the popup.
 */
#include "equipment/GameGoodsDetail.h"
#include "hub/DetailPopup.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Item_Details.h"
#include "net/GameApp.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr float kTopBars = 64;
constexpr float kLift = 12;
constexpr float kBlockGap = 16;
// Short sections are padded to this height, to which addSection adds 8 more, so no box is lower
// than 56.
constexpr float kMinSectionHeight = 48;
// Taken off the body's height for the tap area and also passed to addScroll; both uses must agree,
// or rows would react outside the visible part.
constexpr float kBodyCut = 32;
constexpr const char* kAtlas = "forGui/ds";
const Color3B kTitleYellow{255, 255, 0};

// Decides whether the suit, destiny and extra attribute sections can appear at all.
bool isEquipment(const Item_Details& item) {
    return item.type == 0 || item.type == 4;
}

bool appraised(const Item_Details& item) {
    return item.authenticate == 1;
}

} // namespace

GameGoodsDetail* GameGoodsDetail::create() {
    return createAutoreleased<GameGoodsDetail>();
}

GameGoodsDetail::GameGoodsDetail() : DetailPopup(Purge::kEffectsAndTextures) {}

GameGoodsDetail::~GameGoodsDetail() {
    clearMemory();
    log("~GameGoodsDetail");
}

bool GameGoodsDetail::init() {
    return initWithBaseLayers(kTopBars, kLift, Color4B{0, 0, 0, 0}, kContentTag);
}

// A bag item is looked up by id, so one that has been removed comes back as null instead of a
// stale pointer. Any other item is returned as the stored pointer, whose owner must keep it alive
// while the popup is open.
Item_Details* GameGoodsDetail::getPTO() const {
    return m_inBag ? GameData::getInstance()->getOneGoods(m_itemId) : m_item;
}

void GameGoodsDetail::setPTO(Item_Details* item) {
    m_item = item;
    m_itemId = item != nullptr ? item->gid : 0;
    // The handbook's items are table records, not the bag's.
    m_inBag = item != nullptr && GameData::getInstance()->getOneGoods(item->gid) == item;
}

// ---- building ----

bool GameGoodsDetail::gameInit(char channel, Item_Details* item, char opsEnabled, char, bool upgradeAllowed) {
    // The atlas is loaded before the panel, section plates and bar that draw from it. init must
    // have run by now, because the content layer is used at once.
    screen_kit::loadAtlas(kAtlas);
    setChannel(channel);
    Node* content = getChildByTag(kContentTag);
    content->removeAllChildrenWithCleanup(true);
    // Set even when the item is null, so a refused call does not leave the previous item in place.
    setPTO(item);
    if (item == nullptr) {
        log("GameGoodsDetail::gameInit: no item; hint: the opener looks the item up first");
        return false;
    }
    const Size size = content->getContentSize();
    addTitle(content);
    // What the body shows, in window space: the rows and buttons in it ignore taps outside.
    m_bodyRect = Rect(content->convertToWorldSpace(Point(0, 0)), Size(size.width, size.height - kBodyCut));

    // The column starts with no height and gets its real size once everything is stacked. y is the
    // next free height from the bottom, so the section added first ends up lowest.
    LayerColor* column = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, 0);
    const Size sectionSize(kSectionWidth, 0);
    float y = 0;
    y = addSection(column, makeInfoToIntroduce(sectionSize, item->resumeStr), "GoodsDetails_Option_Str_3",
                   kDescriptionTag, false, y);
    // An item that is not appraised shows just its description. Combinations need appraisal alone,
    // while the three sections after them also need an equipment type; empty lists get no box.
    if (appraised(*item) && !item->combinationVec.empty())
        y = addSection(column, makeRecommendToIntroduce(sectionSize, item->combinationVec), "Compound_Str",
                       kCombinationsTag, false, y);
    if (appraised(*item) && isEquipment(*item)) {
        if (!item->suitVec.empty())
            y = addSection(column, makeSuitToIntroduce(sectionSize, item->suitVec), "GoodsDetails_Option_Str_2",
                           kSuitTag, false, y);
        if (!item->destinyVec.empty())
            y = addSection(column, makeSkillsToIntroduce(sectionSize, item->destinyVec, 1), "GoodsDetails_Option_Str_1",
                           kDestiniesTag, true, y);
        if (!item->attHideVec.empty())
            y = addSection(column, makeAttToIntroduce(sectionSize, item->attHideVec), "GoodsDetails_Option_Str_0",
                           kExtraAttributesTag, false, y);
    }

    const float left = screen_kit::sideMargin();
    // Picture and panel stand side by side on the same y, above the last section added.
    Node* large = makeLargeGoodsForm(item);
    screen_kit::place(large, Point(0, 0), Point(left + 16, y));
    column->addChild(large, kLargePictureTag, kLargePictureTag);
    Node* panel = frame("ds00.png", kAtlas, Size(144, 232));
    makeAttFrame(panel, item);
    screen_kit::place(panel, Point(1, 0), Point(left + screen_kit::kDesignWidth - 16, y));
    column->addChild(panel, kAttributePanelTag, kAttributePanelTag);
    // The panel alone sets the top: with y at 200 and a panel of 232, the column is 440 high.
    const float height = y + panel->getContentSize().height + 8;
    column->setContentSize(Size(size.width, height));

    Node* backdrop = picture("forGui/d6", "jpg", Size(screen_kit::kDesignWidth, height));
    screen_kit::place(backdrop, Point(0.5f, 1), Point(size.width / 2, height));
    const Size b = backdrop->getContentSize();
    // Corners run top left, top right, bottom left, bottom right. One sprite is mirrored to suit:
    // corner 3 is both right and bottom, so it flips on both axes and is anchored at (1, 0) on the
    // backdrop's lower right.
    for (int corner = 0; corner < 4; ++corner) {
        Sprite* ornament = screen_kit::sprite("forGui/sidebar");
        if (ornament == nullptr)
            continue;
        const bool right = corner % 2 == 1;
        const bool bottom = corner >= 2;
        ornament->setFlipX(right);
        ornament->setFlipY(bottom);
        screen_kit::place(ornament, Point(right ? 1.0f : 0.0f, bottom ? 0.0f : 1.0f),
                          Point(right ? b.width : 0, bottom ? 0 : b.height));
        backdrop->addChild(ornament, 1, corner);
    }
    // The negative z order keeps the backdrop behind the sections, though it is added after them.
    column->addChild(backdrop, -1, kBackdropTag);

    // Comes after the column has its final size, from which the scroll limits are computed.
    addScroll(column, kBodyCut);
    static const char* const kFaces[] = {"ecop00.png", "ecop01.png", "ecop02.png", "ecop03.png"};
    std::array<Operation, kOperations> operations{};
    for (int i = 0; i < kOperations; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // With opsEnabled set, all four are live. Without it, upgradeAllowed still enables the
        // others but not change; with neither, none is live. The index is the button's tag, which
        // onOperationCallback uses to read this array.
        m_live[at] = opsEnabled != 0 || (i != kChangeTag && upgradeAllowed);
        operations[at] = {kFaces[i], m_live[at]};
    }
    addOperationBar(kAtlas, menu_selector(GameGoodsDetail::onOperationCallback), operations, 0);
    // Must follow addOperationBar, as it measures the refine button.
    runGuideHook();
    return true;
}

void GameGoodsDetail::addTitle(Node* content) {
    const Size size = content->getContentSize();
    Node* plate = picture("forGui/commonality00", "png", Size(320, 36));
    const Size p = plate->getContentSize();
    screen_kit::place(plate, Point(0.5f, 1), Point(size.width / 2, size.height));
    Node* caption = picture("forGui/f102", "png", Size(60, 20));
    caption->setPosition(p.width / 2, p.height / 2);
    plate->addChild(caption, kCaptionTag, kCaptionTag);
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameGoodsDetail::onCloseCallback),
                                   picture("forGui/commonality01", "png", Size(36, 36)), controlPriority())) {
        close->setPosition(p.width, p.height / 2);
        plate->addChild(close, kCloseTag, kCloseTag);
    }
    content->addChild(plate, kTitleTag, kTitleTag);
}

// Wraps a section in a box at height y and returns where the next box starts. A section 100 high
// gets a box of 116, so y moves on by 132 including the gap.
float GameGoodsDetail::addSection(Node* column, Node* section, const char* titleKey, int tag, bool atBottom, float y) {
    const Size s = section->getContentSize();
    // For a section 20 high, 28 is raised to 48 and the box becomes 56.
    const Size boxSize(s.width, std::max(s.height + 8, kMinSectionHeight) + 8);
    Node* box = screen_kit::scale9Box("forGui/squared10", boxSize);
    screen_kit::place(box, Point(0.5f, 0), Point(column->getContentSize().width / 2, y));
    // This choice matters just for padded boxes. In the 56 high box a section of 20 sits at 28, or
    // at 8 with atBottom; in an unpadded box both formulas give 8.
    const float sectionY = atBottom ? 8 : boxSize.height - 8 - s.height;
    screen_kit::place(section, Point(0, 0), Point(0, sectionY));
    box->addChild(section, kSectionContentTag, kSectionContentTag);
    Node* plate = frame("ds11.png", kAtlas, Size(90, 20));
    const Size p = plate->getContentSize();
    // Centred on the box's upper edge, so half the plate stands out above it; the block gap leaves
    // room for a plate 20 high.
    screen_kit::centre(plate, Point(4 + p.width / 2, boxSize.height));
    if (Node* title = screen_kit::outlined(LocalizedString(titleKey), 14, kTitleYellow)) {
        title->setPosition(p.width / 2, p.height / 2);
        plate->addChild(title, 0, 0);
    }
    box->addChild(plate, kSectionPlateTag + 2, kSectionPlateTag);
    column->addChild(box, tag, tag);
    return y + boxSize.height + kBlockGap;
}

// Records the refine button's box on each opening, and before a step is entered, so the guide
// already has the new place. The step advances just when the guide takes over at Step21_7.
void GameGoodsDetail::runGuideHook() {
    TutorialGuide& guide = tutorialGuide();
    guide.setGuideRect(GuideSlot::GoodsRefineButton, screen_kit::guideBox(operationButton(kRefineTag)));
    if (guide.takesOverAt(GuideStep::Step21_7))
        guide.enter(GuideStep::Step21_8, this);
}

// ---- scrolling ----

void GameGoodsDetail::scrollViewDidScroll(ScrollView* view) {
    // Keeps the column within its limits. With a column of 600 in a view of 400 the surplus is
    // 200: y may run from -200, the top, to 0, the bottom, so -230 is set back to -200 and 15 to
    // 0. A column of 300 gives -100 and is placed at 100, which lines its top up with the view's.
    Node* column = view != nullptr ? view->getContainer() : nullptr;
    if (column == nullptr)
        return;
    const float y = view->getContentOffset().y;
    const float surplus = column->getContentSize().height - view->getViewSize().height;
    log("y:%f h:%f", static_cast<double>(y), static_cast<double>(surplus));
    // A short body hangs from the top; a long one stops at both ends.
    if (surplus < 0)
        column->setPosition(0, -surplus);
    else if (y > 0)
        column->setPosition(0, 0);
    else if (y < -surplus)
        column->setPosition(0, -surplus);
}

// ---- sliding rows ----

void GameGoodsDetail::rollDidPress(GameTableView*, Touch*, int index) {
    // Arms a tap: the row is remembered here, a scroll disarms it, and rollDidPopup acts if it is
    // still armed.
    log("m_nCurrentIndex:%d", index);
    setCurrentIndex(index);
    setTouch(true);
}

void GameGoodsDetail::rollDidScroll(GameTableView*, Touch*) {
    setTouch(false);
    log("rollDidScroll:");
}

void GameGoodsDetail::rollDidPopup(GameTableView* view, Touch*) {
    // The item may have gone between press and release, so it is fetched anew and tested.
    const Item_Details* item = getPTO();
    if (getTouch() && getCurrentIndex() >= 0 && item != nullptr && view != nullptr) {
        // One handler serves two lists, told apart by the view's tag; any tag other than the
        // suit's means combinations.
        const std::vector<IntroduceStruct>& list = view->getTag() == kSuitTag ? item->suitVec : item->combinationVec;
        // The index was checked to be non-negative above, since a negative one would turn into a
        // huge unsigned value here.
        const auto index = static_cast<std::size_t>(getCurrentIndex());
        if (index < list.size())
            showTip(escapeMarkup(list[index].contentExt));
    }
    setTouch(false);
    log("rollDidPopup:");
}

void GameGoodsDetail::showTip(const std::string& text) {
    // The tip is attached to the world's panels, not to this popup, and is created only once such
    // a parent has been found.
    GameWorld* world = GameWorld::running();
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameTip* tip = panels != nullptr ? GameTip::create() : nullptr;
    if (tip == nullptr)
        return;
    tip->gameInit_Left(text, kTipSeconds);
    screen_kit::centreOnWindow(tip);
    panels->addChild(tip);
}

// ---- close, operations, query ----

void GameGoodsDetail::onCloseCallback(Object*) {
    closePopup();
}

bool GameGoodsDetail::ccTouchBegan(Touch*, Event*) {
    log("GameGoodsDetail::ccTouchBegan");
    // Returning true claims the touch wherever it lands.
    return true;
}

void GameGoodsDetail::onOperationCallback(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // A sender that is not a node gets -1, which fails the range check before m_live is indexed.
    const int tag = node != nullptr ? node->getTag() : -1;
    const bool live = tag >= 0 && tag < kOperations && m_live[static_cast<std::size_t>(tag)];
    // Change returns early because onChangeCallback does its own closing.
    if (live && tag == kChangeTag) {
        onChangeCallback(sender);
        return;
    }
    Item_Details* item = getPTO();
    GameWorld* world = GameWorld::running();
    if (live && item != nullptr && tag == kEnhanceTag) {
        GameGc::show(10500);
        GameApp::send_Equipment_Intensify_Open(item->gid, m_channel);
    } else if (live && item != nullptr && world != nullptr && tag == kRefineTag) {
        world->gotoRefine(item, m_channel);
    } else if (live && item != nullptr && world != nullptr && tag == kEnchantTag) {
        world->gotoEnchant(item, m_channel);
    }
    // Reached for a dead button or a missing item too, so such a tap simply closes the popup. It
    // stays last because the branches above still use the item and m_channel.
    onCloseCallback(sender);
}

void GameGoodsDetail::onChangeCallback(Object* sender) {
    // Copied to a local because closing may destroy this popup and its members; the callback then
    // runs with the popup already closed.
    const std::function<void()> onChange = m_onChange;
    onCloseCallback(sender);
    if (onChange)
        onChange();
}

void GameGoodsDetail::onQueryCallback(Object*) {
    const Item_Details* item = getPTO();
    if (item == nullptr)
        return;
    GameGc::show(10910);
    // Queries by tableId, not by the gid that identifies the single item.
    GameApp::send_Query_Drop(1, item->tableId);
}

void registerGameGoodsDetailScreen() {
    registerScreenWith<GameGoodsDetail>(
        &WorldScreens::goodsDetail, [](GameGoodsDetail& detail, const GoodsDetailOpening& opening) {
            // Comes before gameInit, which asks for controlPriority() while it builds the close
            // button.
            detail.setMenuHandlerPriorityAsRewrite(opening.menuPriority);
            detail.setOnChange(opening.onChange);
            // A null item makes this false, and the remaining setup is skipped.
            if (!detail.gameInit(opening.channel, opening.item, opening.operations, opening.seat, opening.change))
                return false;
            detail.setfullScreen(opening.horn, opening.headline, opening.operation);
            detail.setOriginal(opening.horn, opening.headline, opening.operation);
            detail.setPosition(0, 0);
            return true;
        });
}
