#pragma once
// A stand-in world hub for tests: a layer that implements the model's view of the hub and of every screen
// the decoders refresh, and writes each call it receives as a short text ("headline(2)", "seatLink(3)")
// into `calls`. Screens count as open only when their flag is set.

#include "model/records/Activity_Label.h"
#include "model/records/Athletics_Kid.h"
#include "model/records/BattleData.h"
#include "model/records/CopyFb_Chapter.h"
#include "model/records/CopyFb_Kid.h"
#include "model/GameData.h"
#include "model/HubView.h"
#include "model/records/Mail.h"
#include "model/records/WipeOutData.h"

#include "engine/Scene.h"

#include <string>
#include <vector>

namespace test_support {

class RecordingHub : public engine::Layer,
                     public HubView,
                     public TroopsView,
                     public HireView,
                     public MailView,
                     public SocialView,
                     public ActivityView,
                     public AttendanceBookView,
                     public RewardCentreView {
public:
    // Where the calls go; null drops them.
    std::vector<std::string>* calls = nullptr;

    bool homePageOpen = false;
    bool chapterMapOpen = false;
    bool troopsOpen = false;
    bool hireOpen = false;
    bool mailOpen = false;
    bool socialOpen = false;
    bool activityOpen = false;
    bool attendanceBookOpen = false;
    bool rewardCentreOpen = false;

    // What the last goto was given.
    BattleData* battle = nullptr;
    WorldCopyFBData* campaign = nullptr;
    std::vector<WipeOutData> runs;

    void openServiceScreens(bool open) {
        mailOpen = socialOpen = activityOpen = attendanceBookOpen = rewardCentreOpen = open;
    }

    // ---- the hub ----
    void updataLoading(const std::string& text) override { record("loading(" + text + ")"); }
    void updataHeadline(Hero*) override { record("headline(hero)"); }
    void updataHeadline(int part) override { record("headline(" + std::to_string(part) + ")"); }
    void updataDownLine() override { record("downLine"); }
    void setOneOperationKid(CopyFb_Kid* kid, int index) override {
        record("copyFbKid(" + std::to_string(kid->id) + "," + std::to_string(index) + ")");
    }
    void setOneOperationKid(Athletics_Kid* kid, int index) override {
        record("athleticsKid(" + std::to_string(kid->id) + "," + std::to_string(index) + ")");
    }
    void setOperationForm(int button, bool on) override {
        record("operationForm(" + std::to_string(button) + "," + (on ? "on" : "off") + ")");
    }
    void cut_over_guide(int level, int flag) override {
        record("cutOverGuide(" + std::to_string(level) + "," + std::to_string(flag) + ")");
    }
    void gotoHomePage(HomePageData* page, float angle, bool flag) override {
        const bool fromModel = page == GameData::getInstance()->homePageData.get();
        record("homePage(" + std::string(fromModel ? "model" : "other") + "," +
               std::to_string(static_cast<int>(angle)) + "," + (flag ? "true" : "false") + ")");
    }
    void gotoWroldCopyFB(WorldCopyFBData* data, CopyFb_Chapter* chapter, char flag) override {
        campaign = data;
        record("gotoWroldCopyFB(" + std::to_string(chapter->CID) + "," + std::to_string(int(flag)) + ")");
    }
    void gotoBattle(BattleData* data) override {
        battle = data;
        record("gotoBattle");
    }
    void removeLoading() override { record("removeLoading"); }
    void setSync(bool on) override { record(on ? "setSync(true)" : "setSync(false)"); }
    void startSync_Updata() override { record("startSync"); }

    HomePageView* getHomePagePTO() override { return homePageOpen ? &m_homePage : nullptr; }
    WorldCopyFBView* getWorldCopyFBPTO() override { return chapterMapOpen ? &m_chapterMap : nullptr; }
    TroopsView* getTroopsPTO() override { return troopsOpen ? this : nullptr; }
    HireView* getHirePTO() override { return hireOpen ? this : nullptr; }
    MailView* getMailPTO() override { return mailOpen ? this : nullptr; }
    SocialView* getSocialPTO() override { return socialOpen ? this : nullptr; }
    ActivityView* getActivityPTO() override { return activityOpen ? this : nullptr; }
    AttendanceBookView* getAttendanceBookPTO() override { return attendanceBookOpen ? this : nullptr; }
    RewardCentreView* getRewardCentrePTO() override { return rewardCentreOpen ? this : nullptr; }

    // ---- the screens ----
    void setSeatLinkShow(TroopsData*, int key) override { record("seatLink(" + std::to_string(key) + ")"); }
    void setSeatLinkShow_0(TroopsData*) override { record("seatLink_0"); }
    void upDataEmbattleCallback() override { record("upDataEmbattle"); }
    void appendNotices(const std::vector<std::string>& notices) override {
        std::string text = "notices(";
        for (std::size_t i = 0; i < notices.size(); ++i)
            text += (i ? "," : "") + notices[i];
        record(text + ")");
    }
    void playCartoon(int effect, int tag, float, float, float, int, float) override {
        record("cartoon(" + std::to_string(effect) + "," + std::to_string(tag) + ")");
    }
    void refreshLansquenet() override { record("refreshLansquenet"); }
    void onCallIstatus(Mail* mail, int flag) override {
        record("mailStatus(" + std::to_string(mail->eID) + "," + std::to_string(flag) + ")");
    }
    void onRefreshInterface(MailData*, int) override { record("mailRefresh"); }
    void onRefreshInterface() override { record("socialRefresh"); }
    void setActivityLabel(Activity_Label* tab) override { record("activityLabel(" + std::to_string(tab->id) + ")"); }
    void onRefreshInterface(AttendanceBook*, int) override { record("bookRefresh"); }
    void setButtonState(int istaus, int rid) override {
        record("buttonState(" + std::to_string(istaus) + "," + std::to_string(rid) + ")");
    }

private:
    struct HomePage : HomePageView {
        explicit HomePage(RecordingHub* owner) : hub(owner) {}
        void makeSurpriseCartoon() override { hub->record("homeSurprise"); }
        RecordingHub* hub;
    };
    struct ChapterMap : WorldCopyFBView {
        explicit ChapterMap(RecordingHub* owner) : hub(owner) {}
        void makeSurpriseCartoon() override { hub->record("chapterSurprise"); }
        void updataCarnet(CopyFb_Chapter* chapter) override {
            hub->record("updataCarnet(" + std::to_string(chapter->CID) + ")");
        }
        void makeWipeOutPopu(const std::vector<WipeOutData>& list) override {
            hub->runs = list;
            hub->record("makeWipeOutPopu(" + std::to_string(list.size()) + ")");
        }
        RecordingHub* hub;
    };

    void record(const std::string& call) {
        if (calls)
            calls->push_back(call);
    }

    HomePage m_homePage{this};
    ChapterMap m_chapterMap{this};
};

} // namespace test_support
