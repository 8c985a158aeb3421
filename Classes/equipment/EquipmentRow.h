#pragma once
// What the bag's and the forge's list rows share: the plated row shell, the item icon (case, thumbnail,
// step, stack count, view button, level), the record id a row keeps in a hidden label for its buttons
// to read back, and the two operations both lists offer (the item popup, the appraisal). Missing art keeps the
// placeholder sizes; a row without its id label reads as id 0, which names no record.

#include "engine/Node.h"

#include <cstdint>
#include <functional>

struct Item_Details;

namespace equipment_row {

// In a row node: the layer holding the content, the content, the two plates.
constexpr int kRowLayerTag = 1;
constexpr int kRowContentTag = 1;
constexpr int kRowPlateTag = 2;
constexpr int kRowInnerPlateTag = 3;
// In a row's content.
constexpr int kIdTag = 8;
// In an icon.
constexpr int kIconFrameTag = 0;
constexpr int kIconPictureTag = 1;
constexpr int kIconStepTag = 2;
constexpr int kIconCountTag = 3;
constexpr int kIconViewTag = 4;
constexpr int kIconLevelTag = 5;

// The row's plate, inner plate and the clear layer its content goes into, from the given atlas (loaded
// by the caller).
engine::Node* makeRowShell(const char* atlas, const engine::Size& cell);

struct IconFace {
    int star = 0;
    int thumbnail = 0;
    int step = 0;
    std::int32_t count = 0;
    bool stacks = false;
    std::int32_t level = 0;
    bool levelShown = true;
    // The bag puts the level in the lower left corner, the forge at the centre.
    bool levelInCorner = true;
};

// The icon, anchored at its centre; `viewButton` makes the button over the whole icon from a clear face
// of its size (null for none).
engine::Node* makeIcon(const IconFace& face, const std::function<engine::Node*(engine::Node* area)>& viewButton);

// A clear layer of the size.
engine::Node* clearLayer(const engine::Size& size);
// Places the node at `at` under the parent with its tag as z; nothing for a null node.
void addTo(engine::Node* parent, engine::Node* node, int tag, const engine::Point& at);

// The invisible label that carries a record id.
engine::Node* hiddenId(std::int32_t id);
// The id in the hidden label of the sender's row content, up to three parents up; 0 when there is none.
std::int32_t rowId(engine::Object* sender);

// The item popup over the list, returning to `channel`; `change` offers the popup's operations.
void showItemDetail(Item_Details* item, char channel, bool change, int menuPriority);
// Asks the server to appraise an item not appraised yet, under the wait overlay of 10541.
void sendAppraisal(const Item_Details* item);

} // namespace equipment_row
