#pragma once
// Shader programs as the renderer runs them: GL sources kept for the record, and a fragment
// function on the CPU. A program without a function draws as the default texture × colour.

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/RenderTypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Texture2D;

// What a fragment shader sees; a program's fragment function returns the premultiplied colour.
struct FragmentInput {
    Color4F textureColor; // sample of the bound texture (premultiplied), white when none
    Color4F vertexColor;  // interpolated, premultiplied
    Tex2F texCoords;
    const class ShaderProgram* program = nullptr;
    // The program's uniform texture `name` at these texture coordinates (mask programs);
    // transparent when the program has no such texture.
    Color4F sampleUniform(const std::string& name) const;
};

// A shader program: the source texts are kept (as the phone's GPU would compile them) and a
// fragment function runs them on the CPU. Without a function the default texture × colour runs.
class ShaderProgram : public Object {
public:
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    // Ready programs (autoreleased). Grey = dot(rgb, (0.299, 0.587, 0.114)), alpha kept.
    static ShaderProgram* createGrayscale();
    // Vertex colour × texture × the alpha of `mask` (uniform "u_mask") at the same coordinates.
    static ShaderProgram* createMask(Texture2D* mask);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void setFragmentFunction(std::function<Color4F(const FragmentInput&)> fn) { m_fragment = std::move(fn); }
    const std::function<Color4F(const FragmentInput&)>& fragmentFunction() const { return m_fragment; }
    // Uniform textures by name ("u_texture", "u_mask"); retained.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    Texture2D* uniformTexture(const std::string& name) const;
    // Samples a uniform texture with its own filter; transparent when there is none.
    Color4F sampleUniformTexture(const std::string& name, const Tex2F& uv) const;
    const std::string& vertexSource() const { return m_vertexSource; }
    const std::string& fragmentSource() const { return m_fragmentSource; }
    ~ShaderProgram() override;

private:
    std::string m_vertexSource, m_fragmentSource;
    std::function<Color4F(const FragmentInput&)> m_fragment;
    std::vector<std::pair<std::string, Texture2D*>> m_textures;
};

} // namespace engine
