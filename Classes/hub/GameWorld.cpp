/*
 * Builds the hub, a stack of transparent layers with bars around a host layer, and swaps full
 * screens inside that host. The goto methods take a maker from WorldScreens and pass it to
 * showScreen, which resets the screen flags, sets the bars, empties the host and pops the new
 * screen in. Layers and screens are found by tag, so lookups give null until gameInit has built
 * the layers. The hub enters itself in GameData when constructed and leaves when destroyed, and
 * other code reaches it from there.
 */
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "hub/EntryScene.h"
#include "hub/WorldScreens.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// A new screen starts at half size and grows to full size within kPopInSeconds.
constexpr float kPopInStartScale = 0.5f;
constexpr int kPreloadedEffects[] = {500, 501, 502};
constexpr float kEffectsVolume = 1.0f;

// Holds one maker per screen. A maker may be unset, so it is tested before it is called.
WorldScreens& screens() {
    return WorldScreens::instance();
}

} // namespace

GameWorld* GameWorld::create() {
    return createAutoreleased<GameWorld>();
}

Scene* GameWorld::scene() {
    return entry_scene::sceneWithRoot(GameWorld::create(), true);
}

// Null when no hub is registered or when the registered object is not a GameWorld, so callers must
// check.
GameWorld* GameWorld::running() {
    return dynamic_cast<GameWorld*>(GameData::getInstance()->getPToGameWorld());
}

GameWorld::GameWorld() {
    setVariableBool();
    // Replaces an earlier hub's entry at once, even if that hub still exists; its destructor
    // allows for this.
    GameData::getInstance()->setPToGameWorld(this);
    clearMemory();
    const Loginsrv record = GameRes::getInstance()->getLoginsrv("loginsrv.bin");
    m_music = record.music;
    m_sound = record.sound;
    if (m_music)
        initBackgroundMusic();
    // Effects are loaded only when the saved record has sound switched on.
    if (m_sound) {
        for (int effect : kPreloadedEffects)
            initSound(effect);
        setSoundVolume(kEffectsVolume);
    }
    gettimeofday(&m_storedTime, nullptr);
    // The Director's scheduler is shared by all scenes, so a speed set earlier would otherwise
    // carry over into the hub.
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    m_scheduleNo = 0;
}

GameWorld::~GameWorld() {
    clearMemory();
    GameEffectCache::purgeInstance();
    // The children go before the texture cache is emptied, so no sprite of the hub still needs a
    // texture by then.
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeAllTextures();
    unschedule(schedule_selector(GameWorld::isHavePopu));
    unschedule(schedule_selector(GameWorld::onHornCallback));
    unschedule(schedule_selector(GameWorld::onSync_Updata));
    // Nothing may keep a freed hub.
    GameData* model = GameData::getInstance();
    // When one hub replaces another, the new one may register before the old one is destroyed.
    // Clearing without this test would erase the new entry.
    if (model->getPToGameWorld() == this)
        model->setPToGameWorld(nullptr);
    GameGuideManage* guide = GameGuideManage::getInstance();
    if (guide->getPToGameWorld() == this)
        guide->setPToGameWorld(nullptr);
    log("~GameWorld");
}

// Only touch handling is set up here. The layers come with gameInit, which has to run before a
// screen can be shown.
bool GameWorld::init() {
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// The order counts: the form layer must be in place before addFormLayer and the bars look for it,
// and the horn bar comes before the headline, which needs its height.
void GameWorld::gameInit() {
    for (const char* atlas : {"forGui/downLine", "forGui/headline", "forGui/pop"})
        addSpriteFrameCache(FIT_STR(atlas, "png", true), FIT_STR(atlas, "plist", true));
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 0, kBackLayerTag);
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 1, kFormLayerTag);
    GameData::getInstance()->gameInit();
    addFormLayer(kBackdropTag, kBackdropTag);
    addFormLayer(kScreenHostTag, kScreenHostTag);
    // With a form 960 high and a horn bar of 40, the headline is made with 920.
    const float hornHeight = makeHornForm(LocalizedString("Chat_Sweet_Tips_Str_0"));
    makeHeadLineForm(getFormLayer()->getContentSize().height - hornHeight);
    makeOperationForm();
    makePopuLayerForm(kMenuDungeon);
    makeHornExtForm();
    addFormLayer(kShowingExtFormTag, kShowingExtFormTag);
    addFormLayer(kShowingTipFormTag, kShowingTipFormTag);
    addFormLayer(kShowingCartoonFormTag, kShowingCartoonFormTag);
    addFormLayer(kPlayFormTag, kPlayFormTag);
    makePillars();
}

// The layer is as large as the form and has alpha 0, so it only holds children. Callers pass the
// tag as z too, so layers stack by tag value and not by the order of the calls. Gives null when
// there is no form layer.
Node* GameWorld::addFormLayer(int tag, int z) {
    Node* form = getFormLayer();
    if (form == nullptr)
        return nullptr;
    const Size size = form->getContentSize();
    LayerColor* layer = LayerColor::create(Color4B{0, 128, 0, 0}, size.width, size.height);
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    // A layer ignores its anchor by default, and its corner would then sit at the form's centre.
    // With the anchor in use, a 640 by 960 layer placed at 320, 480 covers the form exactly.
    layer->ignoreAnchorPointForPosition(false);
    layer->setPosition(Point(size.width / 2, size.height / 2));
    form->addChild(layer, z, tag);
    return layer;
}

void GameWorld::registerWithTouchDispatcher() {
    // The last argument makes the hub swallow the touches it claims, so delegates that come after
    // it do not see them.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameWorld::ccTouchBegan(Touch*, Event*) {
    // Claims every touch that gets this far; together with swallowing, nothing behind the hub
    // reacts.
    return true;
}

// ---- layers ----

Node* GameWorld::getFormLayer() const {
    return getChildByTag(kFormLayerTag);
}

// Null both before gameInit and for a tag that was not added, so every getter built on it can
// return null.
Node* GameWorld::formChild(int tag) const {
    Node* form = getFormLayer();
    return form ? form->getChildByTag(tag) : nullptr;
}

Node* GameWorld::getShowingForm() const {
    return formChild(kScreenHostTag);
}

Node* GameWorld::getShowingExtForm() const {
    return formChild(kShowingExtFormTag);
}

Node* GameWorld::getShowingTipForm() const {
    return formChild(kShowingTipFormTag);
}

Node* GameWorld::getShowingCartoonForm() const {
    return formChild(kShowingCartoonFormTag);
}

Node* GameWorld::getPlayForm() const {
    return formChild(kPlayFormTag);
}

Node* GameWorld::hornFormPTO() const {
    return formChild(kHornFormTag);
}

Node* GameWorld::getHornExtForm() const {
    return formChild(kHornExtFormTag);
}

// ---- bars ----

void GameWorld::setFormChildVisible(int tag, bool visible) {
    // A bar that does not exist yet is skipped, so the bars may be switched at any time.
    if (Node* child = formChild(tag))
        child->setVisible(visible);
}

void GameWorld::setHornFormVisible(bool visible) {
    setFormChildVisible(kHornFormTag, visible);
}

void GameWorld::setHeadLineFormVisible(bool visible) {
    setFormChildVisible(kHeadLineFormTag, visible);
}

void GameWorld::setOperationFormVisible(bool visible) {
    setFormChildVisible(kOperationFormTag, visible);
}

// ---- screen switching ----

void GameWorld::setVariableBool() {
// Each entry of the flag list becomes one setter call, for example setHire(false), so a flag added
// to the list is reset here without further changes.
#define KESTREL_WORLD_FLAG(flag, screen) set##flag(false);
    KESTREL_WORLD_FLAGS(KESTREL_WORLD_FLAG)
#undef KESTREL_WORLD_FLAG
}

// Shows one screen in place of the current one. Without a maker nothing changes. If the maker
// returns null, the old screen is already gone, the bars are set and all flags stay false, because
// the new flag is set only as the last step.
template <class Make>
void GameWorld::showScreen(const char* name, int tag, Bars bars, void (GameWorld::*setFlag)(bool), bool haveOpener,
                           Make&& make) {
    if (!haveOpener) {
        log("GameWorld: no %s screen yet", name);
        return;
    }
    setVariableBool();
    // A negative value leaves that bar as the previous screen had it; 0 hides it and anything else
    // shows it.
    if (bars.horn >= 0)
        setHornFormVisible(bars.horn != 0);
    if (bars.headline >= 0)
        setHeadLineFormVisible(bars.headline != 0);
    if (bars.operation >= 0)
        setOperationFormVisible(bars.operation != 0);
    Node* host = getShowingForm();
    if (host == nullptr)
        return;
    // The old screen goes before the new one is made, so two screens never share the host.
    host->removeAllChildrenWithCleanup(true);
    Node* screen = make();
    if (screen == nullptr) {
        log("GameWorld: the %s screen could not be made", name);
        return;
    }
    screen->setPosition(Point(0, 0));
    // The tag serves as z order and as the name under which getScreen finds the screen.
    host->addChild(screen, tag, tag);
    screen->setScale(kPopInStartScale);
    Action* popIn = Sequence::create(ScaleTo::create(kPopInSeconds, 1.0f),
                                     CallFuncN::create(this, callfuncN_selector(GameWorld::onReleaseLayerCallback)));
    // The tag goes on the whole sequence, so that onReleaseLayerCallback can find and stop it.
    popIn->setTag(kPopInActionTag);
    screen->runAction(popIn);
    (this->*setFlag)(true);
}

// Derives the log name, tag and flag setter from one word: Hire gives "Hire", screen_tag::GameHire
// and setHire. The maker is called inside a lambda, so it runs only after showScreen has found it
// set and emptied the host. The references the lambda captures stay valid, as it runs before the
// goto method returns.
#define KESTREL_OPEN(flag, opener, horn, headline, operation, ...)                                                     \
    showScreen(#flag, screen_tag::Game##flag, Bars{horn, headline, operation}, &GameWorld::set##flag,                  \
               static_cast<bool>(screens().opener), [&] { return screens().opener(__VA_ARGS__); })

// The maker takes the flag before the angle, the reverse of this method's order.
void GameWorld::gotoHomePage(HomePageData* data, float angle, bool flag) {
    KESTREL_OPEN(HomePage, homePage, 1, 1, 1, data, flag, angle);
}

// The three numbers are the horn, headline and operation bars: here only the operation bar stays.
void GameWorld::gotoTroops(TroopsData* troops) {
    KESTREL_OPEN(Troops, troops, 0, 0, 1, troops);
}

void GameWorld::gotoActivity(ActivityData* activity) {
    KESTREL_OPEN(Activity, activity, 1, 0, 1, activity);
}

void GameWorld::gotoStove(char tab) {
    KESTREL_OPEN(Stove, stove, 1, 0, 1, tab);
}

// All three are -1, so the bars stay as the screen before left them.
void GameWorld::gotoWroldCopyFB(WorldCopyFBData* data, CopyFb_Chapter* chapter, char mode) {
    KESTREL_OPEN(WorldCopyFB, worldCopyFB, -1, -1, -1, data, chapter, mode);
}

// The offer comes last here but first in the maker's arguments.
void GameWorld::gotoHire(char channel, char difficulty, int chapter, int section, LansquenetData* offer) {
    KESTREL_OPEN(Hire, hire, 1, 0, 1, offer, channel, difficulty, chapter, section);
}

void GameWorld::gotoEmbattle(char channel, char difficulty, int chapter, int section, EmbattleData* formation) {
    KESTREL_OPEN(Embattle, embattle, 0, 0, 1, channel, difficulty, chapter, section, formation);
}

// Hides all three bars, so the battle has the whole form to itself.
void GameWorld::gotoBattle(BattleData* battle) {
    KESTREL_OPEN(Battle, battle, 0, 0, 0, battle);
}

void GameWorld::gotoClearing(int value, char first, char second) {
    KESTREL_OPEN(Clearing, clearing, 1, 0, 1, value, first, second);
}

void GameWorld::gotoKnapsack(char tab) {
    KESTREL_OPEN(Knapsack, knapsack, 1, 0, 1, tab);
}

void GameWorld::gotoIntensify(Item_Details* item, char channel) {
    KESTREL_OPEN(Intensify, intensify, 1, 0, 1, item, channel);
}

// Unlike gotoIntensify and gotoRefine, this hides the horn bar as well; gotoEnchant does the same.
void GameWorld::gotoEvolve(Item_Details* item, char channel) {
    KESTREL_OPEN(Evolve, evolve, 0, 0, 1, item, channel);
}

void GameWorld::gotoRefine(Item_Details* item, char channel) {
    KESTREL_OPEN(Refine, refine, 1, 0, 1, item, channel);
}

void GameWorld::gotoEnchant(Item_Details* item, char channel) {
    KESTREL_OPEN(Enchant, enchant, 0, 0, 1, item, channel);
}

void GameWorld::gotoAuthenticate(Item_Details* item, char channel) {
    KESTREL_OPEN(Authenticate, authenticate, 1, 0, 1, item, channel);
}

void GameWorld::gotoCIntensify(Card_Details* card, char channel) {
    KESTREL_OPEN(CIntensify, cIntensify, 1, 0, 1, card, channel);
}

void GameWorld::gotoCEvolve(Card_Details* card, char channel) {
    KESTREL_OPEN(CEvolve, cEvolve, 1, 0, 1, card, channel);
}

void GameWorld::gotoAchievement(Achievement* achievements) {
    KESTREL_OPEN(Achievement, achievement, 1, 0, 1, achievements);
}

void GameWorld::gotoTask(Debriefing* tasks) {
    KESTREL_OPEN(Task, task, 1, 0, 1, tasks);
}

void GameWorld::gotoTavern() {
    KESTREL_OPEN(Tavern, tavern, 1, 0, 1);
}

void GameWorld::gotoCompound() {
    KESTREL_OPEN(Compound, compound, 1, 0, 1);
}

// Written out because the tag is GameHandBook, while the macro would build GameHandbook from the
// flag's name.
void GameWorld::gotoHandbook() {
    showScreen("Handbook", screen_tag::GameHandBook, Bars{1, 0, 1}, &GameWorld::setHandbook,
               static_cast<bool>(screens().handbook), [&] { return screens().handbook(); });
}

void GameWorld::gotoRob() {
    KESTREL_OPEN(Rob, rob, 1, 0, 1);
}

void GameWorld::gotoSocial(FriendsData* friends) {
    KESTREL_OPEN(Social, social, 1, 0, 1, friends);
}

void GameWorld::gotoMarket(MarketData* market) {
    KESTREL_OPEN(Market, market, 1, 0, 1, market);
}

// Written out like gotoHandbook: the tag is GameAthletics, which the macro could not derive from
// Staircase.
void GameWorld::gotoStaircase() {
    showScreen("Staircase", screen_tag::GameAthletics, Bars{1, 0, 1}, &GameWorld::setStaircase,
               static_cast<bool>(screens().staircase), [&] { return screens().staircase(); });
}

void GameWorld::gotoUndergroundPalace() {
    KESTREL_OPEN(UndergroundPalace, undergroundPalace, 1, 0, 1);
}

void GameWorld::gotoBCampaign(char type) {
    KESTREL_OPEN(BCampaign, bCampaign, 1, 0, 1, type);
}

// Keeps the headline visible, as the home page does; the other screens that set the bars hide it.
void GameWorld::gotoCopyFb(char type) {
    KESTREL_OPEN(CopyFb, copyFb, 1, 1, 1, type);
}

void GameWorld::gotoAttendanceBook(AttendanceBook* book) {
    KESTREL_OPEN(AttendanceBook, attendanceBook, 1, 0, 1, book);
}

void GameWorld::gotoMail(MailData* mails) {
    KESTREL_OPEN(Mail, mail, 1, 0, 1, mails);
}

void GameWorld::gotoSet() {
    KESTREL_OPEN(Set, set, 1, 0, 1);
}

void GameWorld::gotoTopup() {
    KESTREL_OPEN(Topup, topup, 1, 0, 1);
}

#undef KESTREL_OPEN

// The details open in the extra form above the host, so the current screen, its flag and the bars
// stay as they are. That form is null before gameInit, and the view receives it as such.
void GameWorld::recv_Data_TroopsDetails(ByteArray* reply, ActionId actionId) {
    const auto& show = screens().troopsDetails;
    if (!show) {
        GameGc::disappear(actionId, false);
        log("GameWorld: no TroopsDetails view yet");
        return;
    }
    show(reply, actionId, getShowingExtForm());
}

// Last step of the pop-in sequence. It stops the sequence by its tag and does nothing for a null
// node or one without that action.
void GameWorld::onReleaseLayerCallback(Node* node) {
    if (node != nullptr && node->getActionByTag(kPopInActionTag) != nullptr)
        node->stopActionByTag(kPopInActionTag);
}

// ---- queries ----

Node* GameWorld::getScreen(int tag) const {
    // Finds a screen only while it is in the host, so a null result also means that the screen is
    // not open.
    Node* host = getShowingForm();
    return host ? host->getChildByTag(tag) : nullptr;
}

// Returns the first match: the host's screens in the order of the screen list, then the panels of
// the extra form. Each list entry's state selects the macro that decides whether its tag joins the
// array.
Node* GameWorld::findOpen(bool (*wanted)(Node* node)) {
    // By tag, so a screen added to the host during a walk counts at once, as with getScreen.
    static constexpr int kHostTags[] = {
#define KESTREL_HOST_TAG(name, tag, folder, state, ...) KESTREL_IF_HOSTED_##state(tag, )
        KESTREL_SCREENS(KESTREL_HOST_TAG)
#undef KESTREL_HOST_TAG
    };
    for (int tag : kHostTags) {
        Node* screen = getScreen(tag);
        if (screen != nullptr && wanted(screen))
            return screen;
    }
    Node* panels = getShowingExtForm();
    if (panels == nullptr)
        return nullptr;
    for (Node* child : panels->getChildren()) {
        if (wanted(child))
            return child;
    }
    return nullptr;
}

void GameWorld::playSound(int number) {
    // The setting is read at each call, so switching sound off silences the next effect at once.
    if (getSound())
        entry_scene::playEffect(number);
}

// ---- what the model asks of the hub: filled in with the bars, the timers and the loading overlay ----

void registerGameWorldScene() {
    // Hands over the function and not a scene, so a hub is built only when the factory is called.
    // This must run before SceneWorld is asked for.
    GameManage::getInstance()->setSceneFactory(SceneWorld, &GameWorld::scene);
}
