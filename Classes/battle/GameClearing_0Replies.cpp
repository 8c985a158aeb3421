// The result screen's clearing replies, what it shows of them (the grid, the bar, the counters, the
// level-up) and where continue leads.
#include "battle/GameClearing_0.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "app/GameRes.h"
#include "app/Saturating.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Hero.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

using namespace engine;

namespace {

// The smallest card and item records the server can send: fixed fields, empty texts and lists.
constexpr std::size_t kMinCardBytes = 58;
constexpr std::size_t kMinItemBytes = 56;
// Ticks per second and seconds per tick describe one rhythm: setTrendsNumber sizes its step with
// the first and schedules the callback with the second. Change them together, or a roll no longer
// lasts the time it was given.
constexpr float kTicksPerSecond = 10;
constexpr float kTickSeconds = 0.1f;
// Goes into the level-up text unescaped, because the label must read it as picture markup and not
// as words.
constexpr const char* kTowardPicture = "<html><p>forGui/iToward<p/><html/>";

// The order of these names means nothing. The order in which a Layout lists them does, since each
// one takes its bytes from wherever the last read stopped.
enum class Field : std::uint8_t {
    Channel,
    Difficulty,
    Chapter,
    Section,
    Text,
    Cards,
    Items,
    Coins,
    Exp,
    UpGrade,
    UpgradeInfo,
    Reputation,
};

// What a reply takes from the player record, and where its reputation goes.
enum class Player : std::uint8_t { Level, Purse, Nothing };
// ToPlayer adds the gain to the player record itself, ToScreen only to this screen's own total.
enum class Reputation : std::uint8_t { None, ToPlayer, ToScreen };

// Describes one kind of reply. `fields` is the exact order on the wire, while the other two
// members tell apply what to copy from the player and where to add the reputation.
struct Layout {
    std::vector<Field> fields;
    Player player;
    Reputation reputation;
};

using F = Field;
// The one layout with a Section. After the other replies the screen's section id is 0.
const Layout kCampaign{{F::Channel, F::Difficulty, F::Chapter, F::Section, F::Text, F::Cards, F::Items, F::Coins,
                        F::Exp, F::UpGrade, F::UpgradeInfo},
                       Player::Level,
                       Reputation::None};
// Cards and items close this reply, whereas in the campaign reply they stand before the coins.
const Layout kCopy{
    {F::Channel, F::Difficulty, F::Chapter, F::Text, F::Coins, F::Exp, F::UpGrade, F::UpgradeInfo, F::Cards, F::Items},
    Player::Level,
    Reputation::None};
const Layout kPalace{
    {F::Channel, F::Text, F::Items, F::Coins, F::Exp, F::UpGrade, F::UpgradeInfo}, Player::Level, Reputation::None};
// No Exp here, so the gain stays 0 and setCctNumber leaves the experience digits as they were.
const Layout kPlunder{{F::Channel, F::Text, F::Items, F::Coins}, Player::Purse, Reputation::None};
const Layout kArena{{F::Channel, F::Text, F::Coins, F::Reputation}, Player::Purse, Reputation::ToPlayer};
// Reputation comes before the coins, the reverse of the arena reply. Both are read with read_int,
// so a wrong order would still read whole and merely exchange the two amounts.
const Layout kBoss{
    {F::Channel, F::Difficulty, F::Chapter, F::Text, F::Reputation, F::Coins}, Player::Nothing, Reputation::ToScreen};
const Layout kDuel{{F::Channel, F::Text}, Player::Purse, Reputation::None};

} // namespace

// Holds a reply while it is being read. The screen's members change only in apply, after the whole
// body has been read, so a cut reply leaves the screen as it was.
struct GameClearing_0::Reply {
    std::int8_t channel = 0;
    std::int8_t difficulty = 0;
    std::int32_t chapter = 0;
    std::int32_t section = 0;
    std::string text;
    // Cards and items share this list in the order they were read, which is also their order in
    // the grid.
    std::vector<std::unique_ptr<Spoils_0>> spoils;
    std::int32_t coins = 0;
    std::int32_t exp = 0;
    std::int8_t upGrade = 0;
    std::string upgradeInfo;
    std::int32_t reputation = 0;
    // Set by receive before anything else, because apply follows this pointer without a check.
    const Layout* layout = nullptr;
};

namespace {

// Reads one field and moves the stream past it. `reply` is `auto&`, so this free function need not
// name the nested Reply type.
void readField(ByteArray& in, Field field, auto& reply) {
    GameData* model = GameData::getInstance();
    switch (field) {
    case Field::Channel:
        reply.channel = in.read_char();
        return;
    case Field::Difficulty:
        reply.difficulty = in.read_char();
        return;
    case Field::Chapter:
        reply.chapter = in.read_int();
        return;
    case Field::Section:
        reply.section = in.read_int();
        return;
    case Field::Text:
        reply.text = in.read_string();
        return;
    case Field::Cards:
        // The loop also ends at the first failed read, so a large count over a short body does not
        // go on making empty cards. The record that failed is still pushed, but receive then drops
        // the reply with its whole list.
        for (std::size_t i = 0, n = in.readSignedCount8(kMinCardBytes); i < n && !in.failed(); ++i) {
            auto card = std::make_unique<Card_Details>();
            model->assignmentCard(card.get(), &in, false);
            reply.spoils.push_back(Spoils_0::ofCard(std::move(card)));
        }
        return;
    case Field::Items:
        for (std::size_t i = 0, n = in.readSignedCount8(kMinItemBytes); i < n && !in.failed(); ++i) {
            auto item = std::make_unique<Item_Details>();
            model->assignmentGoods(item.get(), &in, false);
            reply.spoils.push_back(Spoils_0::ofItem(std::move(item)));
        }
        return;
    case Field::Coins:
        reply.coins = in.read_int();
        return;
    case Field::Exp:
        reply.exp = in.read_int();
        return;
    case Field::UpGrade:
        reply.upGrade = in.read_char();
        return;
    case Field::UpgradeInfo:
        reply.upgradeInfo = in.read_string();
        return;
    case Field::Reputation:
        reply.reputation = in.read_int();
        return;
    }
}

// The only place that ties an action id to a layout. A new kind of reply needs a case here,
// otherwise receive treats its id as unknown and drops the body.
const Layout* layoutFor(ActionId actionId) {
    switch (actionId) {
    case 10260:
        return &kCampaign;
    case 10253:
        return &kCopy;
    case 10745:
        return &kPalace;
    case 10726:
        return &kPlunder;
    case 10733:
        return &kArena;
    case 10755:
        return &kBoss;
    case 10169:
        return &kDuel;
    default:
        return nullptr;
    }
}

} // namespace

// This and the six handlers after it all forward to receive. The action id chooses the layout, not
// the handler that was called.
void GameClearing_0::recv_Data_Battle_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_CopyFb_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_Underground_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_Rob_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_Staircase_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_BCampaign_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

void GameClearing_0::recv_Data_Social_Clearing(ByteArray* body, ActionId actionId) {
    receive(body, actionId);
}

// Reads the body into a local Reply by the layout's field order, then hands it to apply. Each way
// out, here or at the end of apply, calls GameGc::disappear for this id. onContinueCallback
// depends on that, since without a reply it refuses to go on while GameGc still shows something.
void GameClearing_0::receive(ByteArray* body, ActionId actionId) {
    const Layout* layout = layoutFor(actionId);
    if (body == nullptr || layout == nullptr) {
        GameGc::disappear(actionId, false);
        return;
    }
    Reply reply;
    reply.layout = layout;
    // Fields a reply does not carry keep the screen's values; the ids and gains it lacks are 0.
    reply.upGrade = m_upGrade;
    reply.upgradeInfo = m_upgradeInfo;
    // The check after each field stops the loop at the first failure, so later fields are not
    // taken from a stream that has already run out.
    for (Field field : layout->fields) {
        readField(*body, field, reply);
        if (body->failed())
            break;
    }
    // m_rec is not touched on this path, so continue later uses the channel and ids the screen
    // already had.
    if (body->failed()) {
        log("clearing reply %d does not read whole: dropped", static_cast<int>(actionId));
        GameGc::disappear(actionId, false);
        return;
    }
    apply(reply, actionId);
}

// Copies a fully read reply into the screen, then redraws. The old spoils are cleared first, so
// that each entry gets its own clearMemory call before the new list replaces it.
void GameClearing_0::apply(Reply& reply, ActionId actionId) {
    clearMemory();
    m_channel = reply.channel;
    m_difficultyValue = reply.difficulty;
    m_chapterID = reply.chapter;
    m_sectionID = reply.section;
    m_battlefieldStr = reply.text;
    m_spoils = std::move(reply.spoils);
    m_obtainGameCoins = reply.coins;
    m_obtainExp = reply.exp;
    m_upGrade = reply.upGrade;
    m_upgradeInfo = reply.upgradeInfo;
    Hero* hero = GameData::getInstance()->hero.get();
    if (hero != nullptr && reply.layout->player == Player::Level)
        m_level = hero->level;
    // A snapshot of the player's coins and experience at the moment the reply arrives. The reply's
    // gains are not added to it here.
    if (hero != nullptr && reply.layout->player == Player::Purse) {
        m_gameCoins = hero->gameCoins;
        m_expCur = hero->exp;
        m_expMax = hero->expNext;
    }
    // This adds to the lasting player record, so one reply must pass through apply only once.
    if (hero != nullptr && reply.layout->reputation == Reputation::ToPlayer)
        hero->reputationValue = saturatingAdd(hero->reputationValue, reply.reputation);
    if (reply.layout->reputation == Reputation::ToScreen)
        m_reputationValue = saturatingAdd(m_reputationValue, reply.reputation);
    // Tells onContinueCallback that the ids now come from a reply. It is set before the redraw,
    // when all the values are in place.
    m_rec = true;
    renewalGui();
    GameGc::disappear(actionId, false);
}

void GameClearing_0::clearMemory() {
    for (auto& entry : m_spoils)
        entry->clearMemory();
    m_spoils.clear();
}

// Redraws from the stored members alone. Without a panel it returns at once and the values stay in
// the members. It may run again on a built panel, so the steps below replace what is there and do
// not add to it.
void GameClearing_0::renewalGui() {
    if (panel() == nullptr)
        return;
    // dynamic_cast turns a null pointer into null, so a missing plate, a missing label and a child
    // of another type all end in the same skipped branch.
    if (auto* text = dynamic_cast<LabelProtocol*>(
            panelChild(kPlateTag) != nullptr ? panelChild(kPlateTag)->getChildByTag(kPlateLabelTag) : nullptr))
        text->setString(m_battlefieldStr);
    // The bar starts with 0 fills played, and a negative level gain counts as 0. With a gain of 2
    // it runs to 100 twice, then to the hero's own percentage.
    if (Node* bar = panelChild(kExpBarTag))
        setHaemalStrand(bar, static_cast<float>(heroExpPercent()), 0, std::max<int>(m_upGrade, 0));
    setCctNumber(panelChild(kCoinsCounterTag), m_obtainGameCoins, true);
    setCctNumber(panelChild(kExpCounterTag), m_obtainExp, true);

    Node* rewards = panelChild(kRewardBoxTag);
    Node* grid = rewards != nullptr ? rewards->getChildByTag(kGridTag) : nullptr;
    if (grid != nullptr) {
        // Emptied first, or a second redraw would lay new cells over the old ones.
        grid->removeAllChildrenWithCleanup(true);
        const Size size = grid->getContentSize();
        for (std::size_t i = 0; i < m_spoils.size(); ++i) {
            Node* cell = makeSpoilsToIntroduceForm(*m_spoils[i]);
            const int index = static_cast<int>(i);
            cell->ignoreAnchorPointForPosition(false);
            cell->setAnchorPoint(Point(0.5f, 0.5f));
            // Four to a row, with centres on the odd eighths of the width less a margin of 4 on
            // each side. In a grid 328 wide and 200 high the columns stand at 44, 124, 204 and 284
            // and the rows at 150 and 50, so index 5 lands at (124, 50).
            cell->setPosition((size.width - 8) / 8 * (2 * (index % 4) + 1) + 4,
                              size.height - size.height / 4 * (2 * (index / 4) + 1));
            grid->addChild(cell, index, index);
        }
    }
    // Taps are shut off until onUpGrageCallback_0 turns them on again. The delay matches the full
    // fills of the bar: for 2 levels these are two runs of m_dtTime / 2, so the level-up begins as
    // the last, partial run starts.
    if (m_upGrade > 0) {
        m_touch = false;
        scheduleOnce(schedule_selector(GameClearing_0::onUpGrageCallback), m_dtTime);
    }
    Node* content = getChildByTag(kContentTag);
    Node* hint = content != nullptr ? content->getChildByTag(kHintTag) : nullptr;
    // An action with this tag means the hint already blinks, and a second one would run on top of
    // it.
    if (hint == nullptr || hint->getActionByTag(kHintActionTag) != nullptr)
        return;
    // A blink shows the node it runs on, so it starts only now that the hint may be seen.
    hint->setVisible(true);
    Action* blink = RepeatForever::create(Blink::create(kHintBlinkSeconds, 1));
    blink->setTag(kHintActionTag);
    hint->runAction(blink);
}

// ---- the experience bar ----

void GameClearing_0::setHaemalStrand(Node* bar, float target, int played, int levels) {
    m_actHaemalStrandCurNum = played;
    m_actHaemalStrandMaxNum = levels;
    m_expDestinationRatio = target;
    runBarSegment(bar);
}

void GameClearing_0::runBarSegment(Node* bar) {
    auto* timer = dynamic_cast<ProgressTimer*>(bar != nullptr ? bar->getChildByTag(kBarProgressTag) : nullptr);
    if (timer == nullptr)
        return;
    // A new run may begin while an old segment is still moving. Without this stop both would write
    // the percentage.
    timer->stopActionByTag(kBarActionTag);
    const int levels = m_actHaemalStrandMaxNum;
    // Every fill before the last goes to 100. Only when `played` has reached `levels` does the bar
    // head for its real target.
    const float to = m_actHaemalStrandCurNum < levels ? 100.0f : m_expDestinationRatio;
    // Each segment takes an equal share of m_dtTime, the last one too: with 2 levels and 3
    // seconds, three segments of 1.5. The test also avoids dividing by zero when no level was
    // gained.
    const float seconds = levels > 0 ? m_dtTime / static_cast<float>(levels) : m_dtTime;
    // A full bar starts again from empty, and any other goes on from where it stands. From 40 with
    // one level and a target of 25 it runs 40 to 100, then 0 to 25.
    const float from = timer->getPercentage() >= 100 ? 0 : timer->getPercentage();
    Action* segment =
        Sequence::create(ProgressFromTo::create(seconds, from, to),
                         CallFunc::create(this, callfunc_selector(GameClearing_0::onSetHaemalStrandCallback)));
    segment->setTag(kBarActionTag);
    timer->runAction(segment);
}

// Runs as the last step of a segment and starts the next one, until `played` equals the number of
// levels. For one level it is called twice: the first call starts the partial segment, the second
// ends the chain.
void GameClearing_0::onSetHaemalStrandCallback() {
    Node* bar = panelChild(kExpBarTag);
    if (Node* timer = bar != nullptr ? bar->getChildByTag(kBarProgressTag) : nullptr)
        timer->stopActionByTag(kBarActionTag);
    if (m_actHaemalStrandCurNum >= m_actHaemalStrandMaxNum)
        return;
    setHaemalStrand(bar, m_expDestinationRatio, m_actHaemalStrandCurNum + 1, m_actHaemalStrandMaxNum);
}

// ---- the rolling counters ----

const GameClearing_0::Rolling& GameClearing_0::rolling(int counter) const {
    static const Rolling kNone;
    return counter == kCoinsCounter || counter == kExpCounter ? m_rolling[counter] : kNone;
}

// The index check for writing to m_rolling. An unknown counter gives null, and the setters below
// then do nothing.
GameClearing_0::Rolling* GameClearing_0::rollingFor(int counter) {
    return counter == kCoinsCounter || counter == kExpCounter ? &m_rolling[counter] : nullptr;
}

void GameClearing_0::setDtNumber(int counter, int32_t value) {
    if (Rolling* state = rollingFor(counter))
        state->dtNumber = value;
}

void GameClearing_0::setMaxNumber(int counter, int32_t value) {
    if (Rolling* state = rollingFor(counter))
        state->maxNumber = value;
}

void GameClearing_0::setCurNumber(int counter, int32_t value) {
    if (Rolling* state = rollingFor(counter))
        state->curNumber = value;
}

// A label that is not null marks the counter as rolling. The tick writes through this plain
// pointer, so the label must stay alive until its roll ends or this is set to null.
void GameClearing_0::setLabelAtlas(int counter, LabelAtlas* label) {
    if (Rolling* state = rollingFor(counter))
        state->labelAtlas = label;
}

// Writes the final number first and only then starts the roll, so a label that setTrendsNumber
// does not recognise still shows the right value. Zero and negative values leave the digits
// untouched.
void GameClearing_0::setCctNumber(Node* counter, int value, bool animate) {
    if (value <= 0 || counter == nullptr)
        return;
    Node* icon = counter->getChildByTag(kCounterIconTag);
    auto* digits = dynamic_cast<LabelAtlas*>(icon != nullptr ? icon->getChildByTag(kCounterLabelTag) : nullptr);
    if (digits == nullptr)
        return;
    digits->setString(std::to_string(value));
    placeCounterLabel(digits);
    if (animate)
        setTrendsNumber(digits, value, m_dtTime);
}

// Finds out which counter the label belongs to by comparing it with the labels under the two
// counter tags. A label from anywhere else leaves `counter` at -1 and nothing rolls.
void GameClearing_0::setTrendsNumber(LabelAtlas* label, int value, float seconds) {
    int counter = -1;
    for (int tag : {kCoinsCounterTag, kExpCounterTag}) {
        Node* icon = panelChild(tag) != nullptr ? panelChild(tag)->getChildByTag(kCounterIconTag) : nullptr;
        if (icon != nullptr && icon->getChildByTag(kCounterLabelTag) == label)
            counter = tag == kCoinsCounterTag ? kCoinsCounter : kExpCounter;
    }
    Rolling* state = rollingFor(counter);
    if (state == nullptr || value <= 0)
        return;
    // For 1.5 seconds there are 15 ticks. A value of 100 gives a step of 6, reaches 96 after 16
    // ticks and is capped at 100 on the 17th. A value of 7 gives a step of 0, so the whole value
    // is used as the step and shows on the first tick. A time under one tick takes the same way
    // and avoids a division by zero.
    const int ticks = static_cast<int>(seconds * kTicksPerSecond);
    const int step = ticks > 0 ? value / ticks : 0;
    *state = Rolling{step > 0 ? step : value, value, 0, label};
    // Both counters share one scheduled callback, so the second to start must not schedule it
    // again.
    if (!isScheduled(schedule_selector(GameClearing_0::onTrendsNumberCallback)))
        schedule(schedule_selector(GameClearing_0::onTrendsNumberCallback), kTickSeconds);
}

// Moves each rolling counter on by one step. A counter that reaches its maximum drops its label
// and is skipped from then on, and the callback unschedules itself once none is left.
void GameClearing_0::onTrendsNumberCallback(float) {
    bool rolling = false;
    for (Rolling& state : m_rolling) {
        if (state.labelAtlas == nullptr)
            continue;
        // The sum is made in 64 bits, since a large current value plus a step could pass the
        // 32-bit limit before the cap is applied.
        state.curNumber = static_cast<int32_t>(
            std::min<std::int64_t>(state.maxNumber, std::int64_t{state.curNumber} + state.dtNumber));
        state.labelAtlas->setString(std::to_string(state.curNumber));
        placeCounterLabel(state.labelAtlas);
        if (state.curNumber >= state.maxNumber)
            state.labelAtlas = nullptr;
        else
            rolling = true;
    }
    if (!rolling)
        unschedule(schedule_selector(GameClearing_0::onTrendsNumberCallback));
}

// ---- the level-up ----

void GameClearing_0::onUpGrageCallback(float) {
    scheduleOnce(schedule_selector(GameClearing_0::onUpGrageCallback_0), kUpGradeFormDelay);
    GameWorld* world = GameWorld::running();
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameExplain* explain = panels != nullptr ? GameExplain::create() : nullptr;
    if (explain == nullptr)
        return;
    explain->setMenuHandlerPriorityAsRewrite(kFormTouchPriority);
    explain->gameInit_ActionInfo({}, 0);
    const Size window = Director::getInstance()->getWinSize();
    explain->ignoreAnchorPointForPosition(false);
    explain->setAnchorPoint(Point(0.5f, 0.5f));
    explain->setPosition(window.width / 2, window.height / 2);
    panels->addChild(explain);
}

// From here m_upGradeStatus keeps a tap from leading on, although m_touch is true again.
// onSureCallback clears it.
void GameClearing_0::onUpGrageCallback_0(float) {
    m_upGradeStatus = true;
    if (Node* form = upGradeForm())
        form->setVisible(true);
    setUpGrageForm();
    m_touch = true;
}

// Fills the two texts of the form, and needs both labels. For level 12 after a gain of 2 the
// numbers put in are 10 and 12.
void GameClearing_0::setUpGrageForm() {
    Node* form = upGradeForm();
    auto* promote = dynamic_cast<LabelExtHTML*>(form != nullptr ? form->getChildByTag(kFormPromoteTag) : nullptr);
    auto* info = dynamic_cast<LabelExtHTML*>(form != nullptr ? form->getChildByTag(kFormInfoTag) : nullptr);
    if (promote == nullptr || info == nullptr)
        return;
    // A downloaded strings file may carry any conversions: only its %d are filled, its first %s is the arrow.
    std::string text = fillNumbers(LocalizedString("Clearing_Congratulation_Promote_Str"),
                                   {saturatingAdd(m_level, -m_upGrade), m_level});
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, kTowardPicture);
    promote->setString(text);
    // This text came with the reply, so it is escaped to show as plain words. Any tags in it would
    // otherwise be read as markup.
    info->setString(escapeMarkup(m_upgradeInfo));
    // Uses the height of the promote label, so it has to come after that label's text is set.
    info->setPosition(promote->getPositionX(), promote->getPositionY() - promote->getContentSize().height - 4);
}

void GameClearing_0::onSureCallback(Object*) {
    if (Node* form = upGradeForm())
        form->setVisible(false);
    m_upGradeStatus = false;
}

void GameClearing_0::onGotoLadderCallback(Object*) {}
void GameClearing_0::onGotoUndergroundCallback(Object*) {}
void GameClearing_0::onGotoCompoundCallback(Object*) {}
void GameClearing_0::onGotoRobCallback(Object*) {}

// ---- taps and continue ----

bool GameClearing_0::ccTouchBegan(Touch*, Event*) {
    if (!m_upGradeStatus && m_touch)
        onContinueCallback(nullptr, false);
    return true;
}

void GameClearing_0::ccTouchMoved(Touch*, Event*) {
    log("GameClearing_0::ccTouchMoved");
}

void GameClearing_0::ccTouchEnded(Touch*, Event*) {
    log("GameClearing_0::ccTouchEnded");
}

void GameClearing_0::ccTouchCancelled(Touch*, Event*) {
    log("GameClearing_0::ccTouchCancelled");
}

bool GameClearing_0::notifyForIndex(GameTableView*, int, int row) {
    log("GameClearing_0::notifyForIndex %d", row);
    return true;
}

// The same two conditions as in ccTouchBegan, for touches that come through the table. Keep them
// alike.
void GameClearing_0::notifyUnForIndex(GameTableView*) {
    if (!m_upGradeStatus && m_touch)
        onContinueCallback(nullptr, false);
}

bool GameClearing_0::shiftForIndex(GameTableView*, int source, int target) {
    log("GameClearing_0::shiftForIndex %d %d", source, target);
    return true;
}

void GameClearing_0::shiftDidScroll(GameTableView*, int) {
    log("GameClearing_0::shiftDidScroll");
}

void GameClearing_0::shiftDidPress(GameTableView*, int) {
    log("GameClearing_0::shiftDidPress");
}

void GameClearing_0::shiftDidEnd(GameTableView*, int) {
    log("GameClearing_0::shiftDidEnd");
}

// Leads back to the mode the battle came from, by channel. The modes with a reply to wait for put
// up GameGc for its id before sending the request.
void GameClearing_0::onContinueCallback(Object*, bool) {
    if (!m_rec && GameGc::isShow()) {
        log("GameClearing_0: no clearing reply, continue waits");
        return;
    }
    // Without a reply (lost, cut or lying) the battle's own channel and ids lead back; nothing is cleared.
    const bool replied = m_rec;
    m_music = GameRes::getInstance()->getLoginsrv(kLoginsrvName).music;
    if (m_music) {
        initBackgroundMusic();
        playBackgroundMusic();
    }
    // A goto empties the screen host and may free this screen: what follows it uses copies only.
    const std::int8_t channel = m_channel;
    const std::int8_t difficulty = m_difficultyValue;
    const std::int32_t chapter = m_chapterID;
    const std::int32_t section = m_sectionID;
    GameWorld* world = GameWorld::running();
    switch (channel) {
    case 0:
        GameGc::show(10201);
        GameApp::send_Data_WorldCopyFB_Mod(static_cast<char>(difficulty), chapter, section);
        log("getDifficultyValue() = %d,getChapterID() =%d,getSectionID() =%d", difficulty, chapter, section);
        return;
    case 1:
        log("回到抢夺界面<----------------");
        GameGc::show(10720);
        GameApp::send_Rob_Open();
        return;
    // Opens from the friends data already held, so there is no request and no wait.
    case 2:
        if (world != nullptr)
            world->gotoSocial(GameData::getInstance()->friendsData.get());
        return;
    case 3:
        GameGc::show(10730);
        GameApp::send_Staircase_Open();
        return;
    // The goto needs a running world, but the wait and the request go out even without one.
    case 4:
        if (world != nullptr)
            world->gotoUndergroundPalace();
        GameGc::show(10740);
        GameApp::send_UndergroundPalace_Open();
        return;
    case 5:
        if (world != nullptr)
            world->gotoBCampaign(0);
        GameGc::show(10750);
        GameApp::send_BCampaign_Open(static_cast<char>(difficulty), chapter);
        return;
    // These leave by break, not return, so the check for a missing reply at the end still applies
    // to them, as it does to an unknown channel.
    case 6:
    case 7:
    case 8:
        GameApp::send_DownLine_Data_Mod_CopyFB(chapter);
        break;
    default:
        break;
    }
    // These modes have no screen of their own to go back to.
    if (!replied && world != nullptr)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
