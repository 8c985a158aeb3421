/*
 * Shows a piece of equipment beside the form it evolves into, with a preview of its attributes and
 * up to five materials. gameInit builds the screen with placeholder values; the two recv_ handlers
 * fill it later, each preparing a local Offer, moving it into the members and redrawing through
 * onRefreshInterface. The redraw finds nodes by the tags the building code gave them, so both
 * sides must agree on tags and line positions. The piece is held by id and looked up again when
 * needed. An evolve reply also starts the flights, and onFlightsLanded carries the effect to its
 * end.
 */
#include "equipment/GameEvolve.h"

#include "cards/CardUpgradeKit.h"
#include "equipment/EquipUpgradeScreen.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Item_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::picture;
namespace cu = card_upgrade;

namespace {

constexpr int kSureReply = 10531;
constexpr float kBoxHeight = 50;
constexpr float kPreviewHeight = 96;
// Attribute rows are spaced by this plus 8, so 24 points apart, both when built and when
// refreshed.
constexpr float kRowHeight = 16;
// Highest frame index that setLargeGoodsForm asks for; larger grades are clamped to it.
constexpr int kLastStar = 9;
// Smallest size of one attribute in a reply: a char, a string without text and an int, in the
// order readOffer reads them. Change it together with that loop.
constexpr std::size_t kAttributeBytes = 1 + 2 + 4;
constexpr int kShownEffectTag = 1;
const Color3B kWhite{255, 255, 255};

// Strictly more than 480, so a window of exactly 480 points counts as short.
bool tallWindow() {
    return Director::getInstance()->getWinSize().height > 480;
}

// The large picture of a piece: its frame by star and its image; no piece shows frame 1 and image 4.
void setLargeGoodsForm(Node* card, const Item_Details* item) {
    // onRefreshInterface passes the result of a tag lookup straight in, so a missing card is
    // accepted here.
    if (card == nullptr)
        return;
    // The clamp keeps the frame name within 00 to 09: a grade of 12 loads iglCase09, a negative
    // one iglCase00.
    const int star = item != nullptr ? std::clamp<int>(item->grade, 0, kLastStar) : 1;
    const int image = item != nullptr ? item->L : 4;
    // Old pictures go first, so the same card can be redrawn in place; its position, scale and tag
    // survive.
    card->removeChildByTag(GameEvolve::kCardFrameTag, true);
    card->removeChildByTag(GameEvolve::kCardPictureTag, true);
    Node* back = picture(strFormat("frame/iglCase%02d", star).c_str(), "png", Size(140, 200));
    const Size c = back->getContentSize();
    // The card takes the size of the frame picture, which buildScreen then reads to position the
    // card.
    card->setContentSize(c);
    back->setPosition(c.width / 2, c.height / 2);
    card->addChild(back, 0, GameEvolve::kCardFrameTag);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", image).c_str(), "png", Size(100, 140));
    art->setPosition(c.width / 2, c.height / 2);
    card->addChild(art, 1, GameEvolve::kCardPictureTag);
}

Node* makeLargeGoodsForm(const Item_Details* item) {
    Node* card = Node::create();
    setLargeGoodsForm(card, item);
    return card;
}

// The title strip: the picture and the outlined orange title.
Node* makeSignForm(const char* pictureName, const std::string& title) {
    Node* back = picture(pictureName, "png", Size(320, 36));
    Node* strip = screen_kit::formOn(back, Point(0.5f, 0.5f), 0);
    if (LabelExtShadow* text = cu::outlined(title, 14, Color3B{255, 127, 0})) {
        text->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
        strip->addChild(text, 1, 1);
    }
    return strip;
}

// Replaces the line with this tag, centred across the parent. The tag doubles as the z order. If
// no label can be made, the old line is still removed and the place stays blank.
void centreLine(Node* parent, int tag, const std::string& markup, float y) {
    parent->removeChildByTag(tag, true);
    if (LabelExtHTML* line = cu::rich(markup, 14)) {
        line->setPosition(parent->getContentSize().width / 2, y);
        parent->addChild(line, tag, tag);
    }
}

// The name is escaped because the result is parsed as markup by centreLine; the step is appended,
// so step 3 reads as the name followed by +3.
std::string nameAndStep(const Item_Details& item) {
    return strFormat("%s+%d", escapeMarkup(item.nickName).c_str(), item.number);
}

// Builds owned/needed, colouring the owned number red while it falls short. With 3 owned and 5
// needed it reads 3/5 with a red 3; with 5 owned the 5 is white.
std::string countText(const IntroduceStruct& material) {
    const int needed = material.values[0];
    const int owned = material.type;
    return strFormat("<html><t>%d<t/><c>%s<c/><html/>/%d", owned, owned < needed ? "255,0,0" : "255,255,255", needed);
}

} // namespace

void registerGameEvolveScreen() {
    registerScreen<GameEvolve>(&WorldScreens::evolve);
}

GameEvolve* GameEvolve::create() {
    return createAutoreleased<GameEvolve>();
}

GameEvolve::GameEvolve() : UpgradeScreen("GameEvolve", &EquipUpgradeScreen::closeToChannel) {}

GameEvolve::~GameEvolve() {
    clearMemory();
}

// Looks the record up on each call instead of keeping a pointer, so callers must test for null; id
// 0 means that no piece has been set.
Item_Details* GameEvolve::item() const {
    return m_itemId != 0 ? GameData::getInstance()->getOneGoods(m_itemId) : nullptr;
}

// Drops the evolved form and the materials but leaves the id and the sustainable flag. References
// obtained through evolved() or materials() do not survive this.
void GameEvolve::clearMemory() {
    m_evolveDetails.reset();
    m_materialVec.clear();
}

// ---- building ----

bool GameEvolve::gameInit(Item_Details* record, char channel) {
    // Both checks come before any change, so a refused call leaves the screen as it was.
    Node* content = getChildByTag(cu::kContentTag);
    if (record == nullptr || content == nullptr)
        return false;
    m_itemId = record->gid;
    setChannel(channel);
    // Clearing the content lets gameInit run again on the same screen without doubling its nodes.
    content->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas("forGui/eo");
    buildScreen(*record);
    return true;
}

// Lays the screen out from the top down: title, cards, preview, material box, buttons. Each
// position derives from the one above, so a changed height moves whatever follows.
void GameEvolve::buildScreen(const Item_Details& record) {
    Node* content = getChildByTag(cu::kContentTag);
    const Size size = content->getContentSize();
    const float e = cu::spread();

    Node* title = makeSignForm("forGui/commonality00", LocalizedString("Equipment_Evolve_Str"));
    const float strip = title->getContentSize().height;
    title->setPosition(size.width / 2, size.height - strip / 2);
    content->addChild(title, cu::kTitleTag, cu::kTitleTag);

    Node* backdrop = screen_kit::formOn(
        picture("forGui/d6", "jpg", Size(screen_kit::kDesignWidth, size.height - strip)), Point(0.5f, 0), 0);
    const Size b = backdrop->getContentSize();
    // The backdrop hangs from the title strip. With a content height of 400, a strip of 36 and a
    // backdrop of 380, y0 is -16 and the surplus runs off the bottom.
    const float y0 = size.height - strip - b.height;
    backdrop->setPosition(size.width / 2, y0);
    content->addChild(backdrop, cu::kBackdropTag, cu::kBackdropTag);

    LayerColor* effects = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
    content->addChild(effects, cu::kAnimationTag, cu::kAnimationTag);
    // Same size and place as the backdrop, so positions inside the form count from the backdrop's
    // lower left corner.
    LayerColor* form = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    form->setPosition(size.width / 2 - b.width / 2, y0);
    content->addChild(form, cu::kFormsTag, cu::kFormsTag);

    // The cards at the family's scale, so that the buttons stay above the bottom bar on a 480-point window.
    Node* current = makeLargeGoodsForm(&record);
    current->setScale(EquipUpgradeScreen::kFormScale);
    // Scaling a node does not change its content size, so the height must be multiplied by the
    // scale here. yc is the cards' lower edge.
    const float yc = b.height - e - 8 - EquipUpgradeScreen::kFormScale * current->getContentSize().height;
    screen_kit::place(current, Point(0, 0), Point(16, yc));
    form->addChild(current, kItemCardTag, kItemCardTag);
    // The evolved form is unknown until a reply arrives, so this card starts as the placeholder
    // and is redrawn under the same tag.
    Node* next = makeLargeGoodsForm(nullptr);
    next->setScale(EquipUpgradeScreen::kFormScale);
    screen_kit::place(next, Point(0, 0), Point(b.width / 2 + 16, yc));
    form->addChild(next, kEvolvedTag, kEvolvedTag);

    Node* preview = makePreviewForm(record);
    // yp is the preview's centre, while yb below is the box's lower edge. With e at 0 and yc at
    // 240, yp is 184, yb is 86 (82 in a tall window) and the button strip starts at 38 (34).
    const float yp = yc - e - 8 - kPreviewHeight / 2;
    screen_kit::centre(preview, Point(b.width / 2, yp));
    form->addChild(preview, kPreviewFormTag, kPreviewFormTag);

    Node* box = makeMaterialBox(b.width - 32);
    const float yb = yp - kPreviewHeight / 2 - e - kBoxHeight - (tallWindow() ? 4 : 0);
    box->setPosition(16, yb);
    form->addChild(box, kMaterialBoxTag, kMaterialBoxTag);

    auto face = [](const char* key) {
        Node* button = picture("forGui/b5", "png", Size(90, 32));
        if (LabelExtShadow* text = cu::outlined(LocalizedString(key), 14, Color3B{255, 255, 0})) {
            text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(text, 1);
        }
        return button;
    };
    Node* buttons = makeButtonStrip(b.width, 40,
                                    {{kCloseTag, menu_selector(GameEvolve::onCloseCallback), face("Return_Str"), 0.25f},
                                     {kEvolveTag, menu_selector(GameEvolve::onEvolveSureCallback),
                                      face("Equipment_Evolve_Evolve_Sure_Str"), 0.75f}});
    buttons->setPosition(0, yb - e - 8 - 40);
    form->addChild(buttons, kStripTag, kStripTag);
}

// Draws the piece as it stands, with +0 in green as the gain. onRefreshInterface later replaces
// these lines under the same tags and heights.
Node* GameEvolve::makePreviewForm(const Item_Details& record) {
    const Size p(screen_kit::winSize().width - 32, kPreviewHeight);
    Node* preview = Node::create();
    preview->setContentSize(p);
    Node* box = cu::framedBox("forGui/squared4", p);
    box->setPosition(0, 0);
    preview->addChild(box, 0, 0);
    if (LabelExtShadow* title = cu::outlined(LocalizedString("Equipment_Evolve_Preview_Str"), 14, Color3B{0, 255, 0})) {
        title->setPosition(p.width / 2, p.height - 16);
        preview->addChild(title, 1, 1);
    }
    centreLine(preview, kNameTag, nameAndStep(record), p.height - 32 - 7);
    centreLine(preview, kLevelTag, strFormat("Lev:%d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", record.level, 0),
               p.height - 56);
    LayerColor* rows = LayerColor::create(Color4B{0, 0, 0, 0}, p.width, kRowHeight);
    rows->setPosition(0, p.height - 72);
    for (std::size_t i = 0; i < record.attributeVec.size(); ++i) {
        const IntroduceStruct& entry = record.attributeVec[i];
        // The attribute's index is the line's tag, which is how a refresh finds the row that
        // belongs to it.
        centreLine(rows, static_cast<int>(i),
                   strFormat("%s: %d<html><t> (+%d)<t/><c>0,255,0<c/><html/>", escapeMarkup(entry.headline).c_str(),
                             entry.values[0], 0),
                   (kRowHeight + 8) * static_cast<float>(i));
    }
    preview->addChild(rows, kRowsTag, kRowsTag);
    return preview;
}

Node* GameEvolve::makeMaterialBox(float width) {
    Node* box = cu::framedBox("forGui/squared5", Size(width, kBoxHeight));
    auto* list = new GameTableView(Rect(), -128, false);
    // Autoreleased, so once added to the box the list is owned by its parent and needs no release
    // here.
    list->autorelease();
    list->setContentSize(Size(width, kBoxHeight));
    list->setTableViewdDelegate(this);
    box->addChild(list, kSlotListTag, kSlotListTag);
    // No images are known yet; showMaterials clears the list and places the slots again.
    cu::placeSlots(list, width, kBoxHeight / 2, {});
    return box;
}

// ---- refreshing ----

void GameEvolve::onRefreshInterface(const Item_Details& record, const Item_Details& evolved,
                                    const std::vector<Material>& materials) {
    // Redraws the evolved card, the preview lines and the materials. The card of the current piece
    // is not touched here.
    setLargeGoodsForm(child(forms(), kEvolvedTag), &evolved);
    Node* preview = child(forms(), kPreviewFormTag);
    if (preview != nullptr) {
        const float h = preview->getContentSize().height;
        centreLine(preview, kNameTag,
                   nameAndStep(record) + strFormat("<html><t>(->%d)<t/><c>255,0,0<c/><html/>", evolved.number),
                   h - 32 - 7);
        centreLine(preview, kLevelTag,
                   strFormat("Lev:%d<html><t> (->%d)<t/><c>255,0,0<c/><html/>", record.level, evolved.level), h - 56);
        Node* rows = preview->getChildByTag(kRowsTag);
        // Both lists are read at the same index, so the shorter one sets the limit. With 3 current
        // and 2 evolved attributes, the third row keeps its +0 text.
        const std::size_t n = std::min(record.attributeVec.size(), evolved.attributeVec.size());
        for (std::size_t i = 0; i < n && rows != nullptr; ++i) {
            const IntroduceStruct& entry = record.attributeVec[i];
            // Rows exist for the attributes the piece had when the screen was built; an index
            // without a row gets none here.
            if (rows->getChildByTag(static_cast<int>(i)) == nullptr)
                continue;
            centreLine(rows, static_cast<int>(i),
                       strFormat("%s: %d<html><t> (->%d)<t/><c>0,255,0<c/><html/>",
                                 escapeMarkup(entry.headline).c_str(), entry.values[0],
                                 evolved.attributeVec[i].values[0]),
                       (kRowHeight + 8) * static_cast<float>(i));
        }
    }
    // Outside the preview check, so the materials are updated even when the preview is missing.
    showMaterials(materials);
}

void GameEvolve::showMaterials(const std::vector<Material>& materials) {
    Node* list = child(child(forms(), kMaterialBoxTag), kSlotListTag);
    if (list == nullptr)
        return;
    // Removes the old slots together with their counters, which are children of the slots.
    list->removeAllChildrenWithCleanup(true);
    // A material of which none is needed gets image 0, whatever image id it carries.
    std::vector<int> images;
    for (const Material& material : materials)
        images.push_back(material.values[0] > 0 ? material.values[1] : 0);
    cu::placeSlots(list, list->getContentSize().width, kBoxHeight / 2, images);
    // Materials beyond the slot count are ignored, and a slot that cannot be found is passed over
    // below.
    for (std::size_t i = 0; i < materials.size() && i < static_cast<std::size_t>(cu::kSlots); ++i) {
        Node* slot = list->getChildByTag(static_cast<int>(i));
        LabelExtHTML* count = slot != nullptr ? cu::rich(countText(materials[i]), 8) : nullptr;
        if (count == nullptr)
            continue;
        count->setPosition(slot->getContentSize().width / 2, 0);
        // Nothing needed means an empty slot, so its 0/0 counter stays hidden.
        count->setVisible(materials[i].values[0] != 0);
        slot->addChild(count, kSlotCountTag, kSlotCountTag);
    }
}

// ---- replies ----

bool GameEvolve::readOffer(ByteArray& reply, Offer& offer) {
    // Everything is read into locals and moved into the offer after the last check, so a failed
    // read leaves the caller's offer untouched. The order of the reads is the wire layout and must
    // not change.
    auto evolved = std::make_unique<Item_Details>();
    evolved->L = reply.read_int();
    evolved->nickName = reply.read_string();
    evolved->grade = reply.read_char();
    evolved->number = reply.read_char();
    evolved->level = reply.read_int();
    evolved->ihave = 1;
    // The minimum size per attribute goes along with the count, and the loop also stops as soon as
    // a read fails.
    const std::size_t count = reply.readCount8(kAttributeBytes);
    for (std::size_t i = 0; i < count && !reply.failed(); ++i) {
        IntroduceStruct entry;
        entry.type = 0;
        entry.values[1] = reply.read_char();
        entry.headline = reply.read_string();
        entry.values[0] = reply.read_int();
        entry.values[2] = static_cast<std::int32_t>(i);
        evolved->attributeVec.push_back(std::move(entry));
    }
    // Five slots; further materials are left unread.
    const int listed = std::clamp<int>(reply.read_char(), 0, cu::kSlots);
    // Has one entry per slot even when fewer are listed: with 2 listed, the other 3 keep their
    // default values.
    std::vector<Material> materials(cu::kSlots);
    for (int i = 0; i < listed && !reply.failed(); ++i) {
        Material& material = materials[static_cast<std::size_t>(i)];
        material.values[1] = reply.read_int();
        material.values[0] = reply.read_char();
        material.type = reply.read_char();
    }
    if (reply.failed())
        return false;
    offer.evolved = std::move(evolved);
    offer.materials = std::move(materials);
    return true;
}

// Gives the same shape as readOffer, a form plus one entry per slot, so the refresh needs no
// separate path for a finished piece.
GameEvolve::Offer GameEvolve::finalOffer() {
    Offer offer;
    offer.evolved = std::make_unique<Item_Details>();
    Item_Details& last = *offer.evolved;
    last.L = 1;
    last.nickName = "naName";
    last.grade = 0;
    last.number = 0;
    last.level = 0;
    last.ihave = 1;
    offer.materials.resize(cu::kSlots);
    return offer;
}

void GameEvolve::recv_Equipment_Evolve_Open(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    Offer offer;
    const Item_Details* record = item();
    // The record is tested first, so the reply is not parsed when the piece is gone. Members
    // change only after both tests pass.
    if (record == nullptr || !readOffer(*reply, offer))
        return;
    m_sustainable = 1;
    clearMemory();
    m_evolveDetails = std::move(offer.evolved);
    m_materialVec = std::move(offer.materials);
    onRefreshInterface(*record, *m_evolveDetails, m_materialVec);
}

void GameEvolve::recv_Equipment_Evolve(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    const std::int32_t id = reply->read_int();
    const std::int8_t sustainable = reply->read_char();
    Item_Details* record = GameData::getInstance()->getOneGoods(id);
    // Covers the id and the flag together; a failed read may have produced a meaningless id, so
    // nothing is stored before this point.
    if (reply->failed() || record == nullptr)
        return;
    Offer offer;
    if (sustainable == 1) {
        if (!readOffer(*reply, offer))
            return;
    } else {
        offer = finalOffer();
    }
    // The id comes from the reply, so the screen follows the piece named there even if it differs
    // from the one opened.
    m_itemId = id;
    // Any value other than 1 counts as finished, matching the branch above: a 2 is stored as 0.
    m_sustainable = sustainable == 1 ? 1 : 0;
    clearMemory();
    m_evolveDetails = std::move(offer.evolved);
    m_materialVec = std::move(offer.materials);
    onRefreshInterface(*record, *m_evolveDetails, m_materialVec);
    // Started after the refresh, so the flights are given a card that already shows the next form.
    startFlights(child(forms(), kEvolvedTag));
}

// ---- the two-stage effect ----

void GameEvolve::onFlightsLanded() {
    Node* layer = animationLayer();
    if (layer == nullptr)
        return;
    // Clears what the flights left on the layer before the second stage uses it.
    layer->removeAllChildrenWithCleanup(true);
    const Size s = layer->getContentSize();
    layer->addChild(LayerColor::create(Color4B{0, 0, 0, 128}, s.width, s.height), kShadeTag, kShadeTag);
    const Point centre(s.width / 2, s.height / 2);
    GameEffectCache::getInstance()->playCartoon_UnRecycle(layer, kLoopEffect, kShownEffectTag, 0.1f, centre, false, 2);
    // Looks the piece up afresh, so the card shows the current record; if the piece is gone, the
    // placeholder is drawn.
    Node* shown = makeLargeGoodsForm(item());
    screen_kit::centre(shown, centre);
    layer->addChild(shown, kShownCardTag, kShownCardTag);
    // The wait runs as an action of the layer, so removing the layer with cleanup cancels it along
    // with its captured pointer. When it fires after two seconds, the children go but the layer
    // stays for the next evolve.
    layer->runAction(Sequence::create(DelayTime::create(kShowSeconds), CallFunc::create([this] {
                                          endCartoon();
                                          if (Node* done = animationLayer())
                                              done->removeAllChildrenWithCleanup(true);
                                      })));
}

// ---- taps ----

void GameEvolve::onEvolveSureCallback(Object*) {
    // Ignores taps while an effect plays, before an offer has arrived, after the last form, and
    // when the piece is gone.
    if (getCartoon() || m_sustainable == 0 || item() == nullptr)
        return;
    // The overlay goes up before the request is sent; recv_Equipment_Evolve takes it down.
    GameGc::show(kSureReply);
    GameApp::send_Equipment_Evolve_Sure(m_itemId);
}
