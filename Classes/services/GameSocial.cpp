/*
 * Builds the social screen and answers its buttons: tabs for friends, requests, gifts and
 * strangers, each with a scrolling list and a bar below it. gameInit lays the backdrop, tabs and
 * close button, and rebuild replaces what lies between them when the tab or its data changes. Row
 * buttons read player ids back from hidden labels in their row, put up a wait and send a request
 * through GameApp. The recv_ methods take the wait down, read the whole reply and only then touch
 * data or rows. Friends and applicants live in the caller's record, strangers in the screen
 * itself.
 */
#include "services/GameSocial.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "services/GameSocialExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/PlayerText.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/ModelSupport.h"
#include "model/records/FriendsData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/sl";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kListPriority = -128;
// Both the tab strip's height and the distance from the panel's top edge at which rebuild starts
// its layout.
constexpr float kStripHeight = 50;
constexpr float kRowGap = 4;
const Color4B kPanelColour{255, 0, 0, 128};
// Zero alpha: layers of this colour only group their children and give them a size to be placed
// in.
const Color4B kClear{0, 0, 0, 0};
const Color3B kWhite{255, 255, 255};
const Color3B kBlack{0, 0, 0};
// The fallback sizes go in with each picture or frame name, and stand in for the art's own size
// when the art is missing.
const Size kRowFallback{288, 64};
const Size kButtonFallback{56, 24};
const Size kCaptionFallback{40, 20};
const Size kSearchBoxSize{288, 70};

// Frames named in this file come from this one atlas, so it is loaded before tabs, rows or bars
// are built.
void loadAtlas() {
    screen_kit::loadAtlas(kAtlas);
}

LayerColor* clearLayer(const Size& size) {
    return LayerColor::create(kClear, size.width, size.height);
}

// A face with its caption picture at the centre.
Node* captioned(Node* face, const char* caption) {
    Node* text = picture(caption, "png", kCaptionFallback);
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return face;
}

// A "b9" button with its "b10" pressed face, both carrying the caption.
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* caption) {
    Button* button = screen_kit::faceButton(
        target, handler, captioned(picture("forGui/b9", "png", kButtonFallback), caption), kControlPriority);
    // The pressed face gets a caption node of its own, because a node can have only one parent and
    // the first caption already belongs to the normal face.
    if (button != nullptr)
        button->setImageForState(captioned(picture("forGui/b10", "png", kButtonFallback), caption),
                                 Button::kStatePressed);
    return button;
}

// Like captionButton, but the face is a frame of the atlas and no pressed face is set.
Button* frameButton(Object* target, SEL_MenuHandler handler, const char* frameName, const char* caption,
                    const Size& fallback) {
    return screen_kit::faceButton(target, handler, captioned(frame(frameName, kAtlas, fallback), caption),
                                  kControlPriority);
}

// Rows keep their ids as text in invisible labels; this turns one back into a number. Without such
// a label under the tag the result is 0.
int hiddenNumber(Node* row, int tag) {
    auto* text = dynamic_cast<LabelTTF*>(child(row, tag));
    return text != nullptr ? std::atoi(text->getString().c_str()) : 0;
}

// The text under the tag as it stands, or an empty string when no label is there. The friend menu
// takes the player's name from it.
std::string hiddenText(Node* row, int tag) {
    auto* text = dynamic_cast<LabelTTF*>(child(row, tag));
    return text != nullptr ? text->getString() : std::string();
}

// The content layer holding a pressed row button.
Node* rowOf(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    return button != nullptr ? button->getParent() : nullptr;
}

} // namespace

void registerGameSocialScreen() {
    registerScreen<GameSocial>(&WorldScreens::social);
}

GameSocial* GameSocial::create() {
    return createAutoreleased<GameSocial>();
}

GameSocial::GameSocial() : HubScreen({-128, kControlPriority}) {}

GameSocial::~GameSocial() {
    // The record belongs to the caller, so only the pointer is dropped.
    m_friendsDataPTO = nullptr;
    m_strangers.clear();
    log("~GameSocial");
}

bool GameSocial::init() {
    m_selectType = kFriends;
    return initWithBaseLayers(99, 29.5f, kPanelColour, kPanelTag);
}

// Tells the server how to take the search text: 1 when each character is an ASCII digit, otherwise
// 0. So "12345" gives 1 and "12a" gives 0. Empty text is handled first, since all_of is true for
// an empty range and would give 1.
char GameSocial::searchFlag(const std::string& text) {
    if (text.empty())
        return 0;
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? 1 : 0;
}

// The width left between the two side margins: a 360 wide panel with margins of 20 gives 320.
// Without a panel the kit's design width takes its place.
float GameSocial::designWidth() const {
    const Node* layer = panel();
    const float width = layer != nullptr ? layer->getContentSize().width : screen_kit::kDesignWidth;
    return width - 2 * screen_kit::sideMargin();
}

// Fills the panel from scratch, so calling it again replaces the old content. It fails only when
// there is no panel, so init has to come first. The screen works on the caller's record, not on a
// copy: accepted requests and deletions change it in place. A null record is allowed and gives own
// id 0 and empty lists.
bool GameSocial::gameInit(FriendsData* data) {
    Node* layer = panel();
    if (layer == nullptr)
        return false;
    m_friendsDataPTO = data;
    m_playerID = data != nullptr ? data->playerId : 0;
    m_selectType = kFriends;
    layer->removeAllChildrenWithCleanup(true);
    loadAtlas();
    const Size size = layer->getContentSize();
    const float margin = screen_kit::sideMargin();

    Node* backdrop = makeBackdropForm("forGui/d3");
    screen_kit::centre(backdrop, Point(size.width / 2, size.height / 2));
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* tabs = makeLabelForm(Size(designWidth(), kStripHeight));
    tabs->setPosition(margin, size.height - 8 - kStripHeight);
    layer->addChild(tabs, kTabsTag, kTabsTag);

    Node* face = picture("forGui/commonality01", "png", Size(36, 36));
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameSocial::onColseCallback), face, kControlPriority)) {
        const Size b = close->getContentSize();
        // The button's position is its centre, hence the half sizes: a 36 wide face ends 8 short
        // of the right margin and touches the panel's top edge.
        close->setPosition(size.width - b.width / 2 - 8 - margin, size.height - b.height / 2);
        layer->addChild(close, kCloseTag, kCloseTag);
    }
    // Comes after the lasting parts because it adds the search box, list and bar for the selected
    // tab to the same panel.
    rebuild();
    return true;
}

Node* GameSocial::makeBackdropForm(const char* image) {
    // This local hides the picture helper for the rest of the method, so the helper has to be
    // called by its qualified name.
    Node* picture = screen_kit::picture(image, "jpg", Size(320, 480));
    const Size size = picture->getContentSize();
    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    screen_kit::centre(picture, Point(size.width / 2, size.height / 2));
    backdrop->addChild(picture, 0, 0);
    for (int side = 1; side <= 2; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar", "png", Size(16, 100));
        // The anchor keeps each bar inside the backdrop: the left one grows right from x 0, the
        // right one grows left from the full width, and both hang from the top.
        bar->setAnchorPoint(Point(side == 1 ? 0.0f : 1.0f, 1.0f));
        bar->setPosition(side == 1 ? 0 : size.width, size.height);
        backdrop->addChild(bar, side, side);
    }
    Node* tile = screen_kit::scale9Box("forGui/squared6", size);
    tile->setAnchorPoint(Point(0, 0));
    tile->setPosition(0, 0);
    backdrop->addChild(tile, 3, 3);
    return backdrop;
}

// The strip's item index becomes m_selectType in onSelectLabelCallback, so the order of the tabs
// here has to match the order of the tab constants.
Node* GameSocial::makeLabelForm(const Size& size) {
    ScrollMenu* tabs =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width, size.height), 8, 32,
                                        ScrollMenu::kGrowDownwards, true, kControlPriority);
    tabs->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    for (int i = 0; i < kTabs; ++i) {
        ScrollButton* tab = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (tab == nullptr)
            continue;
        tab->setImageForState(frame(strFormat("sls_0%d_N.png", i), kAtlas, Size(56, 36)), ScrollButton::kStateNormal);
        tab->setImageForState(frame(strFormat("sls_0%d_H.png", i), kAtlas, Size(56, 36)), ScrollButton::kStatePressed);
        items.push_back(tab);
    }
    tabs->addMenuItemList(items);
    // The first tab is marked before target and selector are set, so this selection has no
    // callback to reach.
    tabs->setMenuItemSelected(0, false);
    tabs->setTarget(this);
    tabs->setSelector(menu_selector(GameSocial::onSelectLabelCallback));
    return tabs;
}

// The search area of the strangers tab: own id at the top left, the input frame below it, the
// search button on the right. searchBox finds the edit field again through the tags of the input
// frame and the field, so they have to stay nested this way.
Node* GameSocial::makeCaseCinForm(int id, const Size& size) {
    LayerColor* box = clearLayer(size);
    Node* tile = screen_kit::scale9Box("forGui/squared7", size);
    tile->setPosition(size.width / 2, size.height / 2);
    box->addChild(tile, kSearchTileTag, kSearchTileTag);

    if (LabelTTF* own = label(fillNumbers(LocalizedString("Your ID:%d"), {id}), 14, kWhite)) {
        const Size l = own->getContentSize();
        own->setPosition(l.width / 2 + 8, size.height - l.height / 2 - 12);
        box->addChild(own, kOwnIdTag, kOwnIdTag);
    }
    Node* input = picture("forGui/cinInCaseSo", "png", Size(200, 30));
    const Size f = input->getContentSize();
    input->setPosition(f.width / 2 + 8, f.height / 2 + 12);
    Scale9Sprite* background = Scale9Sprite::create(getFile(FIT_STR("forGui/switch-mask", "png", true)));
    // The field is 8 narrower than its frame and centred in it, which leaves 4 free on each side:
    // a 200 wide frame holds a 192 wide field.
    if (EditBox* edit = EditBox::create(Size(f.width - 8, f.height), background)) {
        edit->setPlaceHolder(LocalizedString("Social_Cin_Tis_Str"));
        edit->setFont(kUiFont, 14);
        edit->setFontColor(kBlack);
        // The same limit that onSeekCallback passes to isSendablePlayerText.
        edit->setMaxLength(kSearchLength);
        edit->setInputMode(kEditBoxInputModeSingleLine);
        edit->setInputFlag(kEditBoxInputFlagSensitive);
        edit->setReturnType(kKeyboardReturnTypeDefault);
        edit->setTouchPriority(kListPriority);
        // The delegate methods only write to the log. A search goes out from the button, not from
        // the keyboard's return key.
        edit->setDelegate(this);
        edit->setPosition(f.width / 2, f.height / 2);
        input->addChild(edit, kEditTag, kEditTag);
    }
    box->addChild(input, kInputFrameTag, kInputFrameTag);

    if (Button* seek = captionButton(this, menu_selector(GameSocial::onSeekCallback), "forGui/f45")) {
        seek->setPosition(size.width - seek->getContentSize().width / 2 - 8, size.height / 2);
        box->addChild(seek, kSearchButtonTag, kSearchButtonTag);
    }
    return box;
}

Node* GameSocial::makeIconForm(const Pal& pal) {
    // Quality picks the frame's file name and the number on the icon, so it is kept within 0 to 9:
    // 3 gives "frame/icmnCase03", and 12 is shown as 9.
    const int quality = std::clamp<int>(pal.quality, 0, 9);
    Node* icon = picture(strFormat("frame/icmnCase%02d", quality).c_str(), "png", Size(48, 48));
    const Size size = icon->getContentSize();
    // Without a thumbnail the frame and its number still show.
    if (Sprite* thumbnail = screen_kit::sprite(strFormat("cThumbnails/cThumbnails_%d", pal.iconId).c_str())) {
        thumbnail->setPosition(size.width / 2, size.height / 2);
        icon->addChild(thumbnail, 0, 0);
    }
    Node* stars = screen_kit::digitStrip(std::to_string(quality), "forGui/no09", 10, 14);
    stars->setAnchorPoint(Point(0, 0));
    icon->addChild(stars, 1, 1);
    return icon;
}

// Puts the text on a half-clear dark plate with 2 of padding on each side, so a 40 by 14 text gets
// a 44 by 18 plate. If no label can be made, the plate is just the padding.
Node* GameSocial::makeSignStrForm(const std::string& text) {
    LabelTTF* sign = label(text, 12, kWhite);
    const Size l = sign != nullptr ? sign->getContentSize() : Size();
    LayerColor* plate = LayerColor::create(Color4B{0, 0, 0, 96}, l.width + 4, l.height + 4);
    if (sign != nullptr) {
        sign->setPosition(l.width / 2 + 2, l.height / 2 + 2);
        plate->addChild(sign, 0, 0);
    }
    return plate;
}

// The button takes its touch area from listRect, so addList has to measure the list before any row
// is built.
Button* GameSocial::rowButton(const char* caption, SEL_MenuHandler handler, const Size& listSize) {
    Button* button = captionButton(this, handler, caption);
    // Rows scrolled out of the list do not react.
    if (button != nullptr)
        button->setViewRect(listRect(listSize));
    return button;
}

// One row: the picture at the back, and over it a content layer with icon, signs, buttons, name
// and hidden ids. Buttons and ids have to be direct children of that same layer, because the
// callbacks go from the pressed button to its parent and look the ids up there by tag.
Node* GameSocial::makeOneFriendsForm(const char* image, const Pal& pal, int type, const Size& listSize) {
    Node* back = frame(image, kAtlas, kRowFallback);
    const Size size = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    Node* end = frame("sl01.png", kAtlas, Size(16, size.height));
    const Size e = end->getContentSize();
    end->setPosition(size.width - e.width / 2 - 8, size.height / 2);
    back->addChild(end, 0, 0);
    row->addChild(back, kRowImageTag, kRowImageTag);

    LayerColor* content = clearLayer(size);
    screen_kit::centre(content, Point(size.width / 2, size.height / 2));
    row->addChild(content, kRowContentTag, kRowContentTag);

    Node* icon = makeIconForm(pal);
    const Size i = icon->getContentSize();
    icon->setPosition(i.width / 2 + 8, size.height / 2);
    content->addChild(icon, kIconTag, kIconTag);

    const std::pair<int, std::string> signs[] = {
        {kCombatTag, fillNumbers(std::string(LocalizedString("Combat_Str")) + ":%d", {pal.combat})},
        {kLevelTag, fillNumbers(std::string(LocalizedString("Level_Str")) + ":%d", {pal.level})}};
    for (const auto& [tag, text] : signs) {
        Node* sign = makeSignStrForm(text);
        // Both signs start right of the icon, the level 12 above the combat value.
        sign->setPosition(i.width + 12, tag == kCombatTag ? 20 : 32);
        content->addChild(sign, tag, tag);
    }

    struct Spec {
        int tag;
        const char* caption;
        SEL_MenuHandler handler;
        // Distance from the button's right edge to the row's right edge. In a 288 wide row with 56
        // wide buttons, inset 72 covers x 160 to 216 and inset 16 covers 216 to 272, so the pair
        // stands edge to edge.
        float inset;
    };
    std::vector<Spec> buttons;
    // The tab decides captions and handlers. Requests, gifts and friends share the same two
    // handlers, which look at m_selectType again when pressed, so a change here has to be matched
    // there.
    switch (type) {
    case kStrangers:
        buttons = {{kFirstButtonTag, "forGui/f43", menu_selector(GameSocial::onApplyForCallback), 40}};
        break;
    case kRequests:
        buttons = {{kFirstButtonTag, "forGui/f46", menu_selector(GameSocial::onFirButtonCallback), 72},
                   {kSecondButtonTag, "forGui/f47", menu_selector(GameSocial::onSecButtonCallback), 16}};
        break;
    case kGifts:
        buttons = {{kFirstButtonTag, "forGui/f96", menu_selector(GameSocial::onFirButtonCallback), 72},
                   {kSecondButtonTag, "forGui/f41", menu_selector(GameSocial::onSecButtonCallback), 16}};
        break;
    default:
        buttons = {{kFirstButtonTag, "forGui/f96", menu_selector(GameSocial::onFirButtonCallback), 72},
                   {kSecondButtonTag, "forGui/f95", menu_selector(GameSocial::onSecButtonCallback), 16}};
        break;
    }
    for (const Spec& spec : buttons) {
        Button* button = rowButton(spec.caption, spec.handler, listSize);
        if (button == nullptr)
            continue;
        const Size b = button->getContentSize();
        button->setPosition(size.width - b.width / 2 - spec.inset, b.height / 2 + 16);
        content->addChild(button, spec.tag, spec.tag);
    }
    // A non-zero getState disables the second button from the start, the same way recv_Data_Get
    // does after a reply.
    if (type == kGifts)
        setButtonDisabled(content, kSecondButtonTag, pal.getState != 0);

    Node* mark = picture("forGui/pair08", "png", Size(40, 20));
    mark->setPosition(i.width + 8 + mark->getContentSize().width / 2, 48);
    mark->setVisible(false);
    content->addChild(mark, kMarkTag, kMarkTag);

    // Another player's name: a plain label, never markup.
    if (LabelTTF* name = label(pal.name, 14, kWhite)) {
        name->setAnchorPoint(Point(0, 0));
        name->setPosition(i.width + 12, 52);
        content->addChild(name, kNameTag, kNameTag);
    }
    // Two ids per row: the player's own, used by most requests and by rowOfPlayer, and the
    // application's, used when a request is answered.
    for (const auto& [tag, value] : {std::pair{kIdTag, pal.id}, std::pair{kApplyIdTag, pal.applyId}}) {
        LabelTTF* hidden = LabelTTF::create(strFormat("%d", value), kUiFont, 14);
        hidden->setVisible(false);
        content->addChild(hidden, tag, tag);
    }
    return row;
}

// Stacks one row per player from the top down, in the map's order, and returns the container for
// the scroll view. Entries without a player are left out and take no space.
Node* GameSocial::makeLayoutForm(const Pals& pals, int type, const Size& size) {
    auto* table = new GameTableView(Rect(), kListPriority, false);
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    table->setViewRect(listRect(size));

    std::vector<Node*> rows;
    float tableHeight = 0;
    for (const auto& [id, pal] : pals) {
        if (!pal)
            continue;
        Node* row = makeOneFriendsForm("sl00.png", *pal, type, size);
        row->setAnchorPoint(Point(0.5f, 0));
        row->ignoreAnchorPointForPosition(false);
        // Each row counts with the gap below it: two rows of 64 make 2 * (64 + 4) = 136.
        tableHeight += row->getContentSize().height + kRowGap;
        rows.push_back(row);
    }
    const float tableWidth = size.width;
    Node* container = Node::create();
    float containerHeight = tableHeight + 32;
    // A short list is stretched to the view so its rows start at the top and not at the bottom.
    // With a height of 365, two rows need only 168, so the container becomes 365 and the table
    // 333, which keeps 16 free above and below.
    if (containerHeight < size.height) {
        containerHeight = size.height;
        tableHeight = size.height - 32;
    }
    container->setContentSize(Size(tableWidth, containerHeight));
    table->setContentSize(Size(tableWidth, tableHeight));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float rowHeight = rows[i]->getContentSize().height;
        // y runs upwards, so the first row sits highest. In a table 333 high with rows of 64, row
        // 0 gets y 333 - 64 = 269 and row 1 gets 269 - 68 = 201.
        rows[i]->setPosition(tableWidth / 2, tableHeight - rowHeight - (rowHeight + kRowGap) * static_cast<float>(i));
        // Tags count the rows that were built, without gaps, and not the map entries. rowOfPlayer
        // relies on this.
        table->addChild(rows[i], static_cast<int>(i), static_cast<int>(i));
    }
    screen_kit::centre(table, Point(tableWidth / 2, containerHeight / 2));
    container->addChild(table, kListTag, kListTag);
    return container;
}

// Adds the tile, measures where it lies and then builds the scrolling list inside it. centreLift
// moves the tile up from the middle of the panel, or down when negative.
void GameSocial::addList(const Pals& pals, int type, float height, float centreLift) {
    Node* layer = panel();
    const Size size = layer->getContentSize();
    // On a very low panel the height asked for can drop below zero; it then becomes an empty list.
    const Size tileSize(designWidth() - 32, std::max(0.0f, height));
    Node* tile = screen_kit::scale9Box("forGui/squared10", tileSize);
    tile->setContentSize(tileSize);
    screen_kit::centre(tile, Point(size.width / 2, size.height / 2 + centreLift));
    // The tile has to be in the panel before its world position is read below, as the conversion
    // goes through its parents.
    layer->addChild(tile, kListTileTag, kListTileTag);
    // The screen sits at the window's origin, so this is where the list shows.
    m_listRect = Rect(tile->convertToWorldSpace(Point()), tileSize);

    // Has to follow the measuring above: table and row buttons copy their touch area from
    // m_listRect while they are built.
    Node* container = makeLayoutForm(pals, type, tileSize);
    // The view is 8 lower than the tile. The offset below is view height less container height: a
    // view of 357 and a container of 712 give -355, which brings the container's top edge to the
    // view's top.
    const Size view(tileSize.width, std::max(0.0f, tileSize.height - 8));
    ScrollView* scroll = ScrollView::create(view, container);
    scroll->setDirection(kScrollViewDirectionVertical);
    scroll->setTouchPriority(kListPriority);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(container->getContentSize());
    // The first row shows at the top.
    scroll->setContentOffset(Point(0, view.height - container->getContentSize().height));
    scroll->setPosition(0, 0);
    tile->addChild(scroll, kScrollTag, kScrollTag);
}

// The bar under friends and gifts: a plate with the count on the left and the one-key button on
// the right. recv_Data_Give finds the number again through bar, plate and count tag, so that
// nesting has to stay.
Node* GameSocial::makeOperationForm(int count, const Size& size) {
    LayerColor* bar = clearLayer(size);
    Node* tile = screen_kit::scale9Box("forGui/squared2", Size(size.width - 24, size.height));
    tile->setPosition(size.width / 2, size.height / 2);
    bar->addChild(tile, kBarTileTag, kBarTileTag);

    Node* plate = frame("sl04.png", kAtlas, Size(100, 28));
    const Size p = plate->getContentSize();
    plate->setPosition(size.width / 4 + 20, size.height / 2);
    Node* flower = picture("forGui/f12", "png", Size(20, 20));
    const float w = flower->getContentSize().width;
    flower->setPosition(w / 2 + 8, p.height / 2);
    plate->addChild(flower, 0, 0);
    if (LabelExtHTML* number = LabelExtHTML::create(richBlock(strFormat("%d", count), kWhite), kUiFont, 14, kWhite,
                                                    kListPriority, false, 1)) {
        number->setAnchorPoint(Point(0, 0.5f));
        number->setPosition(w + 16, p.height / 2);
        plate->addChild(number, kCountTag, kCountTag);
    }
    bar->addChild(plate, kCountFrameTag, kCountFrameTag);

    if (Button* oneKey =
            frameButton(this, menu_selector(GameSocial::onCommerceCallback), "sl02.png", "forGui/f13", Size(90, 34))) {
        oneKey->setPosition(3 * (size.width / 4 + 4), size.height / 2);
        bar->addChild(oneKey, kOneKeyTag, kOneKeyTag);
    }
    return bar;
}

Node* GameSocial::makeRequestForm(const Size& size) {
    LayerColor* bar = clearLayer(size);
    Node* tile = screen_kit::scale9Box("forGui/squared2", Size(size.width - 24, size.height));
    tile->setPosition(size.width / 2, size.height / 2);
    bar->addChild(tile, kBarTileTag, kBarTileTag);
    const std::pair<const char*, SEL_MenuHandler> answers[] = {
        {"forGui/f14", menu_selector(GameSocial::onAgreeCallback)},
        {"forGui/f15", menu_selector(GameSocial::onRefuseCallback)}};
    float x = size.width / 4;
    for (const auto& [caption, handler] : answers) {
        Node* face = captioned(picture("forGui/b7", "png", Size(90, 30)), caption);
        if (Button* button = screen_kit::faceButton(this, handler, face, kControlPriority)) {
            button->setPosition(x, size.height / 2);
            bar->addChild(button, kBarButtonTag, kBarButtonTag);
        }
        x = 3 * size.width / 4;
    }
    return bar;
}

Node* GameSocial::makeMoreFriendForm(const Size& size) {
    LayerColor* bar = clearLayer(size);
    Node* tile = screen_kit::scale9Box("forGui/squared2", Size(size.width - 24, size.height));
    tile->setPosition(size.width / 2, size.height / 2);
    bar->addChild(tile, kBarTileTag, kBarTileTag);
    if (Button* more = frameButton(this, menu_selector(GameSocial::onMoreFriendsCallback), "sl03.png", "forGui/f44",
                                   Size(120, 30))) {
        more->setPosition(size.width / 2, size.height / 2);
        bar->addChild(more, kBarButtonTag, kBarButtonTag);
    }
    return bar;
}

// Throws away the search box, list and bar and builds those of the selected tab, leaving backdrop,
// tabs and close button alone. The new list starts at its first row again, and nodes found earlier
// by list, row or rowOfPlayer must not be used afterwards.
void GameSocial::rebuild() {
    Node* layer = panel();
    if (layer == nullptr)
        return;
    for (int tag : {kSearchTag, kListTileTag, kBarTag})
        layer->removeChildByTag(tag, true);
    // Checked after the removal, so a selection outside the tabs leaves the middle of the panel
    // empty.
    if (m_selectType < 0 || m_selectType >= kTabs)
        return;
    loadAtlas();
    // Something to bind to when there is no record, so the choices below pass a reference and copy
    // no map.
    static const Pals kNone;
    const Size size = layer->getContentSize();
    const float width = designWidth();
    const float top = size.height - kStripHeight;
    Node* bar = nullptr;
    if (m_selectType == kStrangers) {
        Node* search = makeCaseCinForm(m_playerID, kSearchBoxSize);
        // A layer is placed by its lower left corner unless this is switched off; only then does
        // the anchor below hang the box by its top edge.
        search->ignoreAnchorPointForPosition(false);
        search->setAnchorPoint(Point(0.5f, 1));
        search->setPosition(size.width / 2, top - 4);
        layer->addChild(search, kSearchTag, kSearchTag);
        // On a 480 high panel top is 430: the search box covers y 356 to 426, and the list gets a
        // height of 311 around 240 - 40 = 200, so it ends at 355.5, just below the box.
        addList(m_strangers, kStrangers, top - 4 - kSearchBoxSize.height - 45, -40);
        bar = makeMoreFriendForm(Size(width, 30));
    } else if (m_selectType == kRequests) {
        addList(data() != nullptr ? data()->applicants : kNone, kRequests, top - 65, 8);
        bar = makeRequestForm(Size(width, 75));
    } else {
        // Friends and gifts show the same players; only the type passed on, and with it the
        // buttons, differs. On a 480 high panel the list is 365 high around y 248, so it covers
        // 65.5 to 430.5.
        addList(data() != nullptr ? data()->friends : kNone, m_selectType, top - 65, 8);
        bar = makeOperationForm(data() != nullptr ? data()->giveTimes : 0, Size(width, 75));
    }
    bar->setPosition(screen_kit::sideMargin(), -8);
    layer->addChild(bar, kBarTag, kBarTag);
}

// The area measured by addList, in world coordinates. Until a list has been measured, or when it
// came out with no width or height, an area of the given size at kListBottom is used.
Rect GameSocial::listRect(const Size& listSize) const {
    if (m_listRect.size.width > 0 && m_listRect.size.height > 0)
        return m_listRect;
    return Rect(0, kListBottom, listSize.width, listSize.height);
}

// The table is a child of the scroll view's container, not of the scroll view itself, so the tag
// path ends at the scroll view and goes on through getContainer. Null when no list is shown.
GameTableView* GameSocial::list() const {
    Node* scroll = screen_kit::at(panel(), {kListTileTag, kScrollTag});
    auto* view = dynamic_cast<ScrollView*>(scroll);
    return view != nullptr ? dynamic_cast<GameTableView*>(child(view->getContainer(), kListTag)) : nullptr;
}

Node* GameSocial::row(int index) const {
    return child(list(), index);
}

// Finds the content layer of a player's row by comparing hidden ids. Row tags run from 0 without
// gaps, so the first missing one ends the search. Null means the player is not in the list now
// shown, for example because the tab changed before the reply came.
Node* GameSocial::rowOfPlayer(std::int32_t id) const {
    GameTableView* table = list();
    if (table == nullptr)
        return nullptr;
    for (int i = 0;; ++i) {
        Node* shown = child(table, i);
        if (shown == nullptr)
            return nullptr;
        Node* content = child(shown, kRowContentTag);
        if (hiddenNumber(content, kIdTag) == id)
            return content;
    }
}

EditBox* GameSocial::searchBox() const {
    return dynamic_cast<EditBox*>(screen_kit::at(panel(), {kSearchTag, kInputFrameTag, kEditTag}));
}

void GameSocial::setButtonDisabled(Node* content, int tag, bool disabled) {
    if (auto* button = dynamic_cast<Button*>(child(content, tag)))
        button->setDisable(disabled);
}

// ---- model callback ----

void GameSocial::onRefreshInterface() {
    onSelectLabelCallback(nullptr);
}

// ---- buttons ----

void GameSocial::onSelectLabelCallback(Object* sender) {
    // A refresh from the model comes through here as well, so it plays the sound too.
    if (GameWorld* world = GameWorld::running())
        world->playSound(501);
    loadAtlas();
    // A null sender, as onRefreshInterface passes, keeps the current tab and only rebuilds it from
    // the data.
    if (sender != nullptr)
        if (auto* tabs = dynamic_cast<ScrollMenu*>(child(panel(), kTabsTag)))
            m_selectType = static_cast<char>(tabs->getMenuItemSelected());
    rebuild();
}

void GameSocial::onColseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(500);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

void GameSocial::onSeekCallback(Object*) {
    EditBox* box = searchBox();
    if (box == nullptr)
        return;
    const std::string text = box->getText();
    // What goes out reaches the server and other players as it is.
    if (!isSendablePlayerText(text, kSearchLength)) {
        log("GameSocial: search text refused (%zu bytes)", text.size());
        return;
    }
    // Each request puts up its wait under the code of the reply it expects before it is sent; the
    // reply's handler takes it down.
    GameGc::show(kSearchReply);
    GameApp::send_Data_Strangeness_One(text, searchFlag(text));
}

void GameSocial::onMoreFriendsCallback(Object*) {
    GameGc::show(kMoreReply);
    GameApp::send_Data_Strangeness_More();
}

void GameSocial::onApplyForCallback(Object* sender) {
    Node* shown = rowOf(sender);
    if (shown == nullptr)
        return;
    GameGc::show(kAddReply);
    GameApp::send_Data_Apply_For_Friend(hiddenNumber(shown, kIdTag));
}

// The left button of a row. Under requests it accepts, sending 0 with the application's id; under
// friends and gifts it gives, sending the player's id.
void GameSocial::onFirButtonCallback(Object* sender) {
    Node* shown = rowOf(sender);
    if (shown == nullptr)
        return;
    if (m_selectType == kRequests) {
        GameGc::show(kApplyReply);
        GameApp::send_Data_Apply(0, {hiddenNumber(shown, kApplyIdTag)});
        return;
    }
    if (m_selectType == kFriends || m_selectType == kGifts) {
        GameGc::show(kGiveReply);
        GameApp::send_Data_Give(hiddenNumber(shown, kIdTag));
    }
}

// The right button of a row. Under requests it refuses, sending 1; under gifts it collects; under
// friends it opens a menu for that player.
void GameSocial::onSecButtonCallback(Object* sender) {
    Node* shown = rowOf(sender);
    if (shown == nullptr)
        return;
    if (m_selectType == kRequests) {
        GameGc::show(kApplyReply);
        GameApp::send_Data_Apply(1, {hiddenNumber(shown, kApplyIdTag)});
        return;
    }
    if (m_selectType == kGifts) {
        GameGc::show(kCollectReply);
        GameApp::send_Data_Get(hiddenNumber(shown, kIdTag));
        return;
    }
    if (m_selectType != kFriends)
        return;
    // A menu left open goes first, so there is at most one under this tag.
    removeChildByTag(kMenuTag, true);
    GameSocialExt* menu = GameSocialExt::create();
    if (menu == nullptr)
        return;
    menu->setMenuHandlerPriorityAsRewrite(kControlPriority);
    menu->setfullScreen(true, false, true);
    menu->setOriginal(true, false, true);
    const std::string labels[] = {"Social_Second_Menu_Str_0", "Social_Second_Menu_Str_1", "Social_Second_Menu_Str_2",
                                  "Social_Second_Menu_Str_3", "Social_Second_Menu_Str_4"};
    menu->makeSecondMenu(static_cast<char>(std::size(labels)), labels);
    // The entries get the id and name as they stand in the row, so the menu does not need the row
    // later, when a rebuild may have removed it.
    for (const SecondVariate& entry :
         GameSocialExt::friendEntries(hiddenNumber(shown, kIdTag), hiddenText(shown, kNameTag)))
        menu->setBundledVariate(entry);
    screen_kit::centreOnWindow(menu);
    addChild(menu, 2, kMenuTag);
}

void GameSocial::onCommerceCallback(Object*) {
    GameGc::show(kOneKeyReply);
    GameApp::send_Data_One_Key_Operation();
}

// Answers the whole list of applicants in one request, 0 to accept and 1 to refuse. It collects
// the application ids, not the player ids the map is keyed by. With no applicants the request
// still goes out, with an empty list.
void GameSocial::answerAll(char answer) {
    std::vector<int> applyIds;
    if (data() != nullptr)
        for (const auto& [id, pal] : data()->applicants)
            if (pal)
                applyIds.push_back(pal->applyId);
    GameGc::show(kApplyReply);
    GameApp::send_Data_Apply(answer, applyIds);
}

void GameSocial::onAgreeCallback(Object*) {
    answerAll(0);
}

void GameSocial::onRefuseCallback(Object*) {
    answerAll(1);
}

// ---- replies ----

void GameSocial::recv_Data_Strangeness_Data(ByteArray* reply, ActionId actionId) {
    // Done before the null check, here and in the other handlers, so that an empty-handed reply
    // ends the wait too.
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // Read into a local map first: a reply that breaks off halfway must not replace the strangers
    // already found.
    Pals found;
    model_support::readPals(*reply, found, false);
    if (reply->failed()) {
        log("GameSocial: %d reply cut short, the strangers stay", actionId);
        return;
    }
    m_strangers = std::move(found);
    rebuild();
}

// Updates the row and the number in the bar directly, without a rebuild, so the list keeps its
// scroll position.
void GameSocial::recv_Data_Give(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // The reads have to follow the order of the fields in the reply: player id, new count, given
    // flag.
    const std::int32_t id = reply->read_int();
    const int gifts = reply->read_char();
    const std::int8_t given = reply->read_char();
    if (reply->failed())
        return;
    setButtonDisabled(rowOfPlayer(id), kFirstButtonTag, given != 0);
    if (auto* number = dynamic_cast<LabelExtHTML*>(screen_kit::at(panel(), {kBarTag, kCountFrameTag, kCountTag})))
        number->setString(richBlock(strFormat("%d", gifts), kWhite));
}

void GameSocial::recv_Data_Get(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const std::int32_t id = reply->read_int();
    const std::int8_t flag = reply->read_char();
    if (reply->failed())
        return;
    setButtonDisabled(rowOfPlayer(id), kSecondButtonTag, flag != 0);
}

void GameSocial::recv_Data_One_Key_Operation(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    struct Entry {
        std::int32_t id;
        std::int8_t collect;
        std::int8_t give;
    };
    // The count is one byte, and read_char gives it signed: a count of 200 would arrive as -56 and
    // the loop would not run. The cast turns it back into 200.
    const int count = static_cast<std::uint8_t>(reply->read_char());
    std::vector<Entry> entries;
    // Stops at the first failed read, so a count larger than the data does not fill the list with
    // empty entries.
    for (int i = 0; i < count && !reply->failed(); ++i) {
        Entry e{};
        e.id = reply->read_int();
        e.collect = reply->read_char();
        e.give = reply->read_char();
        entries.push_back(e);
    }
    // Nothing has been changed up to here, so a reply cut short leaves all buttons as they were.
    if (reply->failed())
        return;
    for (const Entry& e : entries) {
        Node* shown = rowOfPlayer(e.id);
        setButtonDisabled(shown, kSecondButtonTag, e.collect != 0);
        setButtonDisabled(shown, kFirstButtonTag, e.give != 0);
    }
}

// Moves answered applicants in the caller's record: result 0 makes a friend, 1 only drops the
// request. The results are collected first and applied only when the whole reply could be read.
void GameSocial::recv_Data_Apply(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const int count = static_cast<std::uint8_t>(reply->read_char());
    std::vector<std::pair<std::int32_t, std::int8_t>> results;
    for (int i = 0; i < count && !reply->failed(); ++i) {
        const std::int32_t id = reply->read_int();
        const std::int8_t result = reply->read_char();
        results.emplace_back(id, result);
    }
    if (reply->failed() || m_friendsDataPTO == nullptr)
        return;
    FriendsData& friends = *m_friendsDataPTO;
    for (const auto& [id, result] : results) {
        auto found = friends.applicants.find(id);
        // Skips players who are no longer applicants, including an id that appears twice in the
        // reply, and leaves the request in place for other result values.
        if (found == friends.applicants.end() || (result != 0 && result != 1))
            continue;
        // The player is moved over before the entry is erased, since erasing destroys what it
        // holds. An older friend entry with the same id is replaced, and an entry without a player
        // is just erased.
        if (result == 0 && found->second)
            friends.friends.insert_or_assign(id, std::move(found->second));
        friends.applicants.erase(found);
    }
    rebuild();
}

void GameSocial::recv_Data_Delete(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const std::int32_t id = reply->read_int();
    // The text is not used, but it is read so that a reply cut off inside it counts as failed and
    // deletes nobody.
    reply->read_string();
    if (reply->failed() || m_friendsDataPTO == nullptr)
        return;
    m_friendsDataPTO->friends.erase(id);
    rebuild();
}

void GameSocial::recv_Data_Apply_For_Friends(ByteArray* reply, ActionId) {
    // Whatever wait is up: the popup takes its place.
    GameGc::disappear();
    if (reply == nullptr)
        return;
    const std::int32_t id = reply->read_int();
    const std::string message = reply->read_string();
    if (reply->failed())
        return;
    // Once the application has been answered, the player leaves the strangers found, and the
    // rebuild takes the row away before the message pops up.
    m_strangers.erase(id);
    rebuild();
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, message));
}

// ---- edit box ----

void GameSocial::editBoxEditingDidBegin(EditBox*) {
    log("GameSocial editing began");
}

void GameSocial::editBoxEditingDidEnd(EditBox*) {
    log("GameSocial editing ended");
}

void GameSocial::editBoxTextChanged(EditBox*, const std::string& text) {
    // The player's text stays out of the log.
    log("GameSocial text changed: %zu bytes", text.size());
}

void GameSocial::editBoxReturn(EditBox*) {
    log("GameSocial return");
}
