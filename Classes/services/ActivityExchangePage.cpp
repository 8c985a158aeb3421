// Pages 6 and later of the events screen: the exchange offers.
#include "services/ActivityPages.h"

#include "services/ActivityExchangeForms.h"
#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/records/ActivityData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Log.h"

namespace exchange_page {

namespace {

// The wait overlay for an exchange opens under this id, and recvExchange closes the one named by
// its reply's action id, so the two ids have to agree.
constexpr ActionId kExchangeReply = 10185;
constexpr float kBodyTopGap = 8;
constexpr float kListGap = 4;
// The content layer's lower edge in window coordinates.
constexpr float kContentBottom = 79;

exchange_form::Handlers handlers(GameActivity& screen) {
    exchange_form::Handlers h;
    h.target = &screen;
    h.exchange = menu_selector(GameActivity::onExchangeItemCallback);
    h.exchange_0 = menu_selector(GameActivity::onExchangeItemCallback_0);
    h.view = menu_selector(GameActivity::onViewExchangeItemCallback);
    return h;
}

// The offer of the selected tab; null when that tab has none.
Activity_Exchange* shownOffer(GameActivity& screen) {
    // Tabs count from kFirstExchangePage, so the first exchange tab asks for offer 0 and the third
    // for offer 2. An earlier tab is turned away before the subtraction could give a negative
    // index.
    const ActivityData* data = screen.data();
    if (data == nullptr || screen.getSelectAD() < GameActivity::kFirstExchangePage)
        return nullptr;
    return exchange_form::offerAt(*data, screen.getSelectAD() - GameActivity::kFirstExchangePage);
}

// Both kinds of row button end here and differ only in the tag of the hidden id label. The row is
// looked up again in the model, since the offer or row may have gone after the button was built;
// then neither an overlay nor a request goes out.
void exchange(GameActivity& screen, engine::Object* sender, int idTag) {
    const Activity_Exchange* offer = shownOffer(screen);
    const int rowId = exchange_form::rowIdOf(sender, idTag);
    if (offer == nullptr || rowId < 0 || exchange_form::rowOf(*offer, rowId) == nullptr)
        return;
    GameGc::show(kExchangeReply);
    GameApp::send_Data_Activity_Exchange(static_cast<char>(offer->id), rowId);
}

} // namespace

void build(GameActivity& screen, int offer) {
    engine::Node* panel =
        screen.content() != nullptr ? screen.content()->getChildByTag(GameActivity::kPagePanelTag) : nullptr;
    // The panel is made visible before the offer is checked, so a tab without an offer still shows
    // it.
    if (panel != nullptr)
        panel->setVisible(true);
    screen_kit::loadAtlas("forGui/headline");
    const ActivityData* data = screen.data();
    const Activity_Exchange* shown = data != nullptr ? exchange_form::offerAt(*data, offer) : nullptr;
    engine::Node* layer = screen.content();
    if (shown == nullptr || layer == nullptr) {
        engine::log("exchange_page: no offer %d", offer);
        return;
    }
    const engine::Size win = screen_kit::winSize();
    const float width = layer->getContentSize().width;
    // The header is 96 points high in a 480-point window and takes half of any further height: a
    // 568-point window gives 44 + 96 = 140. Window width beyond the design width is subtracted
    // from the layer's width.
    const engine::Size headerSize(width - 16 - (win.width - screen_kit::kDesignWidth), (win.height - 480) / 2 + 96);
    engine::Node* header = exchange_form::makeExchangeForm(headerSize, *shown);
    header->ignoreAnchorPointForPosition(false);
    const float top = screen.getTempPosY() - kBodyTopGap;
    screen.addPageNode(header, GameActivity::kPageBodyTag, top);

    // The list gets what the header leaves: with top at 300 and a 96-point header, 300 - 96 - 4 =
    // 200. The floor of 0 keeps a short page area from giving a negative height.
    const float listHeight = std::max(0.0f, top - headerSize.height - kListGap);
    // The band is in window coordinates, unlike the list's own position, and limits where the row
    // buttons take touches.
    const engine::Rect band(0, kContentBottom, width, listHeight);
    engine::Node* list = exchange_form::makeRowList(width, listHeight, *shown, band, handlers(screen));
    list->ignoreAnchorPointForPosition(false);
    screen.addPageNode(list, GameActivity::kPageOperationsTag, top - headerSize.height);
}

void redraw(GameActivity& screen, int offer) {
    const ActivityData* data = screen.data();
    const Activity_Exchange* shown = data != nullptr ? exchange_form::offerAt(*data, offer) : nullptr;
    // When the offer is gone, the list keeps the rows it last showed.
    if (shown != nullptr)
        exchange_form::setRowList(screen.pageOperations(), *shown);
}

void onExchangeItem(GameActivity& screen, engine::Object* sender) {
    exchange(screen, sender, exchange_form::kSingleIdTag);
}

void onExchangeItem_0(GameActivity& screen, engine::Object* sender) {
    exchange(screen, sender, exchange_form::kComboIdTag);
}

void onViewExchangeItem(GameActivity&, engine::Object*) {}

// Takes the row's new counts and condition from the server instead of working them out here. The
// fields must be read in the order sent: offer id, row id, uses left, most uses, condition.
void recvExchange(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    ActivityData* data = screen.data();
    if (reply == nullptr || data == nullptr)
        return GameGc::disappear(actionId, false);
    const std::int8_t offerId = reply->read_char();
    auto offer = data->exchanges.find(offerId);
    if (reply->failed() || offer == data->exchanges.end())
        return GameGc::disappear(actionId, false);
    const std::int32_t rowId = reply->read_int();
    Activity_Exchange_Item* row = exchange_form::rowOf(*offer->second, rowId);
    if (!reply->failed() && row != nullptr) {
        // The cast to an unsigned byte keeps counts above 127 positive: a byte read as -56 becomes
        // 200.
        const auto times = static_cast<std::uint8_t>(reply->read_char());
        const auto maxTimes = static_cast<std::uint8_t>(reply->read_char());
        std::string condition = reply->read_string();
        // A short reply changes nothing.
        if (!reply->failed()) {
            row->times = times;
            row->maxTimes = maxTimes;
            row->conditionStr = std::move(condition);
        }
    }
    // The refresh also runs for an unknown row or a short reply, and then redraws from an
    // unchanged row.
    screen.onRefreshInterface(data, GameActivity::kFirstExchangePage);
    GameGc::disappear(actionId, false);
}

} // namespace exchange_page
