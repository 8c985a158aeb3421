#pragma once
// The events screen's exchange pages: a header with the player's three currencies (as copied when the
// event data arrived), the offer's title and description, and a list of rows that each grant one item
// (single row, kind 0) or trade one item for another (combination row). A row's button is disabled when
// no uses are left; a row is found again by the id in its hidden label. Lookups give null when the
// offer or row is gone.

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <string>

struct ActivityData;
struct Activity_Exchange;
struct Activity_Exchange_Item;
struct Item_Details;

namespace engine {
class Node;
class Object;
} // namespace engine

namespace exchange_form {

// In the header.
inline constexpr int kCurrencyTags[] = {0, 1, 2};
inline constexpr int kFrameTag = 3;
inline constexpr int kTitleTag = 4;
inline constexpr int kContentTag = 5;
// In a currency block.
inline constexpr int kBlockBackTag = 0;
inline constexpr int kBlockIconTag = 1;
inline constexpr int kBlockValueTag = 2;
// In a single row.
inline constexpr int kRowFrameTag = 0;
inline constexpr int kSingleIconTag = 1;
inline constexpr int kSingleNameTag = 2;
inline constexpr int kSingleConditionTag = 3;
inline constexpr int kSingleButtonTag = 4;
inline constexpr int kSingleUsesTag = 5;
inline constexpr int kSingleIdTag = 6;
// In a combination row.
inline constexpr int kComboFirstIconTag = 1;
inline constexpr int kComboFirstNameTag = 3;
inline constexpr int kComboConditionTag = 5;
inline constexpr int kComboButtonTag = 6;
inline constexpr int kComboUsesTag = 7;
inline constexpr int kComboIdTag = 8;
// In an item icon.
inline constexpr int kItemPictureTag = 1;
inline constexpr int kItemCountTag = 2;

// What a row's buttons call.
struct Handlers {
    engine::Object* target = nullptr;
    engine::SEL_MenuHandler exchange = nullptr;   // single rows
    engine::SEL_MenuHandler exchange_0 = nullptr; // combination rows
    engine::SEL_MenuHandler view = nullptr;       // item icons
};

// The offer of exchange tab `index` (tab - 6) in ascending id order; null past the last.
Activity_Exchange* offerAt(const ActivityData& data, int index);
Activity_Exchange_Item* rowOf(const Activity_Exchange& offer, int rowId);
// The uses line: "Activity_Exchange_Time_Str" with the uses left and the most.
std::string usesText(int times, int maxTimes);

engine::Node* makeSignStrForm(const char* icon, const char* background, int value, const engine::Color3B& colour);
// The header of `size`: the currency blocks, the frame, the title and the description.
engine::Node* makeExchangeForm(const engine::Size& size, const Activity_Exchange& offer);
engine::Node* makeItemIcon(const Item_Details& item);
// A single row; its buttons take touches only inside `band`.
engine::Node* makeExchangeCombination(const Activity_Exchange_Item& row, int kind, const engine::Rect& band,
                                      const Handlers& handlers);
// A combination row: the given item at the left, the received one at the right.
engine::Node* makeExchangeCombination_0(const Activity_Exchange_Item& row, int kind, const engine::Rect& band,
                                        const Handlers& handlers);
// The scrolling list of `width` x `height` showing the offer's rows from the top.
engine::Node* makeRowList(float width, float height, const Activity_Exchange& offer, const engine::Rect& band,
                          const Handlers& handlers);
// Redraws the rows of a list made by makeRowList from the offer; the header stays.
void setRowList(engine::Node* list, const Activity_Exchange& offer);
// The row id a pressed row button carries, from its row's hidden label; -1 without one.
int rowIdOf(engine::Object* sender, int idTag);

} // namespace exchange_form
