#pragma once
// The tutorial controller as the model's decoders reach it: the chapter the server reports, and the opening
// scripted battle when a new role enters the world. GameGuideManage implements it; the application delegate
// registers it. Unregistered, neither happens.

#include "net/Seam.h"

class TutorialGuide {
public:
    virtual ~TutorialGuide() = default;
    virtual void setGuideStep(int chapter) = 0;
    virtual void startOpeningBattle() = 0;
};

using TutorialGuideSeam = Seam<TutorialGuide>;
