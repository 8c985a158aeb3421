/*
 * Shows a signed number on a child label and plays a short scale animation for it. init builds the
 * label once; each new number then sets text and colour, stops the earlier pop by its tag and
 * starts another.
 */
#include "SkeletonFramework/Kit/NumberLabel/LabelWithAction.h"

#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

std::string signedText(const char* format, long long magnitude) {
    // The longest text, "- 2147483648", takes 12 characters, well within the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, magnitude);
    return buffer;
}

} // namespace

LabelWithAction* LabelWithAction::create() {
    return createAutoreleased<LabelWithAction>();
}

bool LabelWithAction::init() {
    if (!Node::init())
        return false;
    setContentSize(Size(40, 14));
    setAnchorPoint(Point(0, 0.5f));
    m_numLabel = LabelTTF::create("", "fonts/FZLBJW--GB1-0.ttf", 8);
    if (!m_numLabel)
        return false;
    m_numLabel->setAnchorPoint(Point(0.5f, 0.5f));
    // The middle of the 40 by 14 content size, so the pop grows evenly around the centre.
    m_numLabel->setPosition(Point(20, 7));
    addChild(m_numLabel);
    return true;
}

void LabelWithAction::setNumAndPlayAction(int n) {
    // Widened so that the most negative int has a magnitude to print.
    const long long value = n;
    if (value > 0) {
        m_numLabel->setString(signedText("+ %lld", value));
        m_numLabel->setColor(Color3B{0, 255, 0});
    } else if (value < 0) {
        m_numLabel->setString(signedText("- %lld", -value));
        m_numLabel->setColor(Color3B{255, 0, 0});
    } else {
        m_numLabel->setString("");
    }
    // A new number restarts the pop instead of fighting the old one.
    m_numLabel->stopActionByTag(kPopActionTag);
    // The pop runs from 0.7 up to 1.2 and back to 1.0 in 0.18 seconds. Zero stops here at 0.7,
    // unseen because the text is empty.
    m_numLabel->setScale(0.7f);
    if (value == 0)
        return;
    Action* pop = Sequence::create(ScaleTo::create(0.12f, 1.2f), ScaleTo::create(0.06f, 1.0f), nullptr);
    pop->setTag(kPopActionTag);
    m_numLabel->runAction(pop);
}
