/*
 * Shows progress by setting the width of a StretchBox to the ratio times the full width. init
 * builds the bar on a background or a plain holder, then the hidden overlay and the label above
 * it. setRatio jumps straight to a width, while setRatioWithAction stores a target and a step and
 * schedules updateTime. Each tick then moves m_ratio on, or counts through a flash when a level is
 * crossed.
 */
#include "SkeletonFramework/Kit/Bars/ProgressIndicator.h"

#include "SkeletonFramework/Kit/Bars/StretchBox.h"
#include "engine/LabelTTF.h"

#include <algorithm>

using namespace engine;

// The target, the selector and the text are accepted but not used.
ProgressIndicator* ProgressIndicator::progressIndicator(Object*, SEL_MenuHandler, const char* barFile,
                                                        const char* backgroundFile, float width, const char*,
                                                        float ratio, const char* levelUpFile) {
    auto* indicator = new ProgressIndicator();
    if (!indicator->init(barFile, backgroundFile, width, ratio, levelUpFile)) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool ProgressIndicator::init(const char* barFile, const char* backgroundFile, float width, float ratio,
                             const char* levelUpFile) {
    if (!barFile || width < 0 || !Node::init())
        return false;
    m_fullWidth = width;
    m_ratio = ratio;
    // A negative ratio gives a negative width here, which StretchBox refuses, so init then fails
    // too.
    m_bar = StretchBox::stretchBoxWithFile(barFile, ratio * width);
    if (!m_bar)
        return false;
    // Anchored at its left edge, the bar grows to the right when it is resized.
    m_bar->setAnchorPoint(Point(0, 0.5f));
    const float barHeight = m_bar->getContentSize().height;
    const Point centre(width / 2, barHeight / 2);

    if (backgroundFile) {
        // The final width depends on the width of the image, so a throwaway box is made first just
        // to read it. A bar of 100 on an image 20 wide gets a background of 100 + 6 = 106.
        StretchBox* probe = StretchBox::stretchBoxWithFile(backgroundFile, 0);
        StretchBox* background =
            probe ? StretchBox::stretchBoxWithFile(backgroundFile, width + probe->getImageWidth() * 0.3f) : nullptr;
        if (!background)
            return false;
        const Size bg = background->getContentSize();
        // Half the extra width goes on each side: with a background of 106 and a bar of 100 the
        // bar starts 3 in.
        m_bar->setPosition(Point((bg.width - width) * 0.5f, bg.height * 0.5f));
        background->addChild(m_bar);
        background->setPosition(centre);
        addChild(background);
    } else {
        Node* holder = Node::create();
        holder->setContentSize(Size(width, barHeight));
        holder->setAnchorPoint(Point(0.5f, 0.5f));
        m_bar->setPosition(Point(0, barHeight / 2));
        holder->addChild(m_bar);
        holder->setPosition(centre);
        addChild(holder);
    }

    if (levelUpFile) {
        StretchBox* probe = StretchBox::stretchBoxWithFile(levelUpFile, 0);
        m_levelUp =
            probe ? StretchBox::stretchBoxWithFile(levelUpFile, width + probe->getImageWidth() * 0.3f) : nullptr;
        if (!m_levelUp)
            return false;
        m_levelUp->setPosition(centre);
        // The overlay stays hidden until updateTime crosses a level.
        m_levelUp->setVisible(false);
        addChild(m_levelUp);
    }

    m_label = LabelTTF::create("", "Arial", 12);
    if (!m_label)
        return false;
    m_label->setPosition(centre);
    addChild(m_label);

    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Size(width, barHeight));
    return true;
}

void ProgressIndicator::setRatio(float ratio) {
    m_bar->resizeToWidth(ratio * m_fullWidth);
    m_ratio = ratio;
}

void ProgressIndicator::setRatioWithAction(float from, float to, float duration) {
    m_startRatio = from;
    m_ratio = from;
    m_targetRatio = to;
    m_duration = duration;
    // A zero or negative duration would give an infinite step: fill in one tick instead.
    const float ticks = duration / kTickSeconds;
    // From 0.2 to 0.7 in 0.5 s is about 10 ticks, so the step is about 0.05.
    m_step = ticks >= 1 ? (to - from) / ticks : to - from;
    m_tickCount = 0;
    // The starting width is shown at once, without waiting for the first tick.
    m_bar->resizeToWidth(from * m_fullWidth);
    schedule(schedule_selector(ProgressIndicator::updateTime), kTickSeconds);
}

void ProgressIndicator::updateTime(float) {
    // Fills only go up: from 0.8 to 0.3, the first tick drops the timer and the bar stays at 0.8.
    if (m_targetRatio < m_ratio) {
        unschedule(schedule_selector(ProgressIndicator::updateTime));
        m_step = 0;
        return;
    }
    if (m_flashing) {
        // The crossing tick counted 1; four more ticks show the overlay, the next one resets.
        if (m_tickCount <= kFlashTicks) {
            ++m_tickCount;
            return;
        }
        if (m_levelUp)
            m_levelUp->setVisible(false);
        m_ratio = 0;
        // One level is used up. A target of 2.3 becomes 1.3 after the first flash and 0.3 after
        // the second, so the last pass ends at 0.3.
        m_targetRatio -= 1.0f;
        m_tickCount = 0;
        m_bar->resizeToWidth(0);
        m_flashing = false;
        return;
    }
    const float next = m_ratio + m_step;
    // Passing 1.0 (landing on it exactly included) flashes, unless the fill ends at 1.0.
    if (m_ratio <= 1.0f && next > 1.0f && m_targetRatio > 1.0f) {
        if (m_levelUp)
            m_levelUp->setVisible(true);
        // m_ratio and the bar keep their values during the flash; the reset branch above sets both
        // to 0 when it ends.
        m_flashing = true;
        ++m_tickCount;
        return;
    }
    // The cap stops an overshoot: at 0.68 with a step of 0.05 and a target of 0.7, the ratio
    // becomes 0.7.
    m_ratio = std::min(next, m_targetRatio);
    m_bar->resizeToWidth(m_ratio * m_fullWidth);
}
