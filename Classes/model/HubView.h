#pragma once
// The world hub as the client model sees it: the bars, the loading overlay, the sync and the screens the
// decoders open or refresh. GameWorld implements it and registers itself with GameData::setPToGameWorld
// (and clears that in its destructor); the model calls it only while one is registered. The open-screen
// query answers null when no open screen is of the type asked. Main thread only.

#include "model/ScreenViews.h"

#include "engine/Node.h"

#include <string>

struct Athletics_Kid;
struct BattleData;
struct CopyFb_Chapter;
struct CopyFb_Kid;
struct Hero;
struct HomePageData;
struct WorldCopyFBData;

class HubView {
public:
    virtual ~HubView() = default;

    // One step of the loading overlay.
    virtual void updataLoading(const std::string& text) = 0;
    // The whole status bar from the record.
    virtual void updataHeadline(Hero* hero) = 0;
    // One part of it: 0 stamina ball, 1 experience ball, 2 texts, -1 everything.
    virtual void updataHeadline(int part) = 0;
    virtual void updataDownLine() = 0;
    // One entry of a pop-menu.
    virtual void setOneOperationKid(CopyFb_Kid* entry, int index) = 0;
    virtual void setOneOperationKid(Athletics_Kid* entry, int index) = 0;
    // A bottom-menu button and its sparkle.
    virtual void setOperationForm(int button, bool sparkle) = 0;
    virtual void cut_over_guide(int level, int flag) = 0;

    virtual void gotoHomePage(HomePageData* page, float jointAngle, bool flag) = 0;
    virtual void gotoWroldCopyFB(WorldCopyFBData* data, CopyFb_Chapter* chapter, char flag) = 0;
    virtual void gotoBattle(BattleData* battle) = 0;
    virtual void removeLoading() = 0;
    virtual void setSync(bool on) = 0;
    virtual void startSync_Updata() = 0;

    // The open screen under the screen host, else the panel on the panel layer, that is a View (a screen
    // view of model/ScreenViews.h or a screen class); null when none is.
    template <class View> View* openScreen() { return dynamic_cast<View*>(findOpen(&isA<View>)); }

    // The first open screen, then panel, that `wanted` takes; null when there is none.
    virtual engine::Node* findOpen(bool (*wanted)(engine::Node* node)) = 0;

private:
    template <class View> static bool isA(engine::Node* node) { return dynamic_cast<View*>(node) != nullptr; }
};
