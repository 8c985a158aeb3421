#pragma once
// The mailbox: tab 0 letters from other players (answered through the letter dialog), tab 1 system
// mails (attachments collected one by one); every mail can be deleted, or every mail of the tab. The
// model decodes the replies and calls back; the screen reads the model's mail record and never owns it.
// A callback for a mail whose row is not built changes nothing on screen. Main thread only.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/EditBox.h"
#include "engine/Scene.h"
#include "engine/TableView.h"

#include <array>
#include <string>
#include <vector>

struct Mail;
struct MailData;

// Fills the hub's mailbox opener; the app calls it at launch.
void registerGameMailScreen();

class GameMail : public HubScreen,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate,
                 public GameTableViewDelegate,
                 public engine::EditBoxDelegate,
                 public MailView {
public:
    static constexpr int kTag = screen_tag::GameMail;
    static constexpr int kBackTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kLetterTag = 2;
    // In the panel.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kTabsTag = 2;
    static constexpr int kFrameTag = 3;
    static constexpr int kBottomTag = 4;
    static constexpr int kCountPlateTag = 5;
    static constexpr int kListTag = 7;
    static constexpr int kTableTag = 0;
    // In the title.
    static constexpr int kTitleFrameTag = 1;
    static constexpr int kTitlePictureTag = 2;
    static constexpr int kCloseTag = 3;
    // In the count plate.
    static constexpr int kDeleteAllTag = 0;
    static constexpr int kCountLabelTag = 1;
    static constexpr int kCountTag = 2;
    // On a tab image, its badge; in a badge, its digits.
    static constexpr int kBadgeTag = 100;
    static constexpr int kBadgeDigitsTag = 0;
    // In a cell, its row; in a row.
    static constexpr int kRowTag = 0;
    static constexpr int kRowBackTag = 0;
    static constexpr int kDayTag = 1;
    static constexpr int kNamePlateTag = 2;
    static constexpr int kTextTag = 3;
    static constexpr int kMainTag = 4;
    static constexpr int kDeleteTag = 5;
    static constexpr int kEidTag = 6;
    static constexpr int kPidTag = 7;

    static constexpr int kLetters = 0;
    static constexpr int kSystem = 1;
    static constexpr int kTabs = 2;
    static constexpr float kCellWidth = 285;
    static constexpr float kCellHeight = 83;
    static constexpr int kCollectReply = 10152;
    static constexpr int kDeleteReply = 10153;
    static constexpr int kDeleteAllReply = 10154;

    static GameMail* create();
    GameMail();
    ~GameMail() override;
    bool init() override;
    bool gameInit(MailData* data);

    virtual signed char getForGui() const { return m_forGui; }
    virtual void setForGui(signed char value) { m_forGui = value; }

    // ---- model callbacks ----
    void onRefreshInterface(MailData* data, int type) override;
    void onCallIstatus(Mail* mail, int type) override;

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void editBoxReturn(engine::EditBox*) override;

    // ---- builders ----
    engine::Node* makeBackdropForm();
    engine::Node* makeTitForm(const char* frameName);
    engine::Node* makeLabelForm(int count, const engine::Size& size);
    engine::Node* makeNumsForm(engine::Node* image, int count);
    void setNumsForm(engine::Node* badge, int count);
    void setNumsConten(MailData* data);
    engine::Node* makeOneMailFrom(const Mail& mail, int type);
    void setOneMailFrom(engine::Node* row, const Mail& mail, int type);
    engine::Node* mailBoxLayer(const Mail& mail, int type);
    void setmailBoxLayer(engine::Node* cell, const Mail& mail, int type);

    // ---- buttons ----
    void onReplayCallback(engine::Object* sender);
    void ondeleteCallback(engine::Object* sender);
    void ondeleteAllCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    void onSelectLabelCallback(engine::Object* sender);

    engine::TableView* list() const;
    engine::Node* row(unsigned int index) const;
    int newCount(int k) const { return m_newCounts[static_cast<std::size_t>(k)]; }

private:
    engine::Node* panel() const { return getChildByTag(kPanelTag); }
    int shownType() const;
    // The mails of the shown type in ascending id; null entries never.
    std::vector<Mail*> shownMails() const;
    void showCount();

    MailData* m_mailDataPTO = nullptr;
    signed char m_forGui = 0;
    std::array<int, 3> m_newCounts{};
};
