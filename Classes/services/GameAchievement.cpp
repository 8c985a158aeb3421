/*
 * Builds the achievement screen: a column of category buttons where a tap unfolds one category
 * into a scrolling list of achievements and folds the others. gameInit chooses the record and
 * builds the panel; taps and claim replies then refit the category nodes and restack the column.
 * Rows hold no pointer into the record: ids sit as text in hidden labels, from which the tap
 * handlers read them back. onGetCallback sends a claim, and its reply removes the claimed entries
 * from the record before lists and totals are drawn again.
 */
#include "services/GameAchievement.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Achievement.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <cstdlib>
#include <vector>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr const char* kAchievementAtlas = "forGui/ach";
constexpr const char* kTitleAtlas = "forGui/ts";
constexpr int kTouchPriority = -128;
// The lists sit with the buttons, one step above the screen's swallowing -128.
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
// Height of the band at the bottom edge: init passes it to the base layers, and claim buttons
// react only above it.
constexpr float kMenuBand = 79;
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// Alpha 0 means nothing is drawn; the layer only gives the column and each list a sized parent.
Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

void centreAt(Node* node, float x, float y) {
    // Layers can be placed by their lower left corner whatever their anchor, so that mode goes off
    // first; otherwise the column would land half its size away from the centre.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(x, y);
}

Node* achFrame(const std::string& name, const Size& fallback) {
    return frame(name, kAchievementAtlas, fallback);
}

// Can give null, so callers test the result before they place it.
LabelExtHTML* richLabel(const std::string& text, const Color3B& colour) {
    return LabelExtHTML::create(richBlock(text, colour), kUiFont, 12, colour, kTouchPriority, false, 1);
}

// Reads back an id stored as label text. A missing node, or one that is not a LabelTTF, gives -1.
int labelNumber(Node* node) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    return label ? std::atoi(label->getString().c_str()) : -1;
}

// Points under 20 take case 0, up to 35 case 1, above that case 2.
int caseFor(int points) {
    if (points < 20)
        return 0;
    return points <= 35 ? 1 : 2;
}

// Completed first, then in progress, each part by ascending id (the map's order); other states are not listed.
std::vector<const Achievement_Node*> listed(const Achievement_Label& label) {
    // The pointers are borrowed from the label's nodes, so the vector must be used up before the
    // record changes. With ids 3, 5 and 7 in states 0, 1 and 0 the result is 5, 3, 7.
    std::vector<const Achievement_Node*> rows;
    for (std::int8_t state : {std::int8_t{1}, std::int8_t{0}})
        for (const auto& [id, node] : label.nodes)
            if (node && node->state == state)
                rows.push_back(node.get());
    return rows;
}

// Without a button the height counts as 0, and the list then gets the whole node.
float buttonHeight(Node* node) {
    Node* button = child(node, GameAchievement::kCategoryButtonTag);
    return button ? button->getContentSize().height : 0;
}

} // namespace

void registerGameAchievementScreen() {
    registerScreen<GameAchievement>(&WorldScreens::achievement, 0);
}

GameAchievement* GameAchievement::create() {
    return createAutoreleased<GameAchievement>();
}

GameAchievement::GameAchievement() : HubScreen({kTouchPriority, kControlPriority}) {}

GameAchievement::~GameAchievement() {
    log("~GameAchievement");
}

// Has to run before gameInit, which looks up the layer tagged kPanelTag and gives up when it is
// absent.
bool GameAchievement::init() {
    return initWithBaseLayers(kMenuBand, kMenuBand / 2, Color4B{255, 0, 0, 128}, kPanelTag);
}

// The model's own record is fetched afresh on each call, so a record the model has since replaced
// is not reached through an old pointer. A record from elsewhere is kept as a raw pointer, and its
// owner must keep it alive as long as this screen uses it.
Achievement* GameAchievement::record() const {
    return m_modelRecord ? GameData::getInstance()->achievement.get() : m_achievementPTO;
}

void GameAchievement::loadAtlases() {
    for (const char* atlas : {kAchievementAtlas, kTitleAtlas})
        addSpriteFrameCache(FIT_STR(atlas, "png", true), FIT_STR(atlas, "plist", true));
}

// Can be called again: the panel is emptied and rebuilt from the new data. Null data still gives
// the frame, the rewards button and totals of zero, just no categories. Returns false only when
// the panel layer is missing.
bool GameAchievement::gameInit(Achievement* data, char type) {
    Node* panel = getChildByTag(kPanelTag);
    if (panel == nullptr)
        return false;
    m_type = type;
    m_achievementPTO = data;
    // Must be settled before setTotals below, which reads the data through record(). Null never
    // counts as the model's record, even when the model has none.
    m_modelRecord = data != nullptr && data == GameData::getInstance()->achievement.get();
    loadAtlases();
    panel->removeAllChildrenWithCleanup(true);
    const Size size = panel->getContentSize();

    Node* backdrop = makeBackdropForm("forGui/d3");
    centreAt(backdrop, size.width / 2, size.height / 2 - 39.5f);
    panel->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = makeSignForm("ts00.png", "forGui/f156");
    const float titleHeight = title->getContentSize().height;
    centreAt(title, size.width / 2, size.height - titleHeight / 2);
    panel->addChild(title, kTitleTag, kTitleTag);

    // The column ends 16 below the middle of the title. With a panel 400 high and a title 40 high
    // it is 400 - 20 - 16 = 364 high.
    const Size columnSize(size.width, size.height - titleHeight / 2 - 16);
    Node* column = clearLayer(columnSize);
    centreAt(column, size.width / 2, columnSize.height / 2 - kGap);
    panel->addChild(column, kColumnTag, kColumnTag);

    Node* face = achFrame("achievement_Frame_0.png", Size(300, 40));
    Node* caption = achFrame("achievement_Frame_1.png", Size(80, 20));
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption, 0, 0);
    if (Button* rewards =
            screen_kit::faceButton(this, menu_selector(GameAchievement::onRewardCallback), face, kControlPriority)) {
        centreAt(rewards, columnSize.width / 2, columnSize.height - rewards->getContentSize().height / 2);
        column->addChild(rewards, kRewardsTag, kRewardsTag);
    }
    if (data != nullptr) {
        int index = 0;
        for (const auto& [id, label] : data->labels) {
            if (label) {
                // Tags run 1, 2, 3 without gaps because index grows only for labels that exist.
                // The loops over the column stop at the first missing tag, so a gap would hide
                // every category after it.
                column->addChild(makeAchievementContent(index, *label), index + 1, index + 1);
                ++index;
            }
        }
    }
    // Needs all the category nodes in the column; until now they have a size but no position.
    placeCategories(column);
    setTotals();
    return true;
}

Node* GameAchievement::makeBackdropForm(const char* image) {
    Node* art = picture(image, "jpg", Size(320, 480));
    const Size size = art->getContentSize();
    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    art->setPosition(size.width / 2, size.height / 2);
    backdrop->addChild(art, 0, 0);
    // Side 1 goes to the left edge, side 2 to the right, both flush with the top. Bars 16 wide on
    // art 320 wide are centred at x 8 and 312.
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        const Size own = bar->getContentSize();
        bar->setPosition(side == 1 ? own.width / 2 : size.width - own.width / 2, size.height - own.height / 2);
        backdrop->addChild(bar, side, side);
    }
    if (Texture2D* texture = addTexture2DCache(FIT_STR("forGui/squared3", "png", true))) {
        const Size t = texture->getContentSize();
        Size box = size;
        // A third of the texture in each direction is passed as the cut size, so a 30 by 30
        // texture gives 10 by 10. Without a texture or a tile the backdrop simply lacks this top
        // layer.
        if (Node* tile = getScale9Tile(texture, Size(t.width / 3, t.height / 3), box)) {
            tile->ignoreAnchorPointForPosition(false);
            tile->setAnchorPoint(Point(0, 0));
            tile->setPosition(0, 0);
            backdrop->addChild(tile, 3);
        }
    }
    return backdrop;
}

Node* GameAchievement::makeSignForm(const char* frameName, const char* image) {
    Node* back = frame(frameName, kTitleAtlas, Size(320, 40));
    const Size size = back->getContentSize();
    Node* sign = Node::create();
    sign->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    sign->addChild(back, kTitleFrameTag, kTitleFrameTag);
    Node* text = picture(image, "png", Size(80, 20));
    text->setPosition(size.width / 2, size.height / 2 + 2);
    sign->addChild(text, kTitlePictureTag, kTitlePictureTag);
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameAchievement::onCloseCallback),
                                   picture("forGui/commonality01", "png", Size(36, 36)), kControlPriority)) {
        close->setPosition(size.width - close->getContentSize().width / 2, size.height / 2);
        sign->addChild(close, kCloseTag, kCloseTag);
    }
    return sign;
}

// Makes a folded category: a node just as large as its button. The node, not the button, is what
// the column stacks, so that it can grow later to hold a list under the button.
Node* GameAchievement::makeAchievementContent(int index, const Achievement_Label& label) {
    Node* face = achFrame("achievement_Frame_2.png", Size(300, 40));
    const Size size = face->getContentSize();
    Node* mark = achFrame("achievement_Frame_3.png", Size(20, 20));
    mark->setPosition(size.width / 2, size.height / 2 - 4);
    face->addChild(mark, 0, 0);
    // The name picture is chosen by the category's position among the existing labels, not by its
    // id.
    Node* name = achFrame(strFormat("achievement_Font_%d.png", index), Size(60, 20));
    name->setAnchorPoint(Point(0, 0.5f));
    name->setPosition(mark->getPositionX() + mark->getContentSize().width / 2 + 4, size.height / 2 - 4);
    face->addChild(name, 1, 1);

    Node* node = Node::create();
    node->setContentSize(size);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    if (Button* button = screen_kit::faceButton(this, menu_selector(GameAchievement::onSetAchievementContentCallback),
                                                face, kControlPriority)) {
        centreAt(button, size.width / 2, size.height / 2);
        node->addChild(button, kCategoryButtonTag, kCategoryButtonTag);
    }
    // Invisible storage for the category id; the tap, refresh and claim code all find the category
    // through this text.
    LabelTTF* id = LabelTTF::create(strFormat("%d", label.id), kUiFont, 10);
    id->setVisible(false);
    node->addChild(id, kCategoryIdTag, kCategoryIdTag);
    return node;
}

// Takes a position from 0, while the tags in the column start at 1.
Node* GameAchievement::category(int index) const {
    return child(child(getChildByTag(kPanelTag), kColumnTag), index + 1);
}

// Stacks the categories downwards from the rewards button by their current heights. It has to
// follow every fold, unfold or rebuild, since those change a node's height but not its place.
void GameAchievement::placeCategories(Node* column) {
    if (column == nullptr)
        return;
    Node* rewards = column->getChildByTag(kRewardsTag);
    const Size size = column->getContentSize();
    float y = size.height - (rewards ? rewards->getContentSize().height : 0) - kGap;
    // y is the top edge of the next node, while positions are centres. With y at 350, a node 40
    // high is centred at 330 and the next one starts at 310 - kGap.
    for (int tag = 1; Node* node = column->getChildByTag(tag); ++tag) {
        const float height = node->getContentSize().height;
        node->setPosition(size.width / 2, y - height / 2);
        y -= height + kGap;
    }
}

// Answers a tap on a category button, leaving at most the tapped category open. The restacking
// comes last because every height may have changed.
void GameAchievement::upAchievementContent(Node* column, Achievement*, int categoryId) {
    if (column == nullptr)
        return;
    Node* rewards = column->getChildByTag(kRewardsTag);
    const Size size = column->getContentSize();
    const Size area(size.width, size.height - (rewards ? rewards->getContentSize().height : 0) - kGap);
    for (int tag = 1; Node* node = column->getChildByTag(tag); ++tag) {
        const int id = labelNumber(node->getChildByTag(kCategoryIdTag));
        // A tap on an open category folds it too. With category 3 open, tapping 5 folds 3 and
        // opens 5; tapping 5 again folds it, leaving none open.
        if (id != categoryId || node->getChildByTag(kListTag) != nullptr)
            setOneAchievementContent_0(node, id);
        else
            setOneAchievementContent(node, id, area);
    }
    placeCategories(column);
    log("setOneAchievementContent");
}

// The refresh counterpart of upAchievementContent: it rebuilds the given category's list only if
// that list is already open, and folds all the others. It never opens a folded category.
void GameAchievement::upGetAchievementContent(Node* column, Achievement*, int categoryId) {
    log("type = %d", categoryId);
    if (column == nullptr)
        return;
    for (int tag = 1; Node* node = column->getChildByTag(tag); ++tag) {
        const int id = labelNumber(node->getChildByTag(kCategoryIdTag));
        if (id == categoryId && node->getChildByTag(kListTag) != nullptr)
            setOneAchievementContent_1(node, id);
        else
            setOneAchievementContent_0(node, id);
    }
    placeCategories(column);
}

// Folds the category: the node shrinks back to its button's size and the list goes with its rows.
// The caller restacks the column afterwards.
void GameAchievement::setOneAchievementContent_0(Node* node, int categoryId) {
    Node* button = child(node, kCategoryButtonTag);
    if (button == nullptr)
        return;
    const Size size = button->getContentSize();
    node->setContentSize(size);
    button->setPosition(size.width / 2, size.height - size.height / 2);
    if (auto* id = dynamic_cast<LabelTTF*>(node->getChildByTag(kCategoryIdTag)))
        id->setString(strFormat("%d", categoryId));
    node->removeChildByTag(kListTag, true);
}

// Unfolds a category that has no list yet; the old list is not removed here, so calling it on an
// open one would leave two children with the same tag.
void GameAchievement::setOneAchievementContent(Node* node, int categoryId, const Size& area) {
    Node* button = child(node, kCategoryButtonTag);
    if (button == nullptr)
        return;
    const float bh = button->getContentSize().height;
    // This is the upper limit for the open node, which buildList lowers when the rows need less.
    // An area 300 high with a button 40 high gives 300 - 100 = 200, of which the list gets 160.
    const Size size(node->getContentSize().width, area.height - 2.5f * bh);
    node->setContentSize(size);
    button->setPosition(size.width / 2, size.height - bh / 2);
    if (auto* id = dynamic_cast<LabelTTF*>(node->getChildByTag(kCategoryIdTag)))
        id->setString(strFormat("%d", categoryId));
    log("cIDTTF = %d", categoryId);
    buildList(node, categoryId);
}

// Rebuilds an open list from the current record. The node's present height is the limit for the
// new list, so an open category can shrink here but not grow.
void GameAchievement::setOneAchievementContent_1(Node* node, int categoryId) {
    Node* button = child(node, kCategoryButtonTag);
    if (button == nullptr || node->getChildByTag(kListTag) == nullptr)
        return;
    const Size size = node->getContentSize();
    button->setPosition(size.width / 2, size.height - button->getContentSize().height / 2);
    // The old list must go first, because buildList adds a new one under the same tag without
    // looking for another.
    node->removeChildByTag(kListTag, true);
    buildList(node, categoryId);
}

// Needs the node's height set beforehand, since the list takes what the button leaves of it. Rows
// are made first to learn the table's height, then the node is shrunk if they do not fill it, and
// only then are they placed. A missing record or category gives an empty list.
void GameAchievement::buildList(Node* node, int categoryId) {
    const float bh = buttonHeight(node);
    Size nodeSize = node->getContentSize();
    Size listSize(nodeSize.width, nodeSize.height - bh);

    std::vector<const Achievement_Node*> rows;
    const Achievement* data = record();
    if (data != nullptr)
        if (const Achievement_Label* label = GameData::getOneAchievement_Label(data->labels, categoryId))
            rows = listed(*label);

    auto* table = new GameTableView(Rect(), kControlPriority, false);
    // Gives up the reference that new returned, so nothing here deletes the table.
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    std::vector<Node*> made;
    float tableWidth = listSize.width;
    float tableHeight = 0;
    for (const Achievement_Node* row : rows) {
        Node* one = makeAchievementNode(*row);
        tableWidth = one->getContentSize().width;
        // Each row counts 4 more than its height: three rows 56 high give a table of 180.
        tableHeight += one->getContentSize().height + 4;
        made.push_back(one);
    }
    table->setContentSize(Size(tableWidth, tableHeight));

    // Short lists pull the node in so that no empty space stays below them. A table of 180 in a
    // space of 200 gives a list of 188 and a node of 188 plus the button. With no rows the list is
    // 8 high. The button is moved again because the node's top edge has dropped.
    if (tableHeight < listSize.height) {
        listSize.height = tableHeight + 8;
        nodeSize.height = listSize.height + bh;
        node->setContentSize(nodeSize);
        if (Node* button = child(node, kCategoryButtonTag))
            button->setPosition(nodeSize.width / 2, nodeSize.height - bh / 2);
    }
    // Rows are placed from the top down, as y grows upwards. Each step takes the row's height plus
    // 2: in a table of 180, three rows 56 high are centred at 150, 92 and 34, and 6 stays free at
    // the bottom.
    float top = tableHeight;
    for (std::size_t j = 0; j < made.size(); ++j) {
        const float rowHeight = made[j]->getContentSize().height;
        top -= rowHeight + 2;
        centreAt(made[j], tableWidth / 2, top + rowHeight / 2);
        table->addChild(made[j], static_cast<int>(j), static_cast<int>(j));
    }

    Node* list = clearLayer(listSize);
    // The view is 4 lower than the list and is placed 4 up, so their top edges meet. For a view of
    // 196 and a table of 300 the offset set below is -104, which brings the table's top to the
    // view's top.
    const Size view(listSize.width, listSize.height - 4);
    ScrollView* scroll = ScrollView::create(view, table);
    scroll->setDirection(kScrollViewDirectionVertical);
    scroll->setTouchPriority(kControlPriority);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(Size(tableWidth, tableHeight));
    // The first row shows at the top.
    scroll->setContentOffset(Point(0, view.height - tableHeight));
    scroll->setPosition((listSize.width - tableWidth) / 2, 4);
    list->addChild(scroll);
    // Node height is list height plus button height whether or not the node was shrunk, so y comes
    // to 0 and the list starts right under the button.
    list->setPosition((nodeSize.width - listSize.width) / 2, nodeSize.height - listSize.height - bh);
    node->addChild(list, kListTag, kListTag);
}

// Makes one row from copies of the record's values, so the row stays valid when its achievement is
// removed from the record. State 0 shows the progress text; any other state gets a claim button in
// its place.
Node* GameAchievement::makeAchievementNode(const Achievement_Node& achievement) {
    Node* back = achFrame("achievement_Frame_4.png", Size(290, 56));
    const Size size = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    row->addChild(back, kRowFrameTag, kRowFrameTag);

    const std::string schedule =
        fillNumbers(LocalizedString("Achievement_Schedule_Str"), {achievement.schedule, achievement.target});
    if (LabelExtHTML* progress = richLabel(schedule, kGreen)) {
        progress->setPosition(size.width - progress->getContentSize().width - 16, size.height / 2);
        progress->setVisible(achievement.state == 0);
        row->addChild(progress, kProgressTag, kProgressTag);
    }
    if (achievement.state != 0) {
        Node* face = picture("forGui/b9", "png", Size(56, 24));
        Node* caption = picture("forGui/f41", "png", Size(40, 20));
        caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(caption, 0, 0);
        if (Button* claim =
                screen_kit::faceButton(this, menu_selector(GameAchievement::onGetCallback), face, kControlPriority)) {
            const Size window = winSize();
            // Rows scrolled under the bars do not react.
            claim->setViewRect(Rect(0, kMenuBand, window.width, window.height - kMenuBand));
            claim->setPosition(size.width - claim->getContentSize().width - 16, size.height / 2);
            // Added without a tag, so claimButton has to look for it by type.
            row->addChild(claim);
        }
    }
    // Invisible storage for the achievement id, which onGetCallback reads when the claim button is
    // tapped.
    LabelTTF* id = LabelTTF::create(strFormat("%d", achievement.id), kUiFont, 12);
    id->setVisible(false);
    id->setPosition(size.width / 2, size.height / 2);
    row->addChild(id, kAchievementIdTag, kAchievementIdTag);

    // Only the first reward decides the icon; an empty list is passed on as null.
    Node* icon = makeIconFrom(achievement.rewards.empty() ? nullptr : &achievement.rewards.front());
    centreAt(icon, icon->getContentSize().width / 2 + 8, size.height / 2);
    row->addChild(icon, kIconTag, kIconTag);

    if (LabelExtHTML* content = richLabel(achievement.content, kWhite)) {
        content->setAnchorPoint(Point(0, 0.5f));
        content->setPosition(56, size.height / 2 - 8);
        row->addChild(content, kContentTag, kContentTag);
    }
    return row;
}

Node* GameAchievement::makeIconFrom(const IntroduceStruct* reward) {
    // A record without its points entry shows the lowest icon.
    const int points = reward ? reward->values[1] : 0;
    Node* box = achFrame(strFormat("achievement_Case_%d.png", caseFor(points)), Size(40, 40));
    const Size size = box->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(size);
    box->setPosition(size.width / 2, size.height / 2);
    icon->addChild(box, kCaseTag, kCaseTag);
    // Pictures count from 0 in steps of 5 points: 5 gives 0, 10 gives 1 and 50 gives 9. The
    // division drops the remainder, so 12 gives 1 as well.
    Node* mark = achFrame(strFormat("achievement_Point_%d.png", points / 5 - 1), Size(24, 24));
    mark->setPosition(size.width / 2, size.height / 2);
    icon->addChild(mark, kPointTag, kPointTag);
    return icon;
}

// Finds the first Button among the row's direct children. Null means there is no row or the row
// has no claim button, as for an achievement still in progress.
Button* GameAchievement::claimButton(Node* row) {
    if (row == nullptr)
        return nullptr;
    for (Node* one : row->getChildren())
        if (auto* button = dynamic_cast<Button*>(one))
            return button;
    return nullptr;
}

void GameAchievement::setTotals() {
    Node* panel = getChildByTag(kPanelTag);
    if (panel == nullptr)
        return;
    // The text is replaced as a whole, so the old label goes first; otherwise both would show on
    // top of each other. Without a record the numbers are 0 and 0.
    panel->removeChildByTag(kTotalsTag, true);
    const Achievement* data = record();
    const std::string text =
        fillNumbers(LocalizedString("Achievement_Nums_Str"), {data ? data->finished : 0, data ? data->total : 0});
    LabelExtHTML* totals = richLabel(text, kWhite);
    if (totals == nullptr)
        return;
    const Size own = totals->getContentSize();
    const Size size = panel->getContentSize();
    // On windows wider than 320 the label moves left by half the extra width. With window and
    // panel 360 wide and a label 100 wide, x is 360 - 50 - 24 - 20 = 266. The label's lower edge
    // lies 16 below the panel's.
    centreAt(totals, size.width - own.width / 2 - 24 - (winSize().width - 320) / 2, own.height / 2 - 16);
    panel->addChild(totals, kTotalsTag, kTotalsTag);
}

// ---- taps ----

void GameAchievement::onSetAchievementContentCallback(Object* sender) {
    // The button's parent is the category node, and that node's parent is the column, so the
    // handler depends on this nesting from makeAchievementContent and gameInit.
    auto* button = dynamic_cast<Node*>(sender);
    Node* node = button ? button->getParent() : nullptr;
    if (node == nullptr)
        return;
    upAchievementContent(node->getParent(), record(), labelNumber(node->getChildByTag(kCategoryIdTag)));
}

void GameAchievement::onGetCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* row = button ? button->getParent() : nullptr;
    // row → table → scroll view → list layer → category node.
    Node* node = row;
    // The four steps match the nesting that buildList creates. A layer added or taken out there
    // needs this count changed too, or the category id would be looked up on the wrong node.
    for (int up = 0; up < 4 && node != nullptr; ++up)
        node = node->getParent();
    if (row == nullptr || node == nullptr)
        return;
    const int achievementId = labelNumber(row->getChildByTag(kAchievementIdTag));
    const int categoryId = labelNumber(node->getChildByTag(kCategoryIdTag));
    // A record gone since the row was drawn is not claimed.
    const Achievement* data = record();
    const Achievement_Label* label = data ? GameData::getOneAchievement_Label(data->labels, categoryId) : nullptr;
    if (label == nullptr || GameData::getOneAchievement_Node(label->nodes, achievementId) == nullptr)
        return;
    log("cID = %d", categoryId);
    log("aID = %d", achievementId);
    // Shown before the request goes out; recv_Data_Achievement_Get_Reward calls the matching
    // disappear on both of its ways out.
    GameGc::show(kClaimReply);
    // The category travels as a single char, and the reply brings it back as an int8_t, so
    // category ids have to fit that range.
    GameApp::send_Data_Achievement_Get_Reward(static_cast<char>(categoryId), achievementId);
}

void GameAchievement::onRewardCallback(Object*) {
    GameWorld* world = GameWorld::running();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    // The explanation panel is created only when a running world offers a node to hold it;
    // otherwise the tap does nothing.
    GameExplain* explain = panels ? GameExplain::create() : nullptr;
    if (explain == nullptr)
        return;
    explain->setMenuHandlerPriorityAsRewrite(kControlPriority);
    explain->setfullScreen(true, false, true);
    explain->setOriginal(true, false, true);
    explain->gameInit_achievement();
    panels->addChild(explain);
}

void GameAchievement::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    // Without a running world the tap has no effect: neither the sound nor the change of page
    // happens.
    world->playSound(kClickSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// ---- replies ----

void GameAchievement::onRefreshInterface(Achievement* data, int categoryId) {
    // Rebuilt rows take their frames from these atlases, so they are loaded before any list is
    // made again.
    loadAtlases();
    upGetAchievementContent(child(getChildByTag(kPanelTag), kColumnTag), data, categoryId);
    setTotals();
}

// Works in two stages: the whole reply is read into a local list, then the claimed achievements
// are taken out of the record. A null or short reply therefore changes neither record nor screen.
// A count of 0 removes nothing but still refreshes.
void GameAchievement::recv_Data_Achievement_Get_Reward(ByteArray* reply, ActionId actionId, char count) {
    struct Claimed {
        std::int8_t category;
        std::int32_t id;
    };
    std::vector<Claimed> claimed;
    if (reply != nullptr) {
        // Read whole before anything changes.
        for (int i = 0; i < count && !reply->failed(); ++i) {
            // Braces evaluate their values from left to right, so the category is read before the
            // id. As ordinary function arguments the two reads could happen in either order.
            Claimed one{reply->read_char(), reply->read_int()};
            // The remaining five values of the entry are not used, but they must be read in
            // exactly these widths, or the next entry would start at the wrong byte.
            reply->read_int();
            reply->read_int();
            reply->read_char();
            reply->read_int();
            reply->read_int();
            claimed.push_back(one);
        }
    }
    // An entry cut off halfway has already been pushed, so this check has to come before the list
    // is used.
    if (reply == nullptr || reply->failed()) {
        log("GameAchievement: claim reply %d does not read whole", actionId);
        GameGc::disappear(actionId, false);
        return;
    }
    Achievement* data = record();
    for (const Claimed& one : claimed) {
        // A category that the record does not have is passed over, and the other claims still take
        // effect.
        Achievement_Label* label = data ? GameData::getOneAchievement_Label(data->labels, one.category) : nullptr;
        if (label != nullptr)
            GameData::putOutAchievement_Node(label->nodes, one.id);
    }
    // Comes after the removals, so the claimed rows are gone from what is drawn. With id 0, an
    // open list stays open only under the category with that id; the others fold.
    onRefreshInterface(data, 0);
    GameGc::disappear(actionId, false);
}
