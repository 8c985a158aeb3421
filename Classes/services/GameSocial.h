#pragma once
// The friends screen (hub screen tag 27): tab 0 the friends, 1 strangers (search and suggestions), 2 the
// friend requests, 3 gifts. Every action is one request under the wait overlay; the server decides and the
// replies change the rows, the model's friend record or the screen's own list of strangers. A reply that
// does not read whole changes nothing but closing its wait; a reply for a player with no row changes only
// what the model holds. The screen reads the model's record and never owns it. Main thread only.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"
#include "net/ActionId.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/EditBox.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Button;
class ByteArray;
class GameTableView;
struct FriendsData;
struct Pal;

// Fills the hub's friends opener; the app calls it at launch.
void registerGameSocialScreen();

class GameSocial : public HubScreen, public GameTableViewDelegate, public engine::EditBoxDelegate, public SocialView {
public:
    using Pals = std::map<std::int32_t, std::unique_ptr<Pal>>;

    static constexpr int kTag = screen_tag::GameSocial;
    static constexpr int kBackTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kMenuTag = 2;
    // In the panel.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTabsTag = 2;
    static constexpr int kSearchTag = 3;
    static constexpr int kListTileTag = 4;
    static constexpr int kBarTag = 6;
    static constexpr int kCloseTag = 7;
    // In the list tile, the scroll view; in its container, the list; in a row, its content layer.
    static constexpr int kScrollTag = 0;
    static constexpr int kListTag = 1;
    static constexpr int kRowImageTag = 0;
    static constexpr int kRowContentTag = 1;
    // In a row's content layer.
    static constexpr int kIconTag = 0;
    static constexpr int kCombatTag = 1;
    static constexpr int kLevelTag = 2;
    static constexpr int kFirstButtonTag = 3;
    static constexpr int kSecondButtonTag = 4;
    static constexpr int kMarkTag = 5;
    static constexpr int kNameTag = 6;
    static constexpr int kIdTag = 7;
    static constexpr int kApplyIdTag = 8;
    // In the search box.
    static constexpr int kSearchTileTag = 0;
    static constexpr int kOwnIdTag = 1;
    static constexpr int kInputFrameTag = 2;
    static constexpr int kSearchButtonTag = 3;
    static constexpr int kEditTag = 0;
    // In a bottom bar.
    static constexpr int kBarTileTag = 0;
    static constexpr int kCountFrameTag = 1;
    static constexpr int kCountTag = 1;
    static constexpr int kOneKeyTag = 2;
    static constexpr int kBarButtonTag = 1;

    static constexpr int kFriends = 0;
    static constexpr int kStrangers = 1;
    static constexpr int kRequests = 2;
    static constexpr int kGifts = 3;
    static constexpr int kTabs = 4;
    static constexpr int kSearchLength = 16;
    static constexpr float kListBottom = 79;

    static constexpr ActionId kMoreReply = 10171;
    static constexpr ActionId kSearchReply = 10172;
    static constexpr ActionId kGiveReply = 10173;
    static constexpr ActionId kCollectReply = 10174;
    static constexpr ActionId kOneKeyReply = 10175;
    static constexpr ActionId kApplyReply = 10176;
    static constexpr ActionId kDeleteReply = 10177;
    static constexpr ActionId kAddReply = 10179;

    static GameSocial* create();
    GameSocial();
    ~GameSocial() override;
    bool init() override;
    // Builds the screen on tab 0; false without the panel.
    bool gameInit(FriendsData* data);

    // 1 for a search text of decimal digits only, else 0 (an empty text too).
    static char searchFlag(const std::string& text);

    virtual char getSelectType() const { return m_selectType; }
    virtual int getPlayerID() const { return m_playerID; }
    const Pals& strangers() const { return m_strangers; }

    // ---- model callback: the friend record changed ----
    void onRefreshInterface() override;

    // ---- buttons ----
    void onSelectLabelCallback(engine::Object* sender);
    void onColseCallback(engine::Object* sender);
    void onSeekCallback(engine::Object* sender);
    void onMoreFriendsCallback(engine::Object* sender);
    void onApplyForCallback(engine::Object* sender);
    void onFirButtonCallback(engine::Object* sender);
    void onSecButtonCallback(engine::Object* sender);
    void onCommerceCallback(engine::Object* sender);
    void onAgreeCallback(engine::Object* sender);
    void onRefuseCallback(engine::Object* sender);

    // ---- replies ----
    void recv_Data_Strangeness_Data(ByteArray* reply, ActionId actionId);
    void recv_Data_Give(ByteArray* reply, ActionId actionId);
    void recv_Data_Get(ByteArray* reply, ActionId actionId);
    void recv_Data_One_Key_Operation(ByteArray* reply, ActionId actionId);
    void recv_Data_Apply(ByteArray* reply, ActionId actionId);
    void recv_Data_Delete(ByteArray* reply, ActionId actionId);
    void recv_Data_Apply_For_Friends(ByteArray* reply, ActionId actionId);

    // ---- builders ----
    engine::Node* makeBackdropForm(const char* image);
    engine::Node* makeLabelForm(const engine::Size& size);
    engine::Node* makeCaseCinForm(int id, const engine::Size& size);
    engine::Node* makeIconForm(const Pal& pal);
    engine::Node* makeSignStrForm(const std::string& text);
    engine::Node* makeOneFriendsForm(const char* image, const Pal& pal, int type, const engine::Size& listSize);
    engine::Node* makeLayoutForm(const Pals& pals, int type, const engine::Size& size);
    engine::Node* makeOperationForm(int count, const engine::Size& size);
    engine::Node* makeMoreFriendForm(const engine::Size& size);
    engine::Node* makeRequestForm(const engine::Size& size);

    // ---- edit box: each event only writes a log line ----
    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox*) override;
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override;

    engine::Node* panel() const { return getChildByTag(kPanelTag); }
    // The list of the shown tab, its rows tagged 0 to n - 1; null before one is built.
    GameTableView* list() const;
    // The row with that index, or the first row whose hidden id is `id`; null when none.
    engine::Node* row(int index) const;
    engine::Node* rowOfPlayer(std::int32_t id) const;
    engine::EditBox* searchBox() const;

private:
    // Removes the search box, the list and the bar, then builds the shown tab's.
    void rebuild();
    // Sends the answer for every pending request in ascending id.
    void answerAll(char answer);
    void addList(const Pals& pals, int type, float height, float centreLift);
    Button* rowButton(const char* caption, engine::SEL_MenuHandler handler, const engine::Size& listSize);
    void setButtonDisabled(engine::Node* content, int tag, bool disabled);
    // The window box of the shown list, where its rows take touches.
    engine::Rect listRect(const engine::Size& listSize) const;
    const FriendsData* data() const { return m_friendsDataPTO; }
    float designWidth() const;

    FriendsData* m_friendsDataPTO = nullptr;
    char m_selectType = kFriends;
    int m_playerID = 0;
    Pals m_strangers;
    engine::Rect m_listRect;
};
