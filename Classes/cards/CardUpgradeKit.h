#pragma once
// What the card strengthening and evolving screens share: the titled backdrop with its two layers, the
// large card form, the framed boxes, the material slots, the particle flight from the slots to the card,
// the fill of the experience bar and the close by channel. Missing art gives empty nodes of the layout's
// size, and a flight whose particles cannot be made still arrives, so an animation always ends.

#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class LabelExtHTML;
class LabelExtShadow;
struct Card_Details;

namespace card_upgrade {

constexpr float kBottomMenu = 79;
// The screen's own children.
constexpr int kContentTag = 1;
// Children of the content layer.
constexpr int kBackdropTag = 0;
constexpr int kTitleTag = 1;
constexpr int kFormsTag = 2;
constexpr int kAnimationTag = 3;
// Children of a large card form.
constexpr int kFormFrameTag = 0;
constexpr int kFormColumnTag = 1;
constexpr int kFormPortraitTag = 2;
constexpr int kFormCareerTag = 3;
constexpr int kFormBadgeTag = 4;
constexpr int kFormNameTag = 5;
constexpr int kFormSuccessTag = 6;
constexpr int kBadgeDigitsTag = 0;
// Children of the preview form.
constexpr int kPreviewHeaderTag = 1;
constexpr int kPreviewArrowTag = 8;
// A material slot's thumbnail.
constexpr int kSlotThumbTag = 1;
constexpr int kSlots = 5;
constexpr float kCardFormScale = 0.7f;
constexpr int kFlightEffect = 3101;
constexpr float kFlightSeconds = 1.0f;

// (window height - 480) / 8: the gap the forms spread by on a taller window.
float spread();
// Loads the atlases "forGui/<name>" (png with plist).
void loadAtlases(const std::vector<const char*>& names);
// Title (tag 1) and backdrop (tag 0) on the content layer, then the animation layer (tag 3) and the forms
// layer (tag 2) of the backdrop's size; returns the forms layer.
engine::Node* buildFrame(engine::Node* content, const char* titleImage);
// A box of `size` framed from the 3 x 3 cells of the picture, or an empty node of that size.
engine::Node* framedBox(const char* picture, const engine::Size& size);
// The preview form: a framed box with its headline (tag 1, the text of `titleKey`) over its top edge and
// the arrow between before and after at its centre (tag 8); the cards' size unless given another.
engine::Node* makePreviewForm(const char* titleKey);
engine::Node* makePreviewForm(const char* titleKey, const engine::Size& size);
// A confirm button's face: the button picture with the caption frame of the "forGui/eo" atlas centred on it.
engine::Node* captionFace(const char* caption);
// An outlined label (black outline) in that colour, or null.
LabelExtShadow* outlined(const std::string& text, float size, const engine::Color3B& colour);

// White rich text anchored at its centre, its runs at the controls' priority; or null.
LabelExtHTML* rich(const std::string& markup, float size, float textureScale = 1.0f);
// Replaces the text of a rich-text label; anything else is left alone.
void setRich(engine::Node* node, const std::string& markup);

// The large card form; the step badge is the evolving screen's. Drawn for no card until shown.
engine::Node* makeCardForm(bool stepBadge);
// A null card shows frame and column 0, portrait 1 and hides the name.
void showCardForm(engine::Node* form, const Card_Details* card);

// A slot frame with the thumbnail of that image id at half size (tag 1); 0 leaves it empty.
engine::Node* makeSlot(int thumbnail);
// Five slots as children 0 to 4 of `list`, centred at (box width - 32) / 10 x (2i + 1) + 16 and `y`.
void placeSlots(engine::Node* list, float width, float y, const std::vector<int>& thumbnails);

// Current over needed as a 0 to 1 share: 0 when nothing is needed, clamped otherwise.
float fillShare(int current, int needed);
// The experience bar's fill "forGui/eop09" cut to `share` of its width, its lower-left corner at (2, 0);
// without the art an empty node of `share` of `fallback`.
engine::Node* makeBarFill(float share, const engine::Size& fallback);

// Empties `layer`, then flies one particle system of the flight effect from every slot of `list` to
// `target` (in the layer's space) over a holder laid on `box`; `arrived` runs once per flight. Returns
// the number of flights.
int flyFromSlots(engine::Node* layer, engine::Node* list, engine::Node* box, const engine::Point& target,
                 const std::function<void()>& arrived);
// A particle batch and system of that effect at `at` on `layer`; nothing without the art.
void addParticles(engine::Node* layer, int effect, const engine::Point& at);

// Where a card screen returns to: channel 0 the lineup, 1 the bag (the home page when the card bag is
// full); any other channel stays.
void closeToChannel(char channel);

} // namespace card_upgrade
