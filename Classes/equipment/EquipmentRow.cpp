/*
 * Builds the pieces of a list row and carries out the operations its buttons start. A row is a
 * shell of two plates with a clear layer for content; icons are assembled separately from an
 * IconFace. The link between display and data is the record id, stored as text in an invisible
 * label by hiddenId and read back by rowId when a button is tapped, so the buttons need no pointer
 * to a record.
 */
#include "equipment/EquipmentRow.h"

#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/records/Item_Details.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace engine;
using screen_kit::picture;

namespace equipment_row {

namespace {

const Size kIconFallback{56, 56};
constexpr int kAppraiseReply = 10541;

} // namespace

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// The tag doubles as the drawing order, so a part with a higher tag covers one with a lower tag.
// Renumbering the icon tags would also restack the icon.
void addTo(Node* parent, Node* node, int tag, const Point& at) {
    if (node == nullptr)
        return;
    node->setPosition(at);
    parent->addChild(node, tag, tag);
}

Node* makeRowShell(const char* atlas, const Size& cell) {
    Node* plate = screen_kit::frame("ks01.png", atlas, cell);
    // The row takes the size of the plate actually obtained, which can differ from the requested
    // cell.
    const Size p = plate->getContentSize();
    Node* row = Node::create();
    row->setContentSize(p);
    plate->setPosition(p.width / 2, p.height / 2);
    row->addChild(plate, 0, kRowPlateTag);
    Node* inner = screen_kit::frame("ks02.png", atlas, Size(cell.width - 80, cell.height - 16));
    const Size i = inner->getContentSize();
    // Keeps the inner plate's right edge 8 points inside the row. With a row 300 wide and an inner
    // plate 220 wide the centre is at 182, so the plate spans 72 to 292.
    inner->setPosition(p.width - 8 - i.width / 2, p.height / 2);
    row->addChild(inner, 0, kRowInnerPlateTag);
    row->addChild(clearLayer(p), 1, kRowLayerTag);
    return row;
}

Node* makeIcon(const IconFace& face, const std::function<Node*(Node* area)>& viewButton) {
    // The clamp keeps the number to the single digit the file name has room for: a star of 12 uses
    // icmnCase09.
    Node* caseFrame =
        picture(strFormat("frame/icmnCase0%d", std::clamp(face.star, 0, 9)).c_str(), "png", kIconFallback);
    const Size s = caseFrame->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(s);
    // Callers position the icon by its centre, while its children are still placed from its lower
    // left corner.
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    addTo(icon, caseFrame, kIconFrameTag, Point(s.width / 2, s.height / 2));
    addTo(icon, screen_kit::sprite(strFormat("cThumbnails/cThumbnails_%d", face.thumbnail).c_str()), kIconPictureTag,
          Point(s.width / 2, s.height / 2));
    // The digit is clamped but the visibility test uses the raw step: step 12 shows a 9, while 0
    // and negative steps are hidden.
    if (Node* step = screen_kit::digitStrip(std::to_string(std::clamp(face.step, 0, 9)), "forGui/no09", 10, 12)) {
        const Size d = step->getContentSize();
        addTo(icon, step, kIconStepTag, Point(s.width - d.width / 2, s.height - d.height / 2));
        step->setVisible(face.step > 0);
    }
    if (Node* count = screen_kit::digitStrip(std::to_string(face.count), "forGui/no05", 11, 12)) {
        const Size d = count->getContentSize();
        addTo(icon, count, kIconCountTag, Point(s.width - 4 - d.width / 2, 4 + d.height / 2));
        count->setVisible(face.stacks);
    }
    Node* area = Node::create();
    area->setContentSize(s);
    if (viewButton)
        addTo(icon, viewButton(area), kIconViewTag, Point(s.width / 2, s.height / 2));
    if (Node* level = screen_kit::digitStrip(std::to_string(face.level), "forGui/no07", 11, 10)) {
        const Size d = level->getContentSize();
        const Point at =
            face.levelInCorner ? Point(4 + d.width / 2, 4 + d.height / 2) : Point(s.width / 2, s.height / 2);
        addTo(icon, level, kIconLevelTag, at);
        level->setVisible(face.levelShown);
    }
    return icon;
}

Node* hiddenId(std::int32_t id) {
    LabelTTF* text = screen_kit::label(strFormat("%d", id), 14, Color3B{0, 0, 0});
    if (text != nullptr)
        text->setVisible(false);
    return text;
}

std::int32_t rowId(Object* sender) {
    // The view button sits on the icon, the others on the row content itself.
    Node* node = dynamic_cast<Node*>(sender);
    // From a view button the first parent is the icon, which has no child tagged kIdTag, and the
    // second is the row content holding the label. The cast makes the search pass over any other
    // kind of node with that tag.
    for (int up = 0; up < 3 && node != nullptr; ++up) {
        node = node->getParent();
        if (auto* text = dynamic_cast<LabelTTF*>(screen_kit::child(node, kIdTag)))
            return static_cast<std::int32_t>(std::strtol(text->getString().c_str(), nullptr, 10));
    }
    return 0;
}

void showItemDetail(Item_Details* item, char channel, bool change, int menuPriority) {
    GoodsDetailOpening opening;
    opening.channel = channel;
    opening.item = item;
    opening.change = change;
    opening.menuPriority = menuPriority;
    opening.horn = true;
    opening.headline = false;
    opening.operation = true;
    WorldScreens::showGoodsDetail(opening);
}

void sendAppraisal(const Item_Details* item) {
    if (item == nullptr || item->authenticate != 0)
        return;
    // The overlay goes up before the request is sent, and a missing or already appraised item
    // returns before either, so no overlay waits for a request that was not made.
    GameGc::show(kAppraiseReply);
    GameApp::send_Equipment_Authenticate_Sure(item->gid);
}

} // namespace equipment_row
