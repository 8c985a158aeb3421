/*
 * Runs the evolving screen as a cycle of build, offer, confirm and animation. gameInit builds the
 * whole node tree from the card alone, with zeros and an empty second card where the offer will
 * go. A reply is parsed into a local Offer, moved into the members by takeOffer, and drawn by
 * onRefreshInterface, which finds the built nodes by tag. Confirm sends the card id; its reply
 * brings the next offer and starts the flights, and onFlightsLanded shows the evolved card before
 * the screen accepts another confirm.
 */
#include "cards/GameCEvolve.h"

#include "cards/CardUpgradeKit.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "SkeletonFramework/Kit/Screen/ShownNumber.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Card_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
namespace cu = card_upgrade;

namespace {

constexpr int kOpenReply = 10610;
constexpr int kSureReply = 10611;
constexpr float kBoxHeight = 85;
constexpr float kBarHeight = 35;
constexpr int kShownEffectTag = 1;

// The nickname is escaped because the line is drawn as markup; a name holding tag characters would
// otherwise be read as tags. With evolve 2 the line ends in +2.
std::string nameLine(const Card_Details& card) {
    return strFormat("%s+%d", escapeMarkup(card.nickName).c_str(), card.evolve);
}

// The present value with what the evolution changes: green with a plus when it grows, red when it falls.
std::string changeText(const std::string& title, int now, int next) {
    // The title goes in as markup, so callers pass it escaped. From 120 to 150 the value reads 120
    // (+30) in green; from 150 to 120 it reads 120's difference as (-30) in red, the minus coming
    // from the number itself. Equal values get no bracket.
    const std::string plain = strFormat("%s:%d", title.c_str(), now);
    if (next > now)
        return plain + strFormat("<html><t> (+%d)<t/><c>0,255,0<c/><html/>", screen_kit::shownDifference(next, now));
    if (next < now)
        return plain + strFormat("<html><t> (%d)<t/><c>255,0,0<c/><html/>", screen_kit::shownDifference(next, now));
    return plain;
}

std::string countText(const IntroduceStruct& material) {
    const int needed = material.values[1];
    const int owned = material.values[2];
    // The colour applies to the owned count alone. Owning 3 of 5 gives a red 3 followed by /5;
    // owning exactly 5 is enough and gives white.
    return strFormat("<html><t>%d<t/><c>%s<c/><html/>/%d", owned, owned >= needed ? "255,255,255" : "255,0,0", needed);
}

} // namespace

void registerGameCEvolveScreen() {
    registerScreen<GameCEvolve>(&WorldScreens::cEvolve);
}

GameCEvolve* GameCEvolve::create() {
    return createAutoreleased<GameCEvolve>();
}

GameCEvolve::GameCEvolve() : UpgradeScreen("GameCEvolve", cu::closeToChannel) {}

Card_Details* GameCEvolve::card() const {
    // The record is looked up by id on each call, so the screen holds no pointer that could
    // outlive the model's record. Callers must handle null.
    return GameData::getInstance()->getOneCard(m_cardId);
}

// ---- building ----

bool GameCEvolve::gameInit(Card_Details* card, char channel) {
    if (card == nullptr)
        return false;
    // The id is stored rather than the pointer. m_sustainable is still 0 at this point, so confirm
    // does nothing until an offer has arrived.
    m_cardId = card->cid;
    cu::loadAtlases({"forGui/eo", "forGui/career"});
    buildScreen(*card, channel);
    return true;
}

void GameCEvolve::buildScreen(const Card_Details& card, char channel) {
    Node* layer = buildSkeleton(channel, "forGui/f77");
    const Size size = layer->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const float d = cu::spread();

    Node* current = cu::makeCardForm(true);
    cu::showCardForm(current, &card);
    current->setScale(cu::kCardFormScale);
    const Size f = current->getContentSize();
    // Leaves 0.8 of the form's height plus the spread below the layer's top. With a layer 400
    // high, a form of 150 and a spread of 4, base is 276 and the cards sit at 280.
    const float base = size.height + 0.2f * f.height - d - f.height;
    current->setPosition(16, base + 4);
    layer->addChild(current, kCardFormTag, kCardFormTag);
    Node* next = cu::makeCardForm(true);
    // The second card starts empty because its figures come with the offer; onRefreshInterface
    // fills it from m_preview.
    cu::showCardForm(next, nullptr);
    next->setScale(cu::kCardFormScale);
    next->setPosition(size.width - 0.8f * f.width, base + 4);
    layer->addChild(next, kPreviewCardTag, kPreviewCardTag);

    const float previewBottom = placePreview(layer, makePreviewForm(card), base);
    Node* box = makeMaterialBox(size.width - 32);
    // Stacks downwards from the preview's lower edge, with 4 more units of air on windows taller
    // than 480. From 180 with a spread of 4, a taller window puts the box at 87 and the button bar
    // at 48; a window of 480 gives 91 and 52.
    const float n = previewBottom - d - (window.height > 480 ? 4 : 0) - kBoxHeight;
    box->setPosition(16, n);
    layer->addChild(box, kMaterialBoxTag, kMaterialBoxTag);

    Node* bar = makeButtonBar(size.width);
    bar->setPosition(0, n - d - kBarHeight);
    layer->addChild(bar, kButtonBarTag, kButtonBarTag);
    // Comes last because the rects are measured from nodes that must already be in the layer.
    writeGuideRects();
}

Node* GameCEvolve::makePreviewForm(const Card_Details& card) {
    Node* preview = cu::makePreviewForm("Card_Evolve_Preview_Str");
    const Size p = preview->getContentSize();
    const float quarter = p.width / 4;
    // Both plates show the present name until an offer arrives, the first with a +0 as
    // placeholder.
    const std::string lines[] = {nameLine(card) + "<html><t> (+0)<t/><c>0,255,0<c/><html/>", nameLine(card)};
    for (int i = 0; i < 2; ++i) {
        Node* plate = frame("eop01.png", "forGui/eo", Size(110, 20));
        // The factor 1 + 2 * i gives the first and third quarter, the middles of the two halves:
        // 70 and 210 on a form 280 wide.
        plate->setPosition(quarter * static_cast<float>(1 + 2 * i), p.height - 18);
        if (LabelExtHTML* line = cu::rich(lines[i], 14)) {
            line->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
            plate->addChild(line, kNameLineTag, kNameLineTag);
        }
        // Adding i to the first tag must yield the second: onRefreshInterface looks the right-hand
        // plate up as kNameNextTag, and the value rows below depend on kValuesNextTag in the same
        // way.
        preview->addChild(plate, kNameNowTag + i, kNameNowTag + i);
    }
    const std::string life = escapeMarkup(LocalizedString("Life_Str"));
    const std::string attack = escapeMarkup(LocalizedString("Attack_Str"));
    for (int i = 0; i < 2; ++i) {
        Node* row = Node::create();
        row->setPosition(quarter * static_cast<float>(1 + 2 * i), p.height / 2 - 12);
        // The second format has no place for the trailing 0 passed below; the gain is shown in the
        // left column alone.
        const char* format = i == 0 ? "%s:%d<html><t> (+%d)<t/><c>0,255,0<c/><html/>" : "%s:%d";
        if (LabelExtHTML* attackText = cu::rich(strFormat(format, attack.c_str(), card.attack, 0), 12)) {
            attackText->setPosition(0, 6);
            row->addChild(attackText, kAttackTextTag, kAttackTextTag);
        }
        if (LabelExtHTML* lifeText = cu::rich(strFormat(format, life.c_str(), card.life, 0), 12)) {
            lifeText->setPosition(0, -8);
            row->addChild(lifeText, kLifeTextTag, kLifeTextTag);
        }
        preview->addChild(row, kValuesNowTag + i, kValuesNowTag + i);
    }
    return preview;
}

Node* GameCEvolve::makeMaterialBox(float width) {
    Node* box = cu::framedBox("forGui/squared10", Size(width, kBoxHeight));
    auto* list = new GameTableView(Rect(), -128, true);
    list->autorelease();
    list->setContentSize(Size(width, kBoxHeight));
    // Slot taps reach notifyForIndex, which does nothing on this screen: the materials are set by
    // the server and cannot be chosen.
    list->setTableViewdDelegate(this);
    box->addChild(list, kSlotListTag, kSlotListTag);
    LabelExtHTML* cost = cu::rich(fillNumbers(LocalizedString("Card_Evolve_Evolve_Cost_Str"), {0}), 12, 0.8f);
    if (cost != nullptr) {
        cost->setPosition(width / 2, cost->getContentSize().height - 4);
        box->addChild(cost, kCostTag, kCostTag);
    }
    // Placed without thumbnails for now. The height must match the one in showMaterials, or the
    // slots would jump when the offer arrives.
    cu::placeSlots(list, width, kBoxHeight / 2 + 8, {});
    return box;
}

Node* GameCEvolve::makeButtonBar(float width) {
    Node* closeFace = cu::captionFace("eops_0.png");
    Node* sureFace = cu::captionFace("eops_9.png");
    // 0.25 and 0.75 are the middles of the strip's two halves.
    return makeButtonStrip(width, kBarHeight,
                           {{kCloseTag, menu_selector(GameCEvolve::onCloseCallback), closeFace, 0.25f},
                            {kSureTag, menu_selector(GameCEvolve::onEvolveSureCallback), sureFace, 0.75f}});
}

void GameCEvolve::writeGuideRects() {
    TutorialGuide& guide = tutorialGuide();
    guide.setGuideRect(GuideSlot::EvolvePreview, screen_kit::guideBox(child(forms(), kPreviewFormTag)));
    // The guide moves on only if it is waiting at step 18_3. The preview's rect is written before
    // that step change.
    if (guide.takesOverAt(GuideStep::Step18_3))
        guide.enter(GuideStep::Step18_4, this);
    guide.setGuideRect(GuideSlot::EvolveConfirm, screen_kit::guideBox(child(child(forms(), kButtonBarTag), kSureTag)));
}

// ---- refreshing ----

void GameCEvolve::onRefreshInterface() {
    const Card_Details* current = card();
    cu::showCardForm(child(forms(), kCardFormTag), current);
    cu::showCardForm(child(forms(), kPreviewCardTag), m_preview.get());
    Node* preview = child(forms(), kPreviewFormTag);
    // The texts compare the card with its preview, so they need both records. If either is missing
    // they keep their former content, while the card forms above are still updated.
    if (preview != nullptr && current != nullptr && m_preview != nullptr) {
        cu::setRich(child(preview->getChildByTag(kNameNowTag), kNameLineTag), nameLine(*current));
        cu::setRich(child(preview->getChildByTag(kNameNextTag), kNameLineTag), nameLine(*m_preview));
        const std::string life = escapeMarkup(LocalizedString("Life_Str"));
        const std::string attack = escapeMarkup(LocalizedString("Attack_Str"));
        Node* now = preview->getChildByTag(kValuesNowTag);
        // The left column carries the change and the right column the plain result: attack 300
        // going to 360 reads 300 (+60) beside 360.
        cu::setRich(child(now, kAttackTextTag), changeText(attack, current->attack, m_preview->attack));
        cu::setRich(child(now, kLifeTextTag), changeText(life, current->life, m_preview->life));
        Node* next = preview->getChildByTag(kValuesNextTag);
        cu::setRich(child(next, kLifeTextTag), strFormat("%s:%d", life.c_str(), m_preview->life));
        cu::setRich(child(next, kAttackTextTag), strFormat("%s:%d", attack.c_str(), m_preview->attack));
    }
    showMaterials();
    cu::setRich(child(child(forms(), kMaterialBoxTag), kCostTag),
                fillNumbers(LocalizedString("Card_Evolve_Evolve_Cost_Str"), {m_cost}));
}

void GameCEvolve::showMaterials() {
    Node* list = child(child(forms(), kMaterialBoxTag), kSlotListTag);
    if (list == nullptr)
        return;
    std::vector<int> thumbnails;
    for (const Material& material : m_materials)
        thumbnails.push_back(material.values[0]);
    // The slots have to be placed before the loop, which finds them by index as tag and hangs the
    // count texts on them.
    cu::placeSlots(list, list->getContentSize().width, kBoxHeight / 2 + 8, thumbnails);
    for (std::size_t i = 0; i < m_materials.size() && i < static_cast<std::size_t>(cu::kSlots); ++i) {
        Node* slot = list->getChildByTag(static_cast<int>(i));
        // An entry that needs nothing gets no count text, so it does not read 0/0.
        if (slot == nullptr || m_materials[i].values[1] == 0)
            continue;
        if (LabelExtHTML* count = cu::rich(countText(m_materials[i]), 12)) {
            // Puts the text's upper edge 4 units below the slot: a text 14 high is centred at -11.
            count->setPosition(slot->getContentSize().width / 2, -4 - count->getContentSize().height / 2);
            slot->addChild(count, kSlotCountTag, kSlotCountTag);
        }
    }
}

// ---- replies ----

bool GameCEvolve::readOffer(ByteArray& reply, Offer& offer) {
    // The reads follow the order of the fields in the reply and must not be rearranged. ihave is
    // not part of the layout and is set here. The record is local until the whole layout has been
    // read.
    auto preview = std::make_unique<Card_Details>();
    preview->L = reply.read_int();
    preview->nickName = reply.read_string();
    preview->grade = reply.read_char();
    preview->evolve = reply.read_char();
    preview->level = reply.read_int();
    preview->life = reply.read_int();
    preview->attack = reply.read_int();
    preview->ihave = 1;
    log("card_Details->lIcon:%d nickName:%s star:%d step%d level:%d life:%d attack:%d ihave:%d", preview->L,
        preview->nickName.c_str(), preview->grade, preview->evolve, preview->level, preview->life, preview->attack,
        preview->ihave);
    // A count of 128 or more reads as an empty list.
    const int count = std::max<int>(reply.read_char(), 0);
    std::vector<Material> materials;
    // Stops at the first failed read, so a count larger than the data does not add entries without
    // end to the list.
    for (int i = 0; i < count && !reply.failed(); ++i) {
        Material material;
        material.values[0] = reply.read_int();
        material.values[1] = reply.read_short();
        material.values[2] = reply.read_int();
        log("material.icon:%d value:%d temp:%d", material.values[0], material.values[1], material.values[2]);
        materials.push_back(material);
    }
    // The cost follows the last material, so all entries have to be read first, even those beyond
    // the five slots. On failure the caller drops its Offer, with whatever was written to it.
    offer.cost = reply.read_int();
    if (reply.failed())
        return false;
    // Five slots; further entries have nowhere to show.
    materials.resize(cu::kSlots);
    // The list now has exactly five entries: seven are cut to five, and three are filled up with
    // two default ones.
    offer.preview = std::move(preview);
    offer.materials = std::move(materials);
    return true;
}

void GameCEvolve::takeOffer(Offer offer) {
    // Replaces preview, materials and cost together, so the screen does not mix figures from two
    // replies. The former preview is freed here.
    m_preview = std::move(offer.preview);
    m_materials = std::move(offer.materials);
    m_cost = offer.cost;
}

void GameCEvolve::recv_Card_Evolve_Open(ByteArray* reply, ActionId) {
    GameGc::disappear(kOpenReply, false);
    Offer offer;
    if (!readOffer(*reply, offer))
        return;
    // This reply has no flag for further evolving; a readable offer in itself means that confirm
    // may be used.
    m_sustainable = 1;
    takeOffer(std::move(offer));
    onRefreshInterface();
}

void GameCEvolve::recv_Card_Evolve(ByteArray* reply, ActionId) {
    GameGc::disappear(kSureReply, false);
    const std::int32_t id = reply->read_int();
    const std::int8_t sustainable = reply->read_char();
    // The id comes from the reply and may differ from m_cardId. The model must already hold a card
    // under it, or the reply is dropped.
    Card_Details* current = GameData::getInstance()->getOneCard(id);
    if (reply->failed() || current == nullptr)
        return;
    Offer offer;
    if (sustainable != 0) {
        log("-------------------------------------->可以进阶了<----------------------");
        if (!readOffer(*reply, offer))
            return;
    } else {
        log("-------------------------------------->不能进阶了<----------------------");
        // With no further step, the preview becomes a copy of the present card. Each difference is
        // then 0, so changeText adds no brackets, and the empty materials and zero cost clear the
        // rest. A copy is needed because m_preview owns its record while the model owns current.
        offer.preview = std::make_unique<Card_Details>();
        Card_Details& copy = *offer.preview;
        copy.L = current->L;
        copy.nickName = current->nickName;
        copy.grade = current->grade;
        copy.evolve = current->evolve;
        copy.level = current->level;
        copy.life = current->life;
        copy.attack = current->attack;
        copy.ihave = 1;
        offer.materials.resize(cu::kSlots);
        offer.cost = 0;
    }
    // Members change only from here on, after both branches have finished reading. card() must
    // already find the new id when the refresh below runs.
    m_cardId = id;
    m_sustainable = sustainable;
    takeOffer(std::move(offer));
    onRefreshInterface();
    startFlights(child(forms(), kPreviewCardTag));
}

// ---- the evolving animation ----

void GameCEvolve::onFlightsLanded() {
    Node* layer = animationLayer();
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    // Alpha 128 of 255 dims the screen to about half behind the effect and the card.
    layer->addChild(LayerColor::create(Color4B{0, 0, 0, 128}, s.width, s.height), 0);
    const Point centre(s.width / 2, s.height / 2);
    GameEffectCache::getInstance()->playCartoon_UnRecycle(layer, kLoopEffect, kShownEffectTag, 0.1f, centre, false, 2);
    Node* shown = cu::makeCardForm(true);
    // The reply has already switched m_cardId, so this draws the card as the model holds it after
    // evolving.
    cu::showCardForm(shown, card());
    shown->setAnchorPoint(Point(0.5f, 0.5f));
    shown->ignoreAnchorPointForPosition(false);
    shown->setPosition(centre);
    layer->addChild(shown, kShownCardTag, kShownCardTag);
    // The cartoon state lasts through the two seconds of display, which keeps confirm blocked
    // until endCartoon. The layer is asked for again because time has passed since it was fetched.
    layer->runAction(Sequence::create(DelayTime::create(kShowSeconds), CallFunc::create([this] {
                                          endCartoon();
                                          if (Node* done = animationLayer())
                                              done->removeAllChildrenWithCleanup(true);
                                      })));
}

// ---- taps ----

void GameCEvolve::onEvolveSureCallback(Object*) {
    if (getCartoon() || m_sustainable == 0)
        return;
    // The overlay goes up under the number that recv_Card_Evolve takes down, so the two must
    // match.
    GameGc::show(kSureReply);
    GameApp::send_Card_Evolve_Sure(m_cardId);
}
