#pragma once
// The loading overlay over the whole world while the initial data comes in: a picture, the logo and a
// percentage that climbs one step per reply. It swallows every touch (priority -133). Missing art leaves
// its picture out; nothing here fails. Main thread only.

#include "engine/Scene.h"

#include <string>

class GameLoading : public engine::Layer {
public:
    static constexpr int kBackTag = 0;
    static constexpr int kPictureTag = 1;
    static constexpr int kStandHankTag = 2;
    static constexpr int kStandTag = 3;
    static constexpr int kTextTag = 4;
    static constexpr int kLogoTag = 5;
    static constexpr int kBarPictureTag = 0;
    static constexpr int kBarRatioTag = 1;
    static constexpr int kTouchPriority = -133;
    static constexpr short kSteps = 18;

    static GameLoading* create();
    ~GameLoading() override;

    bool init() override;
    bool gameInit() { return true; }
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    virtual short getCurlength() const { return m_curlength; }
    virtual void setCurlength(short value) { m_curlength = value; }
    virtual short getMaxlength() const { return m_maxlength; }
    virtual void setMaxlength(short value) { m_maxlength = value; }

    void makeStandHankForm(short max, short cur);
    void setLoadingStr(const std::string& text);
    // Cuts the bar's ratio picture to cur / max of its width, at most all of it.
    void setLoadingLength(short max, short cur);
    void clearMemory() {}
    // One step: the text shows the percentage done, never more than 100.
    void advance();

private:
    short m_curlength = 0;
    short m_maxlength = kSteps;
    float m_ratioWidth = 0;
};
