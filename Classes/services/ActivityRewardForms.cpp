/*
 * Builds the node trees of the stamina altar, VIP gift and month card pages, and the icons,
 * strips, panels and buttons they are made of. The VIP gift and month card pages are laid out from
 * the top edge down, measuring from the parts already placed, and end with a panel from
 * makeRewardFrom, which joins a shell, a strip of icons and a claim button. No node is remembered
 * here: a later update finds a button again by its tags and passes it to setClaimState, so tags
 * and nesting must match what the pages look up.
 */
#include "services/ActivityRewardForms.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/records/ActivityData.h"

#include "engine/Log.h"
#include "engine/ScrollView.h"

using namespace engine;

namespace activity_forms {

namespace {

constexpr int kStripPriority = -128;
constexpr float kIconScale = 0.8f;
constexpr float kEffectDelay = 0.2f;
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
const Size kButtonFallback(90, 36);
const Size kIconFallback(70, 70);

Node* monthFrame(const char* name) {
    return screen_kit::frame(name, kMonthAtlas);
}

Node* sizedNode(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

// Works for any anchor: at y 300 with height 40, an anchor of 1 gives 260 and one of 0.5 gives
// 280. It reads position and anchor, so the node must be placed first; a scale is not counted.
float bottomOf(Node* node) {
    return node->getPositionY() - node->getContentSize().height * node->getAnchorPoint().y;
}

} // namespace

Node* captioned(Node* face, const char* caption) {
    Node* text = screen_kit::picture(caption);
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return face;
}

bool claimable(int state) {
    return state == 1;
}

// The cast gives null for a missing node as well as for one of another type, so a redraw may pass
// whatever a tag lookup returned.
void setClaimState(Node* button, int state) {
    if (auto* claim = dynamic_cast<Button*>(button))
        claim->setDisable(!claimable(state));
}

Button* buttonAt(Node* from, std::initializer_list<int> path) {
    return dynamic_cast<Button*>(screen_kit::at(from, path));
}

// 0 at a window height of 480, 11 at 568 and 60 at 960; below 480 it turns negative and pulls the
// parts closer together.
float pageStep() {
    return (screen_kit::winSize().height - 480) / 8;
}

Button* makeClaimButton(Object* target, SEL_MenuHandler claim, int state) {
    Button* button = screen_kit::faceButton(
        target, claim, captioned(screen_kit::picture("forGui/b6", "png", kButtonFallback), "forGui/f41"));
    if (button == nullptr)
        return nullptr;
    // A node can have one parent only, so the button needs a freshly built face, caption included,
    // for its pressed and disabled states.
    button->setImageForState(captioned(screen_kit::picture("forGui/b6", "png", kButtonFallback), "forGui/f41"),
                             Button::kStatePressed);
    button->setImageForState(captioned(screen_kit::picture("forGui/b13", "png", kButtonFallback), "forGui/f41"),
                             Button::kStateDisabled);
    setClaimState(button, state);
    return button;
}

// The caption is positioned in the face's own coordinates and becomes its child, so the caller
// must pass a node that has no parent yet. The result may be null; the pages then lay out the rest
// without the button's space.
Button* makeCaptionButton(Object* target, SEL_MenuHandler handler, Node* caption) {
    Node* face = screen_kit::picture("forGui/b3", "png", kButtonFallback);
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption, 0, 0);
    return screen_kit::faceButton(target, handler, face);
}

// Takes its size from back, so that frame's art decides how big the panel is. back fills the panel
// exactly, which is why one centre point serves for back in the panel and for inner inside back.
// The tags double as draw order: a heading tag above the back tag keeps the title in front.
Node* makePanelShell(Node* back, Node* inner, Node* heading, int backTag, int headingTag) {
    const Size size = back->getContentSize();
    Node* panel = sizedNode(size);
    screen_kit::centre(back, Point(size.width / 2, size.height / 2));
    screen_kit::centre(inner, Point(size.width / 2, size.height / 2));
    back->addChild(inner, 0, 0);
    panel->addChild(back, backTag, backTag);
    screen_kit::place(heading, Point(0.5f, 1), Point(size.width / 2, size.height - 12));
    panel->addChild(heading, headingTag, headingTag);
    return panel;
}

// Example with a step of 11, a page 400 high, a banner of 60, a caption of 20 and a button of 36:
// the banner spans 392 to 332, the caption 299 to 279, top starts at 279 - 4 - 33 = 242 and the
// button takes it to 206, the value returned. Without a button it stays 242.
float addVipHead(Node* page, Node* banner, Node* explainCaption, Object* target, SEL_MenuHandler explain) {
    const float s = pageStep();
    const Size size = page->getContentSize();
    screen_kit::place(banner, Point(1, 1), Point(size.width - 24, size.height - 8));
    page->addChild(banner, kBannerTag, kBannerTag);
    Node* caption = monthFrame("month08.png");
    screen_kit::place(caption, Point(1, 1), Point(size.width - 8, bottomOf(banner) - 3 * s));
    page->addChild(caption, kCaptionTag, kCaptionTag);
    float top = bottomOf(caption) - 4 - 3 * s;
    if (Button* button = makeCaptionButton(target, explain, explainCaption)) {
        const Size b = button->getContentSize();
        button->setPosition(size.width - 24 - b.width / 2, top - b.height / 2);
        page->addChild(button, kExplainTag, kExplainTag);
        top -= b.height;
    }
    return top;
}

// Reads values as frame number, picture number and count, so three entries must be there: 3, 1201
// and 50 ask for "frame/icmnCase03" and "cThumbnails/cThumbnails_1201" and show "X50".
Node* makeIconFrom(const IntroduceStruct& reward) {
    Node* frame = screen_kit::picture(strFormat("frame/icmnCase%02d", reward.values[0]).c_str(), "png", kIconFallback);
    const Size size = frame->getContentSize();
    Node* icon = sizedNode(size);
    // Only the drawing shrinks, not the node: a 70 wide icon shows a 56 wide frame with 7 free on
    // either side, which makes the gap between neighbours in a strip.
    frame->setScale(kIconScale);
    screen_kit::centre(frame, Point(size.width / 2, size.height / 2));
    icon->addChild(frame, kIconFrameTag, kIconFrameTag);
    Node* picture = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", reward.values[1]).c_str());
    picture->setScale(kIconScale);
    screen_kit::centre(picture, Point(size.width / 2, size.height / 2));
    icon->addChild(picture, kIconPictureTag, kIconPictureTag);
    Node* name = screen_kit::label(reward.headline, 8, kWhite);
    screen_kit::place(name, Point(0.5f, 1), Point(size.width / 2, 6));
    icon->addChild(name, kIconNameTag, kIconNameTag);
    Node* count = screen_kit::label(strFormat("X%d", reward.values[2]), 10, kWhite);
    const Size own = count->getContentSize();
    screen_kit::place(count, Point(1, 0.5f), Point(size.width - 12, own.height + 4));
    icon->addChild(count, kIconCountTag, kIconCountTag);
    return icon;
}

// The table holds the icons under their index as tag, and the scroll view holds the table. The
// table goes to the autorelease pool at once, so the scroll view's reference is what keeps it
// alive afterwards.
Node* makeRewardStrip(const std::vector<IntroduceStruct>& rewards, const Size& view, GameTableViewDelegate* delegate) {
    auto* table = new GameTableView(Rect(), kStripPriority, false);
    table->autorelease();
    table->setTableViewdDelegate(delegate);
    table->setRoll(true);
    float width = 0;
    float height = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        Node* icon = makeIconFrom(rewards[i]);
        const Size size = icon->getContentSize();
        // Places by the icon's own width times its index, which avoids gaps and overlaps only
        // while the icons are equally wide: three of 70 stand at 35, 105 and 175 in a row of 210.
        screen_kit::centre(icon, Point(size.width * (static_cast<float>(i) + 0.5f), size.height / 2));
        table->addChild(icon, static_cast<int>(i), static_cast<int>(i));
        width += size.width;
        height = std::max(height, size.height);
    }
    table->setContentSize(Size(width, height));
    ScrollView* scroll = ScrollView::create(view, table);
    scroll->setDirection(kScrollViewDirectionHorizontal);
    scroll->setTouchPriority(kStripPriority);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(Size(width, view.height));
    return scroll;
}

Node* makeRewardFrom(const std::vector<IntroduceStruct>& rewards, int state, const char* background, const char* inner,
                     const char* title, int kind, Object* target, SEL_MenuHandler claim,
                     GameTableViewDelegate* delegate) {
    Node* innerFrame = monthFrame(inner);
    const Size innerSize = innerFrame->getContentSize();
    Node* panel = makePanelShell(monthFrame(background), innerFrame, monthFrame(title), kPanelBackTag, kPanelTitleTag);
    const Size size = panel->getContentSize();

    if (!rewards.empty()) {
        // This icon is built only to be measured and is not added to the panel. The strip is
        // centred by icon height, not by its view: in a panel 150 high, icons of 70 put it at 40.
        const float iconHeight = makeIconFrom(rewards.front())->getContentSize().height;
        Node* strip = makeRewardStrip(rewards, innerSize, delegate);
        strip->setPosition((size.width - innerSize.width) / 2, (size.height - iconHeight) / 2);
        panel->addChild(strip, kPanelStripTag, kPanelStripTag);
    }
    if (Button* button = makeClaimButton(target, claim, state)) {
        const float height = button->getContentSize().height;
        button->setPosition(size.width / 2, height - 4);
        panel->addChild(button, kPanelClaimTag, kPanelClaimTag);
    }
    const std::string days = fillNumbers(LocalizedString("Activity_MonthCont_Days"), {0, 30});
    if (LabelExtShadow* count = LabelExtShadow::create(days, kUiFont, 14, Color4B{0, 0, 0, 255})) {
        count->setTextColor(kGreen);
        const Size own = count->getContentSize();
        count->setPosition(size.width - 16 - own.width / 2, 16 + own.height / 2);
        count->setVisible(kind == kMonthCardKind);
        panel->addChild(count, kPanelDaysTag, kPanelDaysTag);
    }
    return panel;
}

Node* makeSourceForm(const Size& size, int state, Object* target, SEL_MenuHandler claim) {
    Node* page = sizedNode(size);
    if (LabelExtHTML* text = LabelExtHTML::create(LocalizedString("Activity_Source_Str"), Size(size.width - 24, 0), 0,
                                                  kUiFont, 14, kWhite, kStripPriority, false, 1.0f)) {
        screen_kit::place(text, Point(0, 1), Point(12, size.height - 8));
        page->addChild(text, kSourceTextTag, kSourceTextTag);
    }
    Button* button = screen_kit::faceButton(
        target, claim, captioned(screen_kit::picture("forGui/b5", "png", kButtonFallback), "forGui/f41"));
    if (button != nullptr) {
        for (unsigned int face : {Button::kStatePressed, Button::kStateDisabled})
            button->setImageForState(captioned(screen_kit::picture("forGui/b4", "png", kButtonFallback), "forGui/f41"),
                                     face);
        setClaimState(button, state);
        button->setPosition(size.width / 2, button->getContentSize().height + 16);
        page->addChild(button, kSourceClaimTag, kSourceClaimTag);
    }
    struct Effect {
        int effect;
        Point at;
    };
    const float w = size.width;
    const float h = size.height / 2;
    const Effect effects[] = {{1034, Point(w / 2, h + 56)},
                              {1035, Point(52, h + 84)},
                              {1035, Point(w - 60, h + 80)},
                              {1035, Point(76, h + 32)},
                              {1035, Point(w - 88, h + 12)}};
    // The five effects take the tags 2 to 6 in the page, after the text's 0 and the claim button's
    // 1; another child of this page needs a tag outside that range.
    int tag = kSourceFirstEffectTag;
    for (const Effect& one : effects)
        GameEffectCache::getInstance()->playCartoon_UnRecycle(page, one.effect, tag++, kEffectDelay, one.at, false,
                                                              1.0f);
    return page;
}

Node* makeVipRewardFrom(const Size& size, const ActivityData& data, Object* target, SEL_MenuHandler claim,
                        SEL_MenuHandler explain, GameTableViewDelegate* delegate) {
    Node* page = sizedNode(size);
    const float top = addVipHead(page, monthFrame("month10.png"), monthFrame("month07.png"), target, explain);
    // The claim button ends up under the tags {kVipPanelTag, kPanelClaimTag}, the path by which
    // the VIP gift page finds it on a redraw.
    Node* panel = makeRewardFrom(data.vipGiftRewards, data.vipGiftStatus, "month00.png", "month01.png", "month09.png",
                                 kVipGiftKind, target, claim, delegate);
    screen_kit::place(panel, Point(0.5f, 1), Point(size.width / 2, top - 6));
    page->addChild(panel, kVipPanelTag, kVipPanelTag);
    return page;
}

Node* makeMonthRewardFrom(const Size& size, const ActivityData& data, Object* target, SEL_MenuHandler claim,
                          SEL_MenuHandler buy, GameTableViewDelegate* delegate) {
    log("activityData->monthCardStatus = %d", data.monthCardStatus);
    const float s = pageStep();
    Node* page = sizedNode(size);
    Node* banner = monthFrame("month03.png");
    screen_kit::place(banner, Point(0.5f, 1), Point(size.width / 2, size.height - 2 * s + 8));
    Node* onBanner = monthFrame("month02.png");
    screen_kit::place(onBanner, Point(0.5f, 0), Point(banner->getContentSize().width / 2, 0));
    banner->addChild(onBanner, 0, 0);
    page->addChild(banner, kBannerTag, kBannerTag);

    const Size stripSize(size.width / 2, 80);
    // A layer is placed by its lower-left corner, hence a quarter of the width for a strip half as
    // wide, and the full strip height taken off. Alpha 0 keeps it invisible; it only groups the
    // texts.
    LayerColor* strip = LayerColor::create(Color4B{0, 0, 0, 0}, stripSize.width, stripSize.height);
    strip->setPosition(size.width / 4, bottomOf(banner) - 2 * s - stripSize.height);
    Node* heading = screen_kit::label(LocalizedString("Activity_Month_Str"), 14, kWhite);
    screen_kit::place(heading, Point(0.5f, 1), Point(stripSize.width / 2, stripSize.height));
    strip->addChild(heading, 0, 0);
    // With a heading 16 high the two lines start at 64 and 32 and end exactly at the strip's lower
    // edge: 80 - 16 - 2 * 32 = 0. A taller heading pushes the second line past it.
    float lineTop = stripSize.height - heading->getContentSize().height;
    int tag = 1;
    for (const char* key : {"Activity_MonthCont_Str_1", "Activity_MonthCont_Str_2"}) {
        auto* line =
            LabelTTF::create(LocalizedString(key), kUiFont, 12, Size(stripSize.width, 32), kTextAlignmentCenter);
        screen_kit::place(line, Point(0.5f, 1), Point(stripSize.width / 2, lineTop));
        strip->addChild(line, tag, tag);
        ++tag;
        lineTop -= 32;
    }
    page->addChild(strip, kMonthTextTag, kMonthTextTag);

    // The strip's position is its lower edge, so what follows starts here. Without a buy button
    // this value is not lowered, and badge and panel move up into its space.
    float below = strip->getPositionY();
    if (Button* button = makeCaptionButton(target, buy, monthFrame("month06.png"))) {
        const Size b = button->getContentSize();
        button->setPosition(size.width / 2, below - b.height / 2);
        page->addChild(button, kMonthBuyTag, kMonthBuyTag);
        below -= b.height;
    }
    Node* badge = monthFrame("month04.png");
    screen_kit::place(badge, Point(1, 0.5f), Point(size.width - 24, below - 2 * s + 8));
    page->addChild(badge, kMonthBadgeTag, kMonthBadgeTag);

    Node* panel = makeRewardFrom(data.monthCardRewards, data.monthCardStatus, "month00.png", "month01.png",
                                 "month05.png", kMonthCardKind, target, claim, delegate);
    screen_kit::place(panel, Point(0.5f, 1), Point(size.width / 2, below - 2 * s));
    page->addChild(panel, kMonthPanelTag, kMonthPanelTag);
    return page;
}

} // namespace activity_forms
