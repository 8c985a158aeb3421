#pragma once
// What the shop, its buy dialog and top-up share: the currency icon of a cost kind, the discounted price,
// the recharge bar and its percentage, the price form, and the VIP privilege explanation. Numbers from
// the server are taken as they come; nothing here fails, missing art keeps the placeholder sizes.

#include "engine/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace market_kit {

// Tags in a price form.
inline constexpr int kPriceIconTag = 0;
inline constexpr int kPriceDigitsTag = 1;
inline constexpr int kPriceStrikeTag = 2;
// Tags in a recharge bar.
inline constexpr int kBarFrameTag = 0;
inline constexpr int kBarFillTag = 1;

// "forGui/cIcon02" for kind 0, "forGui/cIcon03" for 1, "forGui/cIcon04" for any other.
const char* currencyIcon(int costType);
// What a discount of `discount` tenths asks of `price`, rounded up; the price itself without a discount.
int discountedPrice(int price, int discount);
// How far `accumulated` is towards `needed`, in whole percents, 0 to 100 for display. Nothing needed
// (the top level) shows a full bar.
int rechargePercent(int accumulated, int needed);

// The frame (tag 0) with the fill "fill" cut to `percent` of its width (tag 1), anchored at its centre.
engine::Node* makeStandHand(engine::Node* frame, const char* fill, int percent);
// Cuts the fill again; nothing for a node that is not a bar.
void setStandHand(engine::Node* bar, int percent);
// The fill's drawn width as a share of its full width, for the screens' checks.
float standHandShare(engine::Node* bar);

// The currency icon (tag 0) widened by the amount in the "forGui/no04" digits (tag 1), `rightInset` in
// from the right; a red line across it at mid-height (tag 2) shown only when `struck`.
engine::Node* makePriceForm(int amount, int costType, float rightInset, bool struck);
// New amount and icon; the form keeps its size.
void setPriceForm(engine::Node* form, int amount, int costType);

// A window-sized backdrop: the picture "art" (a jpg) `lift` above the middle, a sidebar strip at each edge
// of the design column.
engine::Node* makeBackdrop(const engine::Size& size, const char* art, float lift);
// The close button's way home: the click, then the home page as the hub last showed it.
void goHome();
// The click, then top-up unless it is open already; nothing is ordered here.
void openTopup();

// The VIP privilege explanation on the hub's panel layer, as the shop's badge and top-up open it.
void showVipExplain();
// The same panel with other paragraphs (one VIP level's).
void showVipExplain(const std::vector<std::string>& paragraphs);

} // namespace market_kit
