// The battle's turn flow: the fight request, the next wave and its slide, revival, the end of a battle with
// its banner, the result screen and the clearing request of each mode channel, and the music.
#include "battle/GameBattle.h"
#include "battle/GameClearing_0.h"
#include "battle/PairStar.h"
#include "tutorial/GameGuideManage.h"

#include "hub/EntryScene.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/GameRes.h"
#include "app/TalkingControl.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/BattleData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

constexpr std::int8_t kCampaignChannel = 0;
constexpr std::int8_t kLastClearingChannel = 8;
constexpr float kBlinkPeriod = 0.8f;
constexpr float kSlideSeconds = 0.8f;
constexpr float kAdvanceStepSeconds = 0.2f;
constexpr float kAdvanceScale = 0.8f;
constexpr float kBannerStartScale = 0.6f;
constexpr float kBannerGrowSeconds = 0.4f;
constexpr float kBannerSettleSeconds = 0.2f;
constexpr float kBannerHoldSeconds = 1.0f;
constexpr int kStarCount = 5;
constexpr float kStarScale = 2.0f;
// Height of each star in sixths of the banner's height, which makes an arch with its top at the
// third star.
constexpr int kStarRows[kStarCount] = {0, 1, 2, 1, 0};
constexpr int kVictoryGlowEffect = 1003;
constexpr float kVictoryGlowFrameTime = 0.2f;
constexpr float kVictoryGlowScale = 3.0f;
constexpr int kVictorySound = 401;
constexpr int kDefeatSound = 402;
constexpr int kNewWaveSound = 404;
constexpr int kWorldMusicKind = 3;
constexpr float kMusicVolume = 0.5f;
constexpr const char* kFailCause = "unknown";
// The revive command's last token: its action id as an i32.
constexpr std::string_view kReviveCommandEnd = "&410243";
const Size kBannerFallback(280, 120);
const Size kBannerTitleFallback(160, 40);

std::string hiRes(const char* name) {
    return FIT_STR(name, "png", true);
}

// Loads a picture anchored at its centre, so the positions given to it in this file are centre
// points.
Node* picture(const char* name, const Size& fallback) {
    Node* node = screen_kit::pictureFile(hiRes(name), fallback);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    return node;
}

// Kinds other than 1 and 2 share the last track, so an unknown kind still gets music.
const char* musicOf(int kind) {
    if (kind == 1)
        return "music/200.mp3";
    if (kind == 2)
        return "music/101.mp3";
    return "music/100.mp3";
}

} // namespace

// Action id of the reply that answers a channel's clearing request. Zero means the channel has no
// such request, and sendClearing() stops on it.
int clearingReplyOf(int channel) {
    switch (channel) {
    case 0:
        return 10260;
    case 1:
        return 10726;
    case 2:
        return 10169;
    case 3:
        return 10733;
    case 4:
        return 10745;
    case 5:
        return 10755;
    case 6:
    case 7:
    case 8:
        return 10253;
    default:
        return 0;
    }
}

Node* GameBattle::nextTurnHolder() const {
    Node* field = battlefield();
    return field != nullptr ? field->getChildByTag(kNextTurnHolderTag) : nullptr;
}

// ---- fight ----

void GameBattle::onFightCallback(Object*) {
    // Refuses a second request during playback and any request after the end. The sender is not
    // used, as automatic fighting calls this with null.
    if (m_data == nullptr || m_gameOver || m_playbacking)
        return;
    const auto& own = m_data->mySelfForce;
    std::vector<int> accounts;
    std::vector<int> cards;
    std::vector<std::int32_t> seats;
    // Empty seats, those with aID 0, are sent too, so the index in both request lists is the seat.
    // They are saved as -1 in the troop file: seats with aID 7 and 0 and cID 31 and 0 send {7, 0}
    // and {31, 0} and save {31, -1}.
    for (const auto& combatant : own) {
        accounts.push_back(combatant->aID);
        cards.push_back(combatant->cID);
        seats.push_back(combatant->aID != 0 ? combatant->cID : -1);
    }
    GameRes::getInstance()->saveTroopSrv(kTroopFile, seats);
    GameData* model = GameData::getInstance();
    TroopsData* troop = model->troopsData.get();
    // Carries the new order over to the troop data: a member found by its card gets its seat index
    // as order, so a card in the third seat gets 2.
    if (troop != nullptr) {
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (own[i]->aID == 0)
                continue;
            if (TeamMember* member = troop->findByCard(own[i]->cID))
                member->order = static_cast<std::int32_t>(i);
        }
    }
    GameGc::show(kFightReply);
    GameApp::send_Data_Battle_Fight(accounts, cards);
    if (troop != nullptr)
        model->recv_Data_EmbattleData(troop, {}, 0);
}

// ---- the end of a fight record ----

void GameBattle::endBoutOfBattle() {
    m_playbacking = false;
    log("GameBattle: the turn is over (result %d, star %d, turn %d/%d)", m_result, m_star, m_curTurn, m_maxTurn);
    // The end has been handled already; going on would put up a second banner.
    if (m_gameOver)
        return;
    // A won turn with waves left goes on without a banner. At turn 2 of 3 a win asks for wave 3,
    // at 3 of 3 it ends in victory, and a result of 0 ends the battle in defeat at any turn.
    if (m_result != 0) {
        Node* bar = topBar();
        if (bar != nullptr)
            setBoutFrame(bar->getChildByTag(kBoutLabelTag), m_curTurn, m_maxTurn, LocalizedString("Battle_Str"));
        if (m_curTurn < m_maxTurn)
            return onForwardCallback(nullptr);
    }
    endBattle();
    showBanner();
}

// Puts the battle in its ended state without showing anything, so the banner, a refused record and
// a forced end can share it. From here on m_gameOver blocks fight requests, new records, new waves
// and revival offers.
void GameBattle::endBattle() {
    releaseTimeScale();
    if (Node* bar = bottomBar()) {
        for (int tag : {kSpeedButtonTag, kSkipButtonTag, kTrusteeshipButtonTag})
            if (auto* button = dynamic_cast<Button*>(bar->getChildByTag(tag)))
                button->setDisable(true);
    }
    m_gameOver = true;
    m_victory = m_result != 0;
}

// Shows the outcome and passes control to onVictoryFlagRecycle() or onFailFlagRecycle(). The
// banner grows in 0.4 s, settles in 0.2 s and holds for 1 s, so the hand-over comes 1.6 s after
// the start.
void GameBattle::showBanner() {
    Node* layer = content();
    Node* banner = makeResultsOfBattle(m_result);
    const Size size = layer->getContentSize();
    banner->setPosition(size.width / 2, (size.height + banner->getContentSize().height) / 2);
    banner->setScale(kBannerStartScale);
    layer->removeChildByTag(kBannerTag, true);
    layer->addChild(banner, kBannerTag, kBannerTag);
    const bool won = m_result != 0;
    // The tutorial does not wait for the banner: it stays hidden and the hand-over, which removes
    // it again, happens at once.
    if (m_channel == kTutorialChannel) {
        banner->setVisible(false);
        return won ? onVictoryFlagRecycle() : onFailFlagRecycle();
    }
    playSound(won ? kVictorySound : kDefeatSound);
    const int generation = m_playbackGeneration;
    Action* show =
        Sequence::create(ScaleTo::create(kBannerGrowSeconds, 1.2f), ScaleTo::create(kBannerSettleSeconds, 1.0f),
                         DelayTime::create(kBannerHoldSeconds), CallFunc::create([this, generation, won] {
                             // forceEndBattle() may have run while the banner was up. It changes
                             // the generation, so the result is not handled a second time from
                             // here.
                             if (generation != m_playbackGeneration)
                                 return;
                             won ? onVictoryFlagRecycle() : onFailFlagRecycle();
                         }));
    show->setTag(kBannerActionTag);
    banner->runAction(show);
}

// Builds the banner for showBanner() and, with a result of 0, for the defeat panel. Stars are
// added to campaign wins alone and the glow to any win; a defeat returns with just its title.
Node* GameBattle::makeResultsOfBattle(int result) {
    const bool won = result != 0;
    Node* back = picture(won ? "forGui/be08" : "forGui/be09", kBannerFallback);
    Node* banner = screen_kit::formOn(back, Point(0.5f, 0.5f), kBannerBackTag);
    const Size size = banner->getContentSize();
    Node* title = picture(won ? "forGui/be10" : "forGui/be11", kBannerTitleFallback);
    title->setPosition(size.width / 2, size.height / 2 - 20);
    banner->addChild(title, kBannerTitleTag, kBannerTitleTag);
    if (!won)
        return banner;
    if (m_channel == kCampaignChannel) {
        Node* stars = Node::create();
        stars->setContentSize(size);
        for (int k = 0; k < kStarCount; ++k) {
            Node* star = pairStar(k < m_star);
            star->ignoreAnchorPointForPosition(false);
            star->setAnchorPoint(Point(0.5f, 0.5f));
            star->setScale(kStarScale);
            // Five equal columns with a star in the middle of each. On a 280x120 banner the stars
            // stand at x 28, 84, 140, 196, 252 and y 120, 140, 160, 140, 120; with m_star at 3 the
            // first three are made with true.
            star->setPosition(size.width / 10 * (2 * k + 1), size.height + kStarRows[k] * size.height / 6);
            stars->addChild(star, k, k);
        }
        banner->addChild(stars, kBannerStarsTag, kBannerStarsTag);
    }
    GameEffectCache::getInstance()->playCartoon_UnRecycle(
        banner, kVictoryGlowEffect, kBannerGlowTag, kVictoryGlowFrameTime,
        Point(size.width / 2 + 8, size.height / 2 - 12), false, kVictoryGlowScale);
    return banner;
}

// Takes the banner away and decides who goes on: the tutorial leaves the battle, a guide that
// continues takes over, and otherwise the result screen follows.
void GameBattle::onVictoryFlagRecycle() {
    content()->removeChildByTag(kBannerTag, true);
    if (m_channel == kTutorialChannel)
        return leaveForTutorial();
    TalkingControl::shardeInstance()->onMissionCompleted(m_channel, m_difficultyValueCur, m_chapterID, m_sectionID);
    if (GameGuideManage::getInstance()->iContinueGuide())
        return;
    // m_gameOver is set by now, so this skips endBattle() and goes on to the result screen and the
    // clearing request.
    forceEndBattle();
}

// A defeat differs from a victory in its last step. The world boss still gets the result screen
// and sends its clearing request; other channels get the panel with the ways out and send no
// clearing request from here.
void GameBattle::onFailFlagRecycle() {
    Node* layer = content();
    layer->removeChildByTag(kBannerTag, true);
    if (m_channel == kTutorialChannel)
        return leaveForTutorial();
    TalkingControl::shardeInstance()->onMissionFailed(m_channel, m_difficultyValueCur, m_chapterID, m_sectionID,
                                                      kFailCause);
    // Losing the tutorial's stage still ends its chapter.
    if (GameGuideManage::getInstance()->iContinueGuide())
        return;
    if (m_channel == kWorldBossChannel) {
        putResultScreen();
        sendClearing();
    } else {
        Node* panel = makeSweetTipsForm();
        const Size size = layer->getContentSize();
        panel->setPosition(size.width / 2, size.height / 2);
        // Panel and result screen share kResultTag, so whichever comes later replaces the other.
        layer->removeChildByTag(kResultTag, true);
        layer->addChild(panel, kResultTag, kResultTag);
    }
}

void GameBattle::leaveForTutorial() {
    if (m_music)
        backToWorldMusic(kWorldMusicKind);
    // Kept alive until the frame ends: this may run inside the battle's own callbacks.
    retain();
    // The battle is out of the scene before the guide continues, and the extra reference keeps
    // this object valid through that call. autorelease() gives the reference back last.
    removeFromParentAndCleanup(true);
    GameGuideManage::getInstance()->iContinueGuide();
    autorelease();
}

void GameBattle::forceEndBattle(bool) {
    // The tutorial may end a battle in the middle of a turn.
    ++m_playbackGeneration;
    // The bouts are set aside, not destroyed, because the call may come from one of their own
    // callbacks.
    retireBouts();
    m_playbacking = false;
    // After a banner the battle has ended already; in the middle of a turn it has not, and the
    // outcome is then taken from m_result as it stands.
    if (!m_gameOver)
        endBattle();
    // Channels outside 0 to 8 have neither a result screen nor a clearing request.
    if (m_channel < 0 || m_channel > kLastClearingChannel)
        return;
    putResultScreen();
    sendClearing();
}

// Replaces whatever stands under kResultTag. When the screen cannot be created the method returns
// with the old one gone, and forceEndBattle() still sends the clearing request.
void GameBattle::putResultScreen() {
    Node* layer = content();
    layer->removeChildByTag(kResultTag, true);
    GameClearing_0* result = GameClearing_0::create();
    if (result == nullptr)
        return;
    result->setChannel(m_channel);
    result->setDifficultyValue(m_difficultyValueCur);
    result->setChapterID(m_chapterID);
    result->setSectionID(m_sectionID);
    // Stars count in the campaign alone; other channels pass 0 whatever the record held.
    result->gameInit(m_mapID, m_result, m_channel == kCampaignChannel ? m_star : 0);
    result->ignoreAnchorPointForPosition(false);
    result->setAnchorPoint(Point(0.5f, 0.5f));
    const Size size = layer->getContentSize();
    result->setPosition(size.width / 2, size.height / 2);
    layer->addChild(result, kResultTag, kResultTag);
}

// Sends the clearing request of the channel, with GameGc put up first under the id of the awaited
// reply.
void GameBattle::sendClearing() {
    const int reply = clearingReplyOf(m_channel);
    if (reply == 0)
        return;
    GameGc::show(reply);
    switch (m_channel) {
    case 0:
        return GameApp::send_Data_Battle_Claring(m_channel, m_difficultyValueCur, m_chapterID, m_sectionID);
    case 1:
        return GameApp::send_Rob_Clearing(m_channel);
    case 2:
        return GameApp::send_Data_Clearing(m_channel);
    case 3:
        return GameApp::send_Staircase_Clearing(m_channel);
    case 4:
        return GameApp::send_UndergroundPalace_Clearing(m_channel);
    case 5:
        return GameApp::send_Bcampaign_Clearing(m_channel, m_difficultyValueCur, m_chapterID);
    // Left for channels 6, 7 and 8: any channel without a reply id has returned above.
    default:
        return GameApp::send_Data_CopyFB_Claring(m_chapterID, m_channel, m_difficultyValueCur);
    }
}

// ---- the next wave ----

void GameBattle::onForwardCallback(Object*) {
    // Reached from endBoutOfBattle() after a won turn. The seats are closed first, so the lineup
    // cannot be changed between the request and the arrival of the wave.
    setFightState(nextTurnHolder(), Button::kStateDisabled, false);
    if (GameTableView* own = ownLineup())
        own->setIsEnabled(false);
    Node* field = battlefield();
    stopCaseBlink(field != nullptr ? field->getChildByTag(kSeatFrameTag) : nullptr, false);
    GameGc::show(kNextTurnReply);
    // Allows one rebuild of the lineups. updataBattleEmbattle() clears it, so a repeated reply
    // does not slide the field again.
    m_waveAsked = true;
    // Raised before sending, so the request carries the number of the wave that is wanted: after
    // turn 1 it asks for 2.
    m_curTurn = static_cast<std::int8_t>(m_curTurn + 1);
    GameApp::send_Data_Battle_Goon(static_cast<char>(m_curTurn));
}

void GameBattle::recv_Data_Battle_Goon(ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
    // The model has replaced the lineups, or kept the old ones whole when the reply did not read.
    updataBattleEmbattle(GameData::getInstance()->battleData.get(), true);
}

void GameBattle::updataBattleEmbattle(BattleData* data, bool shifted) {
    Node* field = battlefield();
    // Rebuilds just for a wave that was asked for, in a battle still running and from the same
    // data object this battle holds.
    if (data == nullptr || data != m_data || field == nullptr || m_gameOver || !m_waveAsked)
        return;
    m_waveAsked = false;
    field->removeChildByTag(kEnemyLineupTag, true);
    field->removeChildByTag(kOwnLineupTag, true);
    // Emptied before the lineups are built again, so no position of the removed ones stays behind.
    m_seatPositions.clear();
    // The enemy side alone is passed the shifted flag, because it slides in with the map while the
    // own side stays and plays its advance in place.
    Node* enemy = buildEnemyLineup(shifted);
    field->addChild(enemy, kEnemyLineupTag, kEnemyLineupTag);
    Node* own = buildOwnLineup(false);
    field->addChild(own, kOwnLineupTag, kOwnLineupTag);
    onGoonFightCallback(field->getChildByTag(kMapTag), enemy, own);
}

// Slides the map and the enemies down by half the window height, 480 for a window 960 high, while
// the living own cards pulse. Four steps of 0.2 s take the same 0.8 s as the slide.
void GameBattle::onGoonFightCallback(Node* map, Node* enemyLineup, Node* ownLineup) {
    const float drop = Director::getInstance()->getWinSize().height / 2;
    for (Node* sliding : {map, enemyLineup}) {
        if (sliding == nullptr)
            continue;
        // A slide still running would add its movement to the new one.
        sliding->stopActionByTag(kSlideActionTag);
        Action* slide = MoveBy::create(kSlideSeconds, Point(0, -drop));
        slide->setTag(kSlideActionTag);
        sliding->runAction(slide);
    }
    playSound(kNewWaveSound);
    // Borrows the counters of the camera phases, which are free between two records. Here they
    // count seats, one call of onOneSelfRecycle() for each.
    m_callBackNo = 0;
    m_callBackNum = kSeats;
    std::vector<Node*> advancing;
    int finished = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        // A missing lineup or card counts as finished, like a dead one, so the total still reaches
        // kSeats.
        Node* frame = ownLineup != nullptr ? ownLineup->getChildByTag(seat) : nullptr;
        if (frame != nullptr && isAlive(frame))
            advancing.push_back(frame);
        else
            ++finished;
    }
    const int generation = m_playbackGeneration;
    for (Node* frame : advancing) {
        // The factors 0.8 and 1.25 cancel out, so after two pulses the card is back at the scale
        // it had before.
        frame->runAction(Sequence::create(ScaleBy::create(kAdvanceStepSeconds, kAdvanceScale),
                                          ScaleBy::create(kAdvanceStepSeconds, 1 / kAdvanceScale),
                                          ScaleBy::create(kAdvanceStepSeconds, kAdvanceScale),
                                          ScaleBy::create(kAdvanceStepSeconds, 1 / kAdvanceScale),
                                          CallFunc::create([this, generation] {
                                              if (generation == m_playbackGeneration)
                                                  onOneSelfRecycle();
                                          })));
    }
    // Seats without a living card are done at once; counted last so the advance cannot end early.
    for (int i = 0; i < finished; ++i)
        onOneSelfRecycle();
}

// Opens the seats when the last seat has reported. The test is for equality, so a call beyond the
// total does not open them again.
void GameBattle::onOneSelfRecycle() {
    ++m_callBackNo;
    if (m_callBackNo != m_callBackNum)
        return;
    if (GameTableView* own = ownLineup())
        own->setIsEnabled(true);
    Node* field = battlefield();
    if (field == nullptr)
        return;
    setFightState(field->getChildByTag(kFightHolderTag), Button::kStateNormal, true);
    setCaseBlink(field->getChildByTag(kSeatFrameTag), kBlinkPeriod, true);
    // Automatic fighting sends the next request from here, after the slide and the advance, so
    // nobody has to press the button.
    if (m_trusteeship)
        onFightCallback(nullptr);
}

// ---- revival ----

void GameBattle::shiftDidEnd(GameTableView*, int index) {
    // A shift that ended without the card having moved is taken as a tap on the seat and may offer
    // a revival. The flag is cleared either way for the next touch.
    if (!m_moveing)
        offerRevival(index);
    m_moveing = false;
}

// Queues a question whether to revive the dead card in this seat. Nothing is sent or revived here:
// the command travels with the pop-up, and recv_Data_Battle_Revive() handles the reply.
void GameBattle::offerRevival(int seat) {
    if (m_data == nullptr || m_gameOver || m_playbacking || seat < 0 ||
        static_cast<std::size_t>(seat) >= m_data->mySelfForce.size())
        return;
    Node* frame = card(0, seat);
    auto* state = dynamic_cast<LabelTTF*>(frame != nullptr ? frame->getChildByTag(kStateLabelTag) : nullptr);
    // The text of the state label decides whether the card is dead; a seat without a card or label
    // gets no offer.
    if (state == nullptr || state->getString() != kStateDead)
        return;
    // One offer at a time, so each shows the price it will cost.
    const auto& queued = GamePopUpManage::getInstance()->getGameCueDate();
    if (std::any_of(queued.begin(), queued.end(),
                    [](const GamePopUpData& r) { return r.leftCommand.ends_with(kReviveCommandEnd); }))
        return;
    // The price grows with the revivals made so far: a count of 2 at a cost of 500 makes 1000. The
    // factor is widened first so the product does not overflow an int.
    const long long price = static_cast<long long>(m_reviveNum) * m_reviveCost;
    const GameData* model = GameData::getInstance();
    // Without hero data the purse counts as empty, so any price above 0 is refused with a tip.
    const long long silver = model->hero ? model->hero->gameCoins : 0;
    if (silver < price)
        return tip("SilverCoins_Lack_Str");
    const std::int32_t cardId = m_data->mySelfForce[seat]->cID;
    const std::string text = std::string(LocalizedString("Spend_Str")) + std::to_string(price) +
                             LocalizedString("SilverCoins_Str") + LocalizedString("Revive_Str") + "?";
    // Card 1234 gives the command "41234&410243". Its ending is what the check above looks for, so
    // the two must keep using the same constant.
    GamePopUpData offer(GamePopUpData::kTwoButtons, text, strFormat("4%d", cardId) + std::string(kReviveCommandEnd),
                        " ", " ");
    offer.actionKind = GamePopUpData::kSendCommand;
    GamePopUpManage::getInstance()->addGameCueDate(offer);
    // Remembered so that the reply can be matched with an offer made in this battle.
    m_reviveOffers.push_back(cardId);
}

void GameBattle::recv_Data_Battle_Revive(ByteArray* body, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (body == nullptr)
        return;
    const std::int32_t cardId = body->read_int();
    // The id is used only after the read is known to have worked.
    if (body->failed() || m_data == nullptr)
        return;
    // The card must have been offered and must still sit in a seat with a non-zero aID. A reply
    // that fails either test is logged and changes nothing.
    const auto offered = std::find(m_reviveOffers.begin(), m_reviveOffers.end(), cardId);
    auto& own = m_data->mySelfForce;
    const auto revived =
        std::find_if(own.begin(), own.end(), [cardId](const auto& c) { return c->aID != 0 && c->cID == cardId; });
    if (offered == m_reviveOffers.end() || revived == own.end()) {
        log("GameBattle: revive reply %d names no card offered for revival", cardId);
        return;
    }
    // Removes one entry, so a repeated reply for the same offer is turned away.
    m_reviveOffers.erase(offered);
    Combatant& combatant = **revived;
    combatant.hp = 100;
    // The position in mySelfForce is the seat, which is how the card's frame is found.
    setCombatantFrame(card(0, static_cast<int>(revived - own.begin())), combatant);
    // Raised after a confirmed revival and not at the offer, so a declined question does not make
    // the next one dearer.
    ++m_reviveNum;
}

// ---- music ----

void GameBattle::initBackgroundMusic(int kind) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic(musicOf(kind));
    audio->setBackgroundMusicVolume(kMusicVolume);
}

void GameBattle::playBackgroundMusic(int kind) {
    // The second argument makes the track loop.
    AudioEngine::getInstance()->playBackgroundMusic(musicOf(kind), true);
}

void GameBattle::stopBackgroundMusic() {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

// Stops the battle's track before the other is loaded and started. The callers in these files test
// m_music first; the method itself does not.
void GameBattle::backToWorldMusic(int kind) {
    stopBackgroundMusic();
    initBackgroundMusic(kind);
    playBackgroundMusic(kind);
}
