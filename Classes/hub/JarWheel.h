#pragma once
// The jar's wheel of up to eight wedges with its pointer, draw-again and refresh buttons, close button and
// draws-left label. The home page and the information panel build it the same way through these helpers;
// their own classes keep the state (the won index, the spin flag) and the callbacks. Missing art keeps the
// layout's sizes; entries past the eighth are not shown.

#include "net/IntroduceStruct.h"

#include "engine/Selectors.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
class Object;
class FiniteTimeAction;
} // namespace engine

namespace jar_wheel {

constexpr int kWedges = 8;
constexpr float kWedgeDegrees = 45;
constexpr float kTurnSeconds = 5;
constexpr float kTurnDegrees = 2880;
constexpr float kSettleSeconds = 3;
constexpr const char* kAtlas = "forGui/Jar";

// Children of the wheel (z equal to the tag).
constexpr int kDialTag = 0;
constexpr int kWedgeLayerTag = 1;
constexpr int kPointerTag = 2;
constexpr int kButtonsTag = 3;
constexpr int kCloseTag = 4;
constexpr int kFrequencyTag = 5;
// In the button group: the background, then the draw-again and the refresh button, both tagged 1.
constexpr int kButtonBackgroundTag = 0;
constexpr int kButtonTag = 1;
// In a wedge.
constexpr int kWedgeFrameTag = 0;
constexpr int kWedgeThumbnailTag = 1;
constexpr int kWedgeNameTag = 2;
constexpr int kWedgeCountTag = 3;

// Who answers the wheel's buttons, at which touch priority.
struct Handlers {
    engine::Object* target = nullptr;
    engine::SEL_MenuHandler again = nullptr;
    engine::SEL_MenuHandler refresh = nullptr;
    engine::SEL_MenuHandler close = nullptr;
    int priority = 0;
};

// The entry id a draw reply names.
std::int32_t entryId(const IntroduceStruct& entry);
// Scans the shown entries for `wonId`: `won` becomes the matches, `location` the last match's index (left as
// it was when nothing matches, so it stays a wedge index).
void scan(const std::vector<IntroduceStruct>& entries, std::int32_t wonId, int& location,
          std::vector<IntroduceStruct>& won);

engine::Node* makeItem(const char* frameName, const IntroduceStruct& entry);
engine::Node* makeButtons(const Handlers& handlers, const char* background, const char* againImage,
                          const char* refreshImage);
// The wheel's children 0 to 5 on `wheel`, which becomes the dial's size. The pointer stands at 0°.
void build(engine::Node* wheel, const Handlers& handlers, const std::vector<IntroduceStruct>& entries, int kicks);
// New wedges for the shown entries in wedge layer 1.
void fillWedges(engine::Node* wheel, const std::vector<IntroduceStruct>& entries);
// A new draws-left label in slot 5.
void setFrequency(engine::Node* wheel, int kicks);
// New wedges and label for a refill; the pointer stopped and back at 0°. Returns the pointer (or null).
engine::Node* refill(engine::Node* wheel, const std::vector<IntroduceStruct>& entries, int kicks);
// Eight turns in 5 s, then to the wedge in 3 s, then `done`.
engine::FiniteTimeAction* spin(int location, engine::FiniteTimeAction* done);

// A draw: nothing while the wait overlay is up or when the hub's bag check finds the bag full (it offers the
// extension itself); otherwise 10142 under its overlay. False when nothing was sent.
bool sendKick();
// New entries: 10143 under its overlay, unless the overlay is up already.
bool sendRefresh();

engine::Node* pointer(engine::Node* wheel);
engine::Node* againButton(engine::Node* wheel);
engine::Node* refreshButton(engine::Node* wheel);
engine::Node* closeButton(engine::Node* wheel);

} // namespace jar_wheel
