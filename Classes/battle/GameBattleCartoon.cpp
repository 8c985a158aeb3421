// What each phase of a camera shows: motions, numbered effects, numbers and captions, HP bars, buffs,
// deaths and graves, drops, the skill caption and the screen shake. Timing runs on the screen itself, so
// a card that goes away mid-phase cannot take the phase's count with it.
#include "battle/GameBattle.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/Saturating.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"

#include "engine/AudioEngine.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Effect numbers from 70000 up are played as particle systems loaded by number. Lower numbers go
// through GameEffectCache, so both the length and the playing of an effect branch on this limit.
constexpr int kParticleEffects = 70000;
constexpr int kLoopTagBase = 50000;
constexpr float kEffectScale = 2.0f;
constexpr float kDeathFrameTime = 0.1f;
constexpr float kStealFrameTime = 0.06f;
constexpr int kDeathEffect = 1001;
constexpr int kDeathSkillEffect = 1002;
constexpr int kGraveEffect = 1040;
constexpr int kStealEffect = 40047;
constexpr int kReboundEffect = 40048;
constexpr int kAsideParticles = 2003;
constexpr int kDeathSound = 405;
constexpr int kMissSound = 403;
constexpr int kRaisedZ = 1000;
// A number strip is cut into twelve cells of equal width. Cells 0 to 9 are the digits, so a digit
// is its own cell index, and cell 10 holds the sign.
constexpr int kNumberCells = 12;
constexpr int kSignCell = 10;
constexpr float kShrinkSeconds = 0.4f;
constexpr float kTravelSeconds = 0.2f;
constexpr float kDieSettle = 0.5f;
constexpr float kDropSettle = 0.2f;
constexpr float kReboundDeathSettle = 0.6f;
// Must match setMiss called with no delay: 0.2 s of waiting plus 0.4 s of shrinking makes 0.6 s,
// so the card is settled as its caption disappears.
constexpr float kMissSeconds = 0.6f;
constexpr float kPutBack = 0.1f;
constexpr float kAsideSeconds = 1.0f;

std::string hiRes(const std::string& name) {
    return FIT_STR(name.c_str(), "png", true);
}

// The callback receives the node that runs the action, so this one step can end a sequence on any
// node without capturing it.
FiniteTimeAction* removeSelf() {
    return CallFuncN::create([](Node* node) { node->removeFromParent(); });
}

// The node stays as it is until the time given, so callers hide it first and rely on Show to
// reveal it. It removes itself after the shrink and needs no later cleanup.
void shrinkAway(Node* node, float at) {
    node->runAction(
        Sequence::create(DelayTime::create(at), Show::create(), ScaleTo::create(kShrinkSeconds, 0.4f), removeSelf()));
}

// The result is in the node's own coordinates, which suits placing its children and not the node
// itself.
Point centreOf(Node* node) {
    const Size s = node->getContentSize();
    return Point(s.width / 2, s.height / 2);
}

} // namespace

// Returns null for a bad camp or seat, a missing lineup or an empty seat. Playback relies on this,
// because records may name a seat whose card is gone, so callers must test the result.
Node* GameBattle::card(int camp, int seat) const {
    if (seat < 0 || seat >= kSeats || (camp != 0 && camp != 1))
        return nullptr;
    Node* side = lineup(camp);
    return side != nullptr ? side->getChildByTag(seat) : nullptr;
}

// The target is relative to the acting camp: 0 means its own side and 1 the opposite one. Camp 1
// with target 1 gives 1 - 1 = 0, so the card is looked up in camp 0.
Node* GameBattle::victimOf(int camp, int target, int seat) const {
    if ((camp != 0 && camp != 1) || (target != 0 && target != 1))
        return nullptr;
    return card(target == 0 ? camp : 1 - camp, seat);
}

bool GameBattle::isAlive(Node* card) {
    // Life is kept as the text of a label on the card, which setCardDie replaces with the dead
    // text. A null card, or one without that label, counts as not alive.
    auto* state = card != nullptr ? dynamic_cast<LabelTTF*>(card->getChildByTag(kStateLabelTag)) : nullptr;
    return state != nullptr && state->getString() == kStateAlive;
}

void GameBattle::raise(Node* card, int z) {
    if (card != nullptr && card->getParent() != nullptr)
        card->getParent()->reorderChild(card, z);
}

// A card's tag is its seat number and also its resting z order, so settling needs no saved value.
// Changing card tags would break both this and the lookup in card().
void GameBattle::settle(Node* card) {
    raise(card, card != nullptr ? card->getTag() : 0);
}

void GameBattle::playSound(int number) {
    if (m_sound && number > 0)
        AudioEngine::getInstance()->playEffect(strFormat("music/%d.mp3", number).c_str());
}

// Gives the time that callers wait before the next step. Sprite effects are measured, so 10 frames
// at 0.06 s last 0.6 s. Particles have no frames, so the caller supplies a nominal count: 12 at
// 0.05 s is also 0.6 s.
float GameBattle::effectSeconds(int effect, float frameTime, float particleFrames) const {
    if (effect <= 0)
        return 0;
    if (effect >= kParticleEffects)
        return particleFrames * frameTime;
    return static_cast<float>(GameEffectCache::getInstance()->frameCount(effect)) * frameTime;
}

// Returns the node that was started so that a caller can move it, or null when nothing plays. The
// tag doubles as z order for particles, and flip affects sprites only.
Node* GameBattle::playEffectOnce(Node* node, int effect, int tag, float frameTime, bool flip) {
    if (node == nullptr || effect <= 0)
        return nullptr;
    if (effect >= kParticleEffects) {
        ParticleSystemQuad* particles = ParticleSystemQuad::create(strFormat("effect/effect_%d.plist", effect));
        if (particles == nullptr)
            return nullptr;
        // Particles remove themselves when they finish, so no callback has to track them.
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(centreOf(node));
        node->addChild(particles, tag, tag);
        return particles;
    }
    Sprite* sprite = GameEffectCache::getInstance()->playCartoon_Recycle(node, effect, tag, frameTime, centreOf(node),
                                                                         false, kEffectScale);
    if (sprite != nullptr && flip)
        sprite->setFlipY(true);
    return sprite;
}

// ---- phase 0: buffs ----

void GameBattle::playBuffs() {
    const CameraOfBattle& camera = m_bouts.front().cameraVec.front();
    if (camera.bufferVec.empty())
        return nextPhase();
    // The count is set before any entry starts, and every entry must then report exactly once,
    // including those whose card is missing. An entry that never reported would leave the phase
    // waiting.
    m_callBackNum = static_cast<int>(camera.bufferVec.size());
    for (std::size_t i = 0; i < camera.bufferVec.size(); ++i) {
        const BufferOfCartoon& buff = camera.bufferVec[i];
        const int index = static_cast<int>(i);
        Node* target = card(buff.camp, buff.onPos);
        if (target == nullptr) {
            // Reported through the scheduler and not directly, so that the count does not finish
            // while the loop is still reading the camera's buffs.
            after(this, 0, [this] { countOne(); });
            continue;
        }
        // The index is added so that later entries lie above earlier ones. It also goes into the
        // tags below, which keeps several buffs on one card apart.
        raise(target, kRaisedZ + index);
        if (isAlive(target))
            setCombatantHaemalStrand(target, buff.hpPer);
        setHarm_Physics(target, buff.hp, kBuffNumberTag + index, 0.6f);
        if (buff.iShow == 1 && buff.miniType >= 1)
            setCaption(target, strFormat("buffer_%d_%02d.png", buff.type, buff.miniType), kBuffCaptionTag + index, 0.8f,
                       false);
        // Status 1 takes the looping effect of this buff down. Nothing in this phase starts one;
        // that happens in applyHitResult.
        if (buff.status == 1)
            setCombatantBuffer(target, buff.buffID, false);
        float settleAt = 0;
        if (buff.ifDead == 1) {
            setCardDie(target, buff.ifGrave == 1, 0, buff.self_destruction == 1);
            settleAt = kDieSettle;
        }
        // The drop has to follow setCardDie, which removes every child of the card and would take
        // the icon too. With a death and a drop, the card settles after 0.5 + 0.2 + 0.1 = 0.8 s,
        // plus the longest nested hit.
        if (buff.dropType > 0) {
            setMemento(target, buff.dropType, buff.dropNum, settleAt);
            settleAt += kDropSettle;
        }
        settleAt += playSacrificeOfCartoon(buff.injuredVec);
        after(this, settleAt + kPutBack, [this, target] {
            settle(target);
            countOne();
        });
    }
}

// ---- phase 1: wind-up ----

float GameBattle::playAsideOfCartoon(int asideID) {
    // Returns how long the wind-up should wait, which is less than the banner's life: it stays for
    // 1.5 s but the card starts moving after 1 s, so the two overlap.
    Node* field = battlefield();
    if (field == nullptr)
        return kAsideSeconds;
    const Size size = field->getContentSize();
    Node* aside = Node::create();
    aside->setContentSize(Size(size.width, size.height / 2));
    aside->ignoreAnchorPointForPosition(false);
    aside->setAnchorPoint(Point(0.5f, 0.5f));
    aside->setPosition(size.width / 2, size.height / 2);
    // The ID is split in two: the hundreds choose the picture and the last two digits the name. ID
    // 203 loads aside_200 here and aside_003 below. A picture that fails to load is simply left
    // out.
    const std::string pictures[] = {"aside/asideBlackDrop", "aside/asideWhiteDrop",
                                    strFormat("aside/aside_%d", asideID / 100 * 100)};
    for (int z = 0; z < 3; ++z) {
        if (Sprite* s = getSprite(hiRes(pictures[z]))) {
            s->setPosition(centreOf(aside));
            s->runAction(ScaleBy::create(1.0f, 1.1f));
            aside->addChild(s, z, z);
        }
    }
    if (Sprite* name = getSprite(hiRes(strFormat("aside/aside_%03d", asideID % 100)))) {
        name->setPosition(centreOf(aside) + Point(0, 16));
        name->runAction(Spawn::create(FadeOut::create(1.0f), MoveBy::create(1.0f, Point(-16, 0))));
        aside->addChild(name, 3, 3);
    }
    playEffectOnce(aside, kAsideParticles, 4, 0.1f, false);
    aside->runAction(Sequence::create(DelayTime::create(1.5f), removeSelf()));
    field->addChild(aside, kAsideTag, kAsideTag);
    return kAsideSeconds;
}

void GameBattle::playSing() {
    const CameraOfBattle& camera = m_bouts.front().cameraVec.front();
    // Without a wind-up the camera's travel and hits are not shown.
    if (camera.singVec.empty())
        return cameraDone();
    // Only the first wind-up entry of a camera is played. Its values are copied into locals
    // because the callbacks run later and should not reach back into the record.
    const SingOfCartoon& sing = camera.singVec.front();
    const float captionDelay = sing.asideID > 0 ? playAsideOfCartoon(sing.asideID) : 0;
    Node* actor = card(sing.camp, sing.attPos);
    if (actor == nullptr)
        return after(this, captionDelay, [this] { nextPhase(); });
    const float h = static_cast<float>(sing.duration) / 1000;
    // A particle number gives a length of 0 here and is replaced by effect 0 below, so such a
    // wind-up shows no effect and its motion takes almost no time.
    const float T = sing.attEff < kParticleEffects ? effectSeconds(sing.attEff, h, 0) : 0;
    raise(actor, kRaisedZ);
    // The card pulls back a quarter of its height, away from the opposing side: camp 0 moves down
    // and camp 1 up.
    const float pull = (sing.camp == 0 ? -1 : 1) * kCardHeight / 4;
    ActionInterval* motion = nullptr;
    float start = 0;
    switch (sing.actionType) {
    // This is the one motion that does not undo itself. The card stays pulled back until a later
    // MoveTo, such as the one in playHits that returns it to its seat.
    case 1:
        motion = MoveBy::create(1.1f * T, Point(0, pull));
        start = 1.1f * T;
        break;
    case 2:
        // The two scales multiply to 1, so the card ends at its old size. The effect starts at the
        // peak, after 0.55 T.
        motion = Sequence::create(ScaleBy::create(0.55f * T, 1.5f), ScaleBy::create(0.55f * T, 1 / 1.5f));
        start = 0.55f * T;
        break;
    case 3: {
        // The turns add up to zero: -30 + 75 - 45. The effect starts after the swing, at K + h, so
        // with T = 0.9 s and h = 0.1 s it starts at 0.33 + 0.1 = 0.43 s.
        const float K = 1.1f * T / 3;
        motion = Sequence::create(RotateBy::create(K, -30), RotateBy::create(h, 75), RotateBy::create(K, -45));
        start = K + h;
        break;
    }
    case 4: {
        const float K = T / 5;
        // The turns 45 - 75 - 15 + 65 - 20 also cancel out. The effect starts after the third one,
        // hence K + h + K/2. Any edit must keep the sum at zero, or the card stays tilted.
        motion = Sequence::create(RotateBy::create(K, 45), RotateBy::create(h, -75), RotateBy::create(K / 2, -15),
                                  RotateBy::create(K, 65), RotateBy::create(K / 2, -20));
        start = 1.5f * K + h;
        break;
    }
    default:
        // Start stays 0, so the effect plays along with the motion. Four steps of 0.275 T make 1.1
        // T, as long as the motions of cases 1 and 2.
        motion = Sequence::create(ScaleBy::create(0.275f * T, 1.2f), RotateBy::create(0.275f * T, 30),
                                  RotateBy::create(0.275f * T, -30), ScaleBy::create(0.275f * T, 1 / 1.2f));
        break;
    }
    actor->runAction(Sequence::create(DelayTime::create(captionDelay), EaseIn::create(motion, 2),
                                      CallFunc::create([this, actor] { settle(actor); })));
    const float effectAt = captionDelay + static_cast<float>(sing.delay) / 1000 + start;
    const int effect = sing.attEff < kParticleEffects ? sing.attEff : 0;
    const bool flip = sing.camp == 1;
    const int sound = sing.soundID;
    after(this, effectAt, [this, actor, effect, h, flip, sound] {
        playEffectOnce(actor, effect, kRaisedZ, h, flip);
        playSound(sound);
    });
    // The next phase waits for the whole effect and not merely its start, with the caption and the
    // recorded delay already included in effectAt.
    after(this, effectAt + T, [this] { nextPhase(); });
}

// ---- phase 2: travel ----

void GameBattle::playCourse() {
    const CameraOfBattle& camera = m_bouts.front().cameraVec.front();
    // Show type 0 or an empty list skips travel altogether, and the hits follow from the next
    // phase.
    if (camera.showType == 0 || camera.courseVec.empty())
        return nextPhase();
    const CourseOfCartoon& course = camera.courseVec.front();
    Node* actor = card(course.camp, course.attPos);
    Node* victim = victimOf(course.camp, course.target, course.onAttPos);
    if (actor == nullptr)
        return after(this, 0, [this] { nextPhase(); });
    // The whole lineup is raised as well as the card, because z order only sorts children of one
    // parent. Without this a card could not pass over cards of the other camp.
    raise(lineup(course.camp), 6);
    raise(actor, kRaisedZ);
    float travel = 0;
    // Type 1 stops before the seat in the target's column (seat 4 gives 4 % 3 = 1), type 2 before
    // seat 1, and type 3 half a card from the target itself. Other types leave the card where it
    // is.
    if (course.actionType >= 1 && course.actionType <= 3 && victim != nullptr) {
        const bool towardsUp = course.camp == 0;
        Node* mark = victim;
        float short_ = kCardHeight;
        if (course.actionType == 1)
            mark = victimOf(course.camp, course.target, course.onAttPos % 3);
        else if (course.actionType == 2)
            mark = victimOf(course.camp, course.target, 1);
        else
            short_ = kCardHeight / 2;
        if (mark == nullptr)
            mark = victim;
        // The two cards have different parents, so the mark is converted to world space and then
        // into the space of the actor's parent, where MoveTo works.
        Point to = actor->getParent()->convertToNodeSpace(mark->getParent()->convertToWorldSpace(mark->getPosition()));
        // Stops short on the attacker's own side: camp 0 comes from below and ends under the mark,
        // camp 1 above it.
        to.y += towardsUp ? -short_ : short_;
        actor->runAction(EaseIn::create(MoveTo::create(kTravelSeconds, to), 2));
        travel = kTravelSeconds;
    }
    // Type 3 goes straight to the hits, so a chant or projectile recorded with it is not played.
    if (course.actionType == 3)
        return after(this, travel, [this] { nextPhase(); });
    const float chant = effectSeconds(course.singEff, static_cast<float>(course.duration) / 1000, 12);
    const int singEff = course.singEff;
    const float frameTime = static_cast<float>(course.duration) / 1000;
    const bool flip = course.camp == 1;
    after(this, travel, [this, actor, singEff, frameTime, flip] {
        if (singEff > 0)
            playEffectOnce(actor, singEff, 2 * kRaisedZ, frameTime, flip);
    });
    const bool travels = course.courseEff > 0;
    after(this, travel + chant, [this, travels] {
        if (travels)
            return playTravelEffects();
        nextPhase();
    });
}

// Starts every projectile of the camera, each with its own delay. Range type 0 ties each arrival
// to the hit with the same index; the other types only count arrivals, and the hits follow as a
// phase of their own.
void GameBattle::playTravelEffects() {
    const CameraOfBattle& camera = m_bouts.front().cameraVec.front();
    const int courses = static_cast<int>(camera.courseVec.size());
    const int rangeType = camera.courseVec.front().rangeType;
    if (rangeType == 0) {
        // Each arrival plays its own hit at once: the hit phase starts now and counts hits.
        m_step = 3;
        // The counter is reset to the number of hits and not of projectiles, because from here on
        // the hits report. Both values must be in place before the first arrival.
        m_callBackNo = 0;
        m_callBackNum = static_cast<int>(camera.injuredVec.size());
    } else {
        m_callBackNo = 0;
        m_callBackNum = courses;
    }
    for (int i = 0; i < courses; ++i) {
        const CourseOfCartoon& course = camera.courseVec[i];
        Node* actor = card(course.camp, course.attPos);
        Node* victim = victimOf(course.camp, course.target, course.onAttPos);
        const float frameTime = static_cast<float>(course.duration) / 1000;
        const float delay = static_cast<float>(course.delay) / 1000;
        const float T = effectSeconds(course.courseEff, frameTime, 12);
        const int effect = course.courseEff;
        const int sound = course.soundID;
        after(this, delay, [this, actor, victim, effect, frameTime, T, rangeType, i] {
            // Range type 1 plays on the actor and stays there. The others are children of the
            // screen so that they can fly between the two lineups, and type 0 gives each its own
            // tag.
            Node* host = rangeType == 1 ? actor : this;
            Node* shot = playEffectOnce(host, effect, kTravelEffectTag + (rangeType == 0 ? i : 0), frameTime, false);
            if (shot == nullptr || rangeType == 1 || actor == nullptr || victim == nullptr)
                return;
            const Point from = actor->getParent()->convertToWorldSpace(actor->getPosition());
            const Point to = victim->getParent()->convertToWorldSpace(victim->getPosition());
            shot->setPosition(convertToNodeSpace(from));
            // The flight takes T, the same time the arrival callback below waits, so the shot
            // reaches the victim just as its sound and hit start.
            shot->runAction(MoveTo::create(T, convertToNodeSpace(to)));
        });
        const bool last = i == courses - 1;
        const int serial = m_cameraSerial;
        after(this, delay + T, [this, sound, rangeType, i, last, serial] {
            // A projectile may arrive after the hits have completed the camera, for example the
            // third of three when only two hits were recorded. The front camera is then another
            // one, and its hits must not be played here.
            if (serial != m_cameraSerial)
                return;
            playSound(sound);
            if (rangeType != 0)
                return countOne();
            playHits(i);
            if (last)
                playHits(-2);
        });
    }
}

// ---- phase 3: hits ----

void GameBattle::playHits(int only) {
    // Takes one of three modes: -1 plays all hits as a phase of its own, -2 closes a range type 0
    // volley, and an index plays only that hit. An index beyond the list plays nothing.
    const CameraOfBattle& camera = m_bouts.front().cameraVec.front();
    const auto& hits = camera.injuredVec;
    const bool all = only == -1;
    // -2: the last arrival of range type 0 sends the actor home and plays any hit no projectile carried.
    if (all || only == -2) {
        if (!hits.empty() && hits.front().actionType != 0) {
            Node* actor = card(hits.front().camp, hits.front().attPos);
            // The saved seat positions hold camp 1 first and camp 0 after it, so camp 0 is offset
            // by kSeats. The bounds check covers positions that have not been recorded.
            const int seat = hits.front().attPos + (hits.front().camp == 0 ? kSeats : 0);
            if (actor != nullptr && static_cast<std::size_t>(seat) < m_seatPositions.size()) {
                Node* side = lineup(hits.front().camp);
                actor->runAction(
                    Sequence::create(EaseIn::create(MoveTo::create(kTravelSeconds, m_seatPositions[seat]), 2),
                                     CallFunc::create([this, actor, side] {
                                         // Only after the walk home are the card and its lineup
                                         // lowered again. Doing it earlier would let the card slip
                                         // under others on the way.
                                         settle(actor);
                                         raise(side, side->getTag());
                                     })));
            }
        }
    }
    if (all) {
        m_callBackNo = 0;
        m_callBackNum = static_cast<int>(hits.size());
        // With no hits nothing would ever report, so the camera has to be ended here.
        if (hits.empty())
            return after(this, 0, [this] { cameraDone(); });
        for (std::size_t i = 0; i < hits.size(); ++i)
            playInjuredOfCartoon(hits[i], static_cast<int>(i), true);
        return;
    }
    if (only == -2) {
        // Projectiles and hits are paired by index. With 3 projectiles and 5 hits, the arrivals
        // play hits 0 to 2 and this loop plays 3 and 4, so all five report.
        const int carried = static_cast<int>(camera.courseVec.size());
        if (hits.empty())
            return after(this, 0, [this] { cameraDone(); });
        for (int i = carried; i < static_cast<int>(hits.size()); ++i)
            playInjuredOfCartoon(hits[i], i, true);
        return;
    }
    if (only >= 0 && only < static_cast<int>(hits.size()))
        playInjuredOfCartoon(hits[only], only, true);
}

// Schedules one hit and returns the time until impact, not until its aftermath ends. Counted hits
// report exactly once on every path; nested ones pass false, because their parent's wait covers
// them and the phase count leaves them out.
float GameBattle::playInjuredOfCartoon(const InjuredOfCartoon& hit, int index, bool counted) {
    Node* victim = victimOf(hit.camp, hit.target, hit.onAttPos);
    Node* actor = card(hit.camp, hit.attPos);
    if (victim == nullptr) {
        if (counted)
            after(this, 0, [this] { countOne(); });
        return 0;
    }
    raise(victim, kRaisedZ + index);
    // A value of 0 means the hit missed, and none of its damage, buff or death fields are used.
    if (hit.ifMiss == 0) {
        setMiss(victim, kMissCaptionTag + index, 0);
        after(this, kMissSeconds, [this, victim, counted] {
            settle(victim);
            if (counted)
                countOne();
        });
        return kMissSeconds;
    }
    const float frameTime = static_cast<float>(hit.duration) / 1000;
    const float delay = static_cast<float>(hit.delay) / 1000;
    const float T = effectSeconds(hit.effectID, frameTime, 8);
    // Impact comes when the effect has finished. With a delay of 0.2 s and 8 particle frames of
    // 0.05 s, A is 0.6 s, and the number, captions and results all use that time.
    const float A = delay + T;
    const int effect = hit.effectID;
    const int sound = hit.soundID;
    const int effectTag = kHitEffectTag + index;
    after(this, delay, [this, victim, effect, effectTag, frameTime, sound] {
        playEffectOnce(victim, effect, effectTag, frameTime, false);
        playSound(sound);
    });
    setHarm_Physics(victim, hit.hp, kHitNumberTag + index, A);
    if (hit.attackExt >= 1)
        setCaption(victim, strFormat("injured_%02d.png", hit.attackExt), kAttackCaptionTag + index, A, true);
    if (hit.attributeExt >= 1)
        setCaption(victim, strFormat("buffer_%d_%02d.png", hit.attributeType, hit.attributeExt),
                   kStatusCaptionTag + index, A, false);
    if (actor != nullptr && hit.iSuckBlood == 1)
        setSuckBlood(actor, hit, A + 0.1f);
    if (actor != nullptr && hit.iRebound == 1)
        setRebound(actor, victim, hit, A + 0.1f);
    // The flag lets one quake start for as long as it stays set, so several shaking hits do not
    // pile up movements on the map.
    if (hit.shake == 1 && !m_earthquake) {
        m_earthquake = true;
        setEarthquake(delay + 0.1f);
    }
    const InjuredOfCartoon* entry = &hit;
    const int generation = m_playbackGeneration;
    // The record entry lives until its camera is dropped, which waits for this count.
    after(this, A, [this, entry, victim, actor, counted, generation] {
        const float settleAt = applyHitResult(*entry, victim, actor);
        if (!counted)
            return;
        after(this, settleAt + kPutBack, [this, victim, generation] {
            // If the playback changed during the wait, this count belongs to the old run and must
            // not be added to the new one.
            if (generation != m_playbackGeneration)
                return;
            settle(victim);
            countOne();
        });
    });
    return A;
}

// Applies the lasting outcome at the moment of impact and returns how long the card still needs
// before it may settle.
float GameBattle::applyHitResult(const InjuredOfCartoon& hit, Node* victim, Node* actor) {
    (void)actor;
    if (hit.addBuff == 1)
        setCombatantBuffer(victim, hit.effectExtID, true);
    else if (hit.addBuff != 0)
        setCombatantBuffer(victim, hit.effectExtID, false);
    // The bar is updated before the death, since setCardDie removes it along with the card's other
    // children.
    if (isAlive(victim))
        setCombatantHaemalStrand(victim, hit.hpPer);
    float settleAt = 0;
    if (hit.ifDead == 1) {
        setCardDie(victim, hit.ifGrave == 1, 0, hit.self_destruction == 1 && hit.deathSkillFlag == 1);
        settleAt = kDieSettle;
    }
    if (hit.dropType > 0) {
        setMemento(victim, hit.dropType, hit.dropNum, settleAt);
        settleAt += kDropSettle;
    }
    // A rebound death starts 0.1 + 0.4 = 0.5 s after impact, so 0.6 s are added to keep the count
    // from finishing before it.
    if (hit.byDead == 1)
        settleAt += kReboundDeathSettle;
    return settleAt + playSacrificeOfCartoon(hit.injuredVec);
}

// Nested hits run side by side, so the result is the longest and not the sum: 0.8 s and 1.2 s give
// 1.2 s. An empty list gives 0.
float GameBattle::playSacrificeOfCartoon(const std::vector<InjuredOfCartoon>& hits) {
    float longest = 0;
    for (std::size_t i = 0; i < hits.size(); ++i)
        longest = std::max(longest, playInjuredOfCartoon(hits[i], static_cast<int>(i), false));
    return longest;
}

// ---- numbers, captions and fates ----

Node* GameBattle::makeNumberFrame(const char* strip, int value, bool withSign) {
    // Values above 999999 are shown as 999999, and the minus is dropped: -35 gives the digits 35.
    // The caller shows the direction through the strip it chooses.
    const std::string digits = strFormat("%d", std::min(std::abs(value), 999999));
    Texture2D* texture = nullptr;
    if (Sprite* probe = getSprite(hiRes(strip)))
        texture = probe->getTexture();
    // Without the strip picture a plain text label is returned, so the caller always gets a node
    // to place.
    if (texture == nullptr) {
        LabelTTF* label = LabelTTF::create((withSign ? "-" : "") + digits, kUiFont, 14);
        return label;
    }
    const Size full = texture->getContentSize();
    const float cell = full.width / kNumberCells;
    Node* number = Node::create();
    float x = 0;
    auto put = [&](int index) {
        // Cells are cut by index: in a strip 240 wide a cell is 20 wide, and the digit 7 starts at
        // 140.
        Sprite* s = Sprite::createWithTexture(texture, Rect(cell * index, 0, cell, full.height));
        s->setAnchorPoint(Point(0, 0));
        s->setPosition(x, 0);
        number->addChild(s);
        x += cell;
    };
    if (withSign)
        put(kSignCell);
    for (char c : digits)
        put(c - '0');
    number->setContentSize(Size(x, full.height));
    return number;
}

// The sign of the value selects the strip, and only a loss also shakes the card. Zero shows
// nothing. The number is attached at once but stays hidden until its time.
void GameBattle::setHarm_Physics(Node* card, int hp, int tag, float at) {
    if (hp == 0 || card == nullptr)
        return;
    Node* number = makeNumberFrame(hp < 0 ? "forGui/no01" : "forGui/no02", hp, false);
    number->ignoreAnchorPointForPosition(false);
    number->setAnchorPoint(Point(0.5f, 0.5f));
    number->setPosition(centreOf(card));
    number->setScale(2.0f);
    number->setVisible(false);
    card->addChild(number, tag, tag);
    shrinkAway(number, at);
    if (hp < 0)
        card->runAction(Sequence::create(DelayTime::create(at), CallFunc::create([this, card] { setShake(card); })));
}

void GameBattle::setCaption(Node* card, const std::string& frame, int tag, float at, bool top) {
    Node* caption = screen_kit::pictureFile(frame, Size(40, 16));
    caption->ignoreAnchorPointForPosition(false);
    caption->setAnchorPoint(Point(0.5f, 0.5f));
    const Size s = card->getContentSize();
    caption->setPosition(top ? Point(s.width / 2, s.height) : centreOf(card));
    caption->setVisible(false);
    card->addChild(caption, tag, tag);
    // A top caption shrinks in place above the card. The other kind starts at the centre and rises
    // 10 units before it is removed.
    if (top) {
        caption->setScale(1.1f);
        shrinkAway(caption, at);
        return;
    }
    caption->runAction(Sequence::create(DelayTime::create(at), Show::create(),
                                        MoveBy::create(kShrinkSeconds, Point(0, 10)), removeSelf()));
}

void GameBattle::setMiss(Node* victim, int tag, float at) {
    Node* caption = screen_kit::pictureFile("injured_00.png", Size(40, 16));
    caption->ignoreAnchorPointForPosition(false);
    caption->setAnchorPoint(Point(0.5f, 0.5f));
    caption->setPosition(centreOf(victim));
    caption->setScale(1.1f);
    victim->addChild(caption, tag, tag);
    caption->runAction(Sequence::create(DelayTime::create(at + 0.2f),
                                        CallFunc::create([this] { playSound(kMissSound); }),
                                        ScaleTo::create(kShrinkSeconds, 0.4f), removeSelf()));
}

// The amount is made positive so that it is drawn with the gain strip and does not shake the card,
// whatever sign the record carries.
void GameBattle::setSuckBlood(Node* actor, const InjuredOfCartoon& hit, float at) {
    if (hit.suckBloodValue != 0)
        setHarm_Physics(actor, std::abs(hit.suckBloodValue), kHitNumberTag + 100, at);
    const int per = hit.suckBloodPer;
    after(this, at, [this, actor, per] {
        if (isAlive(actor))
            setCombatantHaemalStrand(actor, per);
        GameEffectCache::getInstance()->playCartoon_Recycle(actor, kStealEffect, kSuckBloodEffectTag, kStealFrameTime,
                                                            centreOf(actor), false, kEffectScale);
    });
}

void GameBattle::setRebound(Node* actor, Node* victim, const InjuredOfCartoon& hit, float at) {
    // Made negative whatever its recorded sign, so it is drawn as a loss and shakes the actor.
    if (hit.reboundValue != 0)
        setHarm_Physics(actor, -std::abs(hit.reboundValue), kHitNumberTag + 101, at);
    const int per = hit.reboundPer;
    after(this, at, [this, actor, victim, per] {
        setCombatantHaemalStrand(actor, per);
        GameEffectCache::getInstance()->playCartoon_Recycle(victim, kReboundEffect, kReboundEffectTag, kStealFrameTime,
                                                            centreOf(victim), false, kEffectScale);
    });
    if (hit.byDead != 1)
        return;
    const bool grave = hit.byGrave == 1;
    const bool normal = hit.self_destruction == 0;
    // When self_destruction is 1, deathSkillFlag decides whose death uses the second effect: 0 the
    // actor's here, 1 the victim's in applyHitResult.
    const bool deathSkill = hit.self_destruction == 1 && hit.deathSkillFlag == 0;
    if (!normal && !deathSkill)
        return;
    // The death waits until the number has shrunk away, because setCardDie would remove it. The
    // test for life keeps a card that died in the meantime from dying twice.
    after(this, at + kShrinkSeconds, [this, actor, grave, deathSkill] {
        if (isAlive(actor))
            setCardDie(actor, grave, 0, deathSkill);
    });
}

void GameBattle::setCardDie(Node* card, bool grave, float delay, bool deathSkill) {
    if (card == nullptr)
        return;
    // Bars, captions, buff loops and the old state label all go at once. A fresh buff layer and a
    // hidden dead label replace them, since other methods find both by tag. The card counts as
    // dead immediately, even when the effect is delayed.
    card->removeAllChildrenWithCleanup(true);
    const Size s = card->getContentSize();
    card->addChild(clearBox(s.width, s.height), kBuffLayerTag, kBuffLayerTag);
    LabelTTF* state = LabelTTF::create(kStateDead, kUiFont, 12);
    state->setVisible(false);
    card->addChild(state, kStateLabelTag, kStateLabelTag);
    const int effect = deathSkill ? kDeathSkillEffect : kDeathEffect;
    after(this, delay, [this, card, effect] {
        playSound(kDeathSound);
        GameEffectCache::getInstance()->playCartoon_Recycle(card, effect, kDeathEffectTag, kDeathFrameTime,
                                                            centreOf(card), false, kEffectScale);
    });
    if (grave)
        GameEffectCache::getInstance()->playCartoon_UnRecycle(card, kGraveEffect, kGraveEffectTag, kDeathFrameTime,
                                                              centreOf(card), false, 1);
}

void GameBattle::setMemento(Node* card, int dropType, int dropNum, float delay) {
    // Only the two booty kinds have a counter.
    if (dropType != 1 && dropType != 2)
        return;
    const int kind = dropType - 1;
    // The tally changes at once, but the bar shows it only when the icon lands. The total is
    // copied, so with two drops each landing shows the sum that belongs to it.
    m_booty[kind] = saturatingAdd(m_booty[kind], dropNum);
    const int total = m_booty[kind];
    Node* icon = screen_kit::pictureFile(hiRes(strFormat("booty/booty%02d", kind)), Size(20, 20));
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    icon->setPosition(centreOf(card));
    icon->setScale(1.3f);
    card->addChild(icon, kDropIconTag + kind, kDropIconTag + kind);
    Node* side = card->getParent();
    // The icon is a child of the card, so the lineup's top left corner has to be expressed in the
    // card's own coordinates.
    const Point corner =
        side != nullptr ? card->convertToNodeSpace(side->convertToWorldSpace(Point(0, side->getContentSize().height)))
                        : Point();
    icon->runAction(Sequence::create(DelayTime::create(delay), JumpBy::create(0.4f, Point(), 10, 2),
                                     Spawn::create(ScaleTo::create(0.2f, 1.0f), MoveTo::create(0.2f, corner)),
                                     removeSelf()));
    // Matches the icon's path: 0.4 s of hopping in place and 0.2 s of flight.
    after(this, delay + 0.6f, [this, kind, total] {
        Node* bar = topBar();
        if (bar != nullptr)
            setUpSignFrame(bar->getChildByTag(kind), total);
    });
}

void GameBattle::setCombatantBuffer(Node* card, int effect, bool on) {
    Node* layer = card != nullptr ? card->getChildByTag(kBuffLayerTag) : nullptr;
    if (layer == nullptr || effect <= 0)
        return;
    const bool particles = effect >= kParticleEffects;
    // The effect number is reduced to a small tag, 70003 to 3 and 50012 to 12. Starting and
    // stopping must use the same rule, or the running loop is not found.
    const int tag = particles ? effect % kParticleEffects : effect % kLoopTagBase;
    if (!on) {
        if (Node* running = layer->getChildByTag(tag))
            running->removeFromParent();
        return;
    }
    // A card shows one loop at a time, so a new one replaces the old. Stopping a buff that has
    // already been replaced finds no matching tag and leaves the current loop alone.
    layer->removeAllChildrenWithCleanup(true);
    if (!particles) {
        GameEffectCache::getInstance()->playCartoon_UnRecycle(layer, effect, tag, 0.1f, centreOf(layer), false, 1);
        return;
    }
    ParticleBatchNode* batch = ParticleBatchNode::create(strFormat("effect/effect_%d.png", effect), 500);
    ParticleSystemQuad* system = ParticleSystemQuad::create(strFormat("effect/effect_%d.plist", effect));
    if (batch == nullptr || system == nullptr)
        return;
    system->setPosition(centreOf(layer));
    batch->addChild(system);
    layer->addChild(batch, tag, tag);
}

void GameBattle::setShake(Node* card) {
    if (card == nullptr)
        return;
    // The two moves cancel out, so the card ends where it was, even if another movement runs at
    // the same time.
    Action* shake = Sequence::create(MoveBy::create(0.1f, Point(4, 4)), MoveBy::create(0.1f, Point(-4, -4)));
    shake->setTag(kShakeActionTag);
    card->runAction(shake);
}

void GameBattle::setEarthquake(float delay) {
    Node* field = battlefield();
    Node* map = field != nullptr ? field->getChildByTag(kMapTag) : nullptr;
    if (map == nullptr)
        return;
    // Only the map moves, so cards and captions keep their places. The two moves add up to zero
    // and leave the map where it started.
    Action* quake = Sequence::create(DelayTime::create(delay), MoveBy::create(0.1f, Point(4, 4)),
                                     MoveBy::create(0.1f, Point(-4, -4)));
    quake->setTag(kEarthquakeActionTag);
    map->runAction(quake);
}
