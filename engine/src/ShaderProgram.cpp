/*
 * Keeps a shader's source text together with the textures bound to its uniform names, and with a
 * C++ function that works out the same pixel colour. The ready-made grey and mask programs supply
 * both forms, so their GLSL and C++ must change together. The function receives a FragmentInput,
 * through which it can sample the program's textures by name.
 */
#include "engine/ShaderProgram.h"

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

const char* const kPositionTextureColorVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299. Alpha
// passes through unchanged.
const char* const kGrayscaleFrag = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

const char* const kMaskFrag = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform sampler2D u_mask;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = c * texture2D(u_mask, v_texCoord).a;
}
)";

Color4F modulate(const Color4F& a, const Color4F& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

// Without a program the result is transparent black, the same as for an unknown texture name.
Color4F FragmentInput::sampleUniform(const std::string& name) const {
    if (!program)
        return {0, 0, 0, 0};
    return program->sampleUniformTexture(name, texCoords);
}

ShaderProgram* ShaderProgram::create(const std::string& v, const std::string& f) {
    auto* p = new ShaderProgram();
    if (!p->initWithSources(v, f)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

ShaderProgram* ShaderProgram::createGrayscale() {
    ShaderProgram* p = create(kPositionTextureColorVert, kGrayscaleFrag);
    p->setFragmentFunction([](const FragmentInput& in) {
        Color4F c = modulate(in.textureColor, in.vertexColor);
        float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        return Color4F{grey, grey, grey, c.a};
    });
    return p;
}

ShaderProgram* ShaderProgram::createMask(Texture2D* mask) {
    if (!mask)
        log("engine: ShaderProgram::createMask(null): everything it draws is masked out");
    ShaderProgram* p = create(kPositionTextureColorVert, kMaskFrag);
    // A null mask stores nothing, so sampling "u_mask" gives zero alpha and every pixel becomes
    // transparent.
    p->setUniformTexture("u_mask", mask);
    p->setFragmentFunction([](const FragmentInput& in) {
        Color4F c = modulate(in.textureColor, in.vertexColor);
        float m = in.sampleUniform("u_mask").a;
        // Colour and alpha shrink together: (0.8, 0.4, 0, 1) under a mask alpha of 0.5 gives (0.4,
        // 0.2, 0, 0.5).
        return Color4F{c.r * m, c.g * m, c.b * m, c.a * m};
    });
    return p;
}

bool ShaderProgram::initWithSources(const std::string& v, const std::string& f) {
    m_vertexSource = v;
    m_fragmentSource = f;
    // createGrayscale and createMask use the created program without a null check, which relies on
    // this never failing.
    return true;
}

// Binds, replaces or, given null, removes a texture. The new one is retained before the old one is
// released, so rebinding the same texture can't destroy it in between.
void ShaderProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (texture)
        texture->retain();
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->first != name)
            continue;
        it->second->release();
        if (texture)
            it->second = texture;
        else
            m_textures.erase(it);
        // Returning at once matters after the erase, which invalidates the iterator.
        return;
    }
    if (texture)
        m_textures.emplace_back(name, texture);
}

// Null entries are never stored, so a null result means the name has no texture.
Texture2D* ShaderProgram::uniformTexture(const std::string& name) const {
    for (const auto& entry : m_textures)
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

Color4F ShaderProgram::sampleUniformTexture(const std::string& name, const Tex2F& uv) const {
    Texture2D* texture = uniformTexture(name);
    if (!texture)
        return {0, 0, 0, 0};
    return texture->sample(uv.u, uv.v);
}

ShaderProgram::~ShaderProgram() {
    // Gives back the one reference held for each bound name.
    for (auto& entry : m_textures)
        entry.second->release();
}

} // namespace engine
