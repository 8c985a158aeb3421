/*
 * Reads opponent lists from server replies, shows the stored one as a table of rows with rob
 * buttons, and sends the player's refresh and rob requests. The first reply rebuilds the whole
 * content layer through gameInit_Defier, while a refresh reply replaces just the list area and the
 * hint text. Table cells are filled from m_opponents by index, and each row carries its opponent's
 * id in a hidden label, which the rob handler and the tutorial guide read back. The m_mgid that
 * came with the list goes out again with both requests.
 */
#include "modes/GameRob.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "model/TutorialGuide.h"
#include "modes/GameRobKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <cstdlib>

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;
using namespace rob_kit;

namespace {

constexpr int kRobChannel = 1;
// Shared by the table's host in makeListArea and the buttons' tap rectangle in setDefierOneForm;
// the two have to agree, or taps are cut off at the wrong height.
constexpr float kListBottom = 48;
const Size kCellSize{280, 95};
const Size kRowFallback{280, 90};
const Color3B kWhite{255, 255, 255};
// Indexed by the rank that fillDefierRow clamps to 0..3, so a further rank needs an entry here, a
// wider clamp and its own Rob_Probability text.
const Color3B kClassColours[] = {{0, 255, 0}, {255, 255, 255}, {166, 166, 166}, {255, 0, 0}};

// The caption is centred on the back picture, which serves as the button's face. Callers test the
// result for null before placing it.
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* back, const char* caption,
                      const Size& fallback) {
    Node* face = picture(back, "png", fallback);
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return screen_kit::faceButton(target, handler, face, kControlPriority);
}

std::string fightTip(int time) {
    return fillNumbers(LocalizedString("Rob_Fight_Tip_Str"), {time});
}

} // namespace

bool GameRob::recv_Data_Rob_Defier_Data(ByteArray* reply) {
    if (reply == nullptr)
        return false;
    // Held in a local until the whole reply has been read, so m_mgid and m_opponents change
    // together or not at all.
    const int mgid = reply->read_int();
    std::vector<std::unique_ptr<Defier>> read;
    const std::size_t count = reply->readSignedCount8(kMinDefierBytes);
    // Stops at the first failed read, so a count larger than the data does not go on adding
    // entries. An entry cut off midway may still land in the local list, which the check below the
    // loop discards.
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        auto opponent = std::make_unique<Defier>();
        opponent->id = reply->read_int();
        opponent->name = reply->read_string();
        const std::size_t icons = reply->readSignedCount8(4);
        for (std::size_t k = 0; k < icons && !reply->failed(); ++k)
            opponent->cardIcons.push_back(reply->read_int());
        opponent->probability = reply->read_char();
        read.push_back(std::move(opponent));
    }
    // Also catches a failure inside the last opponent, after which the loop ends on its count
    // without asking failed() again.
    if (reply->failed()) {
        log("GameRob: an opponent list ends early; the stored one stays");
        return false;
    }
    // The old Defier objects are destroyed here. Rows hold copies of the id, name and icons rather
    // than pointers, but the table on screen keeps its old rows until the caller rebuilds it. A
    // whole reply with no opponents is valid and empties the list.
    m_opponents = std::move(read);
    m_mgid = mgid;
    return true;
}

void GameRob::recv_Data_Rob_Defier(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    // Comes before the parse, so a reply that does not read whole still gets its disappear call.
    GameGc::disappear(actionId, false);
    if (!recv_Data_Rob_Defier_Data(reply))
        return;
    // Has to precede gameInit_Defier, which removes every child of the content layer, the disk and
    // its countdown forms included.
    stopSchedule();
    makeOneAction();
    gameInit_Defier(1);
}

void GameRob::recv_Data_Rob_Refresh(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    // The parse stands first in the condition, so a whole reply is stored even while the treasure
    // view (type 0) is up; just the redraw is skipped. kDiskTag and kListTag are both 6, so
    // redrawing then would remove the disk and put the list in its place.
    if (!recv_Data_Rob_Defier_Data(reply) || m_type == 0)
        return;
    onRefreshInterface(m_opponents, m_time);
}

bool GameRob::gameInit_Defier(char type) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // Set before anything is built, because table(), which onSetGuide uses below, returns null
    // while the type is 0.
    m_type = static_cast<signed char>(type);
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kRobAtlas);
    const Size size = layer->getContentSize();
    const float dx = columnOffset();

    Node* box = screen_kit::scale9Box("forGui/squared6", Size(size.width - 2 * dx, size.height + 88));
    box->setAnchorPoint(Point(0.5f, 0.0f));
    // With the anchor at its bottom centre, the box runs from 24 below the layer to 64 above its
    // top: -24 + height + 88.
    box->setPosition(size.width / 2, -24);
    layer->addChild(box, kBoxTag, kBoxTag);
    layer->addChild(makeBackdropForm(), kBackdropTag, kBackdropTag);
    Node* title = makeTitForm();
    title->setAnchorPoint(Point(0.5f, 0.5f));
    title->setPosition(size.width / 2, size.height - title->getContentSize().height / 2 + 20);
    // The title goes in before makeListArea runs, since that looks it up by tag to work out the
    // table's height.
    layer->addChild(title, kTitleTag, kTitleTag);
    layer->addChild(makeListArea(), kListTag, kListTag);
    Node* operation = makeOperationForm(m_time, Size(size.width - 2 * dx, 40));
    layer->addChild(operation, kBottomTag, kBottomTag);
    // Left until the list is attached under kListTag, where onSetGuide looks for the first
    // opponent's button.
    if (!m_opponents.empty() && tutorialGuide().isGuiding())
        onSetGuide();
    return true;
}

// Returns a node not yet attached; the caller adds it under kListTag. Without opponents it is a
// centred text instead of a table, and table() then gives null.
Node* GameRob::makeListArea() {
    Node* layer = content();
    const Size size = layer->getContentSize();
    if (m_opponents.empty()) {
        Node* nothing = screen_kit::label(LocalizedString("Rob_Nothing_Str"), 18, kWhite);
        // An empty node stands in for a missing label, so callers can add the result without a
        // null test.
        if (nothing == nullptr)
            nothing = Node::create();
        nothing->setPosition(size.width / 2, size.height / 2);
        return nothing;
    }
    Node* title = child(layer, kTitleTag);
    // The title's lower edge, given that gameInit_Defier puts its top 20 above the layer. In a
    // layer 400 high with a title 60 high this is 360, and the table becomes 328 high.
    const float bottom = size.height - (title ? title->getContentSize().height : 40) + 20;
    const Size area(size.width - 24 - 2 * columnOffset(), std::max(0.0f, bottom - 32));
    LayerColor* host = LayerColor::create(Color4B{0, 0, 0, 0}, area.width, area.height);
    host->setPosition((size.width - area.width) / 2, kListBottom);
    TableView* list = TableView::create(this, area);
    list->setDirection(kScrollViewDirectionVertical);
    list->setVerticalFillOrder(kTableViewFillTopDown);
    list->setDelegate(this);
    list->setTouchPriority(kControlPriority);
    list->setPosition(0, 0);
    host->addChild(list, kTableTag, kTableTag);
    // Cells may be built during this call, while host has no parent yet, so row code must not rely
    // on the list's own place on the screen.
    list->reloadData();
    return host;
}

Node* GameRob::makeOperationForm(int time, const Size& size) {
    const Size c = content()->getContentSize();
    LayerColor* form = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
    form->setPosition((c.width - size.width) / 2, -8);
    const struct {
        const char* caption;
        SEL_MenuHandler handler;
        float sixths;
        int tag;
    } buttons[] = {{"forGui/f133", menu_selector(GameRob::onRefreshCallback), 1, kRefreshTag},
                   {"forGui/f134", menu_selector(GameRob::onCloseCallback), 5, kCloseTag}};
    for (const auto& b : buttons) {
        if (Button* button = captionButton(this, b.handler, "forGui/b12", b.caption, Size(60, 30))) {
            // Places the buttons at one sixth and five sixths of the width inside 8 point margins.
            // For a form 280 wide that gives x = 52 and x = 228, equally far from both ends.
            button->setPosition((size.width - 16) * b.sixths / 6 + 8, button->getContentSize().height / 2 + 16);
            form->addChild(button, b.tag, b.tag);
        }
    }
    const float width = size.width / 2 - 8;
    if (LabelExtHTML* hint =
            LabelExtHTML::create(fightTip(time), Size(width, 0), 1, kUiFont, 12, kWhite, -128, false, 1.0f)) {
        hint->setPosition((size.width - width) / 2, 0);
        form->addChild(hint, kHintTag, kHintTag);
    }
    return form;
}

// The vector argument is ignored: makeListArea reads m_opponents, which must already hold the new
// list. The title stays in place, so the new area gets the same size as before.
void GameRob::onRefreshInterface(std::vector<std::unique_ptr<Defier>>&, int time) {
    screen_kit::loadAtlas(kRobAtlas);
    Node* layer = content();
    // The list area is made again, so an empty list and a full one follow each other cleanly.
    layer->removeChildByTag(kListTag, true);
    layer->addChild(makeListArea(), kListTag, kListTag);
    if (auto* hint = dynamic_cast<LabelExtHTML*>(child(child(layer, kBottomTag), kHintTag)))
        hint->setString(fightTip(time));
}

TableView* GameRob::table() const {
    return m_type == 0 ? nullptr : dynamic_cast<TableView*>(child(child(content(), kListTag), kTableTag));
}

Size GameRob::tableCellSizeForIndex(TableView*, unsigned int) {
    return kCellSize;
}

unsigned int GameRob::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(m_opponents.size());
}

// Each cell nests as cell, holder, row, with tag 0 at both steps. The reuse branch here and
// onSetGuide walk that same path, so a change to the nesting must reach all three places.
TableViewCell* GameRob::tableCellAtIndex(TableView* list, unsigned int idx) {
    const Size area = list->getViewSize();
    const Defier* opponent = idx < m_opponents.size() ? m_opponents[idx].get() : nullptr;
    TableViewCell* cell = list->dequeueCell();
    if (cell != nullptr) {
        if (opponent != nullptr)
            setDefierOneForm(child(child(cell, 0), 0), area, *opponent);
        return cell;
    }
    cell = TableViewCell::create();
    Node* holder = Node::create();
    holder->setContentSize(kCellSize);
    if (opponent != nullptr) {
        Node* row = makeDefierOneForm(*opponent, "rob05.png", area);
        row->ignoreAnchorPointForPosition(false);
        row->setAnchorPoint(Point(0.5f, 0.5f));
        row->setPosition(kCellSize.width / 2, kCellSize.height / 2);
        holder->addChild(row, 0, 0);
    }
    cell->addChild(holder, 0, 0);
    return cell;
}

Node* GameRob::makeIconForm(int icon, const char* frameName) {
    Node* box = picture(frameName, "png", Size(72, 72));
    Node* thumb = picture(strFormat("cThumbnails/cThumbnails_%d", icon).c_str(), "png", Size(60, 60));
    thumb->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(thumb, 0, 0);
    return box;
}

// Builds the parts that stay the same for every opponent and leaves the rest to setDefierOneForm,
// which also serves reused rows. The row takes its size from the frame picture; size is the
// table's visible area and is merely passed on for the tap rectangle.
Node* GameRob::makeDefierOneForm(const Defier& opponent, const char* frameName, const Size& size) {
    Node* back = frame(frameName, kRobAtlas, kRowFallback);
    const Size r = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(r);
    back->setPosition(r.width / 2, r.height / 2 + 4);
    row->addChild(back, kRowFrameTag, kRowFrameTag);
    LayerColor* icons = LayerColor::create(Color4B{0, 0, 0, 0}, r.width, std::max(0.0f, r.height - 24));
    icons->ignoreAnchorPointForPosition(false);
    icons->setAnchorPoint(Point(0.5f, 0.5f));
    // Leaves 4 points below the strip and 20 above. In a row 90 high the strip is 66 high, centred
    // at 37, and covers 4 to 70.
    icons->setPosition(r.width / 2, icons->getContentSize().height / 2 + 4);
    row->addChild(icons, kRowIconsTag, kRowIconsTag);
    Node* face = picture("forGui/b9", "png", Size(56, 24));
    Node* caption = picture("forGui/f132", "png", Size(40, 16));
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption, 0, 0);
    if (Button* rob = screen_kit::faceButton(this, menu_selector(GameRob::onRobCallback), face, kControlPriority)) {
        rob->setPosition(r.width - rob->getContentSize().width / 2 - 32, r.height / 2);
        // The button must stay a direct child of the row, because onRobCallback reaches the id
        // label through the button's parent.
        row->addChild(rob, kRowRobTag, kRowRobTag);
    }
    // Invisible storage for the opponent's id; the "0" is overwritten by the setDefierOneForm call
    // below.
    LabelTTF* id = LabelTTF::create("0", kUiFont, 12);
    id->setVisible(false);
    row->addChild(id, kRowIdTag, kRowIdTag);
    setDefierOneForm(row, size, opponent);
    return row;
}

void GameRob::setDefierOneForm(Node* row, const Size& size, const Defier& opponent) {
    if (row == nullptr)
        return;
    fillDefierRow(row, opponent);
    // Rows scrolled out of the list take no taps; the rectangle starts where the list does, so the top
    // row's button stays inside it.
    // From the content's box in the screen, so the pop-in's scale does not enter.
    const float bottom = content()->boundingBox().getMinY() + kListBottom;
    // Set on every fill, for new and reused rows alike. The rectangle spans the window's full
    // width, so it limits taps by height alone.
    if (auto* rob = dynamic_cast<Button*>(child(row, kRowRobTag)))
        rob->setViewRect(Rect(0, bottom, Director::getInstance()->getWinSize().width, size.height));
}

// Works on new and reused rows: icons, name and chance are removed before being made again,
// otherwise the previous opponent's would remain underneath.
void GameRob::fillDefierRow(Node* row, const Defier& opponent) {
    const Size r = row->getContentSize();
    if (Node* icons = child(row, kRowIconsTag)) {
        icons->removeAllChildrenWithCleanup(true);
        const float half = icons->getContentSize().height / 2;
        const int shown = std::min<int>(kShownIcons, static_cast<int>(opponent.cardIcons.size()));
        for (int i = 0; i < shown; ++i) {
            Node* icon = makeIconForm(opponent.cardIcons[static_cast<std::size_t>(i)], "frame/cmnCase00");
            const float w = icon->getContentSize().width;
            icon->setScale(0.8f);
            // Steps by the unscaled width plus 4, so the 0.8 scale widens the gaps. Icons 72 wide
            // sit at x = 44, 120 and 196.
            icon->setPosition((w + 4) * static_cast<float>(i) + w / 2 + 8, half + 8);
            icons->addChild(icon, i, i);
        }
    }
    row->removeChildByTag(kRowNameTag, true);
    Node* name = screen_kit::outlined(opponent.name, 14, kWhite);
    name->ignoreAnchorPointForPosition(false);
    name->setAnchorPoint(Point(0.0f, 1.0f));
    name->setPosition(16, r.height - 8);
    row->addChild(name, kRowNameTag, kRowNameTag);
    row->removeChildByTag(kRowProbabilityTag, true);
    // The byte comes from the server, so it is clamped before it picks a text and indexes the
    // colours: -5 becomes 0 and 9 becomes 3.
    const int rank = std::clamp<int>(opponent.probability, 0, 3);
    Node* chance =
        screen_kit::outlined(LocalizedString(strFormat("Rob_Probability_%d", rank).c_str()), 14, kClassColours[rank]);
    chance->ignoreAnchorPointForPosition(false);
    // Anchored at the top right, so a longer text grows to the left and keeps its distance from
    // the row's edge.
    chance->setAnchorPoint(Point(1.0f, 1.0f));
    chance->setPosition(r.width - 32, r.height - 8);
    row->addChild(chance, kRowProbabilityTag, kRowProbabilityTag);
    if (auto* id = dynamic_cast<LabelTTF*>(child(row, kRowIdTag)))
        id->setString(strFormat("%d", opponent.id));
}

void GameRob::onRefreshCallback(Object*) {
    GameGc::show(10724);
    GameApp::send_Rob_Refresh(m_mgid);
}

// Finds the opponent through the id label in the button's row, not through a table index, so it
// follows whatever the row was last filled with. A sender without such a row is ignored.
void GameRob::onRobCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* row = button != nullptr ? button->getParent() : nullptr;
    auto* idLabel = dynamic_cast<LabelTTF*>(child(row, kRowIdTag));
    if (idLabel == nullptr)
        return;
    const int id = std::atoi(idLabel->getString().c_str());
    GameWorld* world = GameWorld::running();
    // Asked before anything is shown or sent: when the world answers true, the tap ends here with
    // no request.
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(10725);
    GameApp::send_Rob_Fight(static_cast<char>(kRobChannel), id, m_mgid);
}

void GameRob::onSetGuide() {
    TableView* list = table();
    if (list == nullptr || m_opponents.empty())
        return;
    // Compared as text, so it must use the same "%d" format that fillDefierRow writes into the
    // label.
    const std::string wanted = strFormat("%d", m_opponents.front()->id);
    for (unsigned int i = 0; i < m_opponents.size(); ++i) {
        // An index without a cell yields null here, and the child lookups pass it along to the
        // test below, which skips it.
        Node* row = child(child(list->cellAtIndex(i), 0), 0);
        auto* id = dynamic_cast<LabelTTF*>(child(row, kRowIdTag));
        Node* rob = child(row, kRowRobTag);
        if (id == nullptr || rob == nullptr || id->getString() != wanted)
            continue;
        Rect box = guideRect(rob);
        box.origin.y -= 8;
        TutorialGuide& guide = tutorialGuide();
        // The rectangle is stored whenever the row is found, and before the step is entered, so
        // the new step already has it. The step itself advances just when takesOverAt agrees.
        guide.setGuideRect(GuideSlot::RobFirstOpponent, box);
        if (guide.takesOverAt(GuideStep::Step17_11))
            guide.enter(GuideStep::Step17_12, nullptr);
        return;
    }
}
