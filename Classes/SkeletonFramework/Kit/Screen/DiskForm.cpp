/*
 * Builds a disk once and lays it out again whenever its slot count changes. makeDisk hangs the
 * background, the slots node and the centre under fixed tags, and layOutDisk finds them again
 * through those tags, so the tags must stay as they are. Both take the height from the background
 * in use and put all three parts on the middle of the window's width and of that height.
 */
#include "SkeletonFramework/Kit/Screen/DiskForm.h"

#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <algorithm>
#include <optional>

using namespace engine;

namespace screen_kit {

namespace {

const Size kBackFallback{300, 210};

// The background's height plus a margin that follows the window: a 210-high background in a
// 640-high window gives 210 + 8 + 40 = 258. Below a window height of 480 the last term turns
// negative.
float diskHeight(const Node* background) {
    const Size window = Director::getInstance()->getWinSize();
    return background->getContentSize().height + 8 + (window.height - 480) / 4;
}

} // namespace

Node* makeDisk(const char* atlas, const char* background, const char* centre,
               const std::function<Node*(int index)>& makeSlot) {
    const Size window = Director::getInstance()->getWinSize();
    Node* back = frame(background, atlas, kBackFallback);
    const float height = diskHeight(back);
    LayerColor* made = LayerColor::create(Color4B{0, 0, 0, 0}, window.width, height);
    made->ignoreAnchorPointForPosition(false);
    back->setPosition(window.width / 2, height / 2);
    made->addChild(back, kDiskBackTag, kDiskBackTag);

    Node* slots = Node::create();
    slots->setContentSize(Size(window.width, height));
    slots->ignoreAnchorPointForPosition(false);
    slots->setAnchorPoint(Point(0.5f, 0.5f));
    slots->setPosition(window.width / 2, height / 2);
    const float w = window.width;
    // Starting places until layOutDisk runs. They differ from its triangle: at height 258 the
    // lower two sit at 64.5 + 25 = 89.5 here and at 64.5 - 6 = 58.5 there.
    const Point first[] = {{w / 2, height - 50}, {w * 3 / 4, height / 4 + 25}, {w / 4, height / 4 + 25}};
    for (int i = 0; i < kDiskSlots; ++i) {
        Node* slot = makeSlot(i);
        if (slot == nullptr)
            continue;
        if (i < 3)
            slot->setPosition(first[i]);
        // Slots 3 to 5 were given no place above, so they stay hidden until a layout with more
        // slots places them.
        slot->setVisible(i < 3);
        slots->addChild(slot, i, i);
    }
    made->addChild(slots, kDiskSlotsTag, kDiskSlotsTag);

    Node* middle = frame(centre, atlas, Size(80, 80));
    middle->setPosition(window.width / 2, height / 2);
    made->addChild(middle, kDiskCentreTag, kDiskCentreTag);
    return made;
}

void layOutDisk(Node* disk, const char* atlas, int count) {
    if (disk == nullptr)
        return;
    count = std::min(count, kDiskSlots);
    const Size window = Director::getInstance()->getWinSize();
    // The old background goes first, so that its tag names one child only when the new one is
    // added.
    disk->removeChildByTag(kDiskBackTag, true);
    Node* back = frame(count == 3 || count == 5 ? "rob01.png" : "rob02.png", atlas, kBackFallback);
    const float height = diskHeight(back);
    disk->setContentSize(Size(window.width, height));
    back->setPosition(window.width / 2, height / 2);
    // Added last, yet its z-order of 0 keeps it beneath the slots and the centre.
    disk->addChild(back, kDiskBackTag, kDiskBackTag);
    if (Node* slots = child(disk, kDiskSlotsTag)) {
        // Must come before the loop, which reads this size back to place each slot.
        slots->setContentSize(Size(window.width, height));
        slots->setPosition(window.width / 2, height / 2);
        for (int i = 0; i < kDiskSlots; ++i) {
            Node* slot = child(slots, i);
            if (slot == nullptr)
                continue;
            // A slot the count does not use keeps its place, hidden.
            const std::optional<Point> place =
                i < count ? diskSlotPlace(count, i, slots->getContentSize()) : std::nullopt;
            slot->setVisible(place.has_value());
            if (place)
                slot->setPosition(*place);
        }
    }
    if (Node* centre = child(disk, kDiskCentreTag))
        centre->setPosition(window.width / 2, height / 2);
}

} // namespace screen_kit
