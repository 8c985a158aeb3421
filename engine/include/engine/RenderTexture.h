#pragma once
// An off-screen image that nodes draw into: begin(), visit nodes, end(). Sizes are in points
// (pixels = points × the content scale factor at creation); world (0, 0) is its bottom-left.
// Outside a frame, begin() makes its own renderer current so visits draw. After end(),
// getTexture() holds what was drawn, and the node shows that image centred on its position.
// create() is null for a size that is not positive or too large; saveToFile() false on failure.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // Colours are straight, 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return m_renderer != nullptr; }

    Texture2D* getTexture() const { return m_texture; }
    const FrameBuffer& getFrameBuffer() const { return m_buffer; }
    // A PNG; a relative path is taken under FileUtils' writable path.
    bool saveToFile(const std::string& path);

    void draw() override;

private:
    void updateTexture();

    FrameBuffer m_buffer;
    Texture2D* m_texture = nullptr;
    float m_pixelsPerPoint = 1;
    Size m_size;
    std::unique_ptr<Renderer> m_ownRenderer;
    Renderer* m_renderer = nullptr; // the renderer drawing into it between begin and end
    bool m_ownsFrame = false;
};

} // namespace engine
