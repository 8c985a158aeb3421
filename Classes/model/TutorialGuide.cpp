#include "model/TutorialGuide.h"

namespace {

// Stands in while no controller is registered (tests of one screen, a launch that failed early).
class NoTutorial final : public TutorialGuide {
public:
    void setGuideStep(int) override {}
    void startOpeningBattle() override {}
    bool isGuiding() const override { return false; }
    bool takesOverAt(GuideStep) const override { return false; }
    void enter(GuideStep, engine::Object*) override {}
    void holdAt(GuideStep) override {}
    void setGuideRect(GuideSlot, const engine::Rect&) override {}
    bool iContinueGuide() override { return false; }
};

} // namespace

TutorialGuide& tutorialGuide() {
    static NoTutorial none;
    TutorialGuide* guide = TutorialGuideSeam::get();
    return guide != nullptr ? *guide : none;
}
