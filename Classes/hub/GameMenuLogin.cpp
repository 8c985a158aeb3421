// The start menu's second half: the account forms, the server list, the login replies and entering the game.
#include "hub/GameMenu.h"

#include "hub/EntryScene.h"
#include "hub/GameCTR.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/SDKCenter_Android.h"
#include "app/SdkWrappers.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kFormGap = 20;
constexpr float kLabelFontSize = 14;
constexpr float kCaptionFontSize = 16;
const Color3B kCaptionColour{0, 122, 136};
const Color4B kNoShadow{0, 0, 0, 0};
// The server list's frame and view, in points.
const Size kListFrameSize{300, 340};
// With the 340-point frame height this puts the frame from y = 20 to y = 360 (190 - 170 and 190 +
// 170). The upper edge equals kRecentTop, so these values have to change together or the recent
// server's form no longer hangs from the frame's top.
constexpr float kListFrameCentreY = 190;
constexpr float kRecentTop = 360;
constexpr float kRecentInset = 4;
constexpr float kListWidth = 300;
constexpr float kListHeight = 220;
constexpr float kListGap = 10;
constexpr float kRowExtraHeight = 4;
// Sizes the layout assumes when the art is missing.
const Size kFieldFallback{240, 44};
const Size kRowFrameFallback{280, 36};
const Size kReturnFallback{40, 40};
const Size kEditBoxSize{180, 40};
// Gap between the frame's left edge and the caption picture. kEditBoxOffset then moves the box
// right of the frame's centre, leaving room for that caption: on the 240-point fallback frame the
// box is placed at x = 150.
constexpr float kCaptionInset = 8;
constexpr float kEditBoxOffset = 30;
constexpr int kPasswordLength = 12;
// The login field takes longer account names than the registration field, while the password limit
// is shared by both forms.
constexpr int kLoginAccountLength = 32;
constexpr int kRegisterAccountLength = 16;
// Inside a row frame the zone label has tag 0, the name label tag 1 and the icon tag 2.
// setRecentlyForm finds the parts by these numbers, so fillServerFrame must keep to them.
constexpr int kStatusIconTag = 2;

// A lone space counts as nothing stored, just like an empty string, so the login form starts with
// an empty field in both cases.
bool isStoredText(const std::string& text) {
    return !text.empty() && text != " ";
}

// May return null. The callers then lay out their form without a caption and reserve no height for
// it.
LabelExtShadow* captionLabel(const char* key) {
    LabelExtShadow* label = LabelExtShadow::create(LocalizedString(key), kUiFont, kCaptionFontSize, kNoShadow);
    if (label == nullptr)
        return nullptr;
    label->setTextColor(kCaptionColour);
    label->setStrokeColor(Color3B{0, 0, 0});
    return label;
}

// The picture is chosen by the server's status number: status 1 loads forGui/ss1. An icon
// therefore can't be updated in place when the status changes; setRecentlyForm replaces it.
Node* statusIcon(const AreaServer& server) {
    return screen_kit::pictureFile(FIT_STR(strFormat("forGui/ss%d", server.status).c_str(), "png", true), Size(16, 16));
}

// Zone, name and status icon across a row frame.
void fillServerFrame(Node* frame, const AreaServer& server) {
    // The parts are placed at one sixth, one half and five sixths of the width. On the 280-point
    // fallback frame that is about x = 47, 140 and 233. A label that can't be created is left out
    // and the others keep their places.
    const Size size = frame->getContentSize();
    const float y = size.height / 2;
    if (LabelTTF* zone = LabelTTF::create(server.zoneLabel, kUiFont, kLabelFontSize)) {
        zone->setPosition(size.width / 6, y);
        frame->addChild(zone, 0, 0);
    }
    if (LabelTTF* name = LabelTTF::create(server.serverName, kUiFont, kLabelFontSize)) {
        name->setPosition(size.width * 3 / 6, y);
        frame->addChild(name, 1, 1);
    }
    Node* icon = statusIcon(server);
    icon->setPosition(size.width * 5 / 6, y);
    frame->addChild(icon, kStatusIconTag, kStatusIconTag);
}

// A node of `size` with `frame` centred in it.
Node* frameHolder(Node* frame, const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    frame->setAnchorPoint(Point(0.5f, 0.5f));
    frame->setPosition(size.width / 2, size.height / 2);
    node->addChild(frame, 0, 0);
    return node;
}

void queuePopUp(const std::string& message) {
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, message));
}

} // namespace

// ---- interfaces ----

Node* GameMenu::makeInputField(int tag, const char* caption, int maxLength, EditBoxInputFlag flag,
                               const std::string& text) {
    Node* frame = screen_kit::pictureFile(FIT_STR("forGui/cinInCase", "png", true), kFieldFallback);
    const Size size = frame->getContentSize();
    // The caption picture is optional: without it the field still works, and the edit box keeps
    // its place because its position depends on the frame's size alone.
    if (Sprite* title = getSprite(FIT_STR(caption, "png", true))) {
        title->setPosition(title->getContentSize().width / 2 + kCaptionInset, size.height / 2);
        frame->addChild(title, 0);
    }
    Scale9Sprite* background = Scale9Sprite::create(getFile(FIT_STR("forGui/switch-mask", "png", true)));
    if (EditBox* box = EditBox::create(kEditBoxSize, background)) {
        box->setFont(kUiFont, kLabelFontSize);
        box->setFontColor(Color3B{255, 255, 255});
        box->setMaxLength(maxLength);
        box->setInputMode(kEditBoxInputModeSingleLine);
        box->setInputFlag(flag);
        box->setReturnType(kKeyboardReturnTypeDefault);
        box->setTouchPriority(entry_scene::kRootTouchPriority);
        box->setDelegate(this);
        box->setText(text);
        box->setPosition(size.width / 2 + kEditBoxOffset, size.height / 2);
        frame->addChild(box, 1, kEditBoxTag);
    }
    panel()->addChild(frame, tag, tag);
    return frame;
}

// A missing panel, field or edit box gives an empty string instead of an error. onSureCallback
// therefore treats a field that isn't there like one left blank.
std::string GameMenu::fieldText(int tag) const {
    Node* field = panel() ? panel()->getChildByTag(tag) : nullptr;
    auto* box = dynamic_cast<EditBox*>(field ? field->getChildByTag(kEditBoxTag) : nullptr);
    return box ? box->getText() : std::string();
}

// Centred horizontally, the first 20 points above the panel's bottom, each next 20 points above the last.
void GameMenu::stackCentred(const std::vector<int>& tagsBottomUp) {
    Node* host = panel();
    const float x = host->getContentSize().width / 2;
    float bottom = kFormGap;
    for (int tag : tagsBottomUp) {
        Node* node = host->getChildByTag(tag);
        // A tag with no node is skipped without using up a gap, so the nodes above it close up.
        if (node == nullptr)
            continue;
        const float height = node->getContentSize().height;
        node->setPosition(x, bottom + height / 2);
        bottom += height + kFormGap;
    }
}

void GameMenu::makeFastTrackInterface() {
    Node* host = panel();
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onFirstEnterCallback), "forGui/b0",
                                              "forGui/f1", kButtonTouchPriority),
                   kSecondButtonTag, kSecondButtonTag);
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onFastTrackCallback), "forGui/b1",
                                              "forGui/f0", kButtonTouchPriority),
                   kFirstButtonTag, kFirstButtonTag);
    // The buttons have no position until this call. The tag named first ends up lowest, so the
    // first-enter button sits under the fast-track one.
    stackCentred({kSecondButtonTag, kFirstButtonTag});
}

// Fills both fields from the saved login record, so an account stored by recv_Regist or storeLogin
// appears the next time this form is built. From the top down the form shows account, password,
// login button and register button.
void GameMenu::makeLoginInterface() {
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    Node* host = panel();
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onRegisterCallback), "forGui/b1",
                                              "forGui/f4", kButtonTouchPriority),
                   kSecondButtonTag, kSecondButtonTag);
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onLoginCallback), "forGui/b1", "forGui/f3",
                                              kButtonTouchPriority),
                   kFirstButtonTag, kFirstButtonTag);
    makeInputField(kPasswordFieldTag, "forGui/f6", kPasswordLength, kEditBoxInputFlagPassword,
                   isStoredText(record.password) ? record.password : std::string());
    makeInputField(kAccountFieldTag, "forGui/f5", kLoginAccountLength, kEditBoxInputFlagInitialCapsAllCharacters,
                   isStoredText(record.account) ? record.account : std::string());
    stackCentred({kSecondButtonTag, kFirstButtonTag, kPasswordFieldTag, kAccountFieldTag});
}

void GameMenu::makeRegisterInterface() {
    Node* host = panel();
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onBackCallback), "forGui/b0", "forGui/f7",
                                              kButtonTouchPriority),
                   kSecondButtonTag, kSecondButtonTag);
    host->addChild(entry_scene::pictureButton(this, menu_selector(GameMenu::onSureCallback), "forGui/b0", "forGui/f2",
                                              kButtonTouchPriority),
                   kFirstButtonTag, kFirstButtonTag);
    // Registration starts with blank fields and doesn't read the saved record, unlike the login
    // form. It uses the same field tags, so fieldText works on either form.
    makeInputField(kPasswordFieldTag, "forGui/f6", kPasswordLength, kEditBoxInputFlagPassword, "");
    makeInputField(kAccountFieldTag, "forGui/f5", kRegisterAccountLength, kEditBoxInputFlagSensitive, "");
    stackCentred({kSecondButtonTag, kFirstButtonTag, kPasswordFieldTag, kAccountFieldTag});
}

// Reuses the login form and leaves only its login button showing. The hidden nodes stay in the
// panel and were counted when the form was stacked, so the button keeps its place above the empty
// bottom slot instead of dropping down.
void GameMenu::make_Zorb_SDK_Interface() {
    makeLoginInterface();
    for (int tag : {kSecondButtonTag, kAccountFieldTag, kPasswordFieldTag}) {
        if (Node* node = panel()->getChildByTag(tag))
            node->setVisible(false);
    }
}

Node* GameMenu::makeAreaServeForm(const AreaServer& server) {
    Node* frame = screen_kit::pictureFile(FIT_STR("forGui/cinInCaseL", "png", true), kRowFrameFallback);
    fillServerFrame(frame, server);
    const Size size = frame->getContentSize();
    // The holder is 4 points taller than the frame centred in it, which leaves 2 points above and
    // below. Stacked rows are thus 4 points apart without the table having to add a gap.
    return frameHolder(frame, Size(size.width, size.height + kRowExtraHeight));
}

// The server row sits at the bottom, the caption at the top, with kRowExtraHeight between them. A
// 36-point frame and a 20-point caption give a node 60 points high: the row fills 0 to 36 and the
// caption 40 to 60. The row frame has tag 0, which setRecentlyForm depends on.
Node* GameMenu::makeRecentlyForm(const AreaServer& server) {
    Node* frame = screen_kit::pictureFile(FIT_STR("forGui/cinInCaseL", "png", true), kRowFrameFallback);
    fillServerFrame(frame, server);
    const Size frameSize = frame->getContentSize();
    LabelExtShadow* caption = captionLabel("RecentLogin");
    const float captionHeight = caption ? caption->getContentSize().height : 0;
    Node* node = Node::create();
    node->setContentSize(Size(frameSize.width, frameSize.height + captionHeight + kRowExtraHeight));
    frame->setAnchorPoint(Point(0.5f, 0.5f));
    frame->setPosition(frameSize.width / 2, frameSize.height / 2);
    node->addChild(frame, 0, 0);
    // An invisible button over the frame picks this server.
    if (Button* pick = Button::buttonWithFiles(this, menu_selector(GameMenu::onRecentCallback), nullptr, nullptr,
                                               nullptr, kButtonTouchPriority)) {
        // The button has no pictures, so an empty node of the frame's size is set as its normal
        // state to give it an extent without drawing anything.
        Node* area = Node::create();
        area->setContentSize(frameSize);
        pick->setImageForState(area, Button::kStateNormal);
        pick->setPosition(frameSize.width / 2, frameSize.height / 2);
        node->addChild(pick, kRecentButtonTag, kRecentButtonTag);
    }
    if (caption) {
        caption->setPosition(frameSize.width / 2, node->getContentSize().height - captionHeight / 2);
        node->addChild(caption, kListCaptionTag, kListCaptionTag);
    }
    return node;
}

// Changes an existing recent form to show another server without rebuilding it. It expects the
// node layout made by makeRecentlyForm and does nothing when the node or its row frame is missing.
void GameMenu::setRecentlyForm(Node* node, const AreaServer& server) {
    Node* frame = node ? node->getChildByTag(0) : nullptr;
    if (frame == nullptr)
        return;
    if (auto* zone = dynamic_cast<LabelTTF*>(frame->getChildByTag(0)))
        zone->setString(server.zoneLabel);
    if (auto* name = dynamic_cast<LabelTTF*>(frame->getChildByTag(1)))
        name->setString(server.serverName);
    // The old icon's position has to be read before the icon is removed, so that the new one lands
    // on the same spot. If there was no icon, the point five sixths across the frame is used, at
    // height 0.
    const Point at = frame->getChildByTag(kStatusIconTag) ? frame->getChildByTag(kStatusIconTag)->getPosition()
                                                          : Point(frame->getContentSize().width * 5 / 6, 0);
    frame->removeChildByTag(kStatusIconTag);
    Node* icon = statusIcon(server);
    icon->setPosition(at);
    frame->addChild(icon, kStatusIconTag, kStatusIconTag);
}

// Lays the page out from the top down, with `top` as the lower limit of what is already placed.
// The panel must exist. `list` has to be in the same order as m_areaServerVtr, because
// notifyForIndex uses the tapped row number as an index into that vector.
void GameMenu::makeAreaServeInterface(const std::vector<AreaServer>& list, const AreaServer& selected) {
    Node* host = panel();
    const float w = host->getContentSize().width;

    Node* frame = Scale9Sprite::create(getFile(FIT_STR("forGui/squared0", "png", true)));
    // Without the frame picture a plain node takes its place, so the return button still has a
    // parent of the expected size.
    if (frame == nullptr)
        frame = Node::create();
    frame->setContentSize(kListFrameSize);
    frame->setAnchorPoint(Point(0.5f, 0.5f));
    frame->setPosition(w / 2, kListFrameCentreY);
    host->addChild(frame, kListFrameTag, kListFrameTag);
    if (Button* back = entry_scene::pictureButton(this, menu_selector(GameMenu::onReturnCallback), "forGui/return",
                                                  nullptr, kButtonTouchPriority, kReturnFallback)) {
        const Size size = back->getContentSize();
        back->setPosition(kListFrameSize.width - size.width / 2 - kRecentInset, size.height);
        frame->addChild(back, kReturnButtonTag, kReturnButtonTag);
    }

    Node* recent = makeRecentlyForm(selected);
    const float recentHeight = recent->getContentSize().height;
    recent->setAnchorPoint(Point(0.5f, 0.5f));
    recent->ignoreAnchorPointForPosition(false);
    recent->setPosition(w / 2, kRecentTop - recentHeight / 2 - kRecentInset);
    host->addChild(recent, kRecentTag, kRecentTag);
    // With a recent form 60 points high, its centre is at y = 326 and `top` becomes 360 - 60 - 4 -
    // 20 = 276.
    float top = kRecentTop - recentHeight - kRecentInset - kFormGap;

    if (LabelExtShadow* caption = captionLabel("ServeList")) {
        const float height = caption->getContentSize().height;
        caption->setPosition(w / 2, top - height / 2);
        host->addChild(caption, kListCaptionTag, kListCaptionTag);
        top -= height;
    }

    // Continuing from top = 276, a 20-point caption lowers it to 256, and the view's lower edge is
    // 256 - 10 - 220 = 26. That is 6 points above the frame's bottom at y = 20, so taller art or a
    // bigger kListHeight soon runs past the frame.
    const Rect viewRect((w - kListWidth) / 2, top - kListGap - kListHeight, kListWidth, kListHeight);
    auto* table = new GameTableView(viewRect, entry_scene::kRootTouchPriority, false);
    // Gives up the reference taken by `new`, so the table must be attached to a parent before the
    // pool is drained; the scroll view created below takes it as its container.
    table->autorelease();
    table->setTableViewdDelegate(this);
    // Tagged so that a path of tags reaches the rows through the scroll view.
    table->setTag(kListTableTag);
    table->setCurrentIndex(0);
    float rowHeight = 0;
    std::vector<Node*> rows;
    for (const AreaServer& server : list) {
        Node* row = makeAreaServeForm(server);
        // The tallest row sets the pitch for all rows, so rows of different heights can't overlap.
        rowHeight = std::max(rowHeight, row->getContentSize().height);
        rows.push_back(row);
    }
    const float contentHeight = rowHeight * static_cast<float>(rows.size());
    table->setContentSize(Size(kListWidth, contentHeight));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Node* row = rows[i];
        row->setAnchorPoint(Point(0.5f, 0));
        row->ignoreAnchorPointForPosition(false);
        // Rows are anchored at their bottom centre and y grows upwards, so the first server needs
        // the highest position. With 10 rows of 40 points the content is 400 high: row 0 stands at
        // y = 360 and row 9 at y = 0.
        row->setPosition(kListWidth / 2, contentHeight - rowHeight * static_cast<float>(i + 1));
        table->addChild(row, 0, static_cast<int>(i));
    }
    ScrollView* view = ScrollView::create(Size(kListWidth, kListHeight), table);
    view->setDirection(kScrollViewDirectionVertical);
    view->setTouchPriority(entry_scene::kControlTouchPriority);
    view->setTouchEnabled(true);
    view->setContentSize(Size(kListWidth, contentHeight));
    // Opens the list at its first row. Content 400 points high in the 220-point view gets an
    // offset of -180. A short list of 120 points gets +100, which pushes it up against the view's
    // top edge.
    view->setContentOffset(Point(0, kListHeight - contentHeight));
    view->setPosition(viewRect.origin);
    host->addChild(view, kListTag, kListTag);
}

// ---- buttons ----

void GameMenu::onLoginCallback(Object*) {
    // While m_loading is set, this handler, the other button handlers and the row taps do nothing,
    // so a press can't start a second request or change the form during loading.
    if (m_loading)
        return;
    // Login can be asked for only once the SDK reports that it is initialised. A press before that
    // starts the initialisation and makes no login call itself.
    if (KavoSdk_IsInit()) {
        KavoSdk_Login();
        log("KavoSdk_Login-----------\n----------");
        return;
    }
    log("KavoSdk_Init-----------\n----------");
    KavoSdk_Init();
}

void GameMenu::onRegisterCallback(Object*) {
    if (m_loading)
        return;
    switchMode(kRegistration);
    playButtonSound();
}

void GameMenu::onBackCallback(Object*) {
    if (m_loading)
        return;
    switchMode(kAccountLogin);
    playButtonSound();
}

void GameMenu::onSureCallback(Object*) {
    if (m_loading)
        return;
    const std::string password = fieldText(kPasswordFieldTag);
    const std::string account = fieldText(kAccountFieldTag);
    // Both fields must be filled in before anything is sent. The check is for empty text only;
    // whether the account is acceptable is answered by the reply in recv_Regist.
    if (password.empty() || account.empty()) {
        queuePopUp(LocalizedString("ErrorCin"));
    } else {
        GameGc::show(1000);
        GameApp::send_Register(account, password);
    }
    playButtonSound();
}

void GameMenu::onFirstEnterCallback(Object*) {
    if (m_loading)
        return;
    GameGc::show(1002);
    // The server list is requested before the player logs in. The list handlers keep it in
    // m_areaServerVtr, and recv_Login later shows the server page from there without asking again.
    GameApp::send_AreaServerList();
    switchMode(kAccountLogin);
    playButtonSound();
}

// Needs no account from the player: the request carries just a version text made from the saved
// client and resource versions. The reply brings the account and password, which storeLogin saves.
void GameMenu::onFastTrackCallback(Object*) {
    if (m_loading)
        return;
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    const std::string version =
        SDKCenter_Android::formatVersionText(LocalizedString("Version"), record.clientVersion, record.resVersion);
    GameGc::show(1009);
    GameApp::send_FastTrack(version);
    playButtonSound();
}

void GameMenu::onReturnCallback(Object*) {
    if (m_loading)
        return;
    m_connection = false;
    // The SDK login is ended before going back to the channel page, so the next login there
    // doesn't start with the old one still active.
    if (KavoSdk_IsLogin())
        KavoSdk_LoginOut();
    switchMode(kChannelLogin);
}

void GameMenu::onRecentCallback(Object*) {
    if (m_loading)
        return;
    // Enters m_areaServerLast as it stands; readList, selectRecent or a row tap has set it
    // beforehand.
    chooseAreaServer(true);
    playButtonSound();
}

bool GameMenu::notifyForIndex(GameTableView*, int, int row) {
    // The row is checked against the current list, since readList can replace m_areaServerVtr with
    // a shorter one. A refused tap also returns true.
    if (m_loading || row < 0 || static_cast<std::size_t>(row) >= m_areaServerVtr.size())
        return true;
    m_curAreaServer = row;
    // Must be set before chooseAreaServer, which takes its server from m_areaServerLast and not
    // from the row index.
    m_areaServerLast = m_areaServerVtr[static_cast<std::size_t>(row)];
    chooseAreaServer(false);
    return true;
}

// Points the connection at m_areaServerLast, saves the choice and asks to log the actor in.
// `logChoice` affects the log line alone.
void GameMenu::chooseAreaServer(bool logChoice) {
    const std::string url = serverUrl(m_areaServerLast.serverAddress, m_areaServerLast.port);
    // Checked before anything is written, so a server without a usable address leaves the saved
    // record and the connection's URL as they were.
    if (url.empty()) {
        log("GameMenu: area server %lld has no usable address; not entered",
            static_cast<long long>(m_areaServerLast.areaId));
        return;
    }
    GameRes* res = GameRes::getInstance();
    // Loading the record first keeps its account, password and player id; just the server fields
    // are overwritten. It must be saved by the time recv_GotoGame runs, because that rebuilds the
    // server URL from the saved address and port.
    Loginsrv record = res->getLoginsrv(kLoginsrvName);
    record.serverAddress = m_areaServerLast.serverAddress;
    record.port = m_areaServerLast.port;
    record.areaId = m_areaServerLast.areaId;
    record.zoneLabel = m_areaServerLast.zoneLabel;
    record.serverName = m_areaServerLast.serverName;
    DataDealCenter* link = DataDealCenter::Instance();
    link->setServerURL(url.c_str());
    link->playerId = record.playerId;
    if (logChoice)
        log("--------------playerID:%lld,GameURL:%s", static_cast<long long>(record.playerId), url.c_str());
    res->saveLoginsrv(kLoginsrvName, record);
    GameGc::show(10010);
    GameApp::send_Actor_Login(record.playerId);
}

// ---- replies ----

void GameMenu::requestServerList(float) {
    GameGc::show(1002);
    GameApp::send_AreaServerList();
    // This status text stays until recv_AreaServerList_Beforehand clears it.
    setStatus("Server_List", true);
}

// Replaces the whole list and looks for the area server of the saved record. If several entries
// share that area id, the last one wins. If none matches, m_curAreaServer and m_areaServerLast
// keep their old values, and selectRecent has to settle them.
void GameMenu::readList(ByteArray& reply) {
    m_areaServerVtr.clear();
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    m_areaServerVtr = readAreaServerList(reply);
    for (std::size_t i = 0; i < m_areaServerVtr.size(); ++i) {
        const AreaServer& server = m_areaServerVtr[i];
        if (server.areaId == record.areaId) {
            m_curAreaServer = static_cast<int>(i);
            m_areaServerLast = server;
        }
        log(" %s areaServer.areaID:%lld %d mLoginsrv.areaID:%lld %d", server.serverName.c_str(),
            static_cast<long long>(server.areaId), static_cast<std::uint16_t>(server.port),
            static_cast<long long>(record.areaId), static_cast<std::uint16_t>(record.port));
    }
}

// Makes m_curAreaServer a valid index and copies that entry into m_areaServerLast. With an empty
// list nothing changes, so callers can still see the earlier server.
void GameMenu::selectRecent() {
    if (m_areaServerVtr.empty())
        return;
    // Area id 0 means no server has been chosen yet, as for a new account. The first eligible
    // server is then proposed; if none is eligible, the index stays and is checked below. An index
    // of 7 in a list of 5, for example, falls back to 0.
    if (m_areaServerLast.areaId == 0) {
        auto eligible = std::find_if(m_areaServerVtr.begin(), m_areaServerVtr.end(),
                                     [](const AreaServer& server) { return server.isEligible(); });
        if (eligible != m_areaServerVtr.end())
            m_curAreaServer = static_cast<int>(eligible - m_areaServerVtr.begin());
    }
    // An earlier, longer list may have left the index beyond this one.
    if (m_curAreaServer < 0 || static_cast<std::size_t>(m_curAreaServer) >= m_areaServerVtr.size())
        m_curAreaServer = 0;
    m_areaServerLast = m_areaServerVtr[static_cast<std::size_t>(m_curAreaServer)];
}

// Takes in a list without changing the form, unlike recv_AreaServerList. A null reply keeps the
// previous list, but the status text and the waiting display are still cleared.
void GameMenu::recv_AreaServerList_Beforehand(ByteArray* reply, ActionId actionId) {
    if (reply != nullptr)
        readList(*reply);
    setStatus(nullptr, false);
    GameGc::disappear(actionId, false);
    if (!m_out && m_server)
        log("getServer<--------------true");
    selectRecent();
}

void GameMenu::recv_AreaServerList(ByteArray* reply, ActionId actionId, bool fromStore) {
    // With `fromStore` set, neither the reply nor the action id is used: the page is picked from
    // what is in memory. The login form comes up only when there is neither a list nor a
    // remembered server.
    if (fromStore) {
        if (m_areaServerLast.areaId == 0 && m_areaServerVtr.empty())
            switchMode(kAccountLogin);
        else
            switchMode(kServerList);
        return;
    }
    if (reply != nullptr)
        readList(*reply);
    if (m_areaServerVtr.empty()) {
        switchMode(kAccountLogin);
    } else {
        // The recent server is settled before the mode changes, so the server page doesn't start
        // from a stale choice.
        selectRecent();
        switchMode(kServerList);
    }
    GameGc::disappear(actionId, false);
}

void GameMenu::recv_Regist(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // The reply holds a result byte and a message, and the account, password and player id are
    // read after them only when the byte is 1. The message is shown for success and refusal alike.
    const std::int8_t ok = reply->read_char();
    const std::string message = reply->read_string();
    if (reply->failed())
        return;
    queuePopUp(message);
    if (ok != 1)
        return;
    const std::string account = reply->read_string();
    const std::string password = reply->read_string();
    const std::int64_t playerId = reply->read_int64();
    if (reply->failed())
        return;
    GameRes* res = GameRes::getInstance();
    Loginsrv record = res->getLoginsrv(kLoginsrvName);
    // Area id 0 marks that the new account has no server yet, and the name becomes a prompt to
    // select one.
    record.areaId = 0;
    record.serverName = LocalizedString("SelectTheServer");
    record.zoneLabel = "1";
    record.account = account;
    record.password = password;
    record.loggedIn = true;
    record.guideStep = 0;
    record.playerId = playerId;
    record.spare = 0;
    res->saveLoginsrv(kLoginsrvName, record);
    DataDealCenter::Instance()->playerId = playerId;
    // Comes after the save because the login form takes its field texts from the saved record,
    // which now holds the new account.
    switchMode(kAccountLogin);
}

// Reads account, password, player id and session in that order and writes nothing unless all of
// them were read. It leaves the reader just behind the session, which recv_FastTrack needs because
// the server list follows in the same reply. An ordinary login keeps the saved area server, so
// readList can find it again.
bool GameMenu::storeLogin(ByteArray& reply, bool asQuickAccount) {
    const std::string account = reply.read_string();
    const std::string password = reply.read_string();
    const std::int64_t playerId = reply.read_int64();
    const std::string session = reply.read_string();
    if (reply.failed())
        return false;
    GameRes* res = GameRes::getInstance();
    Loginsrv record = res->getLoginsrv(kLoginsrvName);
    if (asQuickAccount) {
        // A new account has played on no area server yet.
        record.areaId = 0;
        record.port = 0;
        record.serverAddress = "0";
        record.zoneLabel = "1";
        record.serverName = LocalizedString("SelectTheServer");
    }
    record.account = account;
    record.password = password;
    record.playerId = playerId;
    record.spare = 0;
    record.loggedIn = true;
    res->saveLoginsrv(kLoginsrvName, record);
    DataDealCenter* link = DataDealCenter::Instance();
    link->playerId = playerId;
    link->setSession(session);
    // The session is a secret: its length only.
    log("--------------playerID:%lld,Session:[%zu]", static_cast<long long>(playerId), session.size());
    return true;
}

void GameMenu::recv_Login(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const std::int8_t ok = reply->read_char();
    if (reply->failed())
        return;
    log("---------------->recv_Login<-------------------%d", ok);
    // Zero means refused and is followed by a message; any other value is taken as success,
    // whereas recv_Regist insists on 1.
    if (ok == 0) {
        const std::string message = reply->read_string();
        if (!reply->failed())
            queuePopUp(message);
        return;
    }
    // The waiting display has already been ended above, and the server page is built from the list
    // in memory.
    if (storeLogin(*reply, false))
        recv_AreaServerList(nullptr, 1002, true);
}

// The waiting display is ended separately on each early exit. On success that is left to
// recv_AreaServerList, which does it after reading the list and switching the form.
void GameMenu::recv_FastTrack(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr) {
        GameGc::disappear(actionId, false);
        return;
    }
    const std::int8_t ok = reply->read_char();
    if (ok == 0 || reply->failed()) {
        GameGc::disappear(actionId, false);
        const std::string message = reply->read_string();
        if (!reply->failed())
            queuePopUp(message);
        return;
    }
    if (!storeLogin(*reply, true)) {
        GameGc::disappear(actionId, false);
        return;
    }
    recv_AreaServerList(reply, actionId, false);
}

// Kind 0 leads to role creation and kind 1 into the world; other kinds end the wait and change
// nothing else.
void GameMenu::recv_GotoGame(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    const std::int8_t kind = reply->read_char();
    if (reply->failed())
        return;
    if (kind == 0) {
        GameManage* scenes = GameManage::getInstance();
        Scene* creation = scenes->newOneScene(SceneRoleCreation);
        // The opening is started on the new scene's root before the scene is shown. If the child
        // with tag 0 isn't a GameCTR, the scene is still shown, without it.
        if (auto* root = creation != nullptr ? dynamic_cast<GameCTR*>(creation->getChildByTag(0)) : nullptr)
            root->playCG(true, 0);
        if (creation != nullptr)
            scenes->replaceScene(creation, SceneRoleCreation);
        else
            log("GameMenu: no role creation to go to (scene 4)");
        return;
    }
    if (kind != 1)
        return;
    const std::int32_t actorId = reply->read_int();
    const std::string session = reply->read_string();
    if (reply->failed())
        return;
    GameRes* res = GameRes::getInstance();
    // The record was saved by chooseAreaServer, so the address, port and player id are those of
    // the server just picked. The session from this reply replaces the one set at login, and all
    // of it must be in place before enterWorld.
    const Loginsrv record = res->getLoginsrv(kLoginsrvName);
    DataDealCenter* link = DataDealCenter::Instance();
    link->setServerURL(serverUrl(record.serverAddress, record.port).c_str());
    link->playerId = record.playerId;
    link->actorId = actorId;
    link->setSession(session);
    res->saveLoginsrv(kLoginsrvName, record);
    entry_scene::enterWorld("GameMenu");
}

void GameMenu::recv_Actor_Troops_Select(ByteArray* reply, ActionId) {
    GameManage* scenes = GameManage::getInstance();
    Scene* creation = scenes->newOneScene(SceneRoleCreation);
    auto* root = creation != nullptr ? dynamic_cast<GameCTR*>(creation->getChildByTag(0)) : nullptr;
    // The new scene's root has to accept the reply before the scene is shown. If it is missing or
    // refuses, the player stays on the current scene and the wait is ended.
    if (root == nullptr || !root->recv_Actor_Troops_Select(reply)) {
        GameGc::disappear();
        return;
    }
    root->makeTroopsMemberForm(1);
    scenes->replaceScene(creation, SceneRoleCreation);
}
