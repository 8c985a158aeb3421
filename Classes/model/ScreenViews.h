#pragma once
// The screens as the client model's decoders see them: what a decoder refreshes on a screen that is
// open. Each screen class implements its view; the hub hands the open one out (HubView), null when the
// screen is closed. Main thread only.

#include <string>
#include <vector>

class TroopsData;
struct Activity_Label;
struct AttendanceBook;
struct CopyFb_Chapter;
struct Mail;
struct MailData;
struct WipeOutData;

// GameHomePage.
class HomePageView {
public:
    virtual ~HomePageView() = default;
    virtual void makeSurpriseCartoon() = 0;
    // After a level change: the next-target button follows the new level.
    virtual void refreshTargetLevel() = 0;
};

// GameWorldCopyFB, the chapter map.
class WorldCopyFBView {
public:
    virtual ~WorldCopyFBView() = default;
    virtual void makeSurpriseCartoon() = 0;
    virtual void updataCarnet(CopyFb_Chapter* chapter) = 0;
    virtual void makeWipeOutPopu(const std::vector<WipeOutData>& runs) = 0;
};

// GameTroops, the lineup screen.
class TroopsView {
public:
    virtual ~TroopsView() = default;
    virtual void setSeatLinkShow(TroopsData* troops, int key) = 0;
    virtual void setSeatLinkShow_0(TroopsData* troops) = 0;
    virtual void upDataEmbattleCallback() = 0;
    // Destiny notices, two texts each (card name, destiny name), appended to the screen's notice list.
    virtual void appendNotices(const std::vector<std::string>& notices) = 0;
    // GameEffectCache::playCartoon_Recycle on the screen.
    virtual void playCartoon(int effect, int tag, float frameTime, float x, float y, int loop, float scale) = 0;
};

// GameHire, the mercenary screen.
class HireView {
public:
    virtual ~HireView() = default;
    virtual void refreshLansquenet() = 0;
};

// GameMail.
class MailView {
public:
    virtual ~MailView() = default;
    virtual void onCallIstatus(Mail* mail, int flag) = 0;
    virtual void onRefreshInterface(MailData* mails, int flag) = 0;
};

// GameSocial, the friends screen.
class SocialView {
public:
    virtual ~SocialView() = default;
    virtual void onRefreshInterface() = 0;
};

// GameActivity, the events screen.
class ActivityView {
public:
    virtual ~ActivityView() = default;
    virtual void setActivityLabel(Activity_Label* tab) = 0;
};

// GameAttendanceBook, the sign-in book.
class AttendanceBookView {
public:
    virtual ~AttendanceBookView() = default;
    virtual void onRefreshInterface(AttendanceBook* book, int flag) = 0;
};

// GameRewardCentre, the reward-centre panel.
class RewardCentreView {
public:
    virtual ~RewardCentreView() = default;
    virtual void setButtonState(int istaus, int rid) = 0;
};
