// The reward and result modes of the information panel: the reward-list animation, the rewards panel, the
// achievement reward table and the sweep results.
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kItemKind = 4;
constexpr int kCardKind = 5;
// The close times are tied to the animations they cover. The level-up banner goes at 3.5 s, before
// the close at 3.7 s; the pieces of an entry view go at 3.7 s, before its end at 5.3 s.
// Lengthening an animation means checking its close time too.
constexpr float kCurrencyCloseSeconds = 0.3f;
constexpr float kViewDelaySeconds = 1.5f;
constexpr float kLevelUpSeconds = 3.7f;
constexpr float kEntryViewSeconds = 5.3f;
constexpr int kRewardsPerRow = 5;
constexpr int kAchievementRewards = 4;
// A thumbnail number is the base plus the last four digits of the icon id. Icon 41234 becomes
// 31234 as a card and 51234 as an item.
constexpr int kCardThumbnailBase = 30000;
constexpr int kItemThumbnailBase = 50000;
constexpr int kThumbnailModulo = 10000;
const Color3B kWhite{255, 255, 255};
const Size kRunFallback{275, 95};

// These four helpers name the slots of IntroduceStruct::values used here: 0 quality, 1 icon id, 2
// count, 4 title choice. An icon id of 0 stands for no entry.
int quality(const IntroduceStruct& entry) {
    return entry.values[0];
}
int iconId(const IntroduceStruct& entry) {
    return entry.values[1];
}
int count(const IntroduceStruct& entry) {
    return entry.values[2];
}
bool altTitle(const IntroduceStruct& entry) {
    return entry.values[4] == 1;
}

// Removes `node` after `seconds`.
FiniteTimeAction* removeAfter(float seconds) {
    return Sequence::create(DelayTime::create(seconds),
                            CallFuncN::create([](Node* node) { node->removeFromParentAndCleanup(true); }));
}

// `tag` is also used as the z-order, so a higher tag draws on top.
Node* placedAt(Node* parent, Node* child, const Point& at, int tag) {
    screen_kit::centre(child, at);
    parent->addChild(child, tag, tag);
    return child;
}

} // namespace

// ---- reward-list animation ----

Node* GameExplain::makeTimedNode(float seconds) {
    // Adds a window-sized node to the content and starts the countdown that closes the panel. The
    // countdown is an action of the node itself, so it belongs to this view and not to the panel's
    // scheduler. Returns null when the panel has no content.
    Node* content = contentLayer();
    if (content == nullptr)
        return nullptr;
    Node* node = Node::create();
    node->setContentSize(Director::getInstance()->getWinSize());
    content->addChild(node, kCartoonNodeTag, kCartoonNodeTag);
    node->runAction(
        Sequence::create(DelayTime::create(seconds),
                         CallFunc::create(this, callfunc_selector(GameExplain::onCloseCallback_actionStop))));
    return node;
}

void GameExplain::gameInit_ActionInfo(std::vector<IntroduceStruct> entries, char) {
    log("gameInit_ActionInfo ------------------ touchbegn!");
    Node* content = freshContent();
    if (content == nullptr)
        return;
    const Size area = content->getContentSize();
    LayerColor* grey = LayerColor::create(Color4B{125, 125, 125, 0}, area.width, area.height);
    screen_kit::centre(grey, Point(area.width / 2, area.height / 2));
    content->addChild(grey, 0);
    if (entries.empty()) {
        // The level-up view takes no data from the list; it reads the hero's level from the model
        // when it is built.
        scheduleOnce(schedule_selector(GameExplain::playLevelUp), 0);
        return;
    }
    // One card and one item can be shown, so a later entry of the same kind replaces an earlier
    // one. Other kinds are skipped here.
    for (const IntroduceStruct& entry : entries) {
        if (entry.type == kCardKind)
            m_cardEntry = entry;
        else if (entry.type == kItemKind)
            m_itemEntry = entry;
    }
    const bool card = iconId(m_cardEntry) != 0;
    const bool item = iconId(m_itemEntry) != 0;
    // Currencies alone close at once; with a card or an item the animations run to their end.
    // Entries without a picture to show close the same way, rather than leave a grey panel up.
    if (!card && !item) {
        makeTimedNode(kCurrencyCloseSeconds);
        return;
    }
    // Must be set before the card's view is built, because makeEntryInfo reads it to decide
    // whether that view closes the panel or starts the item.
    m_itemFollows = card && item;
    scheduleOnce(card ? schedule_selector(GameExplain::playCardInfo) : schedule_selector(GameExplain::playItemInfo), 0);
}

// Common lead-in for the three views: plays the cartoon effect, then calls `view` after
// kViewDelaySeconds. The view goes through the panel's scheduler, so the content is looked up
// again when it runs.
void GameExplain::playInfo(SEL_SCHEDULE view) {
    Node* content = contentLayer();
    if (content == nullptr)
        return;
    const Size area = content->getContentSize();
    GameEffectCache::getInstance()->playCartoon_Recycle(content, kCartoonEffect, kCartoonEffectTag, 0.1f,
                                                        Point(area.width / 2, area.height / 2 - 32), false, 2.4f);
    scheduleOnce(view, kViewDelaySeconds);
}

void GameExplain::playLevelUp(float) {
    playInfo(schedule_selector(GameExplain::makelevelUpFrom));
}

void GameExplain::playCardInfo(float) {
    playInfo(schedule_selector(GameExplain::makeCardInfoFrom));
}

void GameExplain::playItemInfo(float) {
    playInfo(schedule_selector(GameExplain::makeItemInfoFrom));
}

// Shows the banner and the hero's level on a timed node, which closes the panel after 3.7 s.
void GameExplain::makelevelUpFrom(float) {
    Node* node = makeTimedNode(kLevelUpSeconds);
    if (node == nullptr)
        return;
    const Size window = node->getContentSize();
    if (Sprite* banner = screen_kit::sprite("forGui/f163")) {
        banner->setPosition(window.width / 2, window.height * 3 / 4 - 24);
        // The two actions run side by side: the banner shrinks to 0.7 over 2.5 s, rests for a
        // second, and is removed at 3.5 s.
        banner->runAction(ScaleTo::create(2.5f, 0.7f));
        banner->runAction(removeAfter(3.5f));
        node->addChild(banner, 0, 0);
    }
    const Hero* hero = GameData::getInstance()->hero.get();
    // Without a hero in the model the strip shows 0.
    Node* level = screen_kit::digitStrip(std::to_string(hero != nullptr ? hero->level : 0), "forGui/no12", 10, 14);
    placedAt(node, level, Point(window.width / 2 - 4, window.height / 2 + 24), 1);
}

// Shared by the card and item views. thumbnailBase picks the thumbnail range and also tells which
// of the two is being shown; nameDrop is how far below the window's middle the name sits.
Node* GameExplain::makeEntryInfo(const IntroduceStruct& entry, int thumbnailBase, const char* alternative,
                                 float nameSize, float nameDrop) {
    // With an item to follow, the card's view hands over to it instead of closing the panel.
    const bool handOver = thumbnailBase == kCardThumbnailBase && m_itemFollows;
    Node* node = handOver ? Node::create() : makeTimedNode(kEntryViewSeconds);
    if (node == nullptr)
        return nullptr;
    const Size window = Director::getInstance()->getWinSize();
    // This node is not made by makeTimedNode, since that would close the panel before the item had
    // been shown.
    if (handOver) {
        node->setContentSize(window);
        contentLayer()->addChild(node, kCartoonNodeTag, kCartoonNodeTag);
        // Cleared once used, so the hand-over happens a single time.
        m_itemFollows = false;
        node->runAction(Sequence::create(DelayTime::create(kEntryViewSeconds), CallFuncN::create([this](Node* done) {
                                             // The card's node is taken out first, because the
                                             // item's view puts its own node under the same tag.
                                             done->removeFromParentAndCleanup(true);
                                             playItemInfo(0);
                                         })));
    }
    const Point picture(window.width / 2, window.height / 2 + 24);
    // The frame comes first and the thumbnail second; the index becomes the z-order, so the
    // thumbnail is drawn over the frame. Quality 3 gives frame/imCase03.
    Node* pictures[] = {
        screen_kit::sprite(stringFormat("frame/imCase%02d", quality(entry)).c_str()),
        screen_kit::sprite(
            stringFormat("cThumbnails/cThumbnails_%d", iconId(entry) % kThumbnailModulo + thumbnailBase).c_str())};
    for (int i = 0; i < 2; ++i) {
        auto* one = dynamic_cast<Sprite*>(pictures[i]);
        if (one == nullptr)
            continue;
        one->setPosition(picture);
        // Starts transparent for the fade-in. The fade of 3.0 s plus the 0.7 s hold ends at 3.7 s,
        // the same moment as the title's and the name's 1.5 s + 2.2 s, so all pieces vanish
        // together.
        one->setOpacity(0);
        one->setScale(1.2f);
        one->runAction(Sequence::create(FadeIn::create(3.0f), DelayTime::create(0.7f),
                                        CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
        node->addChild(one, i, i);
    }
    // values[4] equal to 1 selects the caller's alternative title; any other value gives the
    // common one.
    if (Sprite* title = screen_kit::sprite(altTitle(entry) ? alternative : "forGui/f164")) {
        title->setPosition(window.width / 2, window.height * 3 / 4 + 8);
        title->setScale(3.0f);
        title->runAction(Sequence::create(ScaleTo::create(1.5f, 1.5f), DelayTime::create(2.2f),
                                          CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
        node->addChild(title, 2, 2);
    }
    Node* name = screen_kit::outlined(entry.headline, nameSize, Color3B{255, 220, 120});
    name->setPosition(window.width / 2, window.height / 2 - nameDrop);
    name->setScale(1.5f);
    name->runAction(Sequence::create(ScaleTo::create(1.5f, 1.0f), DelayTime::create(2.2f),
                                     CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
    node->addChild(name, 3, 3);
    return node;
}

void GameExplain::makeCardInfoFrom(float) {
    makeEntryInfo(m_cardEntry, kCardThumbnailBase, "forGui/f172", 16, 16);
}

void GameExplain::makeItemInfoFrom(float) {
    makeEntryInfo(m_itemEntry, kItemThumbnailBase, "forGui/f165", 18, 32);
}

// ---- rewards panel and achievements ----

Node* GameExplain::makeAwardFrame(const char* title) {
    // Builds the page shared by the rewards panel and the achievement table: background, title,
    // two buttons and an inner frame. It returns the inner frame, not the page, so callers
    // position their content in the frame's coordinates. Null means the panel had no content to
    // build on, and callers stop there.
    if (freshContent() == nullptr)
        return nullptr;
    Node* background = screen_kit::picture("popup/awardBg", "png", explain_art::kAwardFallback);
    const Size size = background->getContentSize();
    Node* page = placePage(background, Color4B{255, 0, 0, 0});
    if (Sprite* picture = screen_kit::sprite(title)) {
        picture->setPosition(size.width / 2, size.height - picture->getContentSize().height / 2 - 16);
        page->addChild(picture, kRewardTitleTag, kRewardTitleTag);
    }
    const int buttons = controlPriority();
    // The cross and the confirm button share this handler, so confirming does nothing beyond what
    // closing does.
    const SEL_MenuHandler close = menu_selector(GameExplain::onCloseCallback_No_Operation);
    if (Node* button = explain_art::button(this, close, "popup/close", nullptr, buttons, explain_art::kCloseFallback)) {
        const Size side = button->getContentSize();
        button->setPosition(size.width - side.width / 2 - 16, size.height - side.height / 2 - 20 + 2);
        page->addChild(button, kRewardCloseTag, kRewardCloseTag);
    }
    if (Node* sure =
            explain_art::button(this, close, "popup/sure", "forGui/f2", buttons, explain_art::kButtonFallback)) {
        sure->setPosition(size.width / 2, sure->getContentSize().height / 2 + 16);
        page->addChild(sure, kRewardSureTag, kRewardSureTag);
    }
    Node* frame = screen_kit::picture("popup/awardContent", "png", explain_art::kAwardContentFallback);
    screen_kit::centre(frame, Point(size.width / 2, size.height / 2));
    page->addChild(frame, kRewardContentTag, kRewardContentTag);
    return frame;
}

// Icon for the rewards panel: a frame chosen by quality, the name at the lower edge and the count
// on top. Unlike makeIconFrom, it shows the count even when it is 1.
Node* GameExplain::makeRewardIcon(IntroduceStruct& entry) {
    Node* icon =
        explain_art::framedThumbnail(stringFormat("frame/icmnCase%02d", quality(entry)), iconId(entry), 0.8f, 1);
    const Size size = icon->getContentSize();
    Node* name = screen_kit::label(entry.headline, 8, kWhite);
    // The caption hangs below the icon but is raised by 6, so its top overlaps the icon's lower
    // edge by that much.
    name->setPosition(size.width / 2, -name->getContentSize().height / 2 + 6);
    icon->addChild(name, kIconNameTag, kIconNameTag);
    Node* number = screen_kit::label(stringFormat("X%d", count(entry)), 10, kWhite);
    const Size label = number->getContentSize();
    number->setPosition(size.width - label.width / 2 - 12, label.height + 4);
    icon->addChild(number, kIconCountTag, kIconCountTag);
    return icon;
}

// Lays the icons out in rows of five inside a scrolling area. titleKind 1 selects one title
// picture and any other value the second.
void GameExplain::gameInit_ReWard(std::vector<IntroduceStruct> entries, char titleKind) {
    Node* frame = makeAwardFrame(titleKind == 1 ? "forGui/f90" : "forGui/f153");
    if (frame == nullptr)
        return;
    const Size box = frame->getContentSize();
    std::vector<Node*> icons;
    for (IntroduceStruct& entry : entries)
        icons.push_back(makeRewardIcon(entry));
    // The first icon's size sets the grid for all of them. An empty list uses the fallback size
    // and gives 0 rows and height 0.
    const Size icon = icons.empty() ? explain_art::kIconFallback : icons.front()->getContentSize();
    // Rounds up: 5 icons give (5 + 4) / 5 = 1 row, and 6 give 2.
    const int rows = static_cast<int>((icons.size() + kRewardsPerRow - 1) / kRewardsPerRow);
    const float height = (icon.height + 4) * static_cast<float>(rows);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int column = static_cast<int>(i % kRewardsPerRow);
        const int row = static_cast<int>(i / kRewardsPerRow);
        // Rows are counted down from the top edge because y points up. With icons 60 high in two
        // rows, height is 128 and the row centres are at 98 and 34.
        screen_kit::centre(icons[i], Point((icon.width / 2 + 20) * static_cast<float>(column) + icon.width / 2,
                                           height - (icon.height + 4) * static_cast<float>(row) - icon.height / 2));
    }
    // The visible area is 8 lower than the frame and starts at y 4, which leaves a margin of 4
    // above and below.
    Node* scroll = makeScrollingTable(icons, box.width, height, Size(box.width, box.height - 8));
    scroll->setPosition(0, 4);
    frame->addChild(scroll, kContentScrollTag, kContentScrollTag);
    const GameGuideManage* guide = GameGuideManage::getInstance();
    // The guide's state is only logged here; it does not affect the layout.
    if (guide->isGuide() != 0)
        log(" GameGuideManage::getInstance()->isGuide && GameGuideManage::getInstance()->step == "
            "%d,GameGuideManage::getInstance()->schedule == %d",
            guide->step(), guide->schedule());
}

// Icon for the achievement table. It takes plain values instead of an IntroduceStruct, and uses
// the 00 frame for each reward because no quality is passed in.
Node* GameExplain::makeRewardIconFrom(int icon, const std::string& name, int number) {
    Node* node = explain_art::framedThumbnail("frame/icmnCase00", icon, 0.8f, 0.8f);
    const Size size = node->getContentSize();
    Node* caption = screen_kit::label(name, 10, kWhite);
    caption->setPosition(size.width / 2, -caption->getContentSize().height / 2);
    node->addChild(caption, kIconNameTag, kIconNameTag);
    Node* amount = screen_kit::label(stringFormat("X%d", number), 10, kWhite);
    // Anchored at its lower right corner, so a longer number grows to the left and stays within
    // the icon's right edge.
    amount->setAnchorPoint(Point(1, 0));
    amount->setPosition(size.width, 0);
    node->addChild(amount, kIconCountTag, kIconCountTag);
    return node;
}

// Builds one achievement entry: the rich-text sign at the top left and up to four reward icons
// along the bottom. Any of the four dictionaries may be null.
Node* GameExplain::makeRewardFrom(const std::string& signText, Dictionary* reward0, Dictionary* reward1,
                                  Dictionary* reward2, Dictionary* reward3, const Size& size) {
    Node* entry = Node::create();
    entry->setContentSize(size);
    if (LabelExtHTML* sign = LabelExtHTML::create(signText, kUiFont, 14, kWhite, -128, false, 1)) {
        const Size text = sign->getContentSize();
        sign->setAnchorPoint(Point(0.5f, 0.5f));
        sign->ignoreAnchorPointForPosition(false);
        sign->setPosition(text.width / 2 + 8, size.height - text.height / 2 - 8);
        entry->addChild(sign, 0, 0);
    }
    Dictionary* rewards[kAchievementRewards] = {reward0, reward1, reward2, reward3};
    for (int i = 0; i < kAchievementRewards; ++i) {
        if (rewards[i] == nullptr)
            continue;
        const int icon = rewards[i]->valueForKey("icon")->intValue();
        // Icon id 0 marks a reward slot that is not in use.
        if (icon == 0)
            continue;
        Node* one = makeRewardIconFrom(icon, rewards[i]->valueForKey("name")->str(),
                                       rewards[i]->valueForKey("nums")->intValue());
        const Size side = one->getContentSize();
        // The position follows the slot index, so a skipped slot leaves its gap and later rewards
        // do not move up. Icons 40 wide have their centres at x 28, 76, 124 and 172.
        screen_kit::centre(one,
                           Point(side.width / 2 + 8 + (side.width + 8) * static_cast<float>(i), side.height / 2 + 24));
        // Offset by one because tag 0 belongs to the sign.
        entry->addChild(one, 1 + i, 1 + i);
    }
    return entry;
}

// Reads the achievement rewards from the packaged table and stacks them in a scrolling list. If
// the table cannot be loaded, the page still opens with an empty list.
void GameExplain::gameInit_achievement() {
    Node* frame = makeAwardFrame("forGui/f157");
    if (frame == nullptr)
        return;
    const Size box = frame->getContentSize();
    std::vector<Node*> entries;
    if (Dictionary* table = explain_art::packagedTable("text/achievement.plist")) {
        // The stated count never reaches past the entries the file holds.
        const int stated = table->valueForKey("value")->intValue();
        // The "value" key is itself one of the counted entries. With three rewards in the file and
        // a stated count of 10, the loop runs four times, and the null check skips index 3.
        const int value = std::min(stated, static_cast<int>(table->count()));
        for (int i = 0; i < value; ++i) {
            log("A:======i = %d", i);
            auto* one = dynamic_cast<Dictionary*>(table->objectForKey(stringFormat("achievementReward_%d", i)));
            if (one == nullptr)
                continue;
            // Gives null for a reward that is missing or is not a dictionary, which makeRewardFrom
            // accepts.
            auto reward = [one](int n) {
                return dynamic_cast<Dictionary*>(one->objectForKey(stringFormat("reward_%d", n)));
            };
            // Each entry takes half of the frame's height, so about two are visible at a time.
            entries.push_back(makeRewardFrom(one->valueForKey("signStr")->str(), reward(0), reward(1), reward(2),
                                             reward(3), Size(box.width, box.height / 2)));
        }
    }
    const float height = stackFromTop(entries, box.width, 4);
    Node* scroll = makeScrollingTable(entries, box.width, height, Size(box.width, box.height - 8));
    scroll->setPosition(0, 4);
    frame->addChild(scroll, kContentScrollTag, kContentScrollTag);
}

// ---- sweep results ----

void GameExplain::gameInit_WipeOut(std::vector<WipeOutData>& runs, const char* headlinePicture) {
    // Stored before the table is made, because its rows are built from m_wipeOuts by index and not
    // from the argument.
    m_wipeOuts = runs;
    Size page;
    // `page` is filled in by makePageFrame and gives the size for the table layout below.
    Node* layer = makePageFrame(headlinePicture != nullptr ? headlinePicture : "", kSweepSureTag, page);
    if (layer == nullptr)
        return;
    // The table starts 56 above the page's bottom and is 112 shorter than the page, so 56 stays
    // free at both ends for the headline and the button.
    TableView* table = TableView::create(this, Size(kSweepCellWidth, page.height - 112));
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    table->setVerticalFillOrder(kTableViewFillTopDown);
    table->setTouchPriority(controlPriority());
    table->setPosition((page.width - kSweepCellWidth) / 2, 56);
    layer->addChild(table, kListTag, kListTag);
    table->reloadData();
}

// Makes a new row; the filling is left to setWipeOutFrom, so new and refilled rows look the same.
Node* GameExplain::makeWipeOutFrom(const Size& size, int index) {
    Node* row = Node::create();
    row->setContentSize(size);
    setWipeOutFrom(row, size, index);
    return row;
}

void GameExplain::setWipeOutFrom(Node* node, const Size& size, int index) {
    if (node == nullptr)
        return;
    // Emptying the row first lets an existing row be filled again without the old view staying
    // underneath. It also means that an index out of range leaves the row blank.
    node->removeAllChildrenWithCleanup(true);
    if (index < 0 || index >= static_cast<int>(m_wipeOuts.size()))
        return;
    Node* view = makeOneWipeOutFrom("popup/infomationBg_1", m_wipeOuts[index]);
    placedAt(node, view, Point(size.width / 2, size.height / 2), kRunViewTag);
}

// Smaller icon for the sweep rows, scaled to 0.5. The count appears from 2 upwards, so a single
// item shows just its name.
Node* GameExplain::makeIconFrom(IntroduceStruct& entry) {
    Node* icon =
        explain_art::framedThumbnail(stringFormat("frame/icmnCase%02d", quality(entry)), iconId(entry), 0.5f, 0.5f);
    const Size size = icon->getContentSize();
    Node* name = screen_kit::label(entry.headline, 10, kWhite);
    name->setPosition(size.width / 2, -name->getContentSize().height / 2);
    icon->addChild(name, kIconNameTag, kIconNameTag);
    if (count(entry) > 1) {
        Node* number = screen_kit::label(stringFormat("X%d", count(entry)), 10, kWhite);
        const Size label = number->getContentSize();
        number->setPosition(size.width - label.width, label.height / 2);
        icon->addChild(number, kIconCountTag, kIconCountTag);
    }
    return icon;
}

// Builds the view of one run: the title at the top, experience and money beneath it, then the
// caption and the reward icons in the lower half. Positions derive from the background's size, so
// another background shifts the parts with it.
Node* GameExplain::makeOneWipeOutFrom(const char* background, WipeOutData& run) {
    Node* view = screen_kit::picture(background, "png", kRunFallback);
    const Size size = view->getContentSize();
    Node* title = screen_kit::outlined(run.title, 10, kWhite);
    const Size titleSize = title->getContentSize();
    title->setPosition(titleSize.width / 2 + 16, size.height - titleSize.height - 6);
    view->addChild(title, kRunTitleTag, kRunTitleTag);

    Node* strip = Node::create();
    Node* exp = screen_kit::label(explain_art::fill("CopyFb_World_WipeOut_ExpStr", {run.exp}), 10, Color3B{0, 0, 0});
    Node* money =
        screen_kit::label(explain_art::fill("CopyFb_World_WipeOut_MoneyStr", {run.money}), 10, Color3B{0, 0, 0});
    exp->setAnchorPoint(Point(0, 0));
    money->setAnchorPoint(Point(0, 0));
    // Money starts 8 past the end of the experience text, so a longer number pushes it along
    // instead of overlapping it. This needs both labels anchored at their lower left corner.
    money->setPosition(exp->getContentSize().width + 8, 0);
    strip->addChild(exp, 0, 0);
    strip->addChild(money, 1, 1);
    strip->setPosition(16, size.height / 2 + 16);
    view->addChild(strip, 2, 2);
    Node* caption = screen_kit::outlined(LocalizedString("CopyFb_World_WipeOut_RewardStr"), 10, kWhite);
    caption->setAnchorPoint(Point(0, 0));
    caption->setPosition(16, size.height / 2);
    view->addChild(caption, 3, 3);

    LayerColor* icons = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height / 2);
    icons->setPosition(0, 4);
    // `x` is the left edge of the next icon. Icons 40 wide have their centres at 36, 84 and 132;
    // they stay in a single line, since nothing here starts a second one.
    float x = 16;
    for (std::size_t i = 0; i < run.rewardVec.size(); ++i) {
        Node* icon = makeIconFrom(run.rewardVec[i]);
        const Size side = icon->getContentSize();
        screen_kit::centre(icon, Point(x + side.width / 2, size.height / 4 + 4));
        icons->addChild(icon, static_cast<int>(i), static_cast<int>(i));
        x += side.width + 8;
    }
    view->addChild(icons, 4, 4);
    return view;
}
