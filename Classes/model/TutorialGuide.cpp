#include "model/TutorialGuide.h"

#include "engine/Node.h"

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

engine::Rect guideBox(engine::Node* node) {
    if (node == nullptr)
        return engine::Rect();
    const engine::Size size = node->getContentSize();
    const engine::Point centre = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}
