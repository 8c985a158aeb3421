/*
 * Builds the pieces the two card upgrade screens are put together from, and runs their flight
 * animation. buildFrame lays down the backdrop and two transparent layers of its size, and the
 * forms go on the layer it returns. makeCardForm makes a blank form once, and showCardForm then
 * fills it again for each card by swapping children under fixed tags. placeSlots makes the slot
 * nodes that flyFromSlots later takes as starting points. Nothing is stored here between calls:
 * the node tree and its tags are the only shared state, so a changed tag has to change wherever
 * children are looked up.
 */
#include "cards/CardUpgradeKit.h"

#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "cards/CardsKit.h"
#include "hub/GameWorld.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;
using screen_kit::frame;
using screen_kit::picture;

namespace card_upgrade {

namespace {

// The card form has this size whether or not its art loads, and the positions in makeCardForm and
// showCardForm are worked out from it. The title and slot sizes below are used only for missing
// pictures, while the preview size is the default of the shorter makePreviewForm.
const Size kCardFormSize{140, 200};
const Size kTitleFallback{320, 40};
const Size kSlotSize{48, 48};
const Size kPreviewFallback{288, 64};
constexpr int kFlightTag = 7;

// Effect 3101 with "png" gives "effect/effect_3101.png"; the particle image and its plist differ
// only in the ending.
std::string effectName(int effect, const char* ext) {
    return strFormat("effect/effect_%d.%s", effect, ext);
}

// The result is in the node's own space, where its children are placed: a 140 x 200 form gives
// (70, 100).
Point centreOf(const Node* node) {
    return Point(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

} // namespace

float spread() {
    // A window 480 high gives 0 and one 568 high gives 11; a lower window gives a negative gap.
    return (Director::getInstance()->getWinSize().height - 480) / 8;
}

void loadAtlases(const std::vector<const char*>& names) {
    for (const char* name : names)
        addSpriteFrameCache(FIT_STR(name, "png", true), FIT_STR(name, "plist", true));
}

// The content layer must have its final size before this runs, because every position is derived
// from it. With content 400 high, a title of 40 and a backdrop picture of 300, the title's centre
// is at 380 and the backdrop's lower edge at 60.
Node* buildFrame(Node* content, const char* titleImage) {
    const Size size = content->getContentSize();
    Node* title = frame("eop08.png", "forGui/eo", kTitleFallback);
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height - t.height / 2);
    Node* titleText = picture(titleImage, "png", Size(80, 24));
    titleText->setPosition(t.width / 2, t.height / 2 + 2);
    title->addChild(titleText, 0);
    content->addChild(title, kTitleTag, kTitleTag);

    Node* backdrop = picture("forGui/d6", "jpg", Size(screen_kit::kDesignWidth, size.height - t.height));
    const Size b = backdrop->getContentSize();
    // Anchored at the middle of its lower edge, so its y is that edge and can serve as the layers'
    // origin below.
    backdrop->setAnchorPoint(Point(0.5f, 0));
    backdrop->setPosition(size.width / 2, size.height - t.height - b.height);
    for (int side = 0; side < 2; ++side) {
        Node* strip = picture("forGui/sidebar", "png", Size(8, b.height));
        const float w = strip->getContentSize().width;
        // The strips lie outside the backdrop: a strip 8 wide is centred at -4 on the left and at
        // the backdrop's width + 4 on the right.
        strip->setPosition(side == 0 ? -w / 2 : b.width + w / 2, b.height / 2);
        backdrop->addChild(strip, 0);
    }
    if (Node* box = framedBox("forGui/squared6", b)) {
        box->setPosition(0, 0);
        backdrop->addChild(box, 1);
    }
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    // The lower-left corner of the backdrop. Both layers start here, so a point on one has the
    // same coordinates on the other, and a card's position can be used as a flight's target.
    const Point origin(size.width / 2 - b.width / 2, backdrop->getPositionY());
    LayerColor* animation = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    animation->setPosition(origin);
    // The tags double as z-orders: animation is 3 and forms is 2, so particles draw over the
    // cards.
    content->addChild(animation, kAnimationTag, kAnimationTag);
    LayerColor* forms = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    forms->setPosition(origin);
    content->addChild(forms, kFormsTag, kFormsTag);
    return forms;
}

Node* framedBox(const char* name, const Size& size) {
    Size boxSize = size;
    Node* box = nullptr;
    if (Texture2D* texture = addTexture2DCache(FIT_STR(name, "png", true))) {
        // The picture is taken as a 3 x 3 grid, so one of 30 x 30 is cut into cells of 10 x 10.
        const Size cell(texture->getContentSize().width / 3, texture->getContentSize().height / 3);
        box = getScale9Tile(texture, cell, boxSize);
    }
    if (box == nullptr)
        box = Node::create();
    // Set for the tiled box and the empty node alike, so callers can lay out children from
    // getContentSize whichever they got.
    box->setContentSize(size);
    box->setAnchorPoint(Point(0, 0));
    // With the anchor out of play a position names the box's lower-left corner, which is why
    // buildFrame can put it at (0, 0) of the backdrop.
    box->ignoreAnchorPointForPosition(true);
    return box;
}

Node* makePreviewForm(const char* titleKey) {
    return makePreviewForm(titleKey, kPreviewFallback);
}

Node* makePreviewForm(const char* titleKey, const Size& size) {
    Node* preview = framedBox("forGui/squared10", size);
    const Size p = preview->getContentSize();
    Node* header = frame("eop03.png", "forGui/eo", Size(120, 20));
    // Centred on the top edge, so half of the headline stands above the box. At the default 288 x
    // 64 it lies at (144, 64) and the arrow at (144, 32).
    header->setPosition(p.width / 2, p.height);
    if (LabelExtShadow* title = outlined(LocalizedString(titleKey), 14, Color3B{255, 255, 0})) {
        title->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
        header->addChild(title, 0, 0);
    }
    preview->addChild(header, kPreviewHeaderTag, kPreviewHeaderTag);
    Node* arrow = frame("eop04.png", "forGui/eo", Size(24, 16));
    arrow->setPosition(p.width / 2, p.height / 2);
    preview->addChild(arrow, kPreviewArrowTag, kPreviewArrowTag);
    return preview;
}

Node* captionFace(const char* caption) {
    Node* face = picture("forGui/b5", "png", Size(90, 32));
    Node* text = frame(caption, "forGui/eo", Size(48, 20));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 1);
    return face;
}

LabelExtShadow* outlined(const std::string& text, float size, const Color3B& colour) {
    LabelExtShadow* made = getShadowLabel(text.c_str(), kUiFont, size, kLabelTypePlain);
    // Null is passed on rather than replaced, so a caller has to test the label before placing it.
    if (made == nullptr)
        return nullptr;
    made->setStrokeColor(Color3B{0, 0, 0});
    made->setTextColor(colour);
    made->setString(text);
    return made;
}

LabelExtHTML* rich(const std::string& markup, float size, float textureScale) {
    LabelExtHTML* label = LabelExtHTML::create(markup, kUiFont, size, Color3B{255, 255, 255},
                                               screen_kit::kControlTouchPriority, false, textureScale);
    if (label == nullptr)
        return nullptr;
    // Switched off before the anchor is set to the centre, so that a position given to the label
    // means its middle.
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(Point(0.5f, 0.5f));
    return label;
}

void setRich(Node* node, const std::string& markup) {
    // The cast also yields null for a null node, so a label that could not be made needs no test
    // by the caller.
    if (auto* label = dynamic_cast<LabelExtHTML*>(node))
        label->setString(markup);
}

// ---- the large card form ----

Node* makeCardForm(bool stepBadge) {
    Node* form = Node::create();
    form->setContentSize(kCardFormSize);
    const Point middle = centreOf(form);
    // Empty nodes take the four picture tags until showCardForm swaps them out, so a lookup by
    // these tags finds a node even before the first card is shown.
    for (int tag : {kFormFrameTag, kFormColumnTag, kFormPortraitTag, kFormCareerTag}) {
        Node* empty = Node::create();
        empty->setPosition(middle);
        form->addChild(empty, tag, tag);
    }
    if (LabelExtShadow* name = outlined("nickName", 14, Color3B{255, 255, 255})) {
        name->setPosition(kCardFormSize.width / 2, 16);
        // Hidden because its text is only a filler; showCardForm makes it visible once there is a
        // card.
        name->setVisible(false);
        form->addChild(name, kFormNameTag, kFormNameTag);
    }
    if (stepBadge) {
        Node* badge = frame("eop06.png", "forGui/eo", Size(28, 28));
        // Half its own size in from the top right corner: a badge of 28 x 28 is centred at (126,
        // 186).
        badge->setPosition(kCardFormSize.width - badge->getContentSize().width / 2,
                           kCardFormSize.height - badge->getContentSize().height / 2);
        form->addChild(badge, kFormBadgeTag, kFormBadgeTag);
    }
    // A see-through layer over the whole form with the highest z-order, so what is put on it
    // appears above the picture, the name and the badge.
    LayerColor* success = LayerColor::create(Color4B{0, 0, 0, 0}, kCardFormSize.width, kCardFormSize.height);
    form->addChild(success, kFormSuccessTag, kFormSuccessTag);
    return form;
}

// Can be called again and again on one form: what depends on the card is removed by tag and made
// anew, or has its text and visibility reset, so nothing of the card before stays behind.
void showCardForm(Node* form, const Card_Details* card) {
    if (form == nullptr)
        return;
    // Held to 0 to 9 so that the number always makes a two-digit picture name, such as
    // "frame/ilCase09" for grade 12.
    const int star = card != nullptr ? cards_kit::clampIndex(card->grade, 0, 9) : 0;
    const Point middle = centreOf(form);
    auto replace = [form](int tag, int z, Node* node, const Point& at) {
        // The old child goes first; otherwise two children would carry the tag and a later lookup
        // could find the outdated one.
        form->removeChildByTag(tag, true);
        node->setPosition(at);
        form->addChild(node, z, tag);
    };
    replace(kFormFrameTag, 0, picture(strFormat("frame/ilCase%02d", star).c_str(), "png", kCardFormSize), middle);
    Node* column = picture(strFormat("frame/ilColumn%02d", star).c_str(), "png", Size(kCardFormSize.width, 30));
    // The z-order differs from the tag on purpose of layering: the column has tag 1 but z 2, which
    // puts it over the portrait with tag 2 and z 1. Half its height up, it rests on the form's
    // lower edge.
    replace(kFormColumnTag, 2, column, Point(middle.x, column->getContentSize().height / 2));
    const int large = card != nullptr ? card->L : 1;
    replace(kFormPortraitTag, 1, picture(strFormat("cThumbnails/cThumbnails_%d", large).c_str(), "png", Size(120, 180)),
            middle);
    const int career = card != nullptr ? cards_kit::clampIndex(card->career, 0, 9) : 0;
    Node* icon = frame(strFormat("career%02d.png", career), "forGui/career", Size(24, 24));
    replace(kFormCareerTag, 3, icon, Point(kCardFormSize.width - 16 - 12, 20));
    // The evolving screen shows no career.
    icon->setVisible(form->getChildByTag(kFormBadgeTag) == nullptr && card != nullptr);
    // The name label may be missing, since outlined can return null in makeCardForm; the cast then
    // fails and the rest of the form is still drawn.
    if (auto* name = dynamic_cast<LabelExtShadow*>(form->getChildByTag(kFormNameTag))) {
        name->setString(card != nullptr ? card->nickName : std::string("nickName"));
        name->setTextColor(screen_kit::starColour(card != nullptr ? card->grade : 0));
        name->setVisible(card != nullptr);
    }
    if (Node* badge = form->getChildByTag(kFormBadgeTag)) {
        // The digits are rebuilt on every call, so the old ones have to leave the badge first. A
        // card with evolve 3 shows 3, and no card shows 0.
        badge->removeChildByTag(kBadgeDigitsTag, true);
        if (LabelExtShadow* digits =
                outlined(strFormat("%d", card != nullptr ? card->evolve : 0), 12, Color3B{255, 255, 255})) {
            digits->setPosition(centreOf(badge));
            badge->addChild(digits, 0, kBadgeDigitsTag);
        }
    }
}

// ---- material slots ----

Node* makeSlot(int thumbnail) {
    Node* slot = picture("frame/issCase00", "png", kSlotSize);
    // An empty slot is the frame alone, without a child under kSlotThumbTag, so that tag's absence
    // tells an empty slot from a filled one.
    if (thumbnail == 0)
        return slot;
    Node* thumb = picture(strFormat("cThumbnails/cThumbnails_%d", thumbnail).c_str(), "png", Size(100, 100));
    // Half scale brings the 100 x 100 fallback down to 50 x 50, about the size of the 48 x 48
    // slot.
    thumb->setScale(0.5f);
    thumb->setPosition(centreOf(slot));
    slot->addChild(thumb, 1, kSlotThumbTag);
    return slot;
}

// Calling it again replaces the slots in place. A list shorter than five leaves the remaining
// slots empty, and entries past the fifth are ignored.
void placeSlots(Node* list, float width, float y, const std::vector<int>& thumbnails) {
    for (int i = 0; i < kSlots; ++i) {
        list->removeChildByTag(i, true);
        const int thumbnail = i < static_cast<int>(thumbnails.size()) ? thumbnails[static_cast<std::size_t>(i)] : 0;
        Node* slot = makeSlot(thumbnail);
        // With a width of 332 the step is 30, so the slots are centred at 46, 106, 166, 226 and
        // 286: evenly spaced, with a margin of 16 at both ends.
        slot->setPosition((width - 32) / 10 * static_cast<float>(2 * i + 1) + 16, y);
        list->addChild(slot, i, i);
    }
}

float fillShare(int current, int needed) {
    // Tested first because a needed amount of 0 would divide by zero. Otherwise 50 of 200 gives
    // 0.25, 300 of 200 is cut to 1 and a negative amount to 0.
    if (needed <= 0)
        return 0;
    return std::clamp(static_cast<float>(current) / static_cast<float>(needed), 0.0f, 1.0f);
}

Node* makeBarFill(float share, const Size& fallback) {
    Node* fill = nullptr;
    if (Sprite* sprite = getSprite(FIT_STR("forGui/eop09", "png", true))) {
        const Size whole = sprite->getContentSize();
        // Narrows the piece of the picture that is shown instead of scaling it, so the art is not
        // squeezed. A picture 200 wide at share 0.25 shows its left 50; share should lie within 0
        // to 1, as fillShare returns it.
        sprite->setTextureRect(Rect(0, 0, whole.width * share, whole.height));
        fill = sprite;
    } else {
        fill = Node::create();
        fill->setContentSize(Size(fallback.width * share, fallback.height));
    }
    // Anchored at the lower-left corner, so the bar grows to the right as the share rises.
    fill->setAnchorPoint(Point(0, 0));
    fill->setPosition(2, 0);
    return fill;
}

// ---- animations ----

int flyFromSlots(Node* layer, Node* list, Node* box, const Point& target, const std::function<void()>& arrived) {
    // Done before the checks, so what an earlier run left on the layer is gone even when no flight
    // starts.
    layer->removeAllChildrenWithCleanup(true);
    // With 0 flights arrived is never called, so a caller waiting for arrivals has to go on by
    // itself when it gets 0.
    if (list == nullptr || box == nullptr)
        return 0;
    LayerColor* holder =
        LayerColor::create(Color4B{0, 0, 0, 0}, box->getContentSize().width, box->getContentSize().height);
    // The box may have another parent than the layer, so its lower-left corner is taken through
    // world space into the layer's space.
    holder->setPosition(layer->convertToNodeSpace(box->convertToWorldSpace(Point(0, 0))));
    layer->addChild(holder, 0);
    ParticleBatchNode* batch = ParticleBatchNode::create(effectName(kFlightEffect, "png"), 500);
    if (batch != nullptr)
        holder->addChild(batch, 0);
    // Goal and starts are all brought into the holder's space, in which the flyers move. Only then
    // does their difference give the path: from (50, 20) to (150, 220) the move is (100, 200).
    const Point goal = holder->convertToNodeSpace(layer->convertToWorldSpace(target));
    int flights = 0;
    // Each child of the list counts, filled or not. A list made by placeSlots therefore gives five
    // flights even when some slots are empty.
    for (Node* slot : list->getChildren()) {
        const Point start = holder->convertToNodeSpace(list->convertToWorldSpace(slot->getPosition()));
        Node* flyer = nullptr;
        ParticleSystemQuad* system =
            batch != nullptr ? ParticleSystemQuad::create(effectName(kFlightEffect, "plist")) : nullptr;
        if (system != nullptr) {
            batch->addChild(system, 0, kFlightTag);
            flyer = system;
        } else {
            // Without the art the flight still takes its time, so the animation ends as it would.
            flyer = Node::create();
            holder->addChild(flyer, 0, kFlightTag);
        }
        flyer->setPosition(start);
        // Each flight carries its own copy of arrived, because the flights end after this method
        // has returned. It must hold a function, as calling an empty std::function throws.
        flyer->runAction(Sequence::create(MoveBy::create(kFlightSeconds, Point(goal.x - start.x, goal.y - start.y)),
                                          CallFuncN::create([arrived](Node* done) {
                                              // Taken off its parent before the report, so a
                                              // callback that looks at the layer no longer finds
                                              // this flyer.
                                              done->removeFromParent();
                                              arrived();
                                          })));
        ++flights;
    }
    // The caller can count arrivals against this number: the animation is over when arrived has
    // run that many times.
    return flights;
}

void addParticles(Node* layer, int effect, const Point& at) {
    ParticleBatchNode* batch = ParticleBatchNode::create(effectName(effect, "png"), 500);
    ParticleSystemQuad* system = ParticleSystemQuad::create(effectName(effect, "plist"));
    // Both parts are needed, so if either could not be made neither is added to the layer.
    if (batch == nullptr || system == nullptr)
        return;
    system->setPosition(at);
    batch->addChild(system);
    layer->addChild(batch, 1);
}

void closeToChannel(char channel) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    GameData* model = GameData::getInstance();
    switch (channel) {
    case 0:
        world->gotoTroops(model->troopsData.get());
        return;
    case 1:
        // Opening the bag depends on this check: true leads to the home page instead, at the
        // world's present joint angle.
        if (world->onRequest_Expand_Knapsack(0))
            world->gotoHomePage(model->homePageData.get(), world->getJointAngle(), false);
        else
            world->gotoKnapsack(0);
        return;
    default:
        return;
    }
}

} // namespace card_upgrade
