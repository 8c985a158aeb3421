// The campaign screen's section list: rows that fold and unfold, their restacking and scrolling, the chest strip.
#include "modes/GameWorldCopyFB.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/TutorialGuide.h"
#include "model/records/WorldCopyFBData.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using namespace screen_kit;

namespace {

// Height kept clear of the content layer, and so of the list and its buttons: a 480-high window
// leaves 480 - 194 = 286.
constexpr float kBarsHeight = 194;
constexpr float kContentDrop = 18;
// Bottom edge of the rectangle given to the list and its buttons. The buttons' rectangle in a
// 480-high window runs from 79 to 79 + 286 = 365.
constexpr float kMenuBand = 79;
// The list starts this far below the layer and is made taller by the same amount, so its top edge
// does not move. Change both uses together.
constexpr float kListDrop = 16;
constexpr float kEffectFrame = 0.3f;
constexpr int kCurrentEffect = 3032;
constexpr int kLabelPriority = -128;
constexpr float kStarGap = 4;
constexpr float kIconGap = 8;
constexpr float kIconScale = 0.5f;
const Color3B kWhite{255, 255, 255};
constexpr const char* kHeadFormat = "barrierCase_%d_%02d.png";
constexpr const char* kBodyFrame = "barrierCaseExt.png";
constexpr const char* kCarnetFrame = "barrierCaseAward.png";
constexpr const char* kCaseAtlas = "map/barrierCase";

// Stores a section id as text in an invisible label, so that a button's callback can learn its
// section from the nodes around it. idIn reads it back.
Node* hiddenId(std::int32_t id) {
    LabelTTF* label = LabelTTF::create(std::to_string(id), kUiFont, 10);
    label->setVisible(false);
    return label;
}

// Gives -1 for a missing node, a node that is not a plain label, or text that std::stoi rejects as
// non-numeric or out of range. sectionOf then searches for -1 like any other id.
std::int32_t idIn(Node* label) {
    auto* ttf = dynamic_cast<LabelTTF*>(label);
    if (ttf == nullptr)
        return -1;
    try {
        return std::stoi(ttf->getString());
    } catch (...) {
        return -1;
    }
}

// The text is parsed as markup, so names taken from the model go through escapeMarkup first.
// Callers treat a null result as "no label" and leave that child out.
LabelExtHTML* rich(const std::string& text, float size) {
    return LabelExtHTML::create(text, kUiFont, size, kWhite, kLabelPriority, false, 1);
}

std::string timesText(int times) {
    return fillNumbers(LocalizedString("CopyFb_World_Time_Str"), {times});
}

std::string costText(int cost) {
    return fillNumbers(LocalizedString("CopyFb_World_Cost_Phy_Str"), {cost});
}

// A null node or one of another type is ignored, so rows whose optional label was not created can
// be refreshed like the others.
void setRich(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<LabelExtHTML*>(node))
        label->setString(text);
}

// A button of the "forGui/b9" face (pressed and disabled "forGui/b10") with the label picture on each.
Button* faceButton(Object* target, SEL_MenuHandler handler, const char* label, int priority) {
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, priority);
    if (button == nullptr)
        return nullptr;
    // Each state gets its own background and caption, because a node can have only one parent and
    // the pictures cannot be shared between states.
    for (auto [state, face] :
         {std::pair{Button::kStateNormal, "forGui/b9"}, std::pair{Button::kStatePressed, "forGui/b10"},
          std::pair{Button::kStateDisabled, "forGui/b10"}}) {
        Node* back = screen_kit::picture(face);
        const Size size = back->getContentSize();
        Node* caption = screen_kit::picture(label);
        screen_kit::centre(caption, Point(size.width / 2, size.height / 2));
        back->addChild(caption);
        button->setImageForState(back, state);
    }
    return button;
}

// A transparent button over a node of `size`.
Button* clearButton(Object* target, SEL_MenuHandler handler, const Size& size, int priority) {
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, priority);
    if (button == nullptr)
        return nullptr;
    // The face is an empty node that draws nothing and only carries a size. The art underneath,
    // the row's head or the helper picture, is what the player sees.
    Node* face = Node::create();
    face->setContentSize(size);
    button->setImageForState(face, Button::kStateNormal);
    return button;
}

void setDisabled(Node* node, bool disabled) {
    if (auto* button = dynamic_cast<Button*>(node))
        button->setDisable(disabled);
}

// An icon for a reward entry: frame and thumbnail at half scale, the name under it.
Node* makeRewardToIntroduceForm(int id, const std::string& name, int frame) {
    // Scaling does not change a node's content size, so the wrapper is given the halved size
    // itself. A frame 80 wide gives an icon 40 wide, and makeRandomRewardForm can space icons by
    // their content size.
    Node* box = screen_kit::picture(strFormat("frame/icmnCase%02d", frame).c_str());
    box->setScale(kIconScale);
    const Size whole = box->getContentSize();
    const Size size(whole.width * kIconScale, whole.height * kIconScale);
    Node* icon = Node::create();
    icon->setContentSize(size);
    const Point middle(size.width / 2, size.height / 2);
    screen_kit::centre(box, middle);
    icon->addChild(box, 0, 0);
    Node* thumbnail = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", id).c_str());
    thumbnail->setScale(kIconScale);
    screen_kit::centre(thumbnail, middle);
    icon->addChild(thumbnail, 1, 1);
    if (LabelExtHTML* caption = rich(escapeMarkup(name), 8)) {
        // The name hangs below the icon's lower edge and is not part of its content size, so the
        // row height worked out from the icons leaves it out.
        screen_kit::centre(caption, Point(size.width / 2, -4));
        icon->addChild(caption, 2, 2);
    }
    return icon;
}

} // namespace

// Rebuilds the content layer as the section list of one chapter. Null input or a missing layer
// returns false before anything has changed. After that the order matters: the chapter id and mode
// are stored first, the old children go, the unfold flags are reset, and only then are the rows
// built, since they read those flags.
bool GameWorldCopyFB::gameInit_Barrier(WorldCopyFBData* data, CopyFb_Chapter* chapter, char forGui) {
    Node* layer = content();
    if (data == nullptr || chapter == nullptr || layer == nullptr)
        return false;
    m_data = data;
    // A row index of another chapter names nothing here.
    if (!m_haveChapter || m_chapterId != chapter->CID)
        m_previousIndex = -1;
    m_chapterId = chapter->CID;
    m_haveChapter = true;
    // The list's requests name the chapter they were sent from, however the list was opened.
    data->chapterIDCur = chapter->CID;
    // This is a bare pointer that keeps no reference, so it is cleared before the layer's children
    // are removed and cannot outlive its node.
    m_fightFlag = nullptr;
    // sectionList, and through it every row lookup, works only while this mode is 1. With any
    // other value the list would be drawn but could not be folded or refreshed.
    setForGui(forGui);
    const Size window = winSize();
    layer->setContentSize(Size(window.width, window.height - kBarsHeight));
    layer->setPosition(window.width / 2, window.height / 2 - kContentDrop);
    layer->removeAllChildrenWithCleanup(true);
    if (GameWorld* world = GameWorld::running()) {
        world->setHornFormVisible(true);
        world->setHeadLineFormVisible(true);
        world->setOperationFormVisible(true);
    }
    // The row and chest strip frames are fetched from this atlas, so it is loaded before
    // makeSection runs.
    screen_kit::loadAtlas(kCaseAtlas, "jpg");
    int open = 0;
    int position = 0;
    // Folding left over from an earlier visit is discarded: only sections with status 2 start
    // unfolded. Position counts in the map's own order, the same order that gives rows their tags.
    // If several sections have status 2, the last one decides the scroll position; if none has,
    // open stays 0 and the list starts at its bottom.
    for (auto& [id, section] : chapter->sectionMap) {
        section->unfold = 0;
        if (section->status == 2) {
            section->unfold = 1;
            open = position;
        }
        log(" m_copyFb_Section->unfold = %d,m_copyFb_Section->status = %d,m_copyFb_Section->nickName = %s",
            section->unfold, section->status, section->nickName.c_str());
        ++position;
    }
    const Size size = layer->getContentSize();

    Node* backdrop = Node::create();
    Node* picture = screen_kit::picture("forGui/d9", "jpg");
    const Size back = picture->getContentSize();
    backdrop->setContentSize(back);
    screen_kit::centre(picture, Point(back.width / 2, back.height / 2));
    backdrop->addChild(picture, 0, 0);
    // The side bars stand outside the picture, one ending at its left edge and one starting at its
    // right edge, both level with its top.
    for (int side = 0; side < 2; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar");
        bar->setAnchorPoint(Point(side == 0 ? 1.0f : 0.0f, 1.0f));
        bar->setPosition(side == 0 ? 0 : back.width, back.height);
        backdrop->addChild(bar, 1 + side, 1 + side);
    }
    // Adding kContentDrop cancels the lowering of the layer itself. Windows taller than 480 then
    // move the backdrop down by a quarter of the excess, for example (568 - 480) / 4 = 22.
    screen_kit::centre(backdrop, Point(size.width / 2, size.height / 2 + kContentDrop - (window.height - 480) / 4));
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::picture("forGui/commonality00");
    const Size bar = title->getContentSize();
    Node* titleBar = Node::create();
    titleBar->setContentSize(bar);
    screen_kit::centre(title, Point(bar.width / 2, bar.height / 2));
    titleBar->addChild(title, 0, 0);
    if (LabelExtShadow* name = getShadowLabel(chapter->nickName.c_str(), kUiFont, 14, kLabelTypePlain)) {
        name->setPosition(bar.width / 2, bar.height / 2);
        titleBar->addChild(name, kTitleNameTag, kTitleNameTag);
    }
    Button* close = Button::buttonWithFiles(this, menu_selector(GameWorldCopyFB::onCloseCallback), nullptr, nullptr,
                                            nullptr, kControlPriority);
    close->setImageForState(screen_kit::picture("forGui/commonality01"), Button::kStateNormal);
    close->setPosition(bar.width - close->getContentSize().width / 2, bar.height / 2);
    titleBar->addChild(close, kTitleCloseTag, kTitleCloseTag);
    // The bar is centred on the layer's top edge, so only its lower half covers the layer. That is
    // why the list height below subtracts half the bar.
    screen_kit::centre(titleBar, Point(size.width / 2, size.height));
    layer->addChild(titleBar, kTitleBarTag, kTitleBarTag);

    // With a layer 286 high and a bar 40 high, the list is 286 - 20 + 16 = 282 high and starts at
    // -16. Its top is then at 266, exactly the lower edge of the title bar.
    Node* list = makeSection(*chapter, Size(size.width, size.height - bar.height / 2 + kListDrop), open);
    list->setPosition((size.width - list->getContentSize().width) / 2, -kListDrop);
    layer->addChild(list, kListTag, kListTag);
    // This comes last because by now the list hangs on the layer, so sectionRow can find rows for
    // a guide step that asks for them.
    if (tutorialGuide().takesOverAt(GuideStep::Step3_13))
        tutorialGuide().enter(GuideStep::Step3_14, this);
    return true;
}

void GameWorldCopyFB::onCloseCallback(Object*) {
    playClick();
    makeOneAction();
    // The model record kept from building the list is passed back, so the map is rebuilt from the
    // same data in mode 0.
    gameInit(m_data, 0);
}

// The chapter is looked up anew on each call rather than stored, so callers should ask again and
// not keep the result. The separate m_haveChapter flag means that an id of 0 is not mistaken for
// "no chapter yet".
CopyFb_Chapter* GameWorldCopyFB::currentChapter() const {
    if (m_data == nullptr || !m_haveChapter)
        return nullptr;
    return m_data->chapter(difficulty(), m_chapterId);
}

ScrollView* GameWorldCopyFB::sectionList() const {
    Node* layer = content();
    // The mode check matters because the tag is reused: kListTag has the same value as kPanelTag,
    // which marks the difficulty panel in mode 0.
    return m_forGui == 1 && layer ? dynamic_cast<ScrollView*>(layer->getChildByTag(kListTag)) : nullptr;
}

GameTableView* GameWorldCopyFB::sectionTable() const {
    ScrollView* list = sectionList();
    // makeSection passes the table to the scroll view as its container, so the rows are children
    // of the container and not of the view.
    return list ? dynamic_cast<GameTableView*>(list->getContainer()) : nullptr;
}

Node* GameWorldCopyFB::sectionRow(int index) const {
    GameTableView* table = sectionTable();
    // Tags 0 to n - 1 are the section rows and tag n is the chest strip, so a caller that needs a
    // section must check the index itself, as fold does.
    return table ? table->getChildByTag(index) : nullptr;
}

// Stacks the rows from the bottom up: section 0 lies at y 0, each later one on top of it, and the
// chest strip at the very top. Tags run from 0 without gaps, which updataSection relies on when it
// restacks.
Node* GameWorldCopyFB::makeSection(CopyFb_Chapter& chapter, const Size& size, int open) {
    auto* table = new GameTableView(Rect(), kListPriority, false);
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    float height = 0;
    float width = 0;
    float lastHeight = 0;
    int index = 0;
    // The row's size is read here, so it must be final before stacking. makeSectionForm sees to
    // that by ending with setSectionForm.
    auto stack = [&](Node* row, int tag) {
        const Size rowSize = row->getContentSize();
        row->setAnchorPoint(Point(0.5f, 0));
        row->ignoreAnchorPointForPosition(false);
        row->setPosition(size.width / 2, height);
        table->addChild(row, tag, tag);
        height += rowSize.height;
        width = std::max(width, rowSize.width);
        lastHeight = rowSize.height;
    };
    for (auto& [id, section] : chapter.sectionMap)
        stack(makeSectionForm(*section, index), index), ++index;
    // Read before the chest strip is stacked, so it is the height of the last section row, or 0
    // for a chapter with no sections.
    const float rowHeight = lastHeight;
    const int sections = index;
    stack(makeCarnetForm(chapter), sections);
    table->setContentSize(Size(size.width, height));
    table->setViewRect(Rect(0, kMenuBand, size.width, size.height));

    ScrollView* view = ScrollView::create(size, table);
    view->setDirection(kScrollViewDirectionVertical);
    view->setTouchPriority(kListPriority);
    view->setContentSize(Size(size.width, height));
    // Offset 0 shows the bottom of the table; a negative offset moves the content down and brings
    // higher rows into view.
    Point offset(0, 0);
    if (open >= 1 && open <= sections) {
        // Take a view 300 high, rows of 60 and a table 600 high. For open = 3, 300 + 180 is within
        // 600, so the offset is -180 and row 3 stands at the view's lower edge. For open = 6, 300
        // + 360 exceeds 600, so the offset stops at 300 - 600 = -300, where the table's top meets
        // the view's top.
        if (size.height + open * rowHeight > height)
            offset = Point(0, size.height - height);
        else
            offset = Point(0, -open * rowHeight);
    }
    view->setContentOffset(offset, false);
    return view;
}

// Builds the parts for both states of a row at once. Folding later only hides the body and moves
// the head, so no button or label is created again when a row opens.
Node* GameWorldCopyFB::makeSectionForm(const CopyFb_Section& section, int index) {
    Node* row = Node::create();
    row->setTag(index);

    Node* body = screen_kit::frame(kBodyFrame, kCaseAtlas);
    const Size bodySize = body->getContentSize();
    body->setAnchorPoint(Point(0, 0));
    row->addChild(body, kBodyTag, kBodyTag);

    Node* portrait = Node::create();
    {
        Node* box = screen_kit::picture(strFormat("frame/icmnCase%02d", section.introduction.type).c_str());
        const Size boxSize = box->getContentSize();
        portrait->setContentSize(boxSize);
        screen_kit::centre(box, Point(boxSize.width / 2, boxSize.height / 2));
        portrait->addChild(box, 0, 0);
        Node* thumbnail =
            screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", section.introduction.values[1]).c_str());
        screen_kit::centre(thumbnail, Point(boxSize.width / 2, boxSize.height / 2));
        portrait->addChild(thumbnail, 1, 1);
        LabelTTF* caption = LabelTTF::create(section.introduction.headline, kUiFont, 10);
        caption->setColor(kWhite);
        screen_kit::centre(caption, Point(boxSize.width / 2, -6));
        portrait->addChild(caption, 2, 2);
    }
    const Size portraitSize = portrait->getContentSize();
    screen_kit::centre(portrait, Point(portraitSize.width / 2 + 20, bodySize.height / 2 - 12));
    body->addChild(portrait, kPortraitTag, kPortraitTag);
    // The portrait starts 20 from the left, so this is its right edge: a portrait 80 wide covers
    // 20 to 100, and the stars, buttons and drops start from 100.
    const float x0 = portraitSize.width + 20;

    Node* bodyStars = makeStarForm(section.star, "forGui/pair06");
    // These stars stay hidden, but the form's width still places the fight button. The width does
    // not depend on the star count, so the buttons line up in every row.
    bodyStars->setVisible(false);
    bodyStars->setPosition(x0, 0);
    body->addChild(bodyStars, kBodyStarsTag, kBodyStarsTag);
    const float starWidth = bodyStars->getContentSize().width;

    const Rect viewRect(0, kMenuBand, winSize().width, winSize().height - kBarsHeight);
    Button* fight = faceButton(this, menu_selector(GameWorldCopyFB::onFightCallback), "forGui/f74", kControlPriority);
    const Size buttonSize = fight->getContentSize();
    fight->setPosition(x0 + starWidth - 32 + buttonSize.width / 2, buttonSize.height / 2 + 16);
    fight->setViewRect(viewRect);
    body->addChild(fight, kFightTag, kFightTag);
    Button* sweep = faceButton(this, menu_selector(GameWorldCopyFB::onWipeOutCallback), "forGui/f75", kControlPriority);
    sweep->setPosition(fight->getPositionX() + buttonSize.width + 12, fight->getPositionY());
    sweep->setViewRect(viewRect);
    body->addChild(sweep, kWipeOutTag, kWipeOutTag);

    Node* divider = screen_kit::halfPicture("forGui/pair08", false);
    divider->setAnchorPoint(Point(0, 0));
    // The fight button is centred at half its height plus 16, so this is its top edge. The drops
    // stand on the divider in turn.
    divider->setPosition(x0, buttonSize.height + 16);
    body->addChild(divider, kDividerTag, kDividerTag);
    Node* drops = makeRandomRewardForm(section.rewardVec, LocalizedString("CopyFb_World_Random_DropOut_Str"));
    drops->setAnchorPoint(Point(0, 0));
    drops->setPosition(x0, divider->getPositionY() + divider->getContentSize().height);
    body->addChild(drops, kDropsTag, kDropsTag);

    if (LabelExtHTML* times = rich(timesText(section.times), 14)) {
        times->setAnchorPoint(Point(1, 1));
        times->setPosition(bodySize.width - 28, bodySize.height - 8);
        body->addChild(times, kTimesTag, kTimesTag);
    }
    // The body and the head each carry the id, because sectionOf looks only among the children
    // next to the button that was pressed.
    body->addChild(hiddenId(section.sID), kBodyIdTag, kBodyIdTag);

    Node* helper = Node::create();
    Node* helperPicture = screen_kit::picture("map/helper");
    const Size helperSize = helperPicture->getContentSize();
    helper->setContentSize(helperSize);
    screen_kit::centre(helperPicture, Point(helperSize.width / 2, helperSize.height / 2));
    helper->addChild(helperPicture, kHelperPictureTag, kHelperPictureTag);
    Node* tick = screen_kit::halfPicture("forGui/pair03", section.hire != 0);
    screen_kit::centre(tick, Point(helperSize.width / 2, helperSize.height / 2));
    helper->addChild(tick, kHelperTickTag, kHelperTickTag);
    // This button sits inside the helper node and not directly in the body, so it has no id label
    // beside it. sectionOf recognises the helper by its tag and goes up one more level.
    Button* tickButton = clearButton(this, menu_selector(GameWorldCopyFB::onHelperCallback), helperSize, kListPriority);
    tickButton->setPosition(helperSize.width / 2, helperSize.height / 2);
    tickButton->setViewRect(viewRect);
    helper->addChild(tickButton, kHelperButtonTag, kHelperButtonTag);
    helper->setAnchorPoint(Point(1, 0));
    helper->ignoreAnchorPointForPosition(false);
    helper->setPosition(bodySize.width - 16, 16);
    body->addChild(helper, kHelperTag, kHelperTag);

    // Status 0 selects the "1" set of pictures and any other status the "0" set. With pictureNo 3,
    // status 0 gives barrierCase_1_03.png and status 2 gives barrierCase_0_03.png.
    Node* head = screen_kit::frame(strFormat(kHeadFormat, section.status == 0 ? 1 : 0, section.pictureNo), kCaseAtlas);
    const Size headSize = head->getContentSize();
    head->setAnchorPoint(Point(0, 0));
    row->addChild(head, kHeadTag, kHeadTag);
    if (LabelExtHTML* name = rich(escapeMarkup(section.nickName), 16)) {
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(32, headSize.height / 2);
        head->addChild(name, kNameTag, kNameTag);
    }
    if (LabelExtHTML* cost = rich(costText(section.costPhy), 16)) {
        cost->setAnchorPoint(Point(1, 1));
        cost->setPosition(headSize.width - 32, headSize.height);
        head->addChild(cost, kCostTag, kCostTag);
    }
    // Covers the whole head but only ever folds the row. setSectionForm disables it while the row
    // is folded, and unfolding goes through notifySection.
    Button* foldButton = clearButton(this, menu_selector(GameWorldCopyFB::onShortcutCallback), headSize, kListPriority);
    foldButton->setPosition(headSize.width / 2, headSize.height / 2);
    foldButton->setViewRect(viewRect);
    head->addChild(foldButton, kFoldTag, kFoldTag);
    Node* pass = screen_kit::halfPicture("forGui/pair09", section.status != 0);
    screen_kit::centre(pass, Point(headSize.width - 40, headSize.height / 2));
    head->addChild(pass, kPassTag, kPassTag);
    head->addChild(hiddenId(section.sID), kHeadIdTag, kHeadIdTag);
    Node* headStars = makeStarForm(section.star, "forGui/pair06");
    headStars->setPosition(28, 4);
    head->addChild(headStars, kHeadStarsTag, kHeadStarsTag);
    Node* boss = screen_kit::picture("map/oboss");
    boss->setRotation(10);
    screen_kit::centre(boss, Point(headSize.width / 2 + 40, headSize.height / 2));
    boss->setVisible(section.boss != 0);
    head->addChild(boss, kBossTag, kBossTag);
    // The effect is created only here. setSectionForm can show or hide it but not add it, so a row
    // built with another status needs a rebuild to get one.
    if (section.status == 2) {
        Node* effect = GameEffectCache::getInstance()->playCartoon_UnRecycle(
            head, kCurrentEffect, kCurrentEffectTag, kEffectFrame, Point(headSize.width / 2, headSize.height / 2),
            false, 1.0f);
        // An empty node takes the tag when the effect cannot be played, so the lookup by
        // kCurrentEffectTag still finds a child.
        if (effect == nullptr) {
            effect = Node::create();
            head->addChild(effect, kCurrentEffectTag, kCurrentEffectTag);
        }
    }
    // Gives the row its size and places the head. Without this call the row would have no height
    // of its own and the next one would be stacked over it.
    setSectionForm(row, section, section.unfold != 0);
    return row;
}

// Brings an existing row in line with its section and sets its folded state. It changes the row's
// own size but not its neighbours or the table, so after a fold updataSection has to follow.
void GameWorldCopyFB::setSectionForm(Node* row, const CopyFb_Section& section, bool unfold) {
    Node* body = row ? row->getChildByTag(kBodyTag) : nullptr;
    Node* head = row ? row->getChildByTag(kHeadTag) : nullptr;
    if (body == nullptr || head == nullptr)
        return;
    body->setVisible(unfold);
    // Hiding a node does not shrink its content size, so the folded height is set explicitly. With
    // a body of 150 and a head of 60, the unfolded row is 210 high with the head at 150; the
    // folded row is 60 high with the head at 0.
    const float bodyHeight = unfold ? body->getContentSize().height : 0;
    const Size headSize = head->getContentSize();
    // The body's width counts even while it is hidden, so folding changes only the row's height.
    row->setContentSize(Size(std::max(headSize.width, body->getContentSize().width), bodyHeight + headSize.height));
    body->setPosition(0, 0);
    head->setPosition(0, bodyHeight);

    setStarForm(body->getChildByTag(kBodyStarsTag), section.star);
    // With m_wipeOutMax at 3, a section with 2 stars has its sweep button disabled and one with 3
    // has it enabled. The limit is read at this moment, so a later change shows only when the row
    // is refreshed.
    setDisabled(body->getChildByTag(kWipeOutTag), section.star < m_wipeOutMax);
    setRich(body->getChildByTag(kTimesTag), timesText(section.times));
    if (auto* id = dynamic_cast<LabelTTF*>(body->getChildByTag(kBodyIdTag)))
        id->setString(std::to_string(section.sID));
    screen_kit::setHalf(at(body, {kHelperTag, kHelperTickTag}), "forGui/pair03", section.hire != 0);

    // Only the displayed frame is swapped, which keeps the head node and all its children. If the
    // frame is not found, the old picture stays.
    if (Sprite* frame =
            screen_kit::frameSprite(strFormat(kHeadFormat, section.status == 0 ? 1 : 0, section.pictureNo), kCaseAtlas))
        if (auto* picture = dynamic_cast<Sprite*>(head))
            picture->setDisplayFrame(frame->displayFrame());
    setRich(head->getChildByTag(kNameTag), escapeMarkup(section.nickName));
    setRich(head->getChildByTag(kCostTag), costText(section.costPhy));
    setDisabled(head->getChildByTag(kFoldTag), !unfold);
    screen_kit::setHalf(head->getChildByTag(kPassTag), "forGui/pair09", section.status != 0);
    if (auto* id = dynamic_cast<LabelTTF*>(head->getChildByTag(kHeadIdTag)))
        id->setString(std::to_string(section.sID));
    setStarForm(head->getChildByTag(kHeadStarsTag), section.star);
    // The effect marks the current section only while it is folded; once the row is open it is
    // hidden.
    if (Node* effect = head->getChildByTag(kCurrentEffectTag))
        effect->setVisible(section.status == 2 && !unfold);
}

// Restacks the table after one row has changed height. It must run after setSectionForm and before
// anything else updates the table's size, because it compares the row's new height with the
// table's old one.
void GameWorldCopyFB::updataSection(Node* list, int index, bool unfolding, float duration) {
    auto* view = dynamic_cast<ScrollView*>(list);
    auto* table = view ? dynamic_cast<GameTableView*>(view->getContainer()) : nullptr;
    Node* row = table ? table->getChildByTag(index) : nullptr;
    if (row == nullptr)
        return;
    const Point origin = view->convertToWorldSpace(Point(0, 0));
    const float viewHeight = view->getViewSize().height;
    const float oldHeight = table->getContentSize().height;
    const Point oldOffset = view->getContentOffset();
    const float rowHeight = row->getContentSize().height;
    // The height of the row's lower edge above the view's lower edge, measured before restacking
    // and so still at the old scroll position.
    const float rise = row->convertToWorldSpace(Point(0, 0)).y - origin.y;

    float height = 0;
    // Stops at the first missing tag, so a gap in the tags would leave all higher rows where they
    // were. The chest strip has the last tag and is moved along too.
    for (int tag = 0; Node* child = table->getChildByTag(tag); ++tag) {
        child->setPosition(child->getPositionX(), height);
        height += child->getContentSize().height;
    }
    table->setContentSize(Size(table->getContentSize().width, height));
    view->setContentSize(table->getContentSize());
    // Keeps the table's top edge still on screen, so the rows above the changed one do not move
    // and the row grows downwards. If the height goes from 600 to 750 at offset -100, the new
    // offset is -250, and the top stays at -100 + 600 = -250 + 750 = 500.
    const Point offset(oldOffset.x, oldOffset.y + oldHeight - height);
    view->setContentOffset(offset, false);
    // Folding needs no further scrolling, nor does a row that stood high enough. For an unfolded
    // height of 210 the limit is 140: a row that stood at 100 is scrolled up, one at 150 is not.
    if (!unfolding || rise >= rowHeight * 2 / 3)
        return;
    // In a view 300 high, a row at 100 with height 210 gives 300 - 100 - 70 = 130 to scroll up.
    const float d = viewHeight - rise - rowHeight / 3;
    if (d <= 0)
        return;
    // From offset -250 that leads to -120. The cap at 0 stops the scroll where the lowest row
    // rests on the view's lower edge.
    const Point target(offset.x, std::min(offset.y + d, 0.0f));
    if (duration > 0)
        view->setContentOffsetInDuration(target, duration);
    else
        view->setContentOffset(target, false);
}

// The single place where a row changes state after building: it updates the section's flag, the
// row and the stack together, so the three cannot drift apart. The bounds check also rejects the
// chest strip's tag, which has a row but no section, and keeps std::next inside the map.
void GameWorldCopyFB::fold(Node* list, int index, bool unfold) {
    CopyFb_Chapter* chapter = currentChapter();
    Node* row = sectionRow(index);
    if (chapter == nullptr || row == nullptr || index < 0 || index >= static_cast<int>(chapter->sectionMap.size()))
        return;
    auto it = std::next(chapter->sectionMap.begin(), index);
    CopyFb_Section& section = *it->second;
    // A request for the state the row already has does nothing, so a repeated call neither
    // restacks nor starts another scroll.
    if ((section.unfold != 0) == unfold)
        return;
    section.unfold = unfold ? 1 : 0;
    // The row must have its new height before updataSection reads it.
    setSectionForm(row, section, unfold);
    updataSection(list, index, unfold, kRestackSeconds);
}

// Folds the row opened last and opens the one at index. The previous row comes from
// m_previousIndex, not from the unnamed parameter, and the result is true on every path.
bool GameWorldCopyFB::notifySection(GameTableView*, int, int index) {
    screen_kit::loadAtlas(kCaseAtlas, "jpg");
    CopyFb_Chapter* chapter = currentChapter();
    if (chapter == nullptr)
        return true;
    const int sections = static_cast<int>(chapter->sectionMap.size());
    // The chest strip's index equals the number of sections, so a tap on it ends here and leaves
    // the open row alone.
    if (index < 0 || index >= sections)
        return true;
    Node* list = sectionList();
    // The old row goes first. Folding restacks at once without animation, so the new row's
    // position is then measured in the settled list. If both indexes are equal, the row is folded
    // and opened again and ends up open.
    if (m_previousIndex >= 0 && m_previousIndex < sections) {
        const CopyFb_Section& previous = *std::next(chapter->sectionMap.begin(), m_previousIndex)->second;
        log("copyFb_ChapterCur-cID:%d,copyFb_Section-sID:%d", chapter->CID, previous.sID);
        fold(list, m_previousIndex, false);
    }
    fold(list, index, true);
    m_previousIndex = index;
    return true;
}

void GameWorldCopyFB::unfoldSection(int index) {
    notifySection(sectionTable(), getPreviousIndex(), index);
}

void GameWorldCopyFB::onShortcutCallback(Object* sender) {
    screen_kit::loadAtlas(kCaseAtlas, "jpg");
    int position = -1;
    if (sectionOf(sender, kHeadIdTag, &position) == nullptr)
        return;
    // m_previousIndex keeps its value here. The next notifySection may try to fold this row again,
    // which fold ignores because the flag is already 0.
    fold(sectionList(), position, false);
}

// Finds a section by the id stored beside the pressed button. The label holds sID but is compared
// with the map's key, so the two must be equal for each section. Position is written only on
// success, and the returned object still belongs to the chapter.
CopyFb_Section* GameWorldCopyFB::sectionOf(Object* sender, int idTag, int* position) const {
    auto* node = dynamic_cast<Node*>(sender);
    Node* parent = node ? node->getParent() : nullptr;
    // The tick's button sits one level further down, in its holder.
    if (parent != nullptr && parent->getTag() == kHelperTag && idTag == kBodyIdTag)
        parent = parent->getParent();
    CopyFb_Chapter* chapter = currentChapter();
    if (parent == nullptr || chapter == nullptr)
        return nullptr;
    const std::int32_t id = idIn(parent->getChildByTag(idTag));
    int n = 0;
    for (auto& [key, section] : chapter->sectionMap) {
        if (key == id) {
            if (position != nullptr)
                *position = n;
            return section.get();
        }
        ++n;
    }
    return nullptr;
}

Node* GameWorldCopyFB::makeCarnetForm(const CopyFb_Chapter& chapter) {
    Node* strip = screen_kit::frame(kCarnetFrame, kCaseAtlas);
    const Size size = strip->getContentSize();
    Node* holder = Node::create();
    holder->setContentSize(size);
    strip->setAnchorPoint(Point(0, 0));
    holder->addChild(strip, kCarnetPictureTag, kCarnetPictureTag);
    Node* inner = Node::create();
    inner->setContentSize(size);
    // The rewards and claim buttons hang on this inner node, and updataCarnet reaches them through
    // the strip's tag and this one.
    holder->addChild(inner, kCarnetInnerTag, kCarnetInnerTag);
    // The strip has two lines, at a quarter and three quarters of the height left inside the
    // margins. A strip 156 high puts the rewards at 53 and 103.
    const float upper = (size.height - 56) * 0.75f + 28;
    const float lower = (size.height - 56) * 0.25f + 28;
    auto rewards = [&](const std::vector<IntroduceStruct>& list, const std::string& caption, float y, int tag) {
        Node* form = makeRandomRewardForm(list, caption);
        const Size formSize = form->getContentSize();
        screen_kit::centre(form, Point(24 + formSize.width / 2, y));
        inner->addChild(form, tag, tag);
    };
    // The set numbered 1 goes on the lower line and the set numbered 0 on the upper one. The claim
    // buttons follow suit: kCarnetLowClaimTag is on the upper line with rewardState_0,
    // kCarnetAdvancedClaimTag on the lower with rewardState_1.
    rewards(chapter.rewardVec_1, chapter.rewardStr_1, lower, kCarnetLowerRewardsTag);
    rewards(chapter.rewardVec_0, chapter.rewardStr_0, upper, kCarnetUpperRewardsTag);
    auto claim = [&](SEL_MenuHandler handler, float y, int tag, int state) {
        Button* button = faceButton(this, handler, "forGui/f41", kControlPriority);
        const Size buttonSize = button->getContentSize();
        button->setPosition(size.width - 32 - buttonSize.width / 2, y);
        button->setViewRect(Rect(0, kMenuBand, winSize().width, winSize().height - kBarsHeight));
        // Only state 1 can be claimed; any other value disables the button. updataCarnet applies
        // the same rule and has to change with it.
        button->setDisable(state != 1);
        inner->addChild(button, tag, tag);
    };
    claim(menu_selector(GameWorldCopyFB::onGetLowCallback), (size.height - 32) * 0.75f + 16, kCarnetLowClaimTag,
          chapter.rewardState_0);
    claim(menu_selector(GameWorldCopyFB::onGetAdvancedCallback), (size.height - 32) * 0.25f + 16,
          kCarnetAdvancedClaimTag, chapter.rewardState_1);
    return holder;
}

void GameWorldCopyFB::updataCarnet(CopyFb_Chapter* chapter) {
    // Refreshes only when the list is open and the given object is the very chapter on show, so
    // news about another chapter does not touch these buttons.
    if (m_forGui != 1 || chapter == nullptr || chapter != currentChapter())
        return;
    Node* inner = at(sectionTable(), {static_cast<int>(chapter->sectionMap.size()), kCarnetInnerTag});
    if (inner == nullptr)
        return;
    setDisabled(inner->getChildByTag(kCarnetLowClaimTag), chapter->rewardState_0 != 1);
    setDisabled(inner->getChildByTag(kCarnetAdvancedClaimTag), chapter->rewardState_1 != 1);
    // Bought attempts show at once rather than at the next rebuild.
    int index = 0;
    // Rows are tagged in the map's order, so counting along with the loop pairs each section with
    // its own row.
    for (auto& [id, section] : chapter->sectionMap)
        setRich(at(sectionRow(index++), {kBodyTag, kTimesTag}), timesText(section->times));
}

// Always creates five stars and hides those from count upwards, so the form keeps one width and
// setStarForm can reveal more later. Stars 20 wide give 5 * 20 + 4 * 4 = 116. A count of 3 shows
// stars 0 to 2, one above 5 shows all five, and 0 or less shows none.
Node* GameWorldCopyFB::makeStarForm(int count, const char* image) {
    Node* form = Node::create();
    float x = 0;
    float height = 0;
    for (int i = 0; i < 5; ++i) {
        Node* star = screen_kit::halfPicture(image, true);
        const Size size = star->getContentSize();
        star->setAnchorPoint(Point(0, 0));
        star->setPosition(x, 0);
        star->setVisible(i < count);
        form->addChild(star, i, i);
        x += size.width + (i < 4 ? kStarGap : 0);
        height = std::max(height, size.height);
    }
    form->setContentSize(Size(x, height));
    return form;
}

void GameWorldCopyFB::setStarForm(Node* node, int count) {
    if (node == nullptr)
        return;
    for (int i = 0; i < 5; ++i)
        if (Node* star = node->getChildByTag(i))
            star->setVisible(i < count);
}

// Works in two passes: the icons are created first to find the greatest height, then the caption
// and icons are laid out along its middle. An empty list leaves just the caption.
Node* GameWorldCopyFB::makeRandomRewardForm(const std::vector<IntroduceStruct>& list, const std::string& caption) {
    Node* form = Node::create();
    LabelTTF* title = LabelTTF::create(caption, kUiFont, 14);
    std::vector<Node*> icons;
    float height = title->getContentSize().height;
    for (const IntroduceStruct& entry : list) {
        // values[1] selects the thumbnail and values[2] the frame, unlike the section portrait,
        // whose frame comes from the type field.
        Node* icon = makeRewardToIntroduceForm(entry.values[1], entry.headline, entry.values[2]);
        icons.push_back(icon);
        height = std::max(height, icon->getContentSize().height);
    }
    float x = 0;
    title->setAnchorPoint(Point(0, 0.5f));
    title->setPosition(0, height / 2);
    form->addChild(title, 0, 0);
    x += title->getContentSize().width;
    int tag = 1;
    for (Node* icon : icons) {
        // The gap comes before each icon, so none trails after the last. A caption 60 wide and two
        // icons of 40 put the icons at 68 and 116 and make the form 156 wide.
        x += kIconGap;
        icon->setAnchorPoint(Point(0, 0.5f));
        icon->ignoreAnchorPointForPosition(false);
        icon->setPosition(x, height / 2);
        form->addChild(icon, tag, tag);
        ++tag;
        x += icon->getContentSize().width;
    }
    form->setContentSize(Size(x, height));
    return form;
}
