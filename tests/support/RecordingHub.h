#pragma once
// A stand-in world hub for tests: a layer that implements the model's view of the hub and of every screen
// the decoders refresh, and writes each call it receives as a short text ("headline(2)", "seatLink(3)")
// into `calls`. Each screen is a node of its own, which counts as open only when its flag is set.

#include "model/GameData.h"
#include "model/HubView.h"
#include "model/records/Activity_Label.h"
#include "model/records/Athletics_Kid.h"
#include "model/records/BattleData.h"
#include "model/records/CopyFb_Chapter.h"
#include "model/records/CopyFb_Kid.h"
#include "model/records/Mail.h"
#include "model/records/WipeOutData.h"

#include "engine/Scene.h"

#include <string>
#include <utility>
#include <vector>

namespace test_support {

class RecordingHub : public engine::Layer, public HubView {
public:
    // Where the calls go; null drops them.
    std::vector<std::string>* calls = nullptr;

    // Every screen starts closed, so findOpen() returns null until a test sets a flag. Flags may
    // change between calls.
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
    // Borrowed like `battle`: the hub stores the pointer it was given and never deletes it, so it
    // is good only while the caller's object lives. `runs` is a copy.
    WorldCopyFBData* campaign = nullptr;
    std::vector<WipeOutData> runs;

    // Sets the five service flags together, to false as well as true; the home page, chapter map,
    // troops and hire flags keep their values.
    void openServiceScreens(bool open) {
        mailOpen = socialOpen = activityOpen = attendanceBookOpen = rewardCentreOpen = open;
    }

    // ---- the hub ----
    void updataLoading(const std::string& text) override { record("loading(" + text + ")"); }
    // The fixed word tells this overload from the one below, which writes a number, as in
    // "headline(2)". The hero is not looked at, so null is fine.
    void updataHeadline(Hero*) override { record("headline(hero)"); }
    void updataHeadline(int part) override { record("headline(" + std::to_string(part) + ")"); }
    void updataDownLine() override { record("downLine"); }
    // Reads the kid's id, so it must not be null. Id 7 at index 2 gives "copyFbKid(7,2)".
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
        // Compares addresses, not contents: an equal copy of the model's page is recorded as
        // "other".
        const bool fromModel = page == GameData::getInstance()->homePageData.get();
        // The cast drops the fraction, so the model's page with angle 90.7 and flag true gives
        // "homePage(model,90,true)".
        record("homePage(" + std::string(fromModel ? "model" : "other") + "," +
               std::to_string(static_cast<int>(angle)) + "," + (flag ? "true" : "false") + ")");
    }
    // The chapter is read for its CID and must not be null; the data pointer is only stored. The
    // flag is written as a number, so CID 3 with flag 1 gives "gotoWroldCopyFB(3,1)".
    void gotoWroldCopyFB(WorldCopyFBData* data, CopyFb_Chapter* chapter, char flag) override {
        campaign = data;
        record("gotoWroldCopyFB(" + std::to_string(chapter->CID) + "," + std::to_string(int(flag)) + ")");
    }
    // The text carries no argument; a test looks at `battle` for what was passed.
    void gotoBattle(BattleData* data) override {
        battle = data;
        record("gotoBattle");
    }
    void removeLoading() override { record("removeLoading"); }
    void setSync(bool on) override { record(on ? "setSync(true)" : "setSync(false)"); }
    void startSync_Updata() override { record("startSync"); }

    // Returns the first screen in table order that is both open and accepted by `wanted`; closed
    // screens are never shown to it. `wanted` is a plain function pointer, so a lambda passed here
    // cannot capture.
    engine::Node* findOpen(bool (*wanted)(engine::Node* node)) override {
        // Built anew on each call, so it sees the flags as they are now. Its order decides which
        // screen wins when `wanted` accepts several.
        const std::pair<bool, engine::Node*> screens[] = {
            {homePageOpen, &m_homePage},
            {chapterMapOpen, &m_chapterMap},
            {troopsOpen, &m_troops},
            {hireOpen, &m_hire},
            {mailOpen, &m_mail},
            {socialOpen, &m_social},
            {activityOpen, &m_activity},
            {attendanceBookOpen, &m_book},
            {rewardCentreOpen, &m_rewardCentre},
        };
        for (const auto& [open, screen] : screens)
            if (open && wanted(screen))
                return screen;
        return nullptr;
    }

private:
    // One stand-in screen: a node with its view, writing to the hub's record.
    template <class View> struct Screen : engine::Node, View {
        // Runs while the hub is still being constructed, so it may only store the pointer and must
        // not call through it.
        explicit Screen(RecordingHub* owner) : hub(owner) {}
        RecordingHub* hub;
    };
    struct HomePage : Screen<HomePageView> {
        using Screen::Screen;
        // record() is private to the hub, but nested types may call it. The text differs from the
        // chapter map's "chapterSurprise", so a test can tell which screen was reached.
        void makeSurpriseCartoon() override { hub->record("homeSurprise"); }
        // The home page's own tests follow its label.
        void refreshTargetLevel() override {}
    };
    struct ChapterMap : Screen<WorldCopyFBView> {
        using Screen::Screen;
        void makeSurpriseCartoon() override { hub->record("chapterSurprise"); }
        void updataCarnet(CopyFb_Chapter* chapter) override {
            hub->record("updataCarnet(" + std::to_string(chapter->CID) + ")");
        }
        // Copies the list into the hub, because the reference need not outlive the call. The text
        // holds only the size: three entries give "makeWipeOutPopu(3)".
        void makeWipeOutPopu(const std::vector<WipeOutData>& list) override {
            hub->runs = list;
            hub->record("makeWipeOutPopu(" + std::to_string(list.size()) + ")");
        }
    };
    struct Troops : Screen<TroopsView> {
        using Screen::Screen;
        void setSeatLinkShow(TroopsData*, int key) override { hub->record("seatLink(" + std::to_string(key) + ")"); }
        void setSeatLinkShow_0(TroopsData*) override { hub->record("seatLink_0"); }
        void upDataEmbattleCallback() override { hub->record("upDataEmbattle"); }
        // The notices "a" and "b" give "notices(a,b)" and an empty list gives "notices()". A comma
        // inside a notice is not escaped, so it reads like a separator.
        void appendNotices(const std::vector<std::string>& notices) override {
            std::string text = "notices(";
            for (std::size_t i = 0; i < notices.size(); ++i)
                text += (i ? "," : "") + notices[i];
            hub->record(text + ")");
        }
        // Only the effect and the tag reach the text; a change in the other five arguments goes
        // unnoticed by tests.
        void playCartoon(int effect, int tag, float, float, float, int, float) override {
            hub->record("cartoon(" + std::to_string(effect) + "," + std::to_string(tag) + ")");
        }
    };
    struct Hire : Screen<HireView> {
        using Screen::Screen;
        void refreshLansquenet() override { hub->record("refreshLansquenet"); }
    };
    struct MailBox : Screen<MailView> {
        using Screen::Screen;
        void onCallIstatus(Mail* mail, int flag) override {
            hub->record("mailStatus(" + std::to_string(mail->eID) + "," + std::to_string(flag) + ")");
        }
        // Both arguments are dropped, so null data is accepted and the text is the same for every
        // call.
        void onRefreshInterface(MailData*, int) override { hub->record("mailRefresh"); }
    };
    struct Social : Screen<SocialView> {
        using Screen::Screen;
        void onRefreshInterface() override { hub->record("socialRefresh"); }
    };
    struct Activity : Screen<ActivityView> {
        using Screen::Screen;
        void setActivityLabel(Activity_Label* tab) override {
            hub->record("activityLabel(" + std::to_string(tab->id) + ")");
        }
    };
    struct Book : Screen<AttendanceBookView> {
        using Screen::Screen;
        void onRefreshInterface(AttendanceBook*, int) override { hub->record("bookRefresh"); }
    };
    struct RewardCentre : Screen<RewardCentreView> {
        using Screen::Screen;
        // The text keeps the parameter order, istaus before rid: (1, 5) gives "buttonState(1,5)".
        void setButtonState(int istaus, int rid) override {
            hub->record("buttonState(" + std::to_string(istaus) + "," + std::to_string(rid) + ")");
        }
    };

    // The vector belongs to the test and must outlive every call made while `calls` points at it.
    void record(const std::string& call) {
        if (calls)
            calls->push_back(call);
    }

    // Each screen holds the hub's address, so the hub must stay where it was built. The screens
    // are members and go when it goes, so a pointer from findOpen() must not be kept longer.
    HomePage m_homePage{this};
    ChapterMap m_chapterMap{this};
    Troops m_troops{this};
    Hire m_hire{this};
    MailBox m_mail{this};
    Social m_social{this};
    Activity m_activity{this};
    Book m_book{this};
    RewardCentre m_rewardCentre{this};
};

} // namespace test_support
