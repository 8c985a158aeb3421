// The crafting screen's forms: the backdrop, title, tabs, the blueprint strip, the recipe disk with its
// material and product forms, and the compound sign with the cost.
#include "equipment/GameCompound.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/DiskForm.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/records/Item_Details.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;

namespace {

const Color3B kWhite{255, 255, 255};
const Color3B kGrey{166, 166, 166};
const Size kThumbFallback{60, 60};

// The number picks the file by name, so image 12 loads cThumbnails/cThumbnails_12 as a png.
Node* thumbnail(int image) {
    return screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", image).c_str(), "png", kThumbFallback);
}

// Empties `holder` and centres `form` on it.
void putOn(Node* holder, Node* form) {
    if (holder == nullptr)
        return;
    // Clearing comes before the null check on the form, so passing a null form empties the holder.
    // setDiskForm relies on that for slots the recipe doesn't use.
    holder->removeAllChildrenWithCleanup(true);
    if (form == nullptr)
        return;
    const Size h = holder->getContentSize();
    // This centres the form only if its anchor point is its middle, which makeIconForm sets up.
    form->setPosition(h.width / 2, h.height / 2);
    holder->addChild(form, GameCompound::kFormTag, GameCompound::kFormTag);
}

} // namespace

Node* GameCompound::makeBackdropForm() {
    const Size window = Director::getInstance()->getWinSize();
    const Size size = content()->getContentSize();
    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->setPosition(size.width / 2, size.height / 2);
    // Half of what the window has beyond a 320-wide layout. A 480-wide window gives 80, so a
    // 16-wide bar is centred at 88 from the left and its twin at 88 from the right edge of the
    // content.
    const float dx = (window.width - 320) / 2;
    for (int side = 1; side <= 2; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar", "png", Size(16, 100));
        const Size b = bar->getContentSize();
        const float x = dx + b.width / 2;
        bar->setPosition(side == 1 ? x : size.width - x, size.height - b.height / 2);
        backdrop->addChild(bar, side, side);
    }
    return backdrop;
}

Node* GameCompound::makeTitForm() {
    Node* back = frame("rob00.png", kRobAtlas, Size(320, 40));
    const Size t = back->getContentSize();
    Node* title = screen_kit::formOn(back, Point(0.5f, 0.5f), 0);
    Node* caption = screen_kit::picture("forGui/f48", "png", Size(80, 24));
    caption->setPosition(t.width / 2, t.height / 2 + 2);
    title->addChild(caption, 1, 1);
    Node* face = screen_kit::picture("forGui/commonality01", "png", Size(36, 36));
    // The button may come back null; the title is then returned without a close button.
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameCompound::onCloseCallback), face, kPriority)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return title;
}

Node* GameCompound::makeLabelForm() {
    const Size size = content()->getContentSize();
    ScrollMenu* tabs = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width - 72, 60),
                                                       2, 0, ScrollMenu::kGrowDownwards, false, kPriority);
    tabs->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    for (int i = 0; i < 2; ++i) {
        // The button is made without files because both of its faces are set right below: robo_0_0
        // and robo_0_1 for the first tab, robo_1_0 and robo_1_1 for the second.
        ScrollButton* tab = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        tab->setImageForState(frame(strFormat("robo_%d_0.png", i), kRobAtlas, Size(70, 40)),
                              ScrollButton::kStateNormal);
        tab->setImageForState(frame(strFormat("robo_%d_1.png", i), kRobAtlas, Size(70, 40)),
                              ScrollButton::kStatePressed);
        items.push_back(tab);
    }
    tabs->addMenuItemList(items);
    // The first tab is selected before the target and selector are set, so this preselection has
    // no handler to reach. Moving it below them could run onSelectTypeLabelCallback while the
    // screen is still being built.
    tabs->setMenuItemSelected(0, false);
    tabs->setTarget(this);
    tabs->setSelector(menu_selector(GameCompound::onSelectTypeLabelCallback));
    return tabs;
}

// Builds one face of a blueprint button. makeCompoundLabel calls it twice per item, grey for the
// normal state and white for the pressed one, so selection shows only through the colours.
Node* GameCompound::makeCompoundIcon(const Item_Details& item, bool selected) {
    Node* picture = thumbnail(item.S);
    const Size s = picture->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(s);
    picture->setPosition(s.width / 2, s.height / 2);
    // The picture is handed over as a plain Node, so the tint applies only when it really is a
    // Sprite. Otherwise the grey name alone marks the unselected state.
    if (auto* tinted = dynamic_cast<Sprite*>(picture); tinted != nullptr && !selected)
        tinted->setColor(kGrey);
    icon->addChild(picture, 0, 0);
    if (LabelTTF* name = label(item.nickName, 10, selected ? kWhite : kGrey)) {
        name->setPosition(s.width / 2, name->getContentSize().height / 2 + 2);
        icon->addChild(name, 1, 1);
    }
    // The gid travels with the icon as the text of an invisible label, so code holding just the
    // button can find its blueprint under kBlueprintIdTag. Both faces carry it.
    if (LabelTTF* id = label(std::to_string(item.gid), 10, kWhite)) {
        id->setVisible(false);
        icon->addChild(id, kBlueprintIdTag, kBlueprintIdTag);
    }
    return icon;
}

// Entries of the list must not be null, since each is dereferenced. The menu is 8 narrower than
// the given size and starts at x 4, which leaves a margin of 4 on both sides.
Node* GameCompound::makeCompoundLabel(const Size& size, const std::vector<Item_Details*>& list) {
    const Size menuSize(size.width - 8, size.height);
    ScrollMenu* strip =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, menuSize.width, menuSize.height), 8,
                                        16, ScrollMenu::kGrowDownwards, false, kPriority);
    strip->setClipsToBounds(true);
    std::vector<ScrollButton*> items;
    for (const Item_Details* item : list) {
        ScrollButton* button = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        button->setImageForState(makeCompoundIcon(*item, false), ScrollButton::kStateNormal);
        button->setImageForState(makeCompoundIcon(*item, true), ScrollButton::kStatePressed);
        items.push_back(button);
    }
    strip->addMenuItemList(items);
    // An empty list gives a menu with no items, where index 0 would not exist.
    if (!items.empty())
        strip->setMenuItemSelected(0, false);
    strip->setTarget(this);
    strip->setSelector(menu_selector(GameCompound::onSelectLabelCallback));
    strip->setPosition(4, (size.height - menuSize.height) / 2);
    return strip;
}

// The whole menu is rebuilt rather than refilled, so the new strip starts with its first blueprint
// selected. The strip node stays, and its size decides that of the new menu. Nothing happens
// unless both the strip and an earlier menu are in place.
void GameCompound::replaceStrip(const std::vector<Item_Details*>& list) {
    Node* strip = child(content(), kStripTag);
    if (strip == nullptr || child(strip, kStripMenuTag) == nullptr)
        return;
    strip->removeChildByTag(kStripMenuTag, true);
    strip->addChild(makeCompoundLabel(strip->getContentSize(), list), kStripMenuTag, kStripMenuTag);
}

// Reads the entry's integers by position: values[0] is the amount needed, values[1] the thumbnail
// number and values[2] the amount owned. The form takes the picture's size, and its parts sit
// under fixed tags so that they can be found again.
Node* GameCompound::makeIconForm(const IntroduceStruct& entry, bool counts) {
    Node* picture = thumbnail(entry.values[1]);
    const Size s = picture->getContentSize();
    Node* form = Node::create();
    form->setContentSize(s);
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    picture->setPosition(s.width / 2, s.height / 2);
    form->addChild(picture, kFormPictureTag, kFormPictureTag);
    if (counts) {
        const int owned = entry.values[2];
        const int needed = entry.values[0];
        // Only the owned amount is coloured, red when it falls short. Owning 3 of 5 gives a red 3
        // followed by /5; owning 5 of 5 turns the colour to 0,0,0.
        const std::string text =
            strFormat("<html><t>%d<t/><c>%d,0,0<c/><html/>/%d", owned, owned < needed ? 255 : 0, needed);
        if (LabelExtHTML* line = LabelExtHTML::create(text, kUiFont, 14, kWhite, kPriority, false, 1.0f)) {
            line->setAnchorPoint(Point(0.5f, 0.5f));
            // A negative y puts the count below the picture, outside the form's own size, so
            // layouts must leave room under the form.
            line->setPosition(s.width / 2, -8);
            form->addChild(line, kFormCountTag, kFormCountTag);
        }
    }
    if (LabelTTF* name = label(entry.headline, 14, kWhite)) {
        name->setPosition(s.width / 2, s.height / 2);
        form->addChild(name, kFormNameTag, kFormNameTag);
    }
    // The longer text is kept invisibly on the form, next to the tip button that shares this
    // parent.
    if (LabelTTF* info = label(entry.contentExt, 14, kWhite)) {
        info->setVisible(false);
        form->addChild(info, kFormInfoTag, kFormInfoTag);
    }
    // An empty node of the picture's size serves as the button's face, which makes the whole
    // picture tappable without drawing over it.
    Node* area = Node::create();
    area->setContentSize(s);
    if (Button* tip = screen_kit::faceButton(this, menu_selector(GameCompound::onTipsCallback), area, kPriority)) {
        tip->setPosition(s.width / 2, s.height / 2);
        form->addChild(tip, kFormTipTag, kFormTipTag);
    }
    return form;
}

Node* GameCompound::makeProductionForm(const IntroduceStruct& entry) {
    return makeIconForm(entry, false);
}

Node* GameCompound::makeDiskForm(const char* background, const char* centre, const char* slot) {
    Node* made = screen_kit::makeDisk(kRobAtlas, background, centre,
                                      [slot](int) { return frame(slot, kRobAtlas, Size(56, 56)); });
    // A default entry fills the centre until setDiskForm puts the real product there.
    putOn(child(made, kCentreTag), makeProductionForm(IntroduceStruct{}));
    return made;
}

void GameCompound::setDiskForm(Node* made, const std::vector<IntroduceStruct>& materials,
                               const IntroduceStruct& shownProduct) {
    if (made == nullptr)
        return;
    // Six slots: a longer recipe shows its first six materials.
    const int count = std::min<int>(screen_kit::kDiskSlots, static_cast<int>(materials.size()));
    // The disk is laid out for the number of materials before the slots are filled, so both steps
    // must use the same count.
    screen_kit::layOutDisk(made, kRobAtlas, count);
    if (Node* slots = child(made, kSlotsTag)) {
        // The loop runs over all slots, not just the used ones, so that materials of an earlier,
        // longer recipe disappear. With 4 materials, slots 0 to 3 get forms and slots 4 and 5 are
        // emptied.
        for (int i = 0; i < screen_kit::kDiskSlots; ++i)
            putOn(child(slots, i), i < count ? makeIconForm(materials[static_cast<std::size_t>(i)], true) : nullptr);
    }
    putOn(child(made, kCentreTag), makeProductionForm(shownProduct));
}

// Gives the bottom centre for a new disk, so that it takes the old one's place around the middle.
// With window and content both 320 by 480 and an old disk 200 high, y is 240 - 100 - 64 = 76.
// Windows taller than 480 raise it by three eighths of the extra height.
Point GameCompound::freshDiskPlace() const {
    const Size window = Director::getInstance()->getWinSize();
    const Size size = content()->getContentSize();
    Node* old = disk();
    const float height = old != nullptr ? old->getContentSize().height : 0;
    return Point(size.width / 2, size.height / 2 - height / 2 - 64 + (window.height - 480) * 0.375f);
}

void GameCompound::replaceDisk(const Point& at) {
    Node* layer = content();
    // A point from freshDiskPlace has to be taken before this removal, because it depends on the
    // old disk's height; without a disk the height counts as 0 and the point lands higher.
    layer->removeChildByTag(kDiskTag, true);
    Node* fresh = makeDiskForm("rob01.png", "rob06.png", "rob07.png");
    screen_kit::place(fresh, Point(0.5f, 0), at);
    layer->addChild(fresh, kDiskTag, kDiskTag);
}

Node* GameCompound::makeSignForm() {
    Node* form = Node::create();
    Node* face = frame("rob04.png", kRobAtlas, Size(80, 36));
    const Size f = face->getContentSize();
    form->setContentSize(f);
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    if (Button* button =
            screen_kit::faceButton(this, menu_selector(GameCompound::onCompoundCallback), face, kPriority)) {
        button->setPosition(f.width / 2, f.height / 2);
        form->addChild(button, kSignButtonTag, kSignButtonTag);
    }
    // The cost starts at 0 and hangs just below the face, outside the form's size. setSignForm
    // later refills the same localized pattern, so both must use the same key.
    if (LabelTTF* cost = label(fillNumbers(LocalizedString("Compound_Cost_Str"), {0}), 12, kWhite)) {
        cost->setPosition(f.width / 2, -cost->getContentSize().height / 2);
        form->addChild(cost, kSignCostTag, kSignCostTag);
    }
    return form;
}

void GameCompound::setSignForm(std::int32_t cost) {
    screen_kit::setText(child(sign(), kSignCostTag), fillNumbers(LocalizedString("Compound_Cost_Str"), {cost}));
}
