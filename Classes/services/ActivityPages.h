#pragma once
// The pages of the events screen. Each page builds its nodes under the content layer's page tags 4 (body)
// and 5 (operations) with GameActivity::addPageNode when its tab is selected, redraws them from the model
// after a reply, and owns its buttons' and replies' work; the screen forwards to these. The frame has
// already removed tags 4 and 5 and placed the backdrop and the page panel before `build`. A reply handler
// dismisses its wait overlay itself, also for a reply it cannot use; a redraw with its nodes gone does
// nothing.

#include "net/ActionId.h"

class ByteArray;
class GameActivity;
class GameTableView;

namespace engine {
class Object;
}

// Page 0: the card-flip lottery.
namespace wager_page {
// `fromTab`: built by a tab selection (the operation strip then takes the content width).
void build(GameActivity& screen, bool fromTab);
void redraw(GameActivity& screen);
void onRefresh(GameActivity& screen);
void onStart(GameActivity& screen);
// A tap on card `index`; false refuses it.
bool onCard(GameActivity& screen, GameTableView* table, int index);
void recvRefresh(GameActivity& screen, ByteArray* reply, ActionId actionId);
void recvDraw(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace wager_page

// Page 1: the dark-token board.
namespace dark_token_page {
void build(GameActivity& screen);
void redraw(GameActivity& screen);
void onPublish(GameActivity& screen);
void recvPublicise(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace dark_token_page

// Page 2: the stamina altar.
namespace source_page {
void build(GameActivity& screen);
void redraw(GameActivity& screen);
void onGet(GameActivity& screen, engine::Object* sender);
void recvSourceMod(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace source_page

// Page 3: the VIP gift.
namespace vip_gift_page {
void build(GameActivity& screen);
void redraw(GameActivity& screen);
void onGet(GameActivity& screen, engine::Object* sender);
void onExplain(GameActivity& screen, engine::Object* sender);
void recvVipGiftMod(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace vip_gift_page

// Page 4: the month card. Its body holds the reward panel at GameActivity::kMonthCardPanelTag with the
// claim button at GameActivity::kMonthCardClaimTag in it; the frame writes their tutorial targets.
namespace month_card_page {
void build(GameActivity& screen);
void redraw(GameActivity& screen);
void onGet(GameActivity& screen, engine::Object* sender);
void onBuy(GameActivity& screen, engine::Object* sender);
void recvMonthCardMod(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace month_card_page

// Page 5: the VIP privileges.
namespace privilege_page {
void build(GameActivity& screen);
void redraw(GameActivity& screen);
void onGet(GameActivity& screen, engine::Object* sender);
void onLeft(GameActivity& screen, engine::Object* sender);
void onRight(GameActivity& screen, engine::Object* sender);
void onExplain(GameActivity& screen, engine::Object* sender);
void recvPrivilegeMod(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace privilege_page

// Pages 6 and later: exchange offer number `offer` (tab index - 6) in ascending id order.
namespace exchange_page {
void build(GameActivity& screen, int offer);
void redraw(GameActivity& screen, int offer);
void onExchangeItem(GameActivity& screen, engine::Object* sender);
void onExchangeItem_0(GameActivity& screen, engine::Object* sender);
void onViewExchangeItem(GameActivity& screen, engine::Object* sender);
void recvExchange(GameActivity& screen, ByteArray* reply, ActionId actionId);
} // namespace exchange_page
