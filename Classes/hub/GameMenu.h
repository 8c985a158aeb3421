#pragma once
// The start menu (scene 3): initialises the channel SDK, asks the login server whether client and
// resources are current (1006), fetches the area-server list (1002), logs in (channel SDK, account,
// registration or quick account), lets the player pick an area server, switching the link to it, and
// sends the enter-game request (10010). It is also where a lost connection lands: opened with `tips`
// it offers to reconnect and sends nothing until asked.
//
// Replies that cannot be read in full change nothing and only take their wait overlay down; a version
// check that cannot be read offers the reconnect popup instead of leaving the menu stuck. While `loading`
// no button and no server row acts. A resource update that cannot fetch or unpack a file shows the
// system message box and ends the game; "version.bin" then still asks for that file next time.

#include "hub/AreaServer.h"
#include "hub/GameResManager.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "SkeletonFramework/Kit/PopUp/ReconnectPrompt.h"
#include "app/VersionRequester.h"
#include "net/ActionId.h"

#include "engine/EditBox.h"
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ByteArray;

// The start menu's flags, in the order GameMenu::gameInit takes them.
struct StartMenuFlags {
    bool connection = false;
    bool loading = false;
    bool server = false;
    bool tips = false;
    bool out = false;
};

// Puts the start menu's factory in the scene manager's slot 3; the app calls it at launch.
void registerGameMenuScene();

class GameMenu : public engine::Layer,
                 public GameTableViewDelegate,
                 public engine::EditBoxDelegate,
                 public VersionRequester,
                 public ReconnectPrompt,
                 public GameResManagerDelegate {
public:
    // Interface modes (`forGui`).
    enum Mode : std::int8_t {
        kFastTrack = 0,
        kAccountLogin = 1,
        kRegistration = 2,
        kServerList = 3,
        kChannelLogin = 5,
    };
    // Children of the layer (z equals the tag).
    static constexpr int kBackdropTag = 1;
    static constexpr int kPanelTag = 2;
    static constexpr int kVersionLabelTag = 3;
    static constexpr int kStatusLabelTag = 4;
    // The account forms in the panel.
    static constexpr int kFirstButtonTag = 0;
    static constexpr int kSecondButtonTag = 1;
    static constexpr int kAccountFieldTag = 2;
    static constexpr int kPasswordFieldTag = 3;
    static constexpr int kEditBoxTag = 1;
    // The server list in the panel.
    static constexpr int kListFrameTag = 0;
    static constexpr int kReturnButtonTag = 1;
    static constexpr int kRecentTag = 1;
    static constexpr int kListCaptionTag = 2;
    static constexpr int kListTag = 3;
    static constexpr int kRecentButtonTag = 3;
    // The table of rows inside the list's scroll view.
    static constexpr int kListTableTag = 0;
    static constexpr int kButtonTouchPriority = -129;
    static constexpr const char* kNetworkError = "网络异常,是否重新连接?";
    static constexpr const char* kUpdateFailedText = "Error loading,reload";
    static constexpr const char* kUpdateFailedTitle = "error";

    static engine::Scene* scene();
    static GameMenu* create();

    GameMenu();
    ~GameMenu() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Sets the flags in this order and builds the interface of the current mode; true.
    bool gameInit(bool connection, bool loading, bool server, bool tips, bool out);
    bool gameInit(const StartMenuFlags& flags);

    // ---- version check ----
    void request() override;
    void requestVersion(float dt);
    void onUpdateResCallBack(ByteArray* reply, ActionId actionId);
    void unUpdate(float dt);
    void reconnect() override;
    void exitGame() override;

    // ---- resource update (on the main thread; the manager hands the worker's reports over) ----
    void downloadingStatus(int status) override;
    void recv_ResourceUpdate_One();
    void recv_ResourceUpdate_Loading() {}
    void recv_ResourceUpdate_Failed();
    void setLoadingStatus(float dt);
    void updateOver();
    void unzip(float dt);
    void nextUnzip(float dt);
    const std::map<std::string, float>& updatedItems() const { return m_updatedItems; }

    // ---- server list, login and entering the game ----
    void requestServerList(float dt);
    void recv_Regist(ByteArray* reply, ActionId actionId);
    void recv_Login(ByteArray* reply, ActionId actionId);
    void recv_AreaServerList_Beforehand(ByteArray* reply, ActionId actionId);
    void recv_AreaServerList(ByteArray* reply, ActionId actionId, bool fromStore);
    void recv_FastTrack(ByteArray* reply, ActionId actionId);
    void recv_GotoGame(ByteArray* reply, ActionId actionId);
    void recv_Actor_Troops_Select(ByteArray* reply, ActionId actionId);
    void recv_SystemNotice(ByteArray*) {}

    void onLoginCallback(engine::Object* sender);
    void onRegisterCallback(engine::Object* sender);
    void onBackCallback(engine::Object* sender);
    void onSureCallback(engine::Object* sender);
    void onFirstEnterCallback(engine::Object* sender);
    void onFastTrackCallback(engine::Object* sender);
    void onReturnCallback(engine::Object* sender);
    void onRecentCallback(engine::Object* sender);
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;

    // ---- interfaces built into the panel (tag 2) ----
    void makeFastTrackInterface();
    void makeLoginInterface();
    void makeRegisterInterface();
    void makeAreaServeInterface(const std::vector<AreaServer>& list, const AreaServer& selected);
    void make_Zorb_SDK_Interface();
    engine::Node* makeRecentlyForm(const AreaServer& server);
    engine::Node* makeAreaServeForm(const AreaServer& server);
    void setRecentlyForm(engine::Node* node, const AreaServer& server);

    // ---- scene duties ----
    void isHavePopu(float dt);
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}
    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    void initBackgroundMusic();
    void playBackgroundMusic(float dt);
    void resumeBackgroundMusic();
    void pauseBackgroundMusic();
    void stopBackgroundMusic();
    void initSound(int number);
    void unLoadSound(int number);
    void playSound(int number);
    void setSoundVolume(float volume);
    void clearMemory();

    // ---- properties ----
    virtual bool getOut() const { return m_out; }
    virtual void setOut(bool value) { m_out = value; }
    virtual bool getTips() const { return m_tips; }
    virtual void setTips(bool value) { m_tips = value; }
    virtual bool getServer() const { return m_server; }
    virtual void setServer(bool value) { m_server = value; }
    virtual bool getConnection() const { return m_connection; }
    virtual void setConnection(bool value) { m_connection = value; }
    virtual std::int8_t getForGui() const { return m_forGui; }
    virtual void setForGui(std::int8_t value) { m_forGui = value; }
    virtual const std::vector<AreaServer>& getareaServerVtr() const { return m_areaServerVtr; }
    virtual void setareaServerVtr(const std::vector<AreaServer>& value) { m_areaServerVtr = value; }
    virtual const AreaServer& getAreaServerLast() const { return m_areaServerLast; }
    virtual void setAreaServerLast(const AreaServer& value) { m_areaServerLast = value; }
    virtual int getCurAreaServer() const { return m_curAreaServer; }
    virtual void setCurAreaServer(int value) { m_curAreaServer = value; }
    virtual const std::string& getIpStr() const { return m_ipStr; }
    virtual void setIpStr(const std::string& value) { m_ipStr = value; }
    virtual std::uint16_t getPort() const { return m_port; }
    virtual void setPort(std::uint16_t value) { m_port = value; }
    virtual const std::string& getAddress() const { return m_address; }
    virtual void setAddress(const std::string& value) { m_address = value; }
    virtual bool getMusic() const { return m_music; }
    virtual void setMusic(bool value) { m_music = value; }
    virtual bool getSound() const { return m_sound; }
    virtual void setSound(bool value) { m_sound = value; }
    virtual int getRenewNo() const { return m_renewNo; }
    virtual void setRenewNo(int value) { m_renewNo = value; }
    virtual int getRenewMax() const { return m_renewMax; }
    virtual void setRenewMax(int value) { m_renewMax = value; }
    virtual int getresVersion() const { return m_resVersion; }
    virtual void setresVersion(int value) { m_resVersion = value; }
    virtual const std::string& getVersion() const { return m_version; }
    virtual void setVersion(const std::string& value) { m_version = value; }
    virtual bool getLoading() const { return m_loading; }
    virtual void setLoading(bool value) { m_loading = value; }

private:
    static constexpr const char* kLoginsrvName = "loginsrv.bin";
    // The version label's top-right corner inside the window's.
    static constexpr float kVersionInset = 4;

    engine::Node* panel() const;
    engine::Node* statusLabel() const;
    void setStatus(const char* key, bool visible);
    // Shows the status label with a text already localised.
    void setStatusText(const std::string& text);
    // Empties the panel and builds the interface of the current mode.
    void buildInterface();
    void switchMode(Mode mode);
    bool isVersionCheckAllowed() const;
    void offerReconnect();
    void versionCheckUnreadable(ActionId actionId);
    // Mode 2: the page of the new client opens (web addresses only) and the game ends.
    void openNewClient(ByteArray& reply, ActionId actionId);
    // Mode 1: the new versions and the items to fetch.
    void takeResourceUpdate(ByteArray& reply, ActionId actionId);
    // The items are due: the downloads start; false when nothing is.
    bool startResourceUpdate(const std::string& basePath, const std::vector<std::string>& items);
    // The first updated item: an archive is unpacked, any other file is done at once; false when an
    // archive failed (the game is then ending).
    bool unzipFirstItem();
    // Every file is in place: the new versions are saved and the list follows.
    void unzipFinished();
    // A file that cannot be fetched or unpacked: the message box, then the end of the game.
    void updateFailed();
    // The check is over: the list follows in the login modes, with the status text of `statusKey`.
    void checkDone(const char* statusKey);
    // Reads account, password, player id and session; stores them and hands the session to the link.
    // False, with nothing stored, when the reply does not hold them all.
    bool storeLogin(ByteArray& reply, bool asQuickAccount);
    void chooseAreaServer(bool logChoice);
    // Picks the recent server after a list was read (nothing for an empty list).
    void selectRecent();
    void readList(ByteArray& reply);
    engine::Node* makeInputField(int tag, const char* caption, int maxLength, engine::EditBoxInputFlag flag,
                                 const std::string& text);
    std::string fieldText(int tag) const;
    void stackCentred(const std::vector<int>& tagsBottomUp);
    void playButtonSound();

    bool m_out = false;
    bool m_tips = false;
    bool m_server = false;
    bool m_connection = false;
    std::int8_t m_forGui = kChannelLogin;
    std::vector<AreaServer> m_areaServerVtr;
    AreaServer m_areaServerLast;
    int m_curAreaServer = 0;
    std::string m_ipStr;
    std::uint16_t m_port = 0;
    std::string m_address;
    bool m_music = true;
    bool m_sound = true;
    int m_renewNo = 0;
    int m_renewMax = 0;
    int m_resVersion = 0;
    std::string m_version;
    bool m_loading = true;
    // Key → version of the files this update fetched, unpacked in key order.
    std::map<std::string, float> m_updatedItems;
    bool m_unzipDone = false;
    // Downloads of this menu are running: reports outside a run are stale.
    bool m_downloading = false;
};
