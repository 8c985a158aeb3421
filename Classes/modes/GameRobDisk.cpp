/*
 * Builds the parts of a treasure disk: a scrolling row of treasures, a disk whose slots hold
 * fragments around a centre icon, and two countdown captions. makeDiskForm makes the nodes, and
 * setDiskForm later fills them for one treasure, finding them by the tags they were added under,
 * so a tag changed in one must change in the other. m_escapeCountDown and m_protectCountDown hold
 * the seconds left. The one-second timers behind them are started and stopped here, beside the
 * code that shows or hides the captions.
 */
#include "modes/GameRob.h"

#include "hub/ExplainArt.h"
#include "modes/GameRobKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/DiskForm.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <optional>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using namespace rob_kit;

namespace {

const Color3B kWhite{255, 255, 255};
const Color3B kGrey{166, 166, 166};
const Color3B kLacking{99, 95, 88};
const Size kThumbFallback{60, 60};
const Size kSlotFallback{56, 56};

Node* thumbnail(int icon) {
    return screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", icon).c_str(), "png", kThumbFallback);
}

Button* slotButton(Object* target, SEL_MenuHandler handler, const char* slot) {
    Button* button = screen_kit::faceButton(target, handler, frame(slot, kRobAtlas, kSlotFallback), kControlPriority);
    // The pressed state gets a second frame node of its own, because setDiskForm puts an icon on
    // the image of both states and a node can have only one parent.
    if (button != nullptr)
        button->setImageForState(frame(slot, kRobAtlas, kSlotFallback), Button::kStatePressed);
    return button;
}

// Replaces whatever the image carries, so filling a slot again swaps its icon instead of stacking
// a second one. With either argument null the old icon stays.
void putOn(Node* image, Node* icon) {
    if (image == nullptr || icon == nullptr)
        return;
    image->removeAllChildrenWithCleanup(true);
    const Size s = image->getContentSize();
    icon->setPosition(s.width / 2, s.height / 2);
    image->addChild(icon, 0, 0);
}

} // namespace

namespace rob_kit {

// A 400-point window gives (400 - 320) / 2 = 40. A window narrower than the design gives a
// negative offset.
float columnOffset() {
    return (Director::getInstance()->getWinSize().width - screen_kit::kDesignWidth) / 2;
}

// A height of 568 gives (568 - 480) / 8 = 11; a height under 480 gives a negative result.
float extraHeight() {
    return (Director::getInstance()->getWinSize().height - 480) / 8;
}

// The form must hold both a title and a time child that implements LabelProtocol, as makeCountDown
// builds it; otherwise nothing changes.
void setCountDownTime(Node* form, int seconds) {
    Node* title = child(form, GameRob::kCountTitleTag);
    auto* time = dynamic_cast<LabelProtocol*>(child(form, GameRob::kCountTimeTag));
    if (title == nullptr || time == nullptr)
        return;
    // The new text goes in before the sizes are read, because the layout below depends on the
    // width of the digits.
    time->setString(clockText(seconds));
    Node* digits = child(form, GameRob::kCountTimeTag);
    const Size t = title->getContentSize();
    const Size d = digits->getContentSize();
    const float height = std::max(t.height, d.height);
    // Half the change in width. A title of 60 and digits of 44 need 60 + 44 + 4 = 108; if the form
    // was 100 wide, grow is 4. The form is anchored at its centre, so both edges move out by 4,
    // and shifting the centre by 4 puts one of them back.
    const float grow = (t.width + d.width + 4 - form->getContentSize().width) / 2;
    form->setContentSize(Size(t.width + d.width + 4, height));
    // A placed form keeps its outer edge: the escape form its left one, the protection form its right one.
    if (form->getParent() != nullptr)
        form->setPositionX(form->getPositionX() + (form->getTag() == GameRob::kProtectFormTag ? -grow : grow));
    title->setPosition(t.width / 2, height / 2);
    digits->setPosition(form->getContentSize().width, height / 2);
}

} // namespace rob_kit

Node* GameRob::makeCountDown(int seconds, const std::string& title) {
    LayerColor* form = LayerColor::create(Color4B{0, 0, 0, 0}, 0, 0);
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    form->addChild(screen_kit::outlined(title, 12, kWhite), kCountTitleTag, kCountTitleTag);
    Node* digits = screen_kit::digitStrip(clockText(seconds), "forGui/no07", 11, 12);
    digits->ignoreAnchorPointForPosition(false);
    digits->setAnchorPoint(Point(1.0f, 0.5f));
    form->addChild(digits, kCountTimeTag, kCountTimeTag);
    // The form has no parent yet, so this call sizes it from zero width without shifting it. Its
    // final size is therefore known to the caller, who needs it to place the form.
    setCountDownTime(form, seconds);
    return form;
}

// Stacks a thumbnail, a name and a "temp/temp1" count on a node the size of the thumbnail, with
// the texts 20 and 32 points below its centre. Status 0 darkens the thumbnail, if it is a Sprite.
Node* GameRob::makeDebrisIcon(int icon, int status, const std::string& name, int temp, int temp1) {
    Node* thumb = thumbnail(icon);
    const Size s = thumb->getContentSize();
    Node* node = Node::create();
    node->setContentSize(s);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    thumb->setPosition(s.width / 2, s.height / 2);
    if (status == 0)
        if (auto* sprite = dynamic_cast<Sprite*>(thumb))
            sprite->setColor(kLacking);
    node->addChild(thumb, kIconThumbTag, kIconThumbTag);
    if (LabelTTF* caption = screen_kit::label(name, 12, kWhite)) {
        caption->setPosition(s.width / 2, s.height / 2 - 20);
        node->addChild(caption, kIconNameTag, kIconNameTag);
    }
    // Only the first number is coloured: 2 of 5 shows a red 2, while 5 of 5 shows a green 5.
    const bool short_ = temp < temp1;
    const std::string text =
        strFormat("<html><t>%d<t/><c>%d,%d,0<c/><html/>/%d", temp, short_ ? 255 : 0, short_ ? 0 : 255, temp1);
    if (LabelExtHTML* count = LabelExtHTML::create(text, kUiFont, 14, kWhite, -128, false, 1.0f)) {
        count->ignoreAnchorPointForPosition(false);
        count->setAnchorPoint(Point(0.5f, 0.5f));
        count->setPosition(s.width / 2, s.height / 2 - 32);
        // A required count of zero hides the text, which is how the centre icon of the disk goes
        // without one.
        count->setVisible(temp1 > 0);
        node->addChild(count, kIconCountTag, kIconCountTag);
    }
    return node;
}

// A null treasure, or one without an item, falls back to thumbnail 0 and an empty name, so a node
// is returned for those too.
Node* GameRob::makeRobIcon(FormulaAsItem* treasure, bool selected) {
    const int image = treasure != nullptr && treasure->item ? treasure->item->S : 0;
    Node* thumb = thumbnail(image);
    const Size s = thumb->getContentSize();
    if (!selected)
        if (auto* sprite = dynamic_cast<Sprite*>(thumb))
            sprite->setColor(kGrey);
    Node* node = Node::create();
    node->setContentSize(s);
    thumb->setPosition(s.width / 2, s.height / 2);
    node->addChild(thumb, 0, 0);
    const std::string name = treasure != nullptr && treasure->item ? treasure->item->nickName : std::string();
    if (LabelTTF* caption = screen_kit::label(name, 10, selected ? kWhite : kGrey)) {
        caption->setPosition(s.width / 2, s.height / 2 + 4);
        node->addChild(caption, 1, 1);
    }
    return node;
}

// Makes two icons for a treasure, grey for the normal state and full colour for the pressed one,
// so selection shows through the button state alone. Items are added in list order, so a position
// in the row matches an index in the list.
Node* GameRob::makeRobLabel(const Size& size, std::vector<FormulaAsItem*>& list) {
    ScrollMenu* row =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width, size.height), 4, 4,
                                        ScrollMenu::kGrowDownwards, false, kControlPriority);
    row->setClipsToBounds(true);
    std::vector<ScrollButton*> items;
    for (FormulaAsItem* treasure : list) {
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        item->setImageForState(makeRobIcon(treasure, false), ScrollButton::kStateNormal);
        item->setImageForState(makeRobIcon(treasure, true), ScrollButton::kStatePressed);
        items.push_back(item);
    }
    row->addMenuItemList(items);
    // The first entry is selected while the row has no target or selector yet; both are set only
    // afterwards. An empty list selects nothing.
    if (!items.empty())
        row->setMenuItemSelected(0, false);
    row->setTarget(this);
    row->setSelector(menu_selector(GameRob::onSelectLabelCallback));
    return row;
}

Node* GameRob::makeDiskForm(const char* background, const char*, const char* centre, const char* slot) {
    const Size window = Director::getInstance()->getWinSize();
    // The slot index is ignored, so a tap on any slot reaches the same onFightCallback. The lambda
    // keeps the slot pointer, not a copy of the text, so the string must live as long as the
    // lambda is used.
    Node* made = screen_kit::makeDisk(kRobAtlas, background, centre, [this, slot](int) -> Node* {
        return slotButton(this, menu_selector(GameRob::onFightCallback), slot);
    });
    const float height = made->getContentSize().height;

    Node* escape = makeCountDown(m_escapeCountDown, LocalizedString("Rob_Escape_Fight_CountDown"));
    const Size e = escape->getContentSize();
    // The centre is half the form's width plus 16 past the column's left edge, which leaves a
    // 16-point margin there. The protection form mirrors this on the right.
    escape->setPosition(e.width / 2 + 16 + columnOffset(), height - e.height);
    escape->setVisible(m_escapeCountDown > 0);
    made->addChild(escape, kEscapeFormTag, kEscapeFormTag);
    if (m_escapeCountDown > 0)
        schedule(schedule_selector(GameRob::onEscapeCountDown), 1.0f);

    Node* protect = makeCountDown(m_protectCountDown, LocalizedString("Rob_Protect_CountDown"));
    const Size p = protect->getContentSize();
    protect->setPosition(window.width - p.width / 2 - 16 - columnOffset(), p.height);
    // Stays hidden until showProtection finds time left for the chosen treasure.
    protect->setVisible(false);
    made->addChild(protect, kProtectFormTag, kProtectFormTag);
    return made;
}

// Fills a disk made by makeDiskForm for one treasure. With escapeRuns false it hides the escape
// form and stops its timer; with true it only shows the form, since the timer is started by
// makeDiskForm or setEscapeForm.
void GameRob::setDiskForm(Node* made, FormulaAsItem* treasure, bool escapeRuns) {
    if (made == nullptr || treasure == nullptr)
        return;
    // The disk has six slots: fragments past the sixth are not shown.
    const int count = std::min<int>(kSlots, static_cast<int>(treasure->fragments.size()));
    screen_kit::layOutDisk(made, kRobAtlas, count);
    // Read after layOutDisk, so that the escape form is placed against the disk as laid out for
    // this number of slots.
    const float height = made->getContentSize().height;
    if (Node* slots = child(made, kSlotsTag)) {
        for (int i = 0; i < count; ++i) {
            auto* button = dynamic_cast<Button*>(child(slots, i));
            if (button == nullptr)
                continue;
            const IntroduceStruct& f = treasure->fragments[static_cast<std::size_t>(i)];
            // Both button states need an icon, and each gets a separate one because a node cannot
            // sit under two parents.
            for (unsigned int state : {Button::kStateNormal, Button::kStatePressed})
                putOn(button->imageForState(state),
                      makeDebrisIcon(f.values[1], f.type, f.headline, f.values[2], f.values[3]));
        }
    }
    // Status 1 keeps the centre thumbnail in full colour, and the 0 of 0 count hides its text.
    putOn(child(made, kCentreTag), makeDebrisIcon(treasure->item ? treasure->item->S : 0, 1, "", 0, 0));
    if (Node* escape = child(made, kEscapeFormTag)) {
        escape->setPositionY(height - escape->getContentSize().height);
        escape->setVisible(escapeRuns);
    }
    if (!escapeRuns)
        unschedule(schedule_selector(GameRob::onEscapeCountDown));
    showProtection(made, treasure);
}

// Works the time left out afresh from the treasure's protection end, so switching treasures never
// carries over the previous count. The treasure must not be null; setDiskForm checks that before
// calling.
void GameRob::showProtection(Node* made, FormulaAsItem* treasure) {
    m_protectCountDown = secondsUntil(treasure->protectionEnd);
    Node* form = child(made, kProtectFormTag);
    if (m_protectCountDown <= 0) {
        if (form != nullptr)
            form->setVisible(false);
        unschedule(schedule_selector(GameRob::onProtectCountDown));
        return;
    }
    setCountDownTime(form, m_protectCountDown);
    if (form != nullptr)
        form->setVisible(true);
    // The old timer is dropped first, so the next tick comes a full second after this treasure is
    // shown.
    unschedule(schedule_selector(GameRob::onProtectCountDown));
    schedule(schedule_selector(GameRob::onProtectCountDown), 1.0f);
}

// Sets the seconds and stops the timer in every case, then starts it again only when there is a
// disk and restart is set. The form's text and visibility are not touched here.
void GameRob::setEscapeForm(Node* made, int seconds, bool restart) {
    m_escapeCountDown = seconds;
    unschedule(schedule_selector(GameRob::onEscapeCountDown));
    if (made == nullptr || !restart)
        return;
    schedule(schedule_selector(GameRob::onEscapeCountDown), 1.0f);
}
