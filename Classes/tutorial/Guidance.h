#pragma once
// One tutorial overlay as a value: the target box in world space, the kind of overlay, its texts and the
// controller's operation that a tap on the target (or the skip button) calls. Only the tutorial fills it;
// GameGuide builds the overlay from a copy.

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Selectors.h"

#include <string>

struct Guidance {
    // The overlay kinds.
    static constexpr signed char kSpeech = 0;
    static constexpr signed char kArrow = 1;
    static constexpr signed char kPointer = 2;
    static constexpr signed char kPointerSpeech = 3;
    static constexpr signed char kFramed = 4;

    int chapter = 0;
    int stepInChapter = 0;
    engine::Rect targetRect;
    std::string signText = "sign";
    std::string speechText = "cct";
    engine::Point textPosition = defaultTextPosition();
    int portraitId = 0;
    signed char type = kSpeech;
    engine::Point pointerPosition;
    float angle = 0;
    engine::Object* target = nullptr;
    engine::SEL_MenuHandler nextCallback = nullptr;
    engine::SEL_MenuHandler skipCallback = nullptr;
    engine::Point skipPosition = engine::Point(150, 150);
    bool showSkip = false;
    engine::RefPtr<engine::Action> pointerAction;
    bool showHand = true;
    bool swallow = false;
    int handEffectId = 1036;
    signed char handScale = 1;

    // Where a speech box stands when the record gives no position: (W/2, H/4).
    static engine::Point defaultTextPosition() {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        return engine::Point(window.width / 2, window.height / 4);
    }
};
