/*
 * Draws a damage ranking as a popup picture with a headline, one line of place, name and damage
 * per entry, and a button that takes the whole panel down. harmRanking() and harmRankingTwo()
 * choose the tag, title picture, list height and whether there is a bottom box, then leave the
 * drawing to build(). The list is read while the nodes are made and no reference to it is kept, so
 * later changes to it do not reach an open popup.
 */
#include "modes/GameBCampaignExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <cstdlib>

using namespace engine;
using screen_kit::child;
using screen_kit::label;
using screen_kit::picture;

namespace {

const Color3B kGold{230, 182, 15};
constexpr float kListWidth = 284;

} // namespace

GameBCampaignExt* GameBCampaignExt::create() {
    return createAutoreleased<GameBCampaignExt>();
}

GameBCampaignExt::GameBCampaignExt() : HubPanel("GameBCampaignExt", Textures::kKeep) {}

bool GameBCampaignExt::init() {
    // A transparent full-window layer and the content layer over all of it.
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kContentTag);
}

// Claims the touch wherever it lands, so a tap beside the picture does not close the popup; that
// is left to ondetermineCallback().
bool GameBCampaignExt::ccTouchBegan(Touch*, Event*) {
    log("GameBCampaignExt---->ccTouchBegan");
    return true;
}

// The 0 is the tag build() gives the backdrop picture inside its ranking layer, so the two have to
// change together.
Node* GameBCampaignExt::backdrop(int tag) const {
    return child(getChildByTag(tag), 0);
}

void GameBCampaignExt::harmRanking(std::vector<BCampaignRanking>& list) {
    for (const BCampaignRanking& row : list)
        log("bCampaignRanking.niackName = %s,bCampaignRanking.harmValue = %d,bCampaignRanking.ranking = %d",
            row.niackName.c_str(), row.harmValue, row.ranking);
    build(list, kPreviousTag, "forGui/f137", 258, true);
}

void GameBCampaignExt::harmRankingTwo(std::vector<BCampaignRanking>& list) {
    build(list, kCurrentTag, "forGui/f138", 364, false);
}

// Adds a new layer on each call and removes none, so a popup expects one call per tag. Positions
// are worked out from the size of the backdrop picture, counted from its lower left corner.
void GameBCampaignExt::build(std::vector<BCampaignRanking>& list, int tag, const char* title, float listHeight,
                             bool bottomBox) {
    const Size window = Director::getInstance()->getWinSize();
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height);
    layer->setPosition(0, 80);
    addChild(layer, tag, tag);
    Node* back = picture("popup/explain", "png", Size(300, 420));
    back->setAnchorPoint(Point(0, 0));
    back->setPosition(0, 0);
    layer->addChild(back, 0, 0);
    const Size s = back->getContentSize();

    Node* face = picture("forGui/b6", "png", Size(90, 34));
    Node* caption = picture("forGui/f139", "png", Size(40, 16));
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption, 0, 0);
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameBCampaignExt::ondetermineCallback), face,
                                               controlPriority())) {
        close->setPosition(s.width / 2, close->getContentSize().height + 8);
        back->addChild(close, kCloseTag, kCloseTag);
    }
    Node* headline = picture("popup/headline", "png", Size(260, 40));
    const Size h = headline->getContentSize();
    headline->setPosition(s.width / 2, s.height - h.height / 2 - 16);
    Node* name = picture(title, "png", Size(80, 20));
    name->setPosition(h.width / 2, h.height / 2 - 2);
    headline->addChild(name, 0, 0);
    back->addChild(headline, kHeadlineTag, kHeadlineTag);

    LayerColor* rows = LayerColor::create(Color4B{0, 0, 0, 0}, kListWidth, listHeight);
    // A layer ignores its anchor point by default; without this line the position below would set
    // its lower left corner instead of its centre.
    rows->ignoreAnchorPointForPosition(false);
    rows->setAnchorPoint(Point(0.5f, 0.5f));
    // Keeps the list's top edge 50 below the picture's top, whatever its height. On a 420 high
    // backdrop the 258 list is centred at 241 and spans 112 to 370, the 364 list is centred at 188
    // and spans 6 to 370.
    rows->setPosition(s.width / 2, s.height - listHeight / 2 - 50);
    // Tags run on across all nodes of the list. A label that could not be made uses up no tag, so
    // a node's tag cannot be computed from its row index.
    int tagOf = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BCampaignRanking& row = list[i];
        Node* strip = picture("forGui/extSpace", "png", Size(260, 30));
        // With strips 30 high the step between rows is 37: in the 258 list the first row is at
        // 211, the sixth at 26 and the seventh at -11, below the area.
        const float rowHeight = strip->getContentSize().height;
        // No scrolling: rows past the area's height lie outside it.
        const float y = (listHeight - 10) - (rowHeight / 2 + 22) * static_cast<float>(i + 1);
        strip->setAnchorPoint(Point(0, 0.5f));
        strip->setPosition(0, y);
        rows->addChild(strip, 0, tagOf++);
        if (LabelTTF* place = label(strFormat("%d", row.ranking), 14, kGold)) {
            place->setPosition(12, y);
            rows->addChild(place, 1, tagOf++);
        }
        if (LabelTTF* who = label(row.niackName, 14, kGold)) {
            who->setAnchorPoint(Point(0, 0.5f));
            who->setPosition(24, y);
            rows->addChild(who, 1, tagOf++);
        }
        Node* icon = picture("nicon/p_10", "png", Size(16, 16));
        icon->setPosition(134, y);
        rows->addChild(icon, 1, tagOf++);
        // Widened before the sign is dropped, because the lowest int has no positive counterpart
        // in int: -2147483648 is shown as 2147483648.
        const long long damage = std::llabs(static_cast<long long>(row.harmValue));
        if (LabelTTF* harm = label(strFormat("%lld", damage), 14, kGold)) {
            harm->setAnchorPoint(Point(0, 0.5f));
            harm->setPosition(148, y);
            rows->addChild(harm, 1, tagOf++);
        }
    }
    back->addChild(rows, kListTag, kListTag);

    if (!bottomBox)
        return;
    LayerColor* box = LayerColor::create(Color4B{0, 0, 0, 0}, kListWidth, 114);
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(Point(0.5f, 0.5f));
    box->setPosition(s.width / 2, 114);
    if (Texture2D* texture = addTexture2DCache(FIT_STR("forGui/squared3", "png", true))) {
        Size size(280, 80);
        const Size t = texture->getContentSize();
        if (Node* tile = getScale9Tile(texture, Size(t.width / 3, t.height / 3), size)) {
            tile->setPosition(kListWidth / 2, 57);
            box->addChild(tile, 0, 0);
        }
    }
    if (LabelTTF* text = label("Here is the location of the string", 14, kGold)) {
        text->setAnchorPoint(Point(0, 0.5f));
        text->setPosition(4, 57);
        box->addChild(text, 1, 1);
    }
    back->addChild(box, kBottomBoxTag, kBottomBoxTag);
}

void GameBCampaignExt::ondetermineCallback(Object*) {
    log("button");
    // Leaving the parent can drop the last reference to this panel while its own method is still
    // running; the extra reference keeps it alive until the method returns.
    RefPtr<GameBCampaignExt> keep(this);
    removeFromParentAndCleanup(true);
}
