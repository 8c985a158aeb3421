#pragma once
// A sprite whose texture is multiplied by the alpha of a mask sprite's texture at the same
// texture coordinates. create() is null for a missing image, a null sprite or a mask sprite
// without a texture. The program is rebuilt when the application returns to the foreground.

#include "engine/Sprite.h"

#include <string>

class MaskSprite : public engine::Sprite {
public:
    static constexpr const char* kForegroundEvent = "event_come_to_foreground";
    static constexpr int kTextureUnit = 0;
    static constexpr int kMaskUnit = 1;

    static MaskSprite* create(const std::string& file, engine::Sprite* maskSprite);
    static MaskSprite* create(engine::Sprite* sprite, engine::Sprite* maskSprite);
    ~MaskSprite() override;

    engine::Texture2D* getMaskTexture() const { return m_maskTexture; }
    int getTextureLocation() const { return m_textureLocation; }
    int getMaskLocation() const { return m_maskLocation; }
    void draw() override;

private:
    static MaskSprite* finish(MaskSprite* sprite, bool initialised, engine::Sprite* maskSprite);
    void buildProgram();
    void onComeToForeground(engine::Object* sender);

    engine::Texture2D* m_maskTexture = nullptr;
    int m_textureLocation = -1;
    int m_maskLocation = -1;
    bool m_observing = false;
};
