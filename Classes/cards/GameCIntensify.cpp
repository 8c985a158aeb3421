/*
 * Runs the screen that feeds material cards to a target card. Entering the stage asks the server
 * for the card's experience; the auto-add button asks for a set of materials, and confirm sends
 * that set. The replies meet in onRefreshInterface, which redraws from the model's record,
 * m_materials and the gains passed as arguments. The gains are not stored, so a refresh with zeros
 * wipes the preview. The card is held by id and looked up for each use, and a reply for another id
 * is ignored.
 */
#include "cards/GameCIntensify.h"

#include "cards/CardUpgradeKit.h"
#include "cards/GameAddition.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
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
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;
namespace cu = card_upgrade;

namespace {

// The number of a request also names its wait overlay: the tap shows it and the matching reply
// handler takes it down.
constexpr int kAutoReply = 10602;
constexpr int kSureReply = 10603;
constexpr int kButtonPriority = screen_kit::kControlTouchPriority;
// The picker's swallowing layer registers after this screen's controls: it sits below them so they
// cannot be tapped through it.
constexpr int kPickerPriority = kButtonPriority - 2;
constexpr float kBoxHeight = 85;
constexpr float kBarHeight = 40;
constexpr float kSuccessSeconds = 0.8f;
const Size kInfoFallback{130, 150};
const Size kBarFallback{100, 12};
const Color3B kWhite{255, 255, 255};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

std::string text(const char* key) {
    // Escaped for the rich labels, which read markup. Plain labels on this screen take the
    // localized string directly.
    return escapeMarkup(LocalizedString(key));
}

std::string gain(int value) {
    // A gain of 12 reads (+12) in green. Zero is written too, as (+0), so the bracket stays in
    // place before materials are chosen.
    return strFormat("<html><t>(+%d)<t/><c>0,255,0<c/><html/>", value);
}

Color3B rowColour(int row) {
    switch (row) {
    case GameCIntensify::kStarRowTag:
        return Color3B{255, 127, 0};
    case GameCIntensify::kLevelRowTag:
        return Color3B{0, 255, 0};
    case GameCIntensify::kStepRowTag:
        return Color3B{177, 71, 177};
    case GameCIntensify::kAttackRowTag:
        return Color3B{51, 136, 138};
    default:
        // Serves the life row. The divider has no title, so makeInfoForm does not ask for its
        // colour.
        return Color3B{128, 25, 16};
    }
}

} // namespace

void registerGameCIntensifyScreen() {
    registerScreen<GameCIntensify>(&WorldScreens::cIntensify);
}

GameCIntensify* GameCIntensify::create() {
    return createAutoreleased<GameCIntensify>();
}

GameCIntensify::GameCIntensify() : UpgradeScreen("GameCIntensify", cu::closeToChannel) {}

void GameCIntensify::onEnter() {
    Layer::onEnter();
    // Sent whenever the screen comes on stage, so gameInit must have stored the card id before
    // that. No overlay is shown, which is why recv_Card_Intensify_Info has none to take down.
    GameApp::send_Card_Intensify_Open(m_cardId, getChannel());
}

Card_Details* GameCIntensify::card() const {
    return GameData::getInstance()->getOneCard(m_cardId);
}

// ---- building ----

bool GameCIntensify::gameInit(Card_Details* card, char channel) {
    // With a null card nothing is built and no id is stored.
    if (card == nullptr)
        return false;
    m_cardId = card->cid;
    // The builders take their frames from these atlases, so they are loaded before buildScreen
    // runs.
    cu::loadAtlases({"forGui/eo", "forGui/ds", "forGui/career"});
    buildScreen(*card, channel);
    return true;
}

void GameCIntensify::buildScreen(const Card_Details& card, char channel) {
    Node* layer = buildSkeleton(channel, "forGui/f78");
    const Size size = layer->getContentSize();
    const float d = cu::spread();

    Node* form = cu::makeCardForm(false);
    cu::showCardForm(form, &card);
    form->setScale(cu::kCardFormScale);
    // Lower edge shared by the card and the info form. With a layer 400 high, a form of 150 and a
    // spread of 4 it is 400 + 8 - 120 - 4 = 284.
    const float a = size.height + 8 - 0.8f * form->getContentSize().height - d;
    form->setPosition(16, a);
    layer->addChild(form, kCardFormTag, kCardFormTag);

    Node* info = makeInfoForm(card);
    info->setScale(0.9f);
    info->setPosition(size.width - info->getContentSize().width - 16, a);
    layer->addChild(info, kInfoFormTag, kInfoFormTag);
    // Finds the info form through forms(), so it has to run after the form was added to the layer.
    showInfoValues(card);

    const float previewBottom = placePreview(layer, makePreviewForm(card), a);
    Node* box = makeMaterialBox(size.width - 32);
    // From a preview edge of 180 and a spread of 4, the box lands at 180 - 4 - 42.5 - 44 = 89.5
    // and the button bar at 45.5.
    const float g = previewBottom - d - kBoxHeight / 2 - 44;
    box->setPosition(16, g);
    layer->addChild(box, kMaterialBoxTag, kMaterialBoxTag);

    Node* bar = makeButtonBar(size.width);
    bar->setPosition(0, g - d - kBarHeight);
    layer->addChild(bar, kButtonBarTag, kButtonBarTag);
    // At this stage only the auto-add button's rect is written; confirm follows with the first
    // refresh.
    writeGuideRects(false);
}

Node* GameCIntensify::makeInfoForm(const Card_Details& card) {
    Node* info = frame("eop00.png", "forGui/eo", kInfoFallback);
    // Makes the position set in buildScreen the form's lower left corner.
    info->setAnchorPoint(Point(0, 0));
    const Size s = info->getContentSize();
    Node* header = frame("eop01.png", "forGui/eo", Size(s.width, 22));
    header->setPosition(s.width / 2, s.height - header->getContentSize().height / 2);
    if (LabelExtShadow* name = cu::outlined(strFormat("%s + %d", card.nickName.c_str(), card.evolve), 14,
                                            screen_kit::starColour(card.grade))) {
        name->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
        header->addChild(name, 0, 0);
    }
    info->addChild(header, kInfoHeaderTag, kInfoHeaderTag);
    // Indexed by row tag minus kStarRowTag, so the order here must follow the tags. The null entry
    // stands for the divider, which leaves the loop before the table is read.
    static const char* const kTitles[] = {"Star_Str", "Level_Str", "Step_Str", nullptr, "Attack_Str", "Life_Str"};
    // The header takes 22 and the lower margin 8, and six rows share the rest. A form 150 high
    // gives rows of 20 with centres at 118, 98, 78, 58, 38 and 18.
    const float rowHeight = (s.height - 22 - 8) / 6;
    for (int row = kStarRowTag; row <= kLifeRowTag; ++row) {
        const float y = s.height - 22 - rowHeight * static_cast<float>(row - kStarRowTag) - rowHeight / 2;
        if (row == kDividerTag) {
            Node* divider = frame("ds02.png", "forGui/ds", Size(s.width - 16, 4));
            divider->setPosition(s.width / 2, y);
            info->addChild(divider, row, row);
            continue;
        }
        Node* line = Node::create();
        line->setContentSize(Size(s.width - 16, rowHeight));
        // A plain node is placed by its lower left corner, hence the half row taken off the centre
        // height.
        line->setPosition(8, y - rowHeight / 2);
        if (LabelTTF* title = screen_kit::label(LocalizedString(kTitles[row - kStarRowTag]), 12, rowColour(row))) {
            title->setAnchorPoint(Point(0, 0.5f));
            title->setPosition(0, rowHeight / 2);
            line->addChild(title, kRowTitleTag, kRowTitleTag);
        }
        info->addChild(line, row, row);
    }
    // The star and step rows show pictures, not numbers.
    if (Node* stars = info->getChildByTag(kStarRowTag)) {
        Node* value = Node::create();
        // The grade is held between 0 and 9, so an odd value cannot draw a negative or overlong
        // row. Grade 3 gives three stars, set one star width plus 4 apart.
        for (int i = 0; i < std::clamp<int>(card.grade, 0, 9); ++i) {
            if (Node* star = screen_kit::halfPicture("forGui/pair06", true)) {
                star->setPosition(static_cast<float>(i) * (star->getContentSize().width + 4), 0);
                value->addChild(star, i, i);
            }
        }
        value->setPosition(48, stars->getContentSize().height / 2);
        stars->addChild(value, kRowValueTag, kRowValueTag);
    }
    if (Node* steps = info->getChildByTag(kStepRowTag)) {
        Node* value = Node::create();
        // Nine pips are drawn whatever the card; those below evolve use the lit picture, so evolve
        // 3 lights the first three. The pitch is 2 less than a pip's width, so neighbours overlap
        // slightly.
        for (int i = 0; i < 9; ++i) {
            if (Node* pip = screen_kit::halfPicture("forGui/pair00", i < card.evolve)) {
                pip->setPosition(static_cast<float>(i) * (pip->getContentSize().width - 2), 0);
                value->addChild(pip, i, i);
            }
        }
        value->setPosition(48, steps->getContentSize().height / 2);
        steps->addChild(value, kRowValueTag, kRowValueTag);
    }
    return info;
}

void GameCIntensify::showInfoValues(const Card_Details& card) {
    Node* info = child(forms(), kInfoFormTag);
    if (info == nullptr)
        return;
    // Level, attack and life are the rows with numbers. The star and step pictures use the same
    // value tag but are not listed here, so they stay as makeInfoForm built them.
    const std::pair<int, int> values[] = {
        {kLevelRowTag, card.level}, {kAttackRowTag, card.attack}, {kLifeRowTag, card.life}};
    for (const auto& [row, value] : values) {
        Node* line = info->getChildByTag(row);
        if (line == nullptr)
            continue;
        // Takes the old number away first, otherwise the new one would be drawn over it.
        line->removeChildByTag(kRowValueTag, true);
        if (LabelExtShadow* number = cu::outlined(strFormat("%d", value), 14, kWhite)) {
            // Anchored at the right edge, so longer numbers grow to the left and stay inside the
            // row.
            number->setAnchorPoint(Point(1, 0.5f));
            number->setPosition(line->getContentSize().width, line->getContentSize().height / 2);
            line->addChild(number, kRowValueTag, kRowValueTag);
        }
    }
}

Node* GameCIntensify::makePreviewForm(const Card_Details& card) {
    Node* preview = cu::makePreviewForm("Card_Intensify_Preview_Str");
    const Size p = preview->getContentSize();
    const float quarter = p.width / 4;
    // Both columns start with the present level, as no gain is known yet. The tags let showPreview
    // rewrite them in place.
    const std::pair<int, std::string> levels[] = {{kLevelNowTag, strFormat("Lev:%d", card.level)},
                                                  {kLevelNextTag, strFormat("Lev:%d", card.level)}};
    for (const auto& [tag, markup] : levels) {
        if (LabelExtHTML* level = cu::rich(markup, 12)) {
            // The columns are centred at one and three quarters of the width: 70 and 210 on a form
            // 280 wide.
            level->setPosition(tag == kLevelNowTag ? quarter : 3 * quarter, p.height - 24);
            preview->addChild(level, tag, tag);
        }
    }
    for (int tag : {kValuesNowTag, kValuesNextTag}) {
        const char* format = tag == kValuesNowTag ? "%s: %d" : "%s:%d";
        // The row has no size of its own; its two texts sit at 6 and -8 around its origin, 14
        // apart.
        Node* row = Node::create();
        row->setPosition(tag == kValuesNowTag ? quarter : 3 * quarter, p.height / 2 - 14);
        if (LabelExtHTML* life = cu::rich(strFormat(format, text("Life_Str").c_str(), card.life), 12)) {
            life->setPosition(0, 6);
            row->addChild(life, kLifeTextTag, kLifeTextTag);
        }
        if (LabelExtHTML* attack = cu::rich(strFormat(format, text("Attack_Str").c_str(), card.attack), 12)) {
            attack->setPosition(0, -8);
            row->addChild(attack, kAttackTextTag, kAttackTextTag);
        }
        preview->addChild(row, tag, tag);
    }
    return preview;
}

Node* GameCIntensify::makeMaterialBox(float width) {
    Node* box = cu::framedBox("forGui/squared10", Size(width, kBoxHeight));
    auto* list = new GameTableView(Rect(), kButtonPriority, true);
    list->autorelease();
    list->setContentSize(Size(width, kBoxHeight));
    list->setTableViewdDelegate(this);
    // Heights in the 85-unit box run downwards: slots at 58.5, experience gain at 34.5, bar at
    // 22.5, and the cost 4 above the lower edge. The slot height is repeated in onRefreshInterface
    // and has to stay the same there.
    cu::placeSlots(list, width, kBoxHeight / 2 + 16, {});
    box->addChild(list, kSlotListTag, kSlotListTag);
    if (LabelTTF* expGain = screen_kit::label(fillNumbers(LocalizedString("Equipment_ExpAdd_Str"), {0}), 12, kWhite)) {
        expGain->setPosition(width / 2, kBoxHeight / 2 - 8);
        box->addChild(expGain, kExpGainTag, kExpGainTag);
    }
    Node* bar = frame("eop05.png", "forGui/eo", kBarFallback);
    bar->setPosition(width / 2, kBoxHeight / 2 - 20);
    if (LabelTTF* numbers = screen_kit::label("0/0", 10, kWhite)) {
        numbers->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        // Order 2 leaves 1 free for the fill that showExperience adds, so the numbers stay
        // readable on top of it.
        bar->addChild(numbers, 2, kBarTextTag);
    }
    box->addChild(bar, kExpBarTag, kExpBarTag);
    LabelExtHTML* cost = cu::rich(fillNumbers(LocalizedString("Card_Intensify_Intensify_Cost_Str"), {0}), 12, 0.8f);
    if (cost != nullptr) {
        cost->setPosition(width / 2, cost->getContentSize().height / 2 + 4);
        box->addChild(cost, kCostTag, kCostTag);
    }
    return box;
}

Node* GameCIntensify::makeButtonBar(float width) {
    Node* closeFace = frame("eops_0.png", "forGui/eo", Size(60, 32));
    Node* autoFace = frame("eops_4.png", "forGui/eo", Size(60, 32));
    // 1/6, 1/2 and 5/6 are the middles of three equal parts of the strip.
    return makeButtonStrip(
        width, kBarHeight,
        {{kCloseTag, menu_selector(GameCIntensify::onCloseCallback), closeFace, 1.0f / 6},
         {kAutoAddTag, menu_selector(GameCIntensify::onAddAutoCallback), autoFace, 0.5f},
         {kSureTag, menu_selector(GameCIntensify::onIntensifySureCallback), cu::captionFace("eops_5.png"), 5.0f / 6}});
}

// ---- refreshing ----

void GameCIntensify::onRefreshInterface(const Card_Details& card, int levelGain, int expGain, int lifeGain,
                                        int attackGain, int cost, bool success) {
    // The mark goes on the card form, which none of the steps below rebuilds, so it survives the
    // refresh.
    if (success)
        showSuccess();
    showInfoValues(card);
    showPreview(card, levelGain, lifeGain, attackGain);
    Node* box = child(forms(), kMaterialBoxTag);
    if (Node* list = child(box, kSlotListTag)) {
        // Callers must set m_materials before the refresh, since the thumbnails are taken from it.
        // A card the model no longer has gives 0 instead of being left out, so slot and id keep
        // the same index.
        std::vector<int> thumbnails;
        for (std::int32_t id : m_materials) {
            const Card_Details* material = GameData::getInstance()->getOneCard(id);
            thumbnails.push_back(material != nullptr ? material->S : 0);
        }
        cu::placeSlots(list, list->getContentSize().width, kBoxHeight / 2 + 16, thumbnails);
    }
    showExperience(card, expGain);
    cu::setRich(child(box, kCostTag), fillNumbers(LocalizedString("Card_Intensify_Intensify_Cost_Str"), {cost}));
    writeGuideRects(true);
}

void GameCIntensify::showPreview(const Card_Details& card, int levelGain, int lifeGain, int attackGain) {
    Node* preview = child(forms(), kPreviewFormTag);
    if (preview == nullptr)
        return;
    // Level 12 with a gain of 3 reads Lev:12 (+3) on the left and Lev:15 on the right. The gain is
    // a forecast and is not written to the card.
    cu::setRich(preview->getChildByTag(kLevelNowTag), strFormat("Lev:%d ", card.level) + gain(levelGain));
    cu::setRich(preview->getChildByTag(kLevelNextTag),
                strFormat("Lev:%d", screen_kit::shownSum(card.level, levelGain)));
    const std::string life = text("Life_Str");
    const std::string attack = text("Attack_Str");
    Node* now = preview->getChildByTag(kValuesNowTag);
    cu::setRich(child(now, kLifeTextTag), strFormat("%s%d", life.c_str(), card.life) + gain(lifeGain));
    cu::setRich(child(now, kAttackTextTag), strFormat("%s:%d", attack.c_str(), card.attack) + gain(attackGain));
    Node* next = preview->getChildByTag(kValuesNextTag);
    // The right column holds the sums: life 500 with a gain of 40 becomes 540.
    cu::setRich(child(next, kLifeTextTag), strFormat("%s:%d", life.c_str(), card.life + lifeGain));
    cu::setRich(child(next, kAttackTextTag), strFormat("%s:%d", attack.c_str(), card.attack + attackGain));
}

void GameCIntensify::showExperience(const Card_Details& card, int expGain) {
    Node* box = child(forms(), kMaterialBoxTag);
    // The gain changes this text alone. The bar below shows what the card has now, so it does not
    // move when materials are added.
    if (auto* expText = dynamic_cast<LabelTTF*>(child(box, kExpGainTag)))
        expText->setString(fillNumbers(LocalizedString("Equipment_ExpAdd_Str"), {expGain}));
    Node* bar = child(box, kExpBarTag);
    if (bar == nullptr)
        return;
    if (auto* numbers = dynamic_cast<LabelTTF*>(bar->getChildByTag(kBarTextTag)))
        numbers->setString(strFormat("%d/%d", card.exp, card.expNext));
    // The fill is built anew for each refresh; without the removal, a longer old fill would still
    // show beneath a shorter new one.
    bar->removeChildByTag(kBarFillTag, true);
    const float share = cu::fillShare(card.exp, card.expNext);
    Node* fill = cu::makeBarFill(share, Size(kFillWidth, kBarFallback.height - 4));
    bar->addChild(fill, 1, kBarFillTag);
}

void GameCIntensify::showSuccess() {
    // The mark hangs on a layer inside the card form, so it moves and scales with the card.
    Node* layer = child(child(forms(), kCardFormTag), cu::kFormSuccessTag);
    if (layer == nullptr)
        return;
    Node* mark = picture("forGui/f161", "png", Size(80, 30));
    const Size s = layer->getContentSize();
    mark->setPosition(s.width / 2, mark->getContentSize().height / 2);
    // Rises by half the layer's height in 0.8 seconds: with a layer of 150 and a mark 30 high,
    // from 15 to 90. The callback receives the mark itself and removes it, so no pointer to it is
    // kept and repeated successes do not pile up.
    mark->runAction(Sequence::create(DelayTime::create(0), MoveBy::create(kSuccessSeconds, Point(0, s.height / 2)),
                                     CallFuncN::create([](Node* done) { done->removeFromParent(); })));
    layer->addChild(mark, 1);
}

void GameCIntensify::writeGuideRects(bool afterRefresh) {
    TutorialGuide& guide = tutorialGuide();
    Node* bar = child(forms(), kButtonBarTag);
    // Two stretches of the tutorial, steps 10 and 15, point at the same buttons, so each rect is
    // stored in two slots.
    if (!afterRefresh) {
        const Rect autoAdd = screen_kit::settledGuideBox(child(bar, kAutoAddTag), this);
        guide.setGuideRect(GuideSlot::StrengthenAutoAdd10_13, autoAdd);
        guide.setGuideRect(GuideSlot::StrengthenAutoAdd15_13, autoAdd);
        return;
    }
    const Rect sure = screen_kit::settledGuideBox(child(bar, kSureTag), this);
    guide.setGuideRect(GuideSlot::StrengthenConfirm10_15, sure);
    guide.setGuideRect(GuideSlot::StrengthenConfirm15_15, sure);
    // Checked on each refresh, but the step changes only if the guide is waiting at 10_14 or
    // 15_14. The confirm rects are written first, so they are in place when the new step begins.
    if (guide.takesOverAt(GuideStep::Step10_14))
        guide.enter(GuideStep::Step10_15, this);
    else if (guide.takesOverAt(GuideStep::Step15_14))
        guide.enter(GuideStep::Step15_15, this);
}

// ---- replies ----

void GameCIntensify::recv_Card_Intensify_Info(ByteArray* reply, ActionId) {
    const std::int32_t id = reply->read_int();
    const std::int32_t expCur = reply->read_int();
    const std::int32_t expMax = reply->read_int();
    // Checked before anything is written, so a short reply or one for another card leaves the
    // model and the screen as they were.
    if (reply->failed() || id != m_cardId)
        return;
    Card_Details* target = card();
    if (target == nullptr)
        return;
    // Written to the model's own record, because showExperience reads the bar's figures from
    // there.
    target->exp = expCur;
    target->expNext = expMax;
    log("expCur = %d,expMax = %d", expCur, expMax);
    // Opening starts with no materials, and the zeros below clear the gains and the cost to match.
    m_materials.clear();
    onRefreshInterface(*target, 0, 0, 0, 0, 0, false);
}

void GameCIntensify::recv_Card_Intensify_Add(ByteArray* reply, ActionId actionId) {
    // Uses the action id of the reply, so the overlay shown under kAutoReply goes away when the
    // reply carries 10602. It runs before the checks, so a bad reply does not leave the screen
    // covered.
    GameGc::disappear(static_cast<int>(actionId), false);
    const std::int32_t id = reply->read_int();
    // Read unsigned, so a byte of 200 means 200 levels; the count further down is read signed.
    const int levelGain = reply->read_uchar();
    const std::int32_t expGain = reply->read_int();
    const std::int32_t lifeGain = reply->read_int();
    const std::int32_t attackGain = reply->read_int();
    // A count of 128 or more reads as an empty list.
    const int count = std::max<int>(reply->read_char(), 0);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < count && !reply->failed(); ++i)
        ids.push_back(reply->read_int());
    // The cost comes after the ids, so the whole list must be read before it, including ids beyond
    // the five slots.
    const std::int32_t cost = reply->read_int();
    Card_Details* target = card();
    if (reply->failed() || id != m_cardId || target == nullptr)
        return;
    // Five slots: ids beyond them have nowhere to show and are not sent.
    if (ids.size() > static_cast<std::size_t>(cu::kSlots))
        ids.resize(cu::kSlots);
    // The list is cut but not filled up: seven ids become five, three stay three. Filling it would
    // add zeros that confirm would send as card ids. The old list is replaced only after the
    // checks above.
    m_materials = std::move(ids);
    log("addLevel=%d addExp=%d addLife=%d addAct=%d costTemp=%d", levelGain, expGain, lifeGain, attackGain, cost);
    onRefreshInterface(*target, levelGain, expGain, lifeGain, attackGain, cost, false);
}

void GameCIntensify::recv_Card_Intensify(ByteArray* reply, ActionId) {
    GameGc::disappear(kSureReply, false);
    const std::int32_t id = reply->read_int();
    const std::int8_t result = reply->read_char();
    Card_Details* target = card();
    if (reply->failed() || id != m_cardId || target == nullptr)
        return;
    // The fed cards are gone from the choice, and with the list empty confirm does nothing until
    // new materials arrive.
    m_materials.clear();
    // The reply carries no figures, so the level and values drawn are those the model holds at
    // this moment. A result other than 1 refreshes without the success mark, and the flights start
    // either way.
    onRefreshInterface(*target, 0, 0, 0, 0, 0, result == 1);
    startFlights(child(forms(), kCardFormTag));
}

// ---- the feeding animation ----

void GameCIntensify::onFlightsLanded() {
    Node* layer = animationLayer();
    Node* form = child(forms(), kCardFormTag);
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    // Half of the window's width beyond 320 is added to the layer's middle: a layer of 320 in a
    // window of 480 gives 160 + 80 = 240. The height is three quarters of the layer's.
    GameEffectCache::getInstance()->playCartoon_Recycle(
        layer, kEndEffect, kEndEffect, 0.1f, Point(s.width / 2 + (winSize().width - 320) / 2, s.height * 3 / 4), false,
        1);
    if (form != nullptr) {
        // The bounding box includes the form's scale, so its middle is the middle of the card as
        // drawn; the unscaled content size would miss it.
        const Rect card = form->boundingBox();
        cu::addParticles(layer, kGlowEffect,
                         Point(card.origin.x + card.size.width / 2, card.origin.y + card.size.height / 2));
    }
    // Ends the cartoon state at once, so confirm is open again while the effects are still
    // playing.
    endCartoon();
}

// ---- taps ----

void GameCIntensify::onAddAutoCallback(Object*) {
    // The server chooses the materials; they come back through recv_Card_Intensify_Add, which
    // fills the slots and the preview.
    GameGc::show(kAutoReply);
    GameApp::send_Card_Intensify_ADD_Auto(m_cardId);
}

void GameCIntensify::onIntensifySureCallback(Object*) {
    // Without materials there is nothing to send, and during the animation a second tap would
    // confirm again.
    if (m_materials.empty() || getCartoon())
        return;
    GameGc::show(kSureReply);
    GameApp::send_Card_Intensify_Sure(m_cardId, m_materials);
}

bool GameCIntensify::notifyForIndex(GameTableView*, int, int) {
    Card_Details* target = card();
    // A tap on any slot opens the picker, whichever index is passed. The tag check allows one
    // picker at a time.
    if (target == nullptr || getChildByTag(kPickerTag) != nullptr)
        return true;
    GameAddition* picker = GameAddition::create();
    if (picker == nullptr)
        return true;
    // Set before addChild, since a layer registers for touches when it comes on stage.
    picker->setMenuHandlerPriorityAsRewrite(kPickerPriority);
    // Hands over the owned cards whose first EDU entry is 1, and the target last. The pointers
    // still belong to the model; the picker is given no ownership.
    for (const auto& [id, owned] : GameData::getInstance()->myCardsKnapsack) {
        if (owned->EDU[0] == 1)
            picker->setBundled(BundledObject{nullptr, owned.get()});
    }
    picker->setBundled(BundledObject{nullptr, target});
    BundledVariate variate;
    variate.targetId = m_cardId;
    picker->setBundledVariate(variate);
    picker->setIStatus(0);
    // Follows the setBundled calls, so the picker has its cards and the target's id when it builds
    // its list. The slot count is passed along with the mode.
    picker->gameInit(GameAddition::kListCards, GameAddition::kIntensify, cu::kSlots);
    picker->setfullScreen(false, false, true);
    picker->setOriginal(false, false, true);
    picker->setPosition(0, 0);
    addChild(picker, kPickerTag, kPickerTag);
    return true;
}
