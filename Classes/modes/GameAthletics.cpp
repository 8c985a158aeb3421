/*
 * Shows the arena ladder: a title with the player's strength and fight count, a header line with
 * two buttons, and a table of opponents. gameInit builds the node tree from the current members;
 * recv_Data_Athletics_Open later replaces the data and calls onRefreshInterface, which updates the
 * labels and reloads the table. Rows are recycled, so nodes are found by tag and each row carries
 * its opponent's id and view flag in hidden labels that the button callback reads back. Replies
 * are read into local values first and stored when complete.
 */
#include "modes/GameAthletics.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"
#include "modes/GameAthleticsExt.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/ath";
constexpr const char* kLordship = "forGui/lordship";
constexpr float kBottomBar = 79;
constexpr float kColumn = 320;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kArenaChannel = 3;
constexpr int kNobilityRows = 9;
const Color3B kWhite{255, 255, 255};
const Color3B kRed{255, 0, 0};
const Color3B kGreen{0, 255, 0};
const Size kRowFallback{304, 110};

std::string lineText(const char* key, int value) {
    return strFormat("%s:%d", LocalizedString(key), value);
}

std::string fightTip(int now, int max) {
    return fillNumbers(LocalizedString("Athletics_Fight_Tip_Str"), {now, max});
}

// Accepts both label types. A null or any other node matches neither cast and is left alone.
void setText(Node* node, const std::string& text) {
    if (auto* made = dynamic_cast<LabelTTF*>(node))
        made->setString(text);
    else if (auto* rich = dynamic_cast<LabelExtHTML*>(node))
        rich->setString(text);
}

// Reads back a number that fillRow wrote as text. A node that is not a plain label, or a text
// without a leading number, gives 0.
int numberIn(Node* node) {
    auto* made = dynamic_cast<LabelTTF*>(node);
    return made == nullptr ? 0 : std::atoi(made->getString().c_str());
}

// The leading decimal digits of a text, 0 without any.
int leadingNumber(const char* text) {
    int value = 0;
    for (const char* c = text; *c != '\0' && std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        // Stops before int can overflow: from at most 100000000 one more digit gives at most
        // 1000000009. "12345678901" therefore yields 123456789.
        if (value > 100000000)
            break;
        value = value * 10 + (*c - '0');
    }
    return value;
}

// Builds the row's frame just to measure it, so the table's cell size matches what
// makeSomeOnePothunterForm draws, with or without the art.
Size rowFrameSize() {
    return frame("ath06.png", kAtlas, kRowFallback)->getContentSize();
}

// Borrowed from GameData and possibly null, which is why callers fall back to 0 or an empty name.
Hero* hero() {
    return GameData::getInstance()->hero.get();
}

} // namespace

void registerGameAthleticsScreen() {
    registerScreen<GameAthletics>(&WorldScreens::staircase);
}

GameAthletics* GameAthletics::create() {
    return createAutoreleased<GameAthletics>();
}

GameAthletics::GameAthletics() : ModeScreen("GameAthletics", Color4B{255, 0, 0, 128}) {}

GameAthletics::~GameAthletics() {
    clearMemory();
}

// Drops the ladder and both luckiness lists, but not the fight counts or the player's ranking.
void GameAthletics::clearMemory() {
    m_opponents.clear();
    m_luckyFirst.clear();
    m_luckySecond.clear();
}

// Follows the tags content, host, table. The cast gives null when no table is there, so callers
// must test the result.
TableView* GameAthletics::table() const {
    return dynamic_cast<TableView*>(child(child(getChildByTag(kContentTag), kTableHostTag), kTableTag));
}

// Returns false when there is no content node to build on. The tags given to the nodes here are
// the ones onRefreshInterface and layOutHeader search for, so the two sides must change together.
bool GameAthletics::gameInit() {
    Node* content = freshContent(kAtlas);
    if (content == nullptr)
        return false;
    const Size size = content->getContentSize();
    addSpriteFrameCache(FIT_STR(kLordship, "png", true), FIT_STR(kLordship, "plist", true));

    // Taller than the content by the 79 points of the bottom bar, so a 400-point content gets a
    // 479-point backdrop.
    Node* backdrop = makeBackdrop(Size(kColumn, size.height + kBottomBar));
    Size box = backdrop->getContentSize();
    if (Texture2D* texture = addTexture2DCache(FIT_STR("forGui/squared6", "png", true))) {
        const Size t = texture->getContentSize();
        if (Node* tile = getScale9Tile(texture, Size(t.width / 3, t.height / 3), box)) {
            tile->setPosition(box.width / 2, box.height / 2);
            backdrop->addChild(tile, 0, 0);
        }
    }
    addSideBars(backdrop, 0, backdrop->getContentSize().width);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Hero* player = hero();
    Node* titleFrame = frame("ath00.png", kAtlas, Size(320, 40));
    const Size t = titleFrame->getContentSize();
    Node* title = Node::create();
    title->setContentSize(t);
    title->ignoreAnchorPointForPosition(false);
    title->setAnchorPoint(Point(0.5f, 0.0f));
    title->setPosition(size.width / 2, size.height - t.height);
    titleFrame->setPosition(t.width / 2, t.height / 2);
    title->addChild(titleFrame, 0, 0);
    Node* combat = modes_kit::makeValueForm("forGui/cIcon00", "forGui/no07", player ? player->combatValue : 0, false);
    // Measured before scaling; getContentSize ignores the scale, so the name placed after it is
    // spaced by the full width. With a width of 100 the name starts at 108.
    const float combatWidth = combat->getContentSize().width;
    combat->setScale(0.7f);
    combat->setPosition(combatWidth / 2 + 16, t.height / 2);
    title->addChild(combat, kCombatFormTag, kCombatFormTag);
    const std::string name = player ? player->name : std::string();
    if (LabelExtHTML* nameLabel =
            LabelExtHTML::create(richBlock(name, kWhite), kUiFont, 14, kWhite, kControlPriority, false, 1.0f)) {
        nameLabel->setAnchorPoint(Point(0, 0.5f));
        nameLabel->setPosition(combatWidth + 8, t.height / 2);
        title->addChild(nameLabel, kNameTag, kNameTag);
    }
    // The label's middle is shifted by half its width, so the text starts 16 points right of three
    // fifths of the title, however long it is.
    if (LabelTTF* tip = label(fightTip(m_timeCur, m_timeMax), 12, kRed)) {
        tip->setPosition(t.width * 3 / 5 + tip->getContentSize().width / 2 + 16, t.height / 2);
        title->addChild(tip, kFightTipTag, kFightTipTag);
    }
    content->addChild(title, kTitleTag, kTitleTag);

    const float titleBottom = size.height - t.height;
    LayerColor* header = LayerColor::create(Color4B{0, 0, 0, 0}, kColumn, 24);
    // A layer ignores its anchor by default; the bottom-centre anchor below takes effect because
    // of this.
    header->ignoreAnchorPointForPosition(false);
    header->setAnchorPoint(Point(0.5f, 0.0f));
    header->setPosition(size.width / 2 + 12, titleBottom - 24);
    Node* headerFrame = frame("ath01.png", kAtlas, Size(300, 24));
    headerFrame->setPosition(headerFrame->getContentSize().width / 2, 12);
    header->addChild(headerFrame, 0, 0);
    if (LabelTTF* ranking = label(lineText("Athletics_Ranking_Str", m_ranking), 12, kWhite))
        header->addChild(ranking, kRankingLineTag, kRankingLineTag);
    if (LabelTTF* reputation =
            label(lineText("Athletics_Reputation_Str", player ? player->reputationValue : 0), 12, kGreen))
        header->addChild(reputation, kReputationLineTag, kReputationLineTag);
    // Places are counted in button widths from the right edge. With 60-point faces the first
    // button centres at 320 - 90 - 20 = 210 and the second at 320 - 30 - 20 = 270, so they touch
    // without overlapping.
    const struct {
        const char* frame;
        SEL_MenuHandler handler;
        float widths;
        int tag;
    } buttons[] = {{"ath02.png", menu_selector(GameAthletics::onLuckinessCallback), 1.5f, kLuckinessTag},
                   {"ath03.png", menu_selector(GameAthletics::onInquireCallback), 0.5f, kInquireTag}};
    for (const auto& b : buttons) {
        if (Button* button =
                screen_kit::faceButton(this, b.handler, frame(b.frame, kAtlas, Size(40, 22)), kControlPriority)) {
            button->setPosition(kColumn - b.widths * button->getContentSize().width - 20, 12);
            header->addChild(button, b.tag, b.tag);
        }
    }
    content->addChild(header, kHeaderTag, kHeaderTag);
    // Must follow the addChild above, because layOutHeader finds the labels by walking down from
    // the content node.
    layOutHeader();

    const float headerBottom = titleBottom - 24;
    // Reaches from 8 points below the content up to the header: with headerBottom 300 it is 308
    // high and starts at -8. The list inside is 300 high, which leaves 8 points free under the
    // header.
    LayerColor* host = LayerColor::create(Color4B{0, 0, 0, 0}, kColumn, headerBottom + 8);
    host->setPosition((size.width - kColumn) / 2, -8);
    // The clamp keeps the view height from going negative when the content is shorter than title
    // and header.
    TableView* list = TableView::create(this, Size(kColumn - 16, std::max(0.0f, host->getContentSize().height - 8)));
    list->setDirection(kScrollViewDirectionVertical);
    list->setVerticalFillOrder(kTableViewFillTopDown);
    list->setDelegate(this);
    list->setTouchPriority(kTouchPriority);
    list->setPosition(8, 0);
    host->addChild(list, kTableTag, kTableTag);
    content->addChild(host, kTableHostTag, kTableHostTag);
    // Asks this object for the row count and cells, so it runs after the direction, fill order and
    // position are set.
    list->reloadData();

    TutorialGuide& guide = tutorialGuide();
    // Set after the host is placed, since the box is taken from the host. The slot gets its
    // rectangle on each build, while the guide advances only if it is waiting at step 22_2.
    guide.setGuideRect(GuideSlot::ArenaOpponents, screen_kit::guideBox(host));
    if (guide.takesOverAt(GuideStep::Step22_2))
        guide.enter(GuideStep::Step22_3, nullptr);
    return true;
}

// Puts the reputation text 4 points behind the ranking text, so it has to run again whenever the
// ranking text changes. A ranking label 70 points wide puts the reputation at 78. Does nothing if
// either label could not be made.
void GameAthletics::layOutHeader() {
    Node* header = child(getChildByTag(kContentTag), kHeaderTag);
    Node* ranking = child(header, kRankingLineTag);
    Node* reputation = child(header, kReputationLineTag);
    if (ranking == nullptr || reputation == nullptr)
        return;
    ranking->setAnchorPoint(Point(0, 0.5f));
    ranking->setPosition(4, 12);
    reputation->setAnchorPoint(Point(0, 0.5f));
    reputation->setPosition(4 + ranking->getContentSize().width + 4, 12);
}

// Fills locals in the exact order the fields are sent, then replaces the members in one go, so a
// reply that breaks off midway never leaves a half-updated ladder.
void GameAthletics::recv_Data_Athletics_Open(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    // Comes before the parsing, so it also happens for a reply that turns out to be cut short.
    GameGc::disappear(actionId, false);
    const signed char now = reply->read_char();
    const signed char max = reply->read_char();
    const int ranking = reply->read_int();
    // id, two flags, an empty name, six int32, nobility and the icon count.
    constexpr std::size_t kOpponentBytes = 4 + 1 + 1 + 2 + 6 * 4 + 1 + 1;
    // The size passed along adds up to 34 bytes, the least an opponent can take; a name or card
    // icons only add to it.
    const std::size_t count = reply->readSignedCount8(kOpponentBytes);
    std::vector<std::unique_ptr<Pothunter>> read;
    // Testing failed() on each round ends the loop at the first short read. The partly filled
    // opponent it may have added is discarded with the local list below.
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        auto opponent = std::make_unique<Pothunter>();
        opponent->id = reply->read_int();
        opponent->self = reply->read_char();
        opponent->view = reply->read_char();
        opponent->name = reply->read_string();
        opponent->level = reply->read_int();
        opponent->combatValue = reply->read_int();
        opponent->unnamed = reply->read_int();
        opponent->ranking = reply->read_int();
        opponent->goldReward = reply->read_int();
        opponent->reputationReward = reply->read_int();
        opponent->nobility = reply->read_char();
        const std::size_t icons = reply->readSignedCount8(4);
        for (std::size_t k = 0; k < icons && !reply->failed(); ++k)
            opponent->cardIcons.push_back(reply->read_int());
        read.push_back(std::move(opponent));
    }
    if (reply->failed()) {
        log("GameAthletics: reply %d ends early; the ladder stays as it was", 10730);
        return;
    }
    // Also empties the luckiness lists, which belong to the earlier state.
    clearMemory();
    m_timeCur = now;
    m_timeMax = max;
    m_ranking = ranking;
    m_opponents = std::move(read);
    // Must come last: the reload inside reads m_opponents and the texts read the counters stored
    // just above.
    onRefreshInterface();
}

// Updates the existing nodes instead of rebuilding the screen. The atlases are put in the cache
// first because the rows made by reloadData look up their frames by name.
void GameAthletics::onRefreshInterface() {
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    addSpriteFrameCache(FIT_STR(kLordship, "png", true), FIT_STR(kLordship, "plist", true));
    Node* content = getChildByTag(kContentTag);
    Hero* player = hero();
    Node* title = child(content, kTitleTag);
    modes_kit::setNorValueForm(child(title, kCombatFormTag), player ? player->combatValue : 0);
    setText(child(title, kFightTipTag), fightTip(m_timeCur, m_timeMax));
    Node* header = child(content, kHeaderTag);
    setText(child(header, kRankingLineTag), lineText("Athletics_Ranking_Str", m_ranking));
    setText(child(header, kReputationLineTag),
            lineText("Athletics_Reputation_Str", player ? player->reputationValue : 0));
    // The new ranking text may be wider or narrower than the old one, which moves the start of the
    // reputation text.
    layOutHeader();
    if (TableView* list = table())
        list->reloadData();
}

Size GameAthletics::tableCellSizeForIndex(TableView*, unsigned int) {
    return rowFrameSize();
}

unsigned int GameAthletics::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(m_opponents.size());
}

TableViewCell* GameAthletics::tableCellAtIndex(TableView* list, unsigned int idx) {
    // Despite its name this is the window's width by the list's visible height, not a row's size;
    // it is passed down for the button's view rectangle.
    const Size rowSize(Director::getInstance()->getWinSize().width, list->getViewSize().height);
    TableViewCell* cell = list->dequeueCell();
    if (cell != nullptr) {
        // A recycled cell holds its row under tag 0, where the fresh branch below puts it. The row
        // is refilled in place, and the index is checked because the list can shrink between
        // reloads.
        if (idx < m_opponents.size() && m_opponents[idx] != nullptr)
            setSomeOnePothunterForm(cell->getChildByTag(0), *m_opponents[idx], rowSize);
        return cell;
    }
    cell = TableViewCell::create();
    if (idx < m_opponents.size() && m_opponents[idx] != nullptr)
        cell->addChild(makeSomeOnePothunterForm(*m_opponents[idx], rowSize), 0, 0);
    return cell;
}

// Creates the row's nodes under fixed tags, then lets fillRow write the texts and positions that
// depend on the opponent. New and recycled rows thus share one filling path, and a node added here
// needs its update there.
Node* GameAthletics::makeSomeOnePothunterForm(const Pothunter& opponent, const Size& rowSize) {
    Node* back = frame("ath06.png", kAtlas, kRowFallback);
    const Size r = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(r);
    back->setPosition(r.width / 2, r.height / 2);
    row->addChild(back, 0, 0);
    // A transparent layer that holds the row's changing parts. The button must be its direct
    // child, since onOperationCallback takes the button's parent as the body.
    LayerColor* body = LayerColor::create(Color4B{0, 0, 0, 0}, r.width, r.height);
    row->addChild(body, kRowBodyTag, kRowBodyTag);

    Node* plate = frame("ath04.png", kAtlas, Size(200, 26));
    const Size p = plate->getContentSize();
    plate->setPosition(p.width / 2 + 20, r.height - p.height / 2 - 8);
    body->addChild(plate, kPlateTag, kPlateTag);
    fillPlate(plate, opponent);

    if (LabelTTF* ranking = label(lineText("Athletics_Ranking_Str", opponent.ranking), 12, kWhite))
        body->addChild(ranking, kRowRankingTag, kRowRankingTag);
    body->addChild(makeCardStrip(opponent, r.width), kCardStripTag, kCardStripTag);
    // The true asks for the caption of a fresh row; fillRow passes false when it rebuilds the
    // button.
    body->addChild(makeOperationButton(opponent, rowSize, true), kOperationTag, kOperationTag);

    LayerColor* reward = LayerColor::create(Color4B{0, 0, 0, 0}, std::max(0.0f, r.width - 44), 12);
    reward->setVisible(false);
    if (LabelTTF* obtain = label(LocalizedString("Athletics_Obtain_Str"), 12, kWhite))
        reward->addChild(obtain, 0, 0);
    reward->addChild(modes_kit::makeValueForm("forGui/cIcon04", "forGui/no07", opponent.reputationReward, false), 1, 1);
    reward->addChild(modes_kit::makeValueForm("forGui/cIcon02", "forGui/no07", opponent.goldReward, false), 2, 2);
    body->addChild(reward, kRewardLineTag, kRewardLineTag);
    // These hidden labels store the view flag and the opponent's id as text. They start as "0" and
    // fillRow writes the real numbers, so a tap uses the opponent now shown in the row rather than
    // a cell index.
    for (int tag : {kViewFlagTag, kIdTag}) {
        LabelTTF* hidden = LabelTTF::create("0", kUiFont, 14);
        hidden->setAnchorPoint(Point(0, 0));
        hidden->setPosition(r.width / 2, r.height / 2);
        hidden->setVisible(false);
        body->addChild(hidden, tag, tag);
    }
    body->addChild(makeBadge(opponent, r), kBadgeTag, kBadgeTag);
    // Needs the children added above, as it finds them by tag. With recycled false it leaves the
    // new button and badge alone.
    fillRow(row, opponent, rowSize, false);
    return row;
}

// Rebuilds the plate's contents each time, because each part starts where the one before it ends.
// With a level form 40 wide the name starts at 52; if the name is 60 wide, the strength form
// begins at 116.
void GameAthletics::fillPlate(Node* plate, const Pothunter& opponent) {
    plate->removeAllChildrenWithCleanup(true);
    const Size p = plate->getContentSize();
    Node* level = modes_kit::makeValueForm("forGui/level", "forGui/no07", opponent.level, false);
    const float levelWidth = level->getContentSize().width;
    level->setPosition(levelWidth / 2 + 12, p.height / 2);
    plate->addChild(level, 0, 0);
    float x = levelWidth + 12;
    // If no label is made, x stays at the end of the level form and the strength form moves up
    // beside it.
    if (LabelTTF* name = label(opponent.name, 12, kWhite)) {
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(x, p.height / 2);
        plate->addChild(name, 1, 1);
        x += name->getContentSize().width;
    }
    Node* combat = modes_kit::makeValueForm("forGui/cIcon00", "forGui/no07", opponent.combatValue, true);
    combat->setPosition(x + 4 + combat->getContentSize().width / 2, p.height / 2);
    plate->addChild(combat, 2, 2);
}

Node* GameAthletics::makeCardStrip(const Pothunter& opponent, float width) {
    LayerColor* strip = LayerColor::create(Color4B{0, 0, 0, 0}, width, 55);
    const Size r = rowFrameSize();
    strip->ignoreAnchorPointForPosition(false);
    strip->setAnchorPoint(Point(0.5f, 0.5f));
    strip->setPosition(r.width / 2, r.height / 2 - 4);
    // Limits the strip to kShownIcons; an opponent with fewer cards gets fewer boxes, and one with
    // none an empty strip.
    const int shown = std::min<int>(kShownIcons, static_cast<int>(opponent.cardIcons.size()));
    for (int i = 0; i < shown; ++i) {
        Node* box = frame("ath07.png", kAtlas, Size(50, 50));
        const Size b = box->getContentSize();
        // Boxes stand 4 points apart after a 20-point margin: at 50 points wide the first centres
        // at 45 and the second at 99.
        box->setPosition(b.width / 2 + 20 + static_cast<float>(i) * (b.width + 4), 55.0f / 2);
        const std::string thumb =
            strFormat("cThumbnails/cThumbnails_%d", opponent.cardIcons[static_cast<std::size_t>(i)]);
        // A missing thumbnail leaves the empty box in place, so the other cards keep their
        // positions.
        if (Sprite* picture = getSprite(FIT_STR(thumb.c_str(), "png", true))) {
            picture->setPosition(b.width / 2, b.height / 2);
            box->addChild(picture, 0, 0);
        }
        strip->addChild(box, i, i);
    }
    return strip;
}

// The view flag picks the face here and the action in onOperationCallback, so both must test it
// the same way: 0 is a fight, anything else a look at the troop.
Node* GameAthletics::makeOperationButton(const Pothunter& opponent, const Size& rowSize, bool fresh) {
    const Size r = rowFrameSize();
    Node* face = nullptr;
    if (opponent.view == 0) {
        face = frame("ath05.png", kAtlas, Size(70, 36));
    } else {
        face = picture("forGui/b9", "png", Size(70, 36));
        // Kept as the game has it: a refreshed row shows another caption than a fresh one.
        Node* caption = picture(fresh ? "forGui/f50" : "forGui/f90", "png", Size(40, 16));
        caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(caption, 0, 0);
    }
    Button* button =
        screen_kit::faceButton(this, menu_selector(GameAthletics::onOperationCallback), face, kControlPriority);
    // An empty node stands in, so callers can add the result under kOperationTag without a null
    // test.
    if (button == nullptr)
        return Node::create();
    button->setPosition(r.width - button->getContentSize().width / 2 - 16, r.height / 2 - 4);
    // The row with a non-zero self flag keeps its button but hides it.
    button->setVisible(opponent.self == 0);
    // Starts above the 79-point bottom bar and spans the window's width and the list's visible
    // height, not the single row.
    button->setViewRect(Rect(0, kBottomBar, rowSize.width, rowSize.height));
    return button;
}

// The number is padded to two digits, so nobility 3 uses "lordship_03.png". The top left anchor
// pins the badge to the row's upper left corner whatever its size.
Node* GameAthletics::makeBadge(const Pothunter& opponent, const Size& rowSize) {
    Node* badge = frame(strFormat("lordship_%02d.png", opponent.nobility), kLordship, Size(24, 24));
    badge->setAnchorPoint(Point(0, 1));
    badge->setPosition(0, rowSize.height);
    return badge;
}

void GameAthletics::setSomeOnePothunterForm(Node* row, const Pothunter& opponent, const Size& rowSize) {
    fillRow(row, opponent, rowSize, true);
}

// Writes one opponent into a row built by makeSomeOnePothunterForm. The plate and card strip are
// rebuilt both times; the button and badge only for a recycled row, because a new one has just
// received its own.
void GameAthletics::fillRow(Node* row, const Pothunter& opponent, const Size& rowSize, bool recycled) {
    Node* body = child(row, kRowBodyTag);
    if (body == nullptr)
        return;
    const Size r = body->getContentSize();
    fillPlate(child(body, kPlateTag), opponent);
    if (Node* ranking = child(body, kRowRankingTag)) {
        setText(ranking, lineText("Athletics_Ranking_Str", opponent.ranking));
        // Anchored at its top right, so a longer ranking grows to the left and keeps its 16-point
        // margin.
        ranking->setAnchorPoint(Point(1, 1));
        ranking->setPosition(r.width - 16, r.height - 12);
    }
    // The old strip has to go before the new one takes its tag, or lookups by that tag would find
    // two nodes.
    body->removeChildByTag(kCardStripTag, true);
    body->addChild(makeCardStrip(opponent, r.width), kCardStripTag, kCardStripTag);
    if (recycled) {
        body->removeChildByTag(kOperationTag, true);
        // Rebuilt rather than changed, since its face, caption and visibility depend on the
        // opponent now in the row.
        body->addChild(makeOperationButton(opponent, rowSize, false), kOperationTag, kOperationTag);
        body->removeChildByTag(kBadgeTag, true);
        body->addChild(makeBadge(opponent, r), kBadgeTag, kBadgeTag);
    }
    if (Node* reward = child(body, kRewardLineTag)) {
        setText(child(reward, 0), LocalizedString("Athletics_Obtain_Str"));
        modes_kit::setNorValueForm(child(reward, 1), opponent.reputationReward);
        modes_kit::setNorValueForm(child(reward, 2), opponent.goldReward);
    }
    setText(child(body, kViewFlagTag), strFormat("%d", opponent.view));
    setText(child(body, kIdTag), strFormat("%d", opponent.id));
}

// Works from the tapped button alone: its parent is the row body, whose hidden labels give the id
// and the view flag.
void GameAthletics::onOperationCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* body = button == nullptr ? nullptr : button->getParent();
    if (body == nullptr)
        return;
    const int id = numberIn(child(body, kIdTag));
    const int view = numberIn(child(body, kViewFlagTag));
    log("aIDCur:============================== %d", id);
    // Looking at a troop returns here, so it skips the bag check that a fight has to pass.
    if (view != 0) {
        GameGc::show(10820);
        GameApp::send_Troops_View(id);
        return;
    }
    GameWorld* world = GameWorld::running();
    // A true result stops the fight before anything is sent. Without a running world the check is
    // skipped and the fight goes ahead.
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(10731);
    GameApp::send_Staircase_Fight(static_cast<char>(kArenaChannel), id);
}

// Only sends the request; the popup is opened by recv_Data_Athletics_Luckiness when the reply has
// been read.
void GameAthletics::onLuckinessCallback(Object*) {
    GameGc::show(10732);
    GameApp::send_Staircase_Luckiness();
}

// Reads two lists of different shape: entries of the first hold a number, a name and a number,
// those of the second two numbers. Both use values 0 and 2, so the popup gets one record type.
void GameAthletics::recv_Data_Athletics_Luckiness(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    std::vector<IntroduceStruct> first;
    std::vector<IntroduceStruct> second;
    // The least size of an entry is 10 bytes, counting 2 for an empty name; entries of the second
    // list take 8.
    const std::size_t n = reply->readSignedCount8(4 + 2 + 4);
    for (std::size_t i = 0; i < n && !reply->failed(); ++i) {
        IntroduceStruct entry;
        entry.values[0] = reply->read_int();
        entry.headline = reply->read_string();
        entry.values[2] = reply->read_int();
        first.push_back(entry);
    }
    const std::size_t m = reply->readSignedCount8(4 + 4);
    for (std::size_t i = 0; i < m && !reply->failed(); ++i) {
        IntroduceStruct entry;
        entry.values[0] = reply->read_int();
        entry.values[2] = reply->read_int();
        second.push_back(entry);
    }
    // Checked once after both loops, so a break in either list keeps the earlier lists and opens
    // no popup.
    if (reply->failed()) {
        log("GameAthletics: reply %d ends early; no ranking is shown", 10732);
        return;
    }
    // Stored before the popup is made, because makeSecondList is given these members and not the
    // locals.
    m_luckyFirst = std::move(first);
    m_luckySecond = std::move(second);
    // makePopup sets this to the layer the finished popup is added to, so it may be used only
    // after the null test below.
    Node* panelLayer = nullptr;
    auto* popup = makePopup<GameAthleticsExt>(panelLayer);
    if (popup == nullptr)
        return;
    popup->setfullScreen(true, false, true);
    popup->setOriginal(true, false, true);
    const std::string title = LocalizedString("Athletics_Luckiness_Ranking_Str");
    popup->makeSecondList(title, title, m_luckyFirst, m_luckySecond);
    const Size window = Director::getInstance()->getWinSize();
    centrePopup(popup, Point(window.width / 2, window.height / 2));
    panelLayer->addChild(popup);
}

// Needs no request: the nine rows come from the localized texts, with keys such as
// Nobility_Str_0_0 for the first heading and Nobility_Str_0_1 for its content.
void GameAthletics::onInquireCallback(Object*) {
    std::vector<IntroduceStruct> rows;
    for (int i = 0; i < kNobilityRows; ++i) {
        IntroduceStruct row;
        row.headline = LocalizedString(strFormat("Nobility_Str_%d_0", i).c_str());
        row.content = LocalizedString(strFormat("Nobility_Str_%d_1", i).c_str());
        // The reward numbers are stored as text. "250 a day" would give 250, and a text that does
        // not start with a digit gives 0.
        row.values[0] = leadingNumber(LocalizedString(strFormat("Reward_Date_%d_0", i).c_str()));
        row.values[2] = leadingNumber(LocalizedString(strFormat("Reward_Date_%d_1", i).c_str()));
        rows.push_back(row);
    }
    Node* panelLayer = nullptr;
    auto* popup = makePopup<GameAthleticsExt>(panelLayer);
    if (popup == nullptr)
        return;
    popup->makeNobilityDetails(rows);
    panelLayer->addChild(popup);
}
