#pragma once
// A sprite that draws its texture in grey (NTSC luma weights, alpha kept). create() is null when
// the image cannot be loaded. The program is rebuilt when the application returns to the
// foreground, since the phone loses its graphics context in the background.

#include "engine/Sprite.h"

#include <string>

class BYGraySprite : public engine::Sprite {
public:
    static constexpr const char* kForegroundEvent = "event_come_to_foreground";

    static BYGraySprite* create(const std::string& file);
    ~BYGraySprite() override;

    bool initWithGrayFile(const std::string& file);
    void draw() override;

private:
    void buildProgram();
    void onComeToForeground(engine::Object* sender);

    bool m_observing = false;
};
