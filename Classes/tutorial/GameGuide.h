#pragma once
// The tutorial overlay that one step puts over the hub, built from a Guidance record: a speech box, a
// pointer at a target with a hole in a clear mask, the pointer with a speech box, or a framed hole in a
// dimmed mask with a speech box. It claims every touch at -131: outside the target nothing happens; inside
// it the record's next step runs, and the touch also reaches the widget underneath unless the record
// swallows it. A kind it does not know shows nothing and never continues. Main thread only.

#include "tutorial/Guidance.h"

#include "engine/Scene.h"

class GameGuide : public engine::Layer {
public:
    static constexpr int kTouchPriority = -131;
    static constexpr int kButtonPriority = -132;
    // Children of the overlay.
    static constexpr int kMaskLayerTag = 0;
    static constexpr int kPointerLayerTag = 1;
    // Children of the pointer layer.
    static constexpr int kHandTag = 0;
    static constexpr int kArrowTag = 1;
    static constexpr int kSpeechLayerTag = 2;
    static constexpr int kFrameTag = 3;
    static constexpr int kSkipTag = 110;
    // Children of the mask layer.
    static constexpr int kClipTag = 0;
    static constexpr int kSpeechHostTag = 1;
    // Children of the speech content.
    static constexpr int kPortraitHolderTag = 0;
    static constexpr int kBoxTag = 1;
    static constexpr int kTextHolderTag = 2;
    static constexpr int kSpeechTextTag = 1;
    static constexpr int kContinueMarkTag = 2;
    static constexpr int kSignTag = 3;
    static constexpr int kContinueEffect = 1036;
    static constexpr unsigned char kFramedDim = 200;

    static GameGuide* create();
    ~GameGuide() override;

    bool init() override;
    void gameInit(const Guidance& record);

    virtual Guidance getGuidanceCur() const { return m_guidanceCur; }
    virtual void setGuidanceCur(const Guidance& record) { m_guidanceCur = record; }

    // Where the arrow stands for a box and an angle; `fallback` for an angle that names no side.
    static engine::Point pointerPositionFor(const engine::Rect& box, float angle, const engine::Point& fallback);

    void onGoonDialogue(engine::Object* sender);
    void onGoonDialogue_3(engine::Object* sender);
    void onSkipCallback(engine::Object* sender);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    engine::Node* pointerLayer() const;
    engine::Node* maskLayer() const;

private:
    void makeSpeechForm();
    void makeArrowForm();
    void makePointerForm();
    void makeFramedForm();
    // The box, the portrait and the text on `host`; the blinking mark only for a plain speech.
    void makeSpeechContent(engine::Node* host, bool continueMark);
    void addSkipButton();
    void addArrow(engine::Node* layer, int z);
    void addHand();
    void addMask(const engine::Color4B& colour, float borderWidth);
    // A speech on a window-size transparent layer of the pointer layer.
    void addSpeechLayer();
    void callNext();

    Guidance m_guidanceCur;
};
