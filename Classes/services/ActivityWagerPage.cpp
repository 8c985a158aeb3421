// Page 0 of the events screen: the card-flip lottery. The cards show their prizes face up; a round
// shuffles the model's card list, turns the undrawn cards face down and lets the player draw one card at
// a time: the draw names the prize the client placed under the tapped card, and the server's answer turns
// it face up. Giving up, a tab change or a refresh shows every card face up again.
#include "services/ActivityWagerPage.h"
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/ActivityData.h"
#include "model/records/Hero.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <algorithm>
#include <random>

using namespace engine;
using screen_kit::child;

namespace {

constexpr const char* kUiFont = "fonts/FZLBJW--GB1-0.ttf";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kTablePriority = -128;
constexpr int kRefreshReply = 10182;
constexpr int kDrawReply = 10183;
constexpr float kStripHeight = 48;
constexpr int kColumns = 3;
// A card's round is move, wait and move back, 0.5 s each: 1.5 s for every card, so they finish
// together.
constexpr float kMoveSeconds = 0.5f;
constexpr float kTurnHalfSeconds = 0.3f;
// A prize on the wire: status, item id, picture id, a name's length, frame number.
constexpr std::size_t kMinPrizeBytes = 1 + 4 + 4 + 2 + 1;
const Color3B kWhite{255, 255, 255};
const Size kCardSize{80, 110};
const Size kCaseSize{60, 60};

const char* const kRefreshLog = "-----刷新6个-----";

Activity_Wager* wager() {
    ActivityData* events = GameData::getInstance()->activityData.get();
    return events ? events->wager.get() : nullptr;
}

std::vector<std::unique_ptr<Activity_Lottery>>* entries() {
    Activity_Wager* lottery = wager();
    return lottery ? &lottery->lotteries : nullptr;
}

// Card tags, list positions and the index sent to the server are the same number, checked here
// against the list. The pointer is borrowed: a shuffle moves its entry to another index, and a
// refresh that replaces the list destroys it.
Activity_Lottery* entry(int index) {
    auto* list = entries();
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

GameTableView* cardTable(GameActivity& screen) {
    return dynamic_cast<GameTableView*>(screen.pageBody());
}

Node* strip(GameActivity& screen) {
    return screen.pageOperations();
}

// Where card `index` sits: three columns, row 0 at the bottom.
Point cardPosition(const Size& table, int index) {
    // For a table 300 by 400, index 0 sits at (50, 100) and index 4, column 1 of row 1, at (150,
    // 300). The height is cut into quarters, so two rows, indices 0 to 5, fill it.
    return Point((table.width / (2 * kColumns)) * static_cast<float>(2 * (index % kColumns) + 1),
                 (table.height / 4) * static_cast<float>(2 * (index / kColumns) + 1));
}

Node* buttonFace(const char* caption, int captionTag) {
    Node* face = screen_kit::picture("forGui/b6", "png", Size(120, 36));
    Node* text = screen_kit::picture(caption, "png", Size(60, 20));
    screen_kit::centreIn(text, face);
    face->addChild(text, captionTag, captionTag);
    return face;
}

// One button serves for both refreshing and giving up: only its normal face changes, its tag and
// handler stay. The face must follow the draw flag, because onRefresh decides by that flag what a
// press does.
void setRefreshFace(GameActivity& screen, bool giveUp) {
    auto* refresh = dynamic_cast<Button*>(child(strip(screen), wager_page::kRefreshButtonTag));
    if (refresh == nullptr)
        return;
    refresh->setImageForState(giveUp ? buttonFace("forGui/f107", wager_page::kGiveUpFaceTag)
                                     : buttonFace("forGui/f17", wager_page::kRefreshFaceTag),
                              Button::kStateNormal);
}

void requestNewCards() {
    GameGc::show(kRefreshReply);
    GameApp::send_Data_Activity_Wager_Refresh();
    log("%s", kRefreshLog);
}

// Rebuilds the cards face up from the model, drawn or not. The old ones go first, so a missing
// list leaves an empty table. The table's content size must be set beforehand, because the
// positions come from it.
void fillCards(GameTableView* table) {
    table->removeAllChildrenWithCleanup(true);
    auto* list = entries();
    if (list == nullptr)
        return;
    const Size size = table->getContentSize();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Activity_Lottery& one = *(*list)[i];
        const Item_Details& prize = *one.prize;
        Node* card = wager_page::makePrizeForm(prize.S, prize.nickName, one.status, true, prize.grade);
        const int tag = static_cast<int>(i);
        screen_kit::centre(card, cardPosition(size, tag));
        table->addChild(card, 0, tag);
    }
}

// Fisher-Yates over the card list, seeded from the engine's clock so a run can be repeated.
void shuffleEntries(std::vector<std::unique_ptr<Activity_Lottery>>& list) {
    const TimeOfDay now = Director::getInstance()->getClock().timeOfDay();
    // Seconds and microseconds are folded into one number and cut to the generator's seed type;
    // the same clock reading gives the same order.
    std::mt19937 random(static_cast<std::mt19937::result_type>(now.sec * 1000003L + now.usec));
    // The pick may be the card's own place, which keeps all orders possible. Only the owning
    // pointers are swapped; lists of 0 or 1 skip the loop.
    for (std::size_t i = list.size(); i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(list[i - 1], list[pick(random)]);
    }
}

// Called once for each card at the end of its round. With six cards the sixth call brings the
// count to 6 and ends the shuffling, which lets giving up and drawing work again.
void shuffleEnd(GameActivity* screen, Node* card) {
    card->stopActionByTag(0);
    screen->setShuffleCount(static_cast<std::int8_t>(screen->getShuffleCount() + 1));
    if (screen->getShuffleCount() >= screen->getShuffleCountMax())
        screen->setShuffling(false);
}

// Animates a list that onStart has already shuffled: a card keeps its tag and place but is dressed
// with the entry now at its index, so the visible movement does not decide which prize lies where.
void onCartoonAsShuffle(GameActivity& screen, GameTableView* table, float) {
    auto* list = entries();
    if (list == nullptr)
        return;
    std::vector<Node*> cards;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (Node* card = table->getChildByTag(static_cast<int>(i)))
            cards.push_back(card);
    screen.setShuffleCountMax(static_cast<std::int8_t>(cards.size()));
    screen.setShuffleCount(0);
    // With no cards no shuffleEnd would ever come to clear the flag, so it must not be set then.
    screen.setShuffling(!cards.empty());
    const Point middle(table->getContentSize().width / 2, table->getContentSize().height / 2);
    GameActivity* owner = &screen;
    for (Node* card : cards) {
        // Not null here, since only tags below the list's size were collected. A card whose status
        // is not 0 stays face up through the round.
        const Activity_Lottery* one = entry(card->getTag());
        wager_page::setPrizeForm(card, one->status == 0, one, false);
        card->stopActionByTag(0);
        // The way back is fixed now, while the card is still at home, so it returns to the place
        // it left.
        Action* round = Sequence::create(MoveTo::create(kMoveSeconds, middle), DelayTime::create(kMoveSeconds),
                                         MoveTo::create(kMoveSeconds, card->getPosition()),
                                         CallFuncN::create([owner](Node* n) { shuffleEnd(owner, n); }), nullptr);
        round->setTag(0);
        card->runAction(round);
    }
}

// Replaces the turned card with a new one in the same place. Tag and data are copied out before
// removeChild, which may destroy the card. The new node starts without the camera angle left by
// the turn and is built from the hidden label, not from the model.
void turnEnd(Node* card) {
    GameTableView* table = dynamic_cast<GameTableView*>(card->getParent());
    const int tag = card->getTag();
    auto* packed = dynamic_cast<LabelTTF*>(child(card, wager_page::kCardDataTag));
    const wager_page::CardData data = wager_page::unpackCardData(packed ? packed->getString() : std::string());
    log("status:%d icon:%d nickName:%s tag:%d", data.status, data.picture, data.name.c_str(), tag);
    card->stopActionByTag(0);
    if (table == nullptr)
        return;
    table->removeChild(card, true);
    Node* fresh = wager_page::makePrizeForm(data.picture, data.name, data.status, true, data.frame);
    screen_kit::centre(fresh, cardPosition(table->getContentSize(), tag));
    table->addChild(fresh, 0, tag);
}

void onCartoonAsTurnCard(Node* card, bool, float) {
    card->stopActionByTag(0);
    // The picture is swapped at 90 degrees, when the card stands edge-on and the change cannot be
    // seen; the second half turns on from 90 to 180. The halves take 0.3 s each, 0.6 s together.
    Action* turn = Sequence::create(
        OrbitCamera::create(kTurnHalfSeconds, 1, 0, 0, 90, 0, 0),
        CallFuncN::create([](Node* n) { wager_page::setPrizeForm(n, false, nullptr, false); }),
        OrbitCamera::create(kTurnHalfSeconds, 1, 0, 90, 90, 0, 0), CallFuncN::create(turnEnd), nullptr);
    turn->setTag(0);
    card->runAction(turn);
}

// Reads a refresh's cards; false, with `out` untouched, when they do not read whole.
bool readCards(ByteArray& in, std::vector<std::unique_ptr<Activity_Lottery>>& out, std::int8_t& time) {
    const std::size_t count = in.readCount8(kMinPrizeBytes);
    if (in.failed())
        return false;
    // The cards are gathered in a local list and handed over only after the last byte, the time,
    // has been read. The failed() check at the end covers the reads of the loop too, so a broken
    // reply leaves the old cards and time in place.
    std::vector<std::unique_ptr<Activity_Lottery>> cards;
    for (std::size_t i = 0; i < count; ++i) {
        auto one = std::make_unique<Activity_Lottery>();
        one->status = in.read_char();
        one->prize->tableId = in.read_int();
        one->prize->S = in.read_int();
        one->prize->nickName = in.read_string();
        one->prize->grade = in.read_char();
        cards.push_back(std::move(one));
    }
    const std::int8_t rounds = in.read_char();
    if (in.failed())
        return false;
    out = std::move(cards);
    time = rounds;
    return true;
}

} // namespace

namespace wager_page {

// Status 0, picture 512, name "A&B" and frame 3 become "0&512&A&B&3". The numbers hold no "&",
// which is what lets unpackCardData tell them from the name.
std::string packCardData(int status, int picture, const std::string& name, int frame) {
    return std::to_string(status) + "&" + std::to_string(picture) + "&" + name + "&" + std::to_string(frame);
}

CardData unpackCardData(const std::string& packed) {
    CardData data;
    const std::size_t first = packed.find('&');
    const std::size_t second = first == std::string::npos ? first : packed.find('&', first + 1);
    const std::size_t last = packed.rfind('&');
    // Three separators are needed: "1&2" has no second one and in "1&2&x" the second is also the
    // last, so both give a default CardData.
    if (second == std::string::npos || last <= second)
        return data;
    // The name sits between the second and the last separator, so a name holding "&" stays whole.
    data.status = std::atoi(packed.substr(0, first).c_str());
    data.picture = std::atoi(packed.substr(first + 1, second - first - 1).c_str());
    data.name = packed.substr(second + 1, last - second - 1);
    data.frame = std::atoi(packed.substr(last + 1).c_str());
    return data;
}

// Builds its parts whichever side is up and only hides the prize and name of a face-down card, so
// it can be turned later without the model. Picture, case, name and data label are direct children
// of the card under their own tags, which setPrizeForm relies on.
Node* makePrizeForm(int pictureId, const std::string& name, int status, bool faceUp, int frameNumber) {
    screen_kit::loadAtlas("forGui/act");
    Node* card = Node::create();
    card->setContentSize(screen_kit::placeholderSize("act02.png", kCardSize));
    Node* back = screen_kit::frame(faceUp ? "act02.png" : "act01.png", "forGui/act", kCardSize);
    screen_kit::centreIn(back, card);
    card->addChild(back, kCardPictureTag, kCardPictureTag);

    const Size size = card->getContentSize();
    Node* prizeCase = screen_kit::picture(strFormat("frame/actCase%02d", frameNumber).c_str(), "png", kCaseSize);
    screen_kit::centre(prizeCase, Point(size.width / 2, prizeCase->getContentSize().height / 2 + 36));
    Node* thumbnail = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", pictureId).c_str(), "png", kCaseSize);
    screen_kit::centreIn(thumbnail, prizeCase);
    prizeCase->addChild(thumbnail, kThumbnailTag, kThumbnailTag);
    prizeCase->setVisible(faceUp);
    card->addChild(prizeCase, kPrizeCaseTag, kPrizeCaseTag);

    if (LabelExtHTML* text = LabelExtHTML::create(escapeMarkup(name), kUiFont, 12, kWhite, kTablePriority, false, 1)) {
        screen_kit::place(text, Point(0.5f, 0), Point(size.width / 2, 8));
        text->setVisible(faceUp);
        card->addChild(text, kPrizeNameTag, kPrizeNameTag);
    }
    // An invisible label carries the card's data for turnEnd. The name goes in unescaped, since
    // the card rebuilt from it escapes it again.
    if (LabelTTF* packed = screen_kit::label(packCardData(status, pictureId, name, frameNumber), 8, kWhite)) {
        packed->setVisible(false);
        card->addChild(packed, kCardDataTag, kCardDataTag);
    }
    return card;
}

// Shows either side of a card without animation. Given an entry, the card also takes over that
// entry's prize; with null it keeps the prize it has, and only the picture and the visibility
// change.
void setPrizeForm(Node* card, bool faceDown, const Activity_Lottery* dressed, bool) {
    if (card == nullptr)
        return;
    screen_kit::loadAtlas("forGui/act");
    card->removeChildByTag(kCardPictureTag, true);
    Node* back = screen_kit::frame(faceDown ? "act01.png" : "act02.png", "forGui/act", kCardSize);
    screen_kit::centreIn(back, card);
    card->addChild(back, kCardPictureTag, kCardPictureTag);
    if (dressed != nullptr) {
        const Item_Details& prize = *dressed->prize;
        Node* fresh = makePrizeForm(prize.S, prize.nickName, dressed->status, !faceDown, prize.grade);
        for (int tag : {kPrizeCaseTag, kPrizeNameTag, kCardDataTag}) {
            card->removeChildByTag(tag, true);
            if (Node* part = fresh->getChildByTag(tag)) {
                // retain holds the part while it has no parent: removeChild drops the reference
                // held by fresh, which could be the last. release gives the extra one back once
                // the card owns the part.
                part->retain();
                fresh->removeChild(part, false);
                card->addChild(part, tag, tag);
                part->release();
            }
        }
    }
    for (int tag : {kPrizeCaseTag, kPrizeNameTag})
        if (Node* part = card->getChildByTag(tag))
            part->setVisible(!faceDown);
}

// Works without lottery data: the table is then empty, the cost text blank and the time 0. Opened
// from a tab, the strip is as wide as the content layer, otherwise as wide as the page.
void build(GameActivity& screen, bool fromTab) {
    Node* layer = screen.content();
    const Activity_Wager* lottery = wager();
    if (layer == nullptr)
        return;
    const float height = screen.getTempPosY();
    const float width = GameActivity::kPageWidth;

    auto* table = new GameTableView(Rect(), kTablePriority, true);
    table->autorelease();
    table->setTableViewdDelegate(&screen);
    table->setRoll(true);
    table->setContentSize(Size(width, height - kStripHeight));
    screen.addPageNode(table, GameActivity::kPageBodyTag, height);
    fillCards(table);

    const float stripWidth = fromTab ? layer->getContentSize().width : width;
    Node* bar = LayerColor::create(Color4B{0, 0, 0, 0}, stripWidth, kStripHeight);
    const struct {
        const char* caption;
        int captionTag;
        SEL_MenuHandler handler;
        int tag;
        float x;
    } buttons[] = {
        {"forGui/f17", kRefreshFaceTag, menu_selector(GameActivity::onRefreshPrizeCallback), kRefreshButtonTag,
         (stripWidth - 16) / 4 + 8},
        {"forGui/f82", kStartFaceTag, menu_selector(GameActivity::onStartPrizeCallback), kStartButtonTag,
         3 * (stripWidth - 16) / 4 + 8},
    };
    // For a strip 320 wide the button centres come out at 84 and 236, a quarter and three quarters
    // of the width left between margins of 8.
    for (const auto& b : buttons) {
        Button* button =
            screen_kit::faceButton(&screen, b.handler, buttonFace(b.caption, b.captionTag), kControlPriority);
        if (button == nullptr)
            continue;
        button->setPosition(b.x, button->getContentSize().height / 2);
        bar->addChild(button, b.tag, b.tag);
    }
    const std::string cost = lottery ? lottery->costStr : std::string();
    if (LabelExtHTML* text = LabelExtHTML::create(escapeMarkup(cost), kUiFont, 14, kWhite, kTablePriority, false, 1)) {
        screen_kit::place(text, Point(0.5f, 1), Point(stripWidth / 2, kStripHeight));
        bar->addChild(text, kCostTextTag, kCostTextTag);
    }
    const Hero* hero = GameData::getInstance()->hero.get();
    const std::string line = fillNumbers(LocalizedString("Activity_Recruit_Cost_1"),
                                         {20, hero ? hero->vipLevel : 0, lottery ? lottery->time : 0});
    if (LabelExtHTML* text = LabelExtHTML::create(line, kUiFont, 10, kWhite, kTablePriority, false, 1)) {
        screen_kit::place(text, Point(0, 1), Point(8, 4));
        bar->addChild(text, kCostLineTag, kCostLineTag);
    }
    // Passes on what the table leaves: of a height of 400 the table takes 352, and 48 remain for
    // the strip.
    screen.addPageNode(bar, GameActivity::kPageOperationsTag, height - table->getContentSize().height);
}

void redraw(GameActivity& screen) {
    if (GameTableView* table = cardTable(screen))
        fillCards(table);
    auto* cost = dynamic_cast<LabelExtHTML*>(child(strip(screen), kCostTextTag));
    const Activity_Wager* lottery = wager();
    if (cost != nullptr && lottery != nullptr)
        cost->setString(escapeMarkup(lottery->costStr));
}

// Refused while the cards are being shuffled. Outside a round it asks for new cards; during one it
// gives up: the cards are shown face up with the prizes they carry, the list keeps its shuffled
// order and nothing is sent.
void onRefresh(GameActivity& screen) {
    if (screen.getShuffling())
        return;
    if (!screen.getDrawPrize()) {
        requestNewCards();
        return;
    }
    log("-----放弃-----");
    setRefreshFace(screen, false);
    if (Node* start = child(strip(screen), kStartButtonTag))
        start->setVisible(true);
    screen.setDrawPrize(false);
    if (GameTableView* table = cardTable(screen))
        for (Node* card : table->getChildren())
            setPrizeForm(card, false, nullptr, false);
}

void onStart(GameActivity& screen) {
    screen_kit::loadAtlas("forGui/act");
    auto* list = entries();
    // Status 0 marks a card not drawn yet. Without one there is nothing to play for, so start asks
    // for new cards instead, and neither the draw flag nor the tutorial step changes.
    const bool undrawn =
        list != nullptr && std::any_of(list->begin(), list->end(), [](const auto& one) { return one->status == 0; });
    if (!undrawn) {
        requestNewCards();
        return;
    }
    GameTableView* table = cardTable(screen);
    if (table == nullptr)
        return;
    // The list must be shuffled first, since onCartoonAsShuffle dresses the cards from it. Start
    // is then hidden, and giving up brings it back.
    shuffleEntries(*list);
    onCartoonAsShuffle(screen, table, 1.0f);
    if (Node* start = child(strip(screen), kStartButtonTag))
        start->setVisible(false);
    screen.setDrawPrize(true);
    setRefreshFace(screen, true);
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step16_7))
        guide.enter(GuideStep::Step16_8, nullptr);
}

// True only when a draw was sent. A tap needs the lottery page, an entry at the index, a running
// round whose shuffle has ended, and a card whose status is not 1. The item id comes from the list
// as shuffled.
bool onCard(GameActivity& screen, GameTableView*, int index) {
    const Activity_Lottery* one = entry(index);
    const int itemId = one ? one->prize->tableId : 0;
    log("m_nCurrentIndex:%d miID:%d status:%d", index, itemId, one ? one->status : 0);
    if (screen.getSelectAD() != GameActivity::kWagerPage || one == nullptr)
        return false;
    if (!screen.getDrawPrize() || screen.getShuffling()) {
        log("------洗牌没完毕 不可以抽奖-------");
        return false;
    }
    if (one->status == 1) {
        log("-------已打开过--------");
        return false;
    }
    GameGc::show(kDrawReply);
    GameApp::send_Data_Activity_Wager_Draw(static_cast<char>(index), itemId);
    return true;
}

void recvRefresh(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    Activity_Wager* lottery = wager();
    // The null checks come first in the chain, and a failed read changes nothing in the model. The
    // wait is closed on both paths, so a broken reply does not leave it standing.
    if (reply != nullptr && lottery != nullptr && readCards(*reply, lottery->lotteries, lottery->time)) {
        log("activityDataPTO->wager->time = %d", lottery->time);
        screen.onRefreshInterface(screen.data(), GameActivity::kWagerPage);
    } else {
        log("GameActivity: the new cards do not read whole");
    }
    GameGc::disappear(actionId, false);
}

void recvDraw(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    // The wait is closed first, because the checks below return early.
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const int index = reply->read_char();
    const std::int32_t itemId = reply->read_int();
    const std::int8_t status = reply->read_char();
    if (reply->failed()) {
        log("GameActivity: the draw does not read whole");
        return;
    }
    // The card drawn is the one at the index when it holds that item; else the first holding it.
    Activity_Lottery* drawn = entry(index);
    if (drawn == nullptr || drawn->prize->tableId != itemId) {
        drawn = nullptr;
        if (auto* list = entries())
            for (auto& one : *list)
                if (one->prize->tableId == itemId) {
                    drawn = one.get();
                    break;
                }
    }
    // The model is updated whichever page is on show; only the turning needs the lottery page and
    // its card.
    if (drawn != nullptr)
        drawn->status = status;
    GameTableView* table = screen.getSelectAD() == GameActivity::kWagerPage ? cardTable(screen) : nullptr;
    Node* card = table ? table->getChildByTag(index) : nullptr;
    if (card == nullptr) {
        log("GameActivity: no card %d to turn", index);
        return;
    }
    onCartoonAsTurnCard(card, false, 0.6f);
}

} // namespace wager_page
