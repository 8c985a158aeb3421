// The campaign screen's object and its chapter map: barriers, paths, the difficulty fan and switch.
#include "modes/GameWorldCopyFB.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Hero.h"
#include "model/records/WorldCopyFBData.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <array>

using namespace engine;
using namespace screen_kit;

namespace {

// Height left free under the content layer; the map view is moved back down by it so that it still
// centres on the window.
constexpr float kMenuBand = 79;
constexpr float kPanelRise = 12;
constexpr float kEffectFrame = 0.3f;
constexpr float kRotateFrame = 0.1f;
constexpr int kRotateEffect = 3031;
constexpr int kPathEffect = 1004;
// Place of a chapter in the ordered list, counted from 0, not a chapter id.
constexpr int kPathEffectFrom = 15;
constexpr const char* kMapAtlases[] = {"map/wc",         "map/barrier",   "map/barrierName", "map/path",
                                       "map/shade_four", "map/shade_two", "map/shade_three", "map/shade_one"};
// The order matters: a closed chapter's place modulo 4 picks the atlas its shade picture is taken
// from.
constexpr const char* kShadeAtlases[] = {"map/shade_one", "map/shade_two", "map/shade_three", "map/shade_four"};
const Color3B kGreyTint{166, 166, 166};
const Color3B kRedTint{255, 0, 0};

// The fan's positions in the panel, by difficulty.
const std::array<Point, 3> kFanPositions = {Point(108, 100), Point(80, 60), Point(36, 36)};

// Map positions of each chapter's path piece, by the chapter's place in its map (high-resolution pixels).
constexpr std::array<std::array<int, 2>, GameWorldCopyFB::kPathRows> kPathTable = {{
    {0, 0},      {1160, 908}, {1140, 840}, {1000, 794}, {1211, 729}, {1258, 672}, {1201, 619}, {1261, 528},
    {1148, 463}, {958, 447},  {812, 499},  {727, 598},  {777, 680},  {820, 722},  {696, 755},  {574, 812},
    {461, 793},  {0, 0},      {366, 378},  {478, 459},  {403, 521},  {399, 585},  {398, 637},
}};

// Where the path decorations loop once the later chapters are passed.
const std::array<Point, 3> kDecorations = {Point(214, 372), Point(378, 416), Point(119.5f, 194.5f)};

// The tutorial steps and the guide slots that get the first barrier's box there.
struct GuideTarget {
    GuideStep at;
    GuideSlot slot;
};
// One step may have several rows, as Step2_3 has, and one slot may be reached from several steps.
constexpr GuideTarget kGuideTargets[] = {{GuideStep::Step2_3, GuideSlot::FirstCampaignChapter2_4},
                                         {GuideStep::Step2_3, GuideSlot::FirstCampaignChapter3_0},
                                         {GuideStep::Step3_0, GuideSlot::FirstCampaignChapter3_0},
                                         {GuideStep::Step5_4, GuideSlot::CurrentCampaignChapter5_5},
                                         {GuideStep::Step7_4, GuideSlot::CurrentCampaignChapter7_5},
                                         {GuideStep::Step8_10, GuideSlot::CurrentCampaignChapter8_11}};

// Chapters of one difficulty in ascending id order.
std::vector<CopyFb_Chapter*> ordered(WorldCopyFBData* data, int difficulty) {
    // The list holds plain pointers to chapters that the data owns, so it is built anew for each
    // use and not stored. Without data it is empty.
    std::vector<CopyFb_Chapter*> list;
    if (data == nullptr)
        return list;
    for (auto& [id, chapter] : data->chapters(difficulty))
        list.push_back(chapter.get());
    return list;
}

// The first chapter being played, else the last one.
int currentIndex(const std::vector<CopyFb_Chapter*>& chapters) {
    for (std::size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i]->status == 2)
            return static_cast<int>(i);
    return static_cast<int>(chapters.size()) - 1;
}

} // namespace

// Mode 0, or a call without a chapter, opens the map; otherwise the given chapter is opened
// directly. Without data nothing is opened and the caller gets false.
void registerGameWorldCopyFBScreen() {
    registerScreenWith<GameWorldCopyFB>(&WorldScreens::worldCopyFB, [](GameWorldCopyFB& screen, WorldCopyFBData* data,
                                                                       CopyFb_Chapter* chapter, char mode) {
        if (data == nullptr)
            return false;
        return mode == 0 || chapter == nullptr ? screen.gameInit(data, 0) : screen.gameInit_Barrier(data, chapter, 1);
    });
}

GameWorldCopyFB* GameWorldCopyFB::create() {
    return createAutoreleased<GameWorldCopyFB>();
}

GameWorldCopyFB::GameWorldCopyFB() : HubScreen({kScreenPriority, kControlPriority}) {}

GameWorldCopyFB::~GameWorldCopyFB() {
    clearMemory();
    log("~GameWorldCopyFB");
}

// Only forgets the data and the flag; nothing is deleted here.
void GameWorldCopyFB::clearMemory() {
    m_data = nullptr;
    m_haveChapter = false;
    m_fightFlag = nullptr;
}

bool GameWorldCopyFB::init() {
    if (!Layer::init())
        return false;
    const Size window = winSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), kShadeTag, kShadeTag);
    LayerColor* layer = LayerColor::create(Color4B{255, 128, 0, 128}, window.width, window.height - kMenuBand);
    // Raising the centre by half the band puts the layer's lower edge on top of the band. In a
    // window 320 high the layer is 241 high with its centre at 199.5, so it starts at 79.
    screen_kit::centre(layer, Point(window.width / 2, window.height / 2 + kMenuBand / 2));
    addChild(layer, kContentTag, kContentTag);
    setTouchEnabled(true);
    return true;
}

void GameWorldCopyFB::onEnter() {
    Layer::onEnter();
}

void GameWorldCopyFB::onExit() {
    stopAllActions();
    unscheduleAllSelectors();
    Layer::onExit();
}

Node* GameWorldCopyFB::content() const {
    return getChildByTag(kContentTag);
}

// Any stored value other than 1 or 2 counts as 0, and so does missing data. The result goes into
// picture names and colour choices, which are made for 0 to 2 only.
int GameWorldCopyFB::difficulty() const {
    if (m_data == nullptr)
        return 0;
    const int d = m_data->difficultyValueCur;
    return d == 1 || d == 2 ? d : 0;
}

// The result tells whether a world is running, not whether a sound was heard: with the sound off
// it is still true.
bool GameWorldCopyFB::playClick() const {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return false;
    if (world->getSound())
        world->playSound(kClickSound);
    return true;
}

// Grows the whole screen from half to full size in a tenth of a second. The tag lets the callback
// at the end find this action and take it off the node.
void GameWorldCopyFB::makeOneAction() {
    setScale(0.5f);
    Action* popIn =
        Sequence::create(ScaleTo::create(0.1f, 1.0f),
                         CallFuncN::create(this, callfuncN_selector(GameWorldCopyFB::onReleaseLayerCallback)));
    popIn->setTag(kPopInActionTag);
    runAction(popIn);
}

void GameWorldCopyFB::onReleaseLayerCallback(Node* node) {
    if (node != nullptr && node->getActionByTag(kPopInActionTag) != nullptr)
        node->stopActionByTag(kPopInActionTag);
}

void GameWorldCopyFB::loadMapAtlases() const {
    for (const char* atlas : kMapAtlases)
        screen_kit::loadAtlas(atlas, "png");
}

// ---- the map ----

bool GameWorldCopyFB::gameInit(WorldCopyFBData* data, char forGui) {
    m_data = data;
    // Has to be set before the map is built: mapView finds the map only while this value is 0, and
    // centring and guide boxes go through mapView.
    setForGui(forGui);
    Node* layer = content();
    if (layer == nullptr || data == nullptr)
        return false;
    const Size window = winSize();
    layer->setContentSize(Size(window.width, window.height - kMenuBand));
    layer->setPosition(window.width / 2, window.height / 2 + kMenuBand / 2);
    // Everything built before goes away here, the flag included, so the flag pointer is cleared
    // right after.
    layer->removeAllChildrenWithCleanup(true);
    m_fightFlag = nullptr;
    // The fan closes with every rebuild: its buttons are rebuilt at the holder.
    m_lanching = false;
    m_cartoon = false;
    if (GameWorld* world = GameWorld::running()) {
        world->setHornFormVisible(false);
        world->setHeadLineFormVisible(false);
        world->setOperationFormVisible(true);
    }
    loadMapAtlases();
    const Size size = layer->getContentSize();
    ScrollView* view = makeBackdropForm(difficulty());
    // Undoes the layer's rise so that the map centres on the whole window and runs on behind the
    // menu band. In a window 320 high this is y 81 in the layer, and 81 plus the band's 79 is 160,
    // the window's middle.
    screen_kit::centre(view, Point(size.width / 2, size.height / 2 - kMenuBand / 2));
    layer->addChild(view, kMapViewTag, kMapViewTag);
    // The view must already be a child of the layer, because the clamp at the end of centreOnFlag
    // acts only on the view that mapView finds there.
    centreOnFlag(view);
    // Comes after the centring, so the boxes are measured with the map at its opening offset.
    writeGuideTargets();

    Node* title = screen_kit::frame("wc00.png", "map/wc");
    title->setAnchorPoint(Point(0.5f, 1.0f));
    title->setPosition(size.width / 2, size.height);
    layer->addChild(title, kTitleTag, kTitleTag);

    const float titleBottom = size.height - title->getContentSize().height;
    LayerColor* panel = LayerColor::create(Color4B{255, 0, 0, 0}, window.width / 2, window.height / 4);
    const Size panelSize = panel->getContentSize();
    // The panel's upper edge lies 12 above the title's lower edge, so the two overlap a little.
    screen_kit::centre(panel,
                       Point(panelSize.width / 2 + sideMargin(), titleBottom + kPanelRise - panelSize.height / 2));
    layer->addChild(panel, kPanelTag, kPanelTag);

    Button* rotate = Button::buttonWithFiles(this, menu_selector(GameWorldCopyFB::onRevolvingJointCallback), nullptr,
                                             nullptr, nullptr, kControlPriority);
    setRotateImages(rotate, difficulty());
    const Size rotateSize = rotate->getContentSize();
    Node* holder = Node::create();
    holder->setContentSize(rotateSize);
    rotate->setPosition(rotateSize.width / 2, rotateSize.height / 2);
    holder->addChild(rotate, kRotateButtonTag, kRotateButtonTag);
    // The holder and the three fan buttons share this point. The fan's moves are worked out from
    // the holder's position, so the buttons must start exactly there.
    const Point p(rotateSize.width / 2, panelSize.height - rotateSize.height / 2);
    screen_kit::centre(holder, p);
    panel->addChild(holder, kHolderTag, kHolderTag);
    GameEffectCache::getInstance()->playCartoon_UnRecycle(holder, kRotateEffect, kRotateEffectTag, kRotateFrame,
                                                          Point(rotateSize.width / 2, rotateSize.height / 2), false,
                                                          1.0f);
    // A button's tag is its difficulty, and onSelectDifferentCallback reads it back from the tag.
    // The holder's tag in the same panel therefore has to stay outside 0 to 2.
    for (int d = 0; d < 3; ++d) {
        Button* button = Button::buttonWithFiles(this, menu_selector(GameWorldCopyFB::onSelectDifferentCallback),
                                                 nullptr, nullptr, nullptr, kControlPriority);
        button->setImageForState(screen_kit::frame(strFormat("wcd%02d.png", d), "map/wc"), Button::kStateNormal);
        button->setPosition(p);
        button->setVisible(m_lanching);
        panel->addChild(button, d, d);
    }
    return true;
}

// Puts the mark of the difficulty on a pressed and a normal background. Both are made anew for
// each state, since a node can have only one parent. A null or any node that is not a button is
// ignored.
void GameWorldCopyFB::setRotateImages(Node* button, int difficultyByte) const {
    auto* rotate = dynamic_cast<Button*>(button);
    if (rotate == nullptr)
        return;
    const std::string face = strFormat("wcdc%02d.png", difficultyByte);
    for (auto [state, image] :
         {std::pair{Button::kStatePressed, "wcdH.png"}, std::pair{Button::kStateNormal, "wcdN.png"}}) {
        Node* back = screen_kit::frame(image, "map/wc");
        const Size size = back->getContentSize();
        if (Sprite* mark = screen_kit::frameSprite(face, "map/wc")) {
            mark->setPosition(size.width / 2, size.height / 2);
            back->addChild(mark);
        }
        rotate->setImageForState(back, state);
    }
}

// Difficulty 1 is grey and 2 is red; 0 goes back to the colour saved when the map was made, so one
// sprite serves all three.
void GameWorldCopyFB::tintMap(Node* map, int d) const {
    auto* sprite = dynamic_cast<Sprite*>(map);
    if (sprite == nullptr)
        return;
    sprite->setColor(d == 1 ? kGreyTint : d == 2 ? kRedTint : m_ocolor);
}

ScrollView* GameWorldCopyFB::makeBackdropForm(int d) {
    Sprite* map = nullptr;
    if (Texture2D* texture = addTexture2DCache(FIT_STR2X("map/map", "jpg")))
        map = Sprite::createWithTexture(texture);
    // Without the picture an empty sprite of the expected size stands in, so the container, paths
    // and barriers keep their layout.
    if (map == nullptr) {
        map = Sprite::create();
        map->setContentSize(placeholderSizeFor("map/map.jpg"));
    }
    const Size size = map->getContentSize();
    Node* container = Node::create();
    container->setContentSize(size);
    screen_kit::centre(map, Point(size.width / 2, size.height / 2));
    container->addChild(map, kMapSpriteTag, kMapSpriteTag);
    // Must be read before the first tint. Otherwise a map opened at difficulty 2 would save red as
    // its own colour and stay red after a change to 0.
    m_ocolor = map->getColor();
    tintMap(map, d);

    LayerColor* paths = LayerColor::create(Color4B{255, 0, 0, 0}, size.width, size.height);
    screen_kit::centre(paths, Point(size.width / 2, size.height / 2));
    container->addChild(paths, kPathLayerTag, kPathLayerTag);
    makeWPath(paths, d);

    auto* table = new GameTableView(Rect(), kListPriority, false);
    // The container takes its own reference when the table is added, so the one from new is handed
    // to the autorelease pool.
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    table->setContentSize(size);
    screen_kit::centre(table, Point(size.width / 2, size.height / 2));
    container->addChild(table, kBarrierTableTag, kBarrierTableTag);
    makeBarrier(table, d);

    ScrollView* view = ScrollView::create(winSize(), container);
    view->setDelegate(this);
    view->setDirection(kScrollViewDirectionHorizontal);
    view->setTouchPriority(kListPriority);
    view->setContentSize(size);
    return view;
}

// The child's tag is the chapter's place in the ordered list. A tap comes back as that place and
// is looked up in a list built the same way, so table and stored difficulty have to change
// together.
void GameWorldCopyFB::makeBarrier(GameTableView* table, int d) {
    const std::vector<CopyFb_Chapter*> chapters = ordered(m_data, d);
    const int current = currentIndex(chapters);
    for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
        const CopyFb_Chapter& chapter = *chapters[i];
        Node* barrier = makeBarrierForm(chapter, i, current);
        const Size size = barrier->getContentSize();
        // The chapter's position is the barrier's upper left corner in high-resolution pixels. For
        // 400, 600 and a barrier of 80 by 60 the centre is (240, 270), which puts the left edge at
        // 200 and the top at 300.
        screen_kit::centre(barrier, Point(chapter.posX / 2.0f + size.width / 2, chapter.posY / 2.0f - size.height / 2));
        table->addChild(barrier, i, i);
    }
}

Node* GameWorldCopyFB::makeBarrierForm(const CopyFb_Chapter& chapter, int index, int current) {
    const std::string frame = strFormat("barrier%02d.png", chapter.pictureNo);
    // This picture gives the barrier its size and stays hidden until rollDidPress shows it.
    Node* pressed = screen_kit::frame(frame, "map/barrier");
    const Size size = pressed->getContentSize();
    const Point middle(size.width / 2, size.height / 2);
    Node* barrier = Node::create();
    barrier->setContentSize(size);
    screen_kit::centre(pressed, middle);
    pressed->setVisible(false);
    barrier->addChild(pressed, kBarrierPressedTag, kBarrierPressedTag);
    GameEffectCache* effects = GameEffectCache::getInstance();
    effects->playCartoon_UnRecycle(barrier, chapter.effectNo, kBarrierEffectTag, kEffectFrame, middle, false, 1.0f);
    // Status 1 is a passed chapter and gets its stars; 2 is one being played; 0 is closed, so it
    // gets a shade and no name.
    if (chapter.status == 1) {
        Node* stars = makeFlagBarrierForm("forGui/pair01", chapter.star, 5);
        const Size strip = stars->getContentSize();
        // Centres the strip and then lowers it by 8: a strip of 50 by 10 on a barrier of 100 by 80
        // goes to (25, 27).
        stars->setPosition((size.width - strip.width) / 2, (size.height - strip.height) / 2 - 8);
        barrier->addChild(stars, kBarrierStarsTag, kBarrierStarsTag);
    }
    if (chapter.status != 0) {
        Node* name = screen_kit::frame(strFormat("barrierName%02d.png", chapter.pictureNo), "map/barrierName");
        screen_kit::centre(name, middle);
        barrier->addChild(name, kBarrierNameTag, kBarrierNameTag);
    }
    if (index == current) {
        Node* flag =
            effects->playCartoon_UnRecycle(barrier, kFlagEffect, kBarrierFlagTag, kEffectFrame, middle, false, 1.0f);
        if (flag == nullptr) {
            // Without the effect's art the flag still marks the barrier the view centres on.
            flag = Node::create();
            screen_kit::centre(flag, middle);
            barrier->addChild(flag, kBarrierFlagTag, kBarrierFlagTag);
        }
        // centreOnFlag finds the barrier to show through this node's parent, so the flag must be a
        // direct child of the barrier.
        m_fightFlag = flag;
        log("fightFlag:%p index:%d", static_cast<void*>(flag), index);
    }
    if (chapter.status == 0) {
        // The picture is named after the place and the atlas goes round in fours: place 5 takes
        // shade_5.png from map/shade_two.
        Node* shade = screen_kit::frame(strFormat("shade_%d.png", index), kShadeAtlases[index % 4]);
        screen_kit::centre(shade, middle);
        barrier->addChild(shade, kBarrierShadeTag, kBarrierShadeTag);
    }
    return barrier;
}

// Sets the pieces side by side from the left, the first ones lit: 3 of 5 lights places 0 to 2. A
// lit value of 0 or less lights none, and one above the count lights them all. The strip ends up
// as wide as all pieces together and as high as the tallest.
Node* GameWorldCopyFB::makeFlagBarrierForm(const char* image, int lit, int count) {
    Node* strip = Node::create();
    float x = 0;
    float height = 0;
    for (int k = 0; k < count; ++k) {
        Node* piece = screen_kit::halfPicture(image, k < lit);
        const Size size = piece->getContentSize();
        piece->setAnchorPoint(Point(0, 0));
        piece->setPosition(x, 0);
        strip->addChild(piece, k, k);
        x += size.width;
        height = std::max(height, size.height);
    }
    strip->setContentSize(Size(x, height));
    return strip;
}

void GameWorldCopyFB::makeWPath(Node* layer, int d) {
    const std::vector<CopyFb_Chapter*> chapters = ordered(m_data, d);
    // Limits the loop to the table's rows, so a longer chapter list does not read past its end.
    const int rows = std::min(static_cast<int>(chapters.size()), kPathRows);
    for (int i = 0; i < rows; ++i) {
        const auto& [x, y] = kPathTable[i];
        // A pair of zeros marks a chapter without a path piece, as at places 0 and 17.
        if (x == 0 && y == 0)
            continue;
        Node* path = screen_kit::frame(strFormat("path%02d.png", i), "map/path");
        // The table holds high-resolution pixels, so place 1 with 1160, 908 is drawn at (580,
        // 454).
        path->setPosition(x / 2.0f, y / 2.0f);
        // The piece is made for closed chapters too, but shows only once its chapter is open.
        path->setVisible(chapters[i]->status > 0);
        layer->addChild(path, i, i);
    }
    GameEffectCache* effects = GameEffectCache::getInstance();
    auto decorate = [&](int points) {
        for (int k = 0; k < points; ++k)
            effects->playCartoon_UnRecycle(layer, kPathEffect, kPathEffectTag, kRotateFrame, kDecorations[k], false,
                                           1.0f);
    };
    // The size test comes first because place 15 exists only with at least 16 chapters.
    if (static_cast<int>(chapters.size()) > kPathEffectFrom && chapters[kPathEffectFrom]->status == 1)
        decorate(2);
    for (int i = kPathEffectFrom + 1; i < static_cast<int>(chapters.size()); ++i)
        if (chapters[i]->status == 1)
            decorate(3);
}

// Gives null outside the map form. barrierTable, the scroll clamp and the guide boxes all start
// here, so they do nothing in the other forms.
ScrollView* GameWorldCopyFB::mapView() const {
    Node* layer = content();
    return m_forGui == 0 && layer ? dynamic_cast<ScrollView*>(layer->getChildByTag(kMapViewTag)) : nullptr;
}

GameTableView* GameWorldCopyFB::barrierTable() const {
    ScrollView* view = mapView();
    Node* container = view ? view->getContainer() : nullptr;
    return container ? dynamic_cast<GameTableView*>(container->getChildByTag(kBarrierTableTag)) : nullptr;
}

// Moves the map so that the flagged barrier is in the middle across, while the map's height is
// centred on the window. In a window 480 wide a barrier at x 700 gives an offset of -460. Without
// a flag the view stays where it is.
void GameWorldCopyFB::centreOnFlag(ScrollView* view) {
    Node* barrier = m_fightFlag ? m_fightFlag->getParent() : nullptr;
    if (view == nullptr || barrier == nullptr)
        return;
    const Size window = winSize();
    const float mapHeight = view->getContainer()->getContentSize().height;
    view->setContentOffset(Point(window.width / 2 - barrier->getPositionX(), -(mapHeight - window.height) / 2), false);
    // A barrier near an edge would pull the map too far: one at x 100 in that window asks for
    // +140, which is brought back to 0 here.
    scrollViewDidScroll(view);
}

void GameWorldCopyFB::scrollViewDidScroll(ScrollView* view) {
    if (view == nullptr || view != mapView())
        return;
    Node* container = view->getContainer();
    // The lowest x still keeps the map's right edge at the view's right edge: a map 1000 wide in a
    // view of 480 may go down to -520, so -600 is set back to that.
    const float low = -(container->getContentSize().width - view->getViewSize().width);
    const float x = container->getPositionX();
    if (x > 0)
        container->setPositionX(0);
    else if (x < low)
        container->setPositionX(low);
}

void GameWorldCopyFB::scrollViewDidZoom(ScrollView*) {
    log("scrollViewDidZoom");
}

void GameWorldCopyFB::writeGuideTargets() {
    TutorialGuide& guide = tutorialGuide();
    GameTableView* table = barrierTable();
    Node* first = table ? table->getChildByTag(0) : nullptr;
    if (!guide.isGuiding() || first == nullptr)
        return;
    const Rect box = screen_kit::guideBox(first);
    // The loop goes on after a match because the same step can have another slot to fill.
    for (const GuideTarget& target : kGuideTargets) {
        if (guide.takesOverAt(target.at))
            guide.setGuideRect(target.slot, box);
    }
}

// ---- the difficulty fan ----

void GameWorldCopyFB::onRevolvingJointCallback(Object*) {
    // The click is heard even when the tap is then ignored because the fan is still moving.
    playClick();
    // The moves are relative, so a second tap halfway would add its shift to the first and leave
    // the buttons off their places.
    if (m_cartoon)
        return;
    Node* layer = content();
    Node* panel = layer ? layer->getChildByTag(kPanelTag) : nullptr;
    Node* holder = panel ? panel->getChildByTag(kHolderTag) : nullptr;
    if (holder == nullptr)
        return;
    const Point p = holder->getPosition();
    const bool closing = m_lanching;
    for (int d = 0; d < 3; ++d) {
        Node* button = panel->getChildByTag(d);
        if (button == nullptr)
            continue;
        const Point fan = kFanPositions[d];
        // Opening and closing use the same distance with opposite signs, so a full round ends at
        // the holder again. From a holder at (30, 90) button 0 moves by (78, 10) to open and by
        // (-78, -10) to close.
        const Point delta = closing ? Point(p.x - fan.x, p.y - fan.y) : Point(fan.x - p.x, fan.y - p.y);
        // An opening button must show before it moves; a closing one is hidden by the callback
        // once it has arrived.
        if (!closing)
            button->setVisible(true);
        const bool visible = !closing;
        Action* move =
            Sequence::create(MoveBy::create(kFanSeconds, delta),
                             CallFuncN::create([this, visible](Node* node) { onAlignmentRecycle(node, visible); }));
        move->setTag(kFanActionTag);
        button->runAction(move);
    }
    // Setting the count after the actions have been started is early enough, since their callbacks
    // come only on later frames.
    m_callBackNo = 0;
    m_callBackNum = 3;
    m_cartoon = true;
}

// Runs once for each button when its move ends. Only the last of the three calls flips the open
// state and lets taps through again, so the state never changes while a button is still on its
// way.
void GameWorldCopyFB::onAlignmentRecycle(Node* button, bool visible) {
    if (button != nullptr && button->getActionByTag(kFanActionTag) != nullptr) {
        button->stopActionByTag(kFanActionTag);
        button->setVisible(visible);
    }
    if (++m_callBackNo >= m_callBackNum) {
        m_lanching = !m_lanching;
        m_cartoon = false;
    }
}

void GameWorldCopyFB::onSelectDifferentCallback(Object* sender) {
    playClick();
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr || m_data == nullptr)
        return;
    const int d = node->getTag();
    // Difficulty 0 has no level test. The others open with the level of their first chapter: a
    // hero of level 20 facing an open level of 30 gets the tip and nothing changes. A missing hero
    // counts as level 1.
    if (d == 1 || d == 2) {
        const std::vector<CopyFb_Chapter*> chapters = ordered(m_data, d);
        const Hero* hero = GameData::getInstance()->hero.get();
        const int level = hero ? hero->level : 1;
        // An empty difficulty has no chapter to open.
        if (chapters.empty() || level < chapters.front()->openLevel) {
            showTip("CopyFb_World_Not_Open_1");
            return;
        }
    }
    // Choosing the difficulty already shown leaves the map and its scroll position alone.
    if (d == m_data->difficultyValueCur)
        return;
    // Must change before the barriers are rebuilt, since a later tap looks its chapter up under
    // this value.
    m_data->difficultyValueCur = d;
    loadMapAtlases();
    log("difficultyValueCur is assignment:%d", d);
    Node* layer = content();
    setRotateImages(at(layer, {kPanelTag, kHolderTag, kRotateButtonTag}), d);
    ScrollView* view = mapView();
    Node* container = view ? view->getContainer() : nullptr;
    // With no map on show the choice is still stored, and the next gameInit builds the map from
    // it.
    if (container == nullptr)
        return;
    Node* paths = container->getChildByTag(kPathLayerTag);
    auto* table = dynamic_cast<GameTableView*>(container->getChildByTag(kBarrierTableTag));
    if (paths == nullptr || table == nullptr)
        return;
    // Only paths and barriers are replaced; the map sprite, the scroll view and the fan stay,
    // which is why the sprite is tinted again and not made anew.
    paths->removeAllChildrenWithCleanup(true);
    table->removeAllChildrenWithCleanup(true);
    // The flag went with the old barriers. If the new list is empty, it stays null and
    // centreOnFlag leaves the view as it is.
    m_fightFlag = nullptr;
    tintMap(container->getChildByTag(kMapSpriteTag), d);
    makeWPath(paths, d);
    makeBarrier(table, d);
    centreOnFlag(view);
}

// ---- barrier taps ----

bool GameWorldCopyFB::notifyForIndex(GameTableView* table, int previous, int index) {
    if (m_forGui != 0)
        return notifySection(table, previous, index);
    screen_kit::loadAtlas("map/barrierCase", "jpg");
    const std::vector<CopyFb_Chapter*> chapters = ordered(m_data, difficulty());
    if (index < 0 || index >= static_cast<int>(chapters.size()))
        return true;
    CopyFb_Chapter* chapter = chapters[index];
    if (chapter->status != 0) {
        // The chosen chapter's id is stored in the shared data before its form is built.
        m_data->chapterIDCur = chapter->CID;
        makeOneAction();
        gameInit_Barrier(m_data, chapter, 1);
        // Only difficulty 0 makes this extra call, and only after the chapter's form has been
        // built.
        if (difficulty() == 0)
            iShowPlaySomeOne(chapter, 0);
        return true;
    }
    GameWorld* world = GameWorld::running();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    // The tip for a closed chapter appears only while the world's extra form is there and has no
    // children.
    if (panels != nullptr && panels->getChildrenCount() == 0)
        showTip("CopyFb_World_Not_Open_0");
    return true;
}

void GameWorldCopyFB::rollDidPress(GameTableView* table, Touch*, int index) {
    if (m_forGui != 0 || table == nullptr || index < 0)
        return;
    if (Node* pressed = at(table, {index, kBarrierPressedTag}))
        pressed->setVisible(true);
}

// The call does not say which barrier was pressed, so the pressed picture is hidden on all of
// them.
void GameWorldCopyFB::rollDidPopup(GameTableView* table, Touch*) {
    if (m_forGui != 0 || table == nullptr)
        return;
    for (Node* barrier : table->getChildren())
        if (Node* pressed = barrier->getChildByTag(kBarrierPressedTag))
            pressed->setVisible(false);
}
