#pragma once
// The settings screen: six fixed rows (music and sound switches, the announcement board, the forum, the
// website and the user centre) under a banner with a share button. It keeps no state: the switches are
// the hub's and, across restarts, the login record's. Missing art keeps the layout's sizes. Main thread.

#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"

#include "engine/Scene.h"
#include "engine/TableView.h"

// Fills the hub's settings opener; the app calls it at launch.
void registerGameSetScreen();

class GameSet : public HubScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = screen_tag::GameSet;
    static constexpr int kBackTag = 0;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kBannerTag = 2;
    static constexpr int kHolderTag = 3;
    // In the title bar, the holder and the backdrop.
    static constexpr int kTitleCaptionTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kListTag = 0;
    static constexpr int kBoxTag = 3;
    // In the banner and its groups.
    static constexpr int kBannerFrameTag = 0;
    static constexpr int kShareGroupTag = 1;
    static constexpr int kRewardGroupTag = 2;
    static constexpr int kGroupPictureTag = 0;
    static constexpr int kShareButtonTag = 1;
    static constexpr int kRewardTextTag = 1;
    // A cell holds the container, the container the row, the row its label picture and button.
    static constexpr int kContainerTag = 0;
    static constexpr int kRowTag = 0;
    static constexpr int kRowLabelTag = 0;
    static constexpr int kRowButtonTag = 1;

    enum Row { kMusicRow, kSoundRow, kSignRow, kStrategyRow, kWebsiteRow, kUserCenterRow, kRowCount };

    static constexpr float kCellWidth = 275;
    static constexpr float kCellHeight = 60;
    static constexpr int kAnnouncementReply = 10145;
    static constexpr int kClickSound = 500;
    static constexpr float kTipSeconds = 1;

    static GameSet* create();
    GameSet();
    ~GameSet() override;
    bool init() override;
    // Builds the screen; always true.
    bool gameInit();

    // ---- table ----
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    // A container of `size` holding the row of `index` (empty outside the six rows).
    engine::Node* makeSetFrom(const engine::Size& size, int index);
    // Empties the container and refills it with the row of `index`.
    void setSetFrom(engine::Node* container, int index);
    engine::Node* makeExplainForm(const char* frameName);

    void onCloseCallback(engine::Object* sender);
    void onShareCallback(engine::Object* sender);
    void onBackMusicCallback(engine::Object* sender);
    void onSoundCallback(engine::Object* sender);
    void onSignCallback(engine::Object* sender);
    void onStrategyCallback(engine::Object* sender);
    void onWebsiteCallback(engine::Object* sender);
    void onUserCenterCallback(engine::Object* sender);

    engine::TableView* list() const;

private:
    engine::Node* makeRow(int index);
    // Flips one switch in the hub and the login record; the button shows the new state.
    void toggle(engine::Object* sender, bool music);
};
