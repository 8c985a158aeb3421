// Which tutorial step starts, for every chapter, by the stored chapter, the player's level and where the player
// is: entering the home page, a level-up on the home page, a level-up away from it (the campaign map open).
// The hub asks the controller through its seam; a recording controller answers, so the table holds whatever
// each chapter's steps do.
#include "../modes/CampaignTestSupport.h"

#include "hub/GameHomePage.h"
#include "model/records/HomePageData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace test_support;

// Takes note of what the hub starts, and never takes over.
class StartRecorder : public TutorialGuide {
public:
    void setGuideStep(int) override {}
    void startOpeningBattle() override { started.push_back(GuideStep::Step0_0); }
    bool isGuiding() const override { return false; }
    bool takesOverAt(GuideStep) const override { return false; }
    void enter(GuideStep step, engine::Object*) override { started.push_back(step); }
    void holdAt(GuideStep step) override { held.push_back(step); }
    void setGuideRect(GuideSlot, const engine::Rect&) override {}
    bool iContinueGuide() override { return false; }

    std::vector<GuideStep> started;
    std::vector<GuideStep> held;
};

enum class Place { HomeEntry, LevelUpAtHome, LevelUpOnMap };

const char* placeName(Place place) {
    switch (place) {
    case Place::HomeEntry:
        return "home page entry";
    case Place::LevelUpAtHome:
        return "level-up on the home page";
    case Place::LevelUpOnMap:
        return "level-up on the campaign map";
    }
    return "";
}

class GuideChapterStartsTest : public CampaignTest {
protected:
    void SetUp() override {
        hero.level = 1;
        CampaignTest::SetUp();
        registerGameHomePageScreen();
        load({{1, 2, 0, 200, 900, {{101, 2, 0}, {102, 0, 0}}}});
        TutorialGuideSeam::set(&recorder);
    }
    void TearDown() override {
        TutorialGuideSeam::set(nullptr);
        CampaignTest::TearDown();
    }

    // What starts, as the step entered; nullopt when nothing does.
    std::optional<GuideStep> startAt(int chapter, int level, Place place) {
        Loginsrv r = record();
        r.guideStep = static_cast<std::int16_t>(chapter);
        saveRecord(r);
        // The level before the one reached, so the level-up is a change as the server sends it.
        hero.level = place == Place::HomeEntry ? level : std::max(1, level - 1);
        deliver(10100, headline(hero));
        if (place == Place::LevelUpOnMap)
            openMap();
        else
            openHome();
        recorder.started.clear();
        recorder.held.clear();
        if (place == Place::HomeEntry)
            openHome();
        else
            deliver(10102, ReplyWriter().i32(level));
        // Chapter 3's map opens on the next frame.
        stage.advance(0.1);
        if (recorder.started.empty())
            return std::nullopt;
        return recorder.started.back();
    }
    void openHome() {
        world->gotoHomePage(&home, 45, false);
        stage.advance(0.3);
    }

    StartRecorder recorder;
    HomePageData home;
};

struct Row {
    int chapter;
    int level;
    std::optional<GuideStep> homeEntry;
    std::optional<GuideStep> levelUpAtHome;
    std::optional<GuideStep> levelUpOnMap;
};

using S = GuideStep;
constexpr std::nullopt_t none = std::nullopt;

// Every chapter at the level it starts at (0 and 1 test "below 2" and "1 or below", 2 and 3 any level).
const Row kAtItsLevel[] = {
    {0, 1, S::Step0_5, none, none},
    {1, 1, S::Step1_0, none, none},
    {2, 4, S::Step2_0, none, none},
    {3, 9, S::Step3_0, none, none},
    {4, 2, S::Step4_0, none, none},
    {5, 2, S::Step5_0, none, none},
    {6, 3, S::Step6_0, S::Step6_0, S::Step6_0_0},
    {7, 3, S::Step7_0, none, none},
    {8, 4, S::Step8_0, S::Step8_0, S::Step8_0_0},
    {9, 5, S::Step9_0, S::Step9_0, S::Step9_0_0},
    {10, 5, S::Step10_0, none, none},
    {11, 7, S::Step11_0, S::Step11_0, S::Step11_0_0},
    {12, 8, S::Step12_0, S::Step12_0, S::Step12_0_0},
    {13, 10, S::Step13_0, S::Step13_0, S::Step13_0_0},
    {14, 10, S::Step14_0, none, none},
    {15, 10, S::Step15_0, none, none},
    {16, 11, S::Step16_0, S::Step16_0, S::Step16_0_0},
    {17, 12, S::Step17_0, S::Step17_0, S::Step17_0_0},
    {18, 15, S::Step18_0, S::Step18_0, S::Step18_0_0},
    // Reached, and nothing starts.
    {19, 16, none, none, none},
    {20, 17, S::Step20_0, S::Step20_0, S::Step20_0_0},
    {21, 17, S::Step21_0, none, none},
    {22, 18, S::Step22_0, S::Step22_0, S::Step22_0_0},
    {23, 20, S::Step23_0, S::Step23_0, S::Step23_0_0},
    {24, 23, S::Step24_0, S::Step24_0, S::Step24_0_0},
    {25, 25, S::Step25_0, S::Step25_0, S::Step25_0_0},
    {26, 27, S::Step26_0, S::Step26_0, S::Step26_0_0},
    // Every chapter done: the prompt's level starts nothing.
    {27, 27, none, none, none},
};

// A level off by one starts nothing (exact-level triggers), but where the chapter's own rule says otherwise.
const Row kOffItsLevel[] = {
    {0, 2, none, none, none},       {1, 2, none, none, none},   {2, 1, S::Step2_0, none, none},
    {3, 1, S::Step3_0, none, none}, {4, 3, none, none, none},   {5, 3, S::Step6_0, none, none},
    {6, 4, none, none, none},       {7, 4, none, none, none},   {8, 5, none, none, none},
    {9, 6, none, none, none},       {10, 6, none, none, none},  {11, 8, none, none, none},
    {12, 9, none, none, none},      {13, 11, none, none, none}, {14, 9, none, none, none},
    {15, 11, none, none, none},     {16, 12, none, none, none}, {17, 13, none, none, none},
    {18, 16, none, none, none},     {19, 17, none, none, none}, {20, 18, none, none, none},
    {21, 16, none, none, none},     {22, 19, none, none, none}, {23, 21, none, none, none},
    {24, 24, none, none, none},     {25, 26, none, none, none}, {26, 28, none, none, none},
    {27, 1, none, none, none},
};

std::string nameOf(const std::optional<GuideStep>& step) {
    return step ? std::string(guideStepRow(*step).name) : "nothing";
}

TEST_F(GuideChapterStartsTest, EveryChapterStartsAtItsLevelAndPlaceOnly) {
    auto check = [this](const Row& row) {
        const std::pair<Place, std::optional<GuideStep>> places[] = {{Place::HomeEntry, row.homeEntry},
                                                                     {Place::LevelUpAtHome, row.levelUpAtHome},
                                                                     {Place::LevelUpOnMap, row.levelUpOnMap}};
        for (const auto& [place, expected] : places) {
            SCOPED_TRACE("stored chapter " + std::to_string(row.chapter) + ", level " + std::to_string(row.level) +
                         ", " + placeName(place));
            EXPECT_EQ(nameOf(startAt(row.chapter, row.level, place)), nameOf(expected));
        }
    };
    for (const Row& row : kAtItsLevel)
        check(row);
    for (const Row& row : kOffItsLevel)
        check(row);
}

} // namespace
