#pragma once
// The rich-text label: parses the markup into runs, wraps them into lines at the label's width
// (between any two characters), draws each stretch of one segment on one line as one TrueType
// label (colour, font, size, outline, shadow, underline) or a picture, aligns the lines and stacks
// them from the top. Nothing here fails: a missing picture or an unrenderable run is left out of
// the lines, and a text without runs lays out an empty box of the label's size.

#include "SkeletonFramework/Kit/RichText/CStringHTML.h"
#include "SkeletonFramework/Kit/RichText/CStringHTMLRuns.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Selectors.h"
#include "engine/Touch.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
class SpriteBatchNode;
} // namespace engine

class LabelExtHTMLDelegate;

class LabelExtHTML : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr int kMeasureTag = 9370;
    static constexpr int kContainerTag = 9527;
    static constexpr int kUnderlineTag = 10000;
    static constexpr int kMarkerTag = 10001;
    static constexpr int kShadowTag = 10002;
    static constexpr int kOwnColorCopyTag = 8;
    static constexpr int kGlyphOutlineTag = 9999;

    // One record per drawn run (its joined text and style), by run index; each is built from the
    // parsed runs when asked for, so a long text keeps no copy of a style per line. Not copied: it
    // always reads the label's current layout.
    class JoinedRuns {
    public:
        explicit JoinedRuns(const CStringHTMLRuns& runs) : m_runs(runs) {}
        JoinedRuns(const JoinedRuns&) = delete;
        JoinedRuns& operator=(const JoinedRuns&) = delete;
        std::size_t size() const { return m_drawn.size(); }
        bool empty() const { return m_drawn.empty(); }
        CStringHTML operator[](std::size_t index) const;
        // Throws std::out_of_range past the end, as a vector does.
        CStringHTML at(std::size_t index) const;

    private:
        friend class LabelExtHTML;
        enum class Kind : std::uint8_t { Text, Picture, EmptyLine };
        // Runs first..last of the parsed runs; `size` is the one drawn.
        struct Drawn {
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            std::int32_t size = 0;
            engine::Color3B color;
            Kind kind = Kind::Text;
        };
        // The texts of the runs first..last that are not pictures.
        std::string joinedText(std::uint32_t first, std::uint32_t last) const;

        const CStringHTMLRuns& m_runs;
        std::vector<Drawn> m_drawn;
    };

    // Dimensions of (0, 0): no wrapping. Alignment 0 left, 1 centre, 2 right.
    static LabelExtHTML* create(const std::string& text, const engine::Size& dimensions, int alignment,
                                const std::string& fontName, float fontSize, const engine::Color3B& color,
                                int touchPriority, bool invalidTouchPriority, float textureScale);
    static LabelExtHTML* create(const std::string& text, const std::string& fontName, float fontSize,
                                const engine::Color3B& color, int touchPriority, bool invalidTouchPriority,
                                float textureScale);

    LabelExtHTML();
    ~LabelExtHTML() override;
    bool initWithString(const std::string& text, const engine::Size& dimensions, int alignment,
                        const std::string& fontName, float fontSize, const engine::Color3B& color, int touchPriority,
                        bool invalidTouchPriority, float textureScale);

    // Replaces the text; wraps at the dimensions' width again.
    void setString(const std::string& text);
    // The layout entry: a literal backslash-n breaks the line.
    void setUrlStringTTF(const std::string& text);
    // Mirrors every drawn run.
    void setFlipX(bool flip);

    // ---- properties (the setters only store; the next layout uses them) ----
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual engine::SEL_MenuHandler getSelector() const { return m_handler; }
    virtual void setSelector(engine::SEL_MenuHandler handler) { m_handler = handler; }
    virtual const engine::Color3B& getStringColor() const { return m_stringColor; }
    virtual void setStringColor(const engine::Color3B& color) { m_stringColor = color; }
    // Wrap and alignment width; after a layout, the laid-out size.
    virtual const engine::Size& getLabelSize() const { return m_labelSize; }
    virtual void setLabelSize(const engine::Size& size) { m_labelSize = size; }
    virtual const engine::Size& getdimensionsExt() const { return m_dimensions; }
    virtual void setdimensionsExt(const engine::Size& size) { m_dimensions = size; }
    virtual const std::string& getFontName() const { return m_fontName; }
    virtual void setFontName(const std::string& name) { m_fontName = name; }
    virtual int getFontSize() const { return m_fontSize; }
    virtual void setFontSize(int size) { m_fontSize = size; }
    virtual int getKTextAlignment() const { return m_alignment; }
    virtual void setKTextAlignment(int alignment) { m_alignment = alignment; }
    virtual const std::vector<std::vector<engine::Sprite*>>& getrowNode() const { return m_rowNode; }
    virtual void setrowNode(const std::vector<std::vector<engine::Sprite*>>& rows) { m_rowNode = rows; }
    virtual const std::vector<std::vector<engine::Node*>>& getrowNodeExt() const { return m_rowNodeExt; }
    virtual void setrowNodeExt(const std::vector<std::vector<engine::Node*>>& rows) { m_rowNodeExt = rows; }
    // Width and height of each laid-out line.
    virtual const std::vector<engine::Size>& getrowLabelSizeVtr() const { return m_rowSizes; }
    virtual void setrowLabelSizeVtr(const std::vector<engine::Size>& sizes) { m_rowSizes = sizes; }
    // The touch priority.
    virtual int getTouchDispatcher() const { return m_touchPriority; }
    virtual void setTouchDispatcher(int priority) { m_touchPriority = priority; }
    // Whether claimed touches are swallowed.
    virtual bool getInvalidTouchPriority() const { return m_swallow; }
    virtual void setInvalidTouchPriority(bool swallow) { m_swallow = swallow; }
    virtual float getTextureScale() const { return m_textureScale; }
    virtual void setTextureScale(float scale) { m_textureScale = scale; }

    void setDelegate(LabelExtHTMLDelegate* delegate) { m_delegate = delegate; }
    LabelExtHTMLDelegate* getDelegate() const { return m_delegate; }
    // Index of the first drawn run of each line, then the number of drawn runs.
    const std::vector<int>& getRowStarts() const { return m_rowStarts; }
    const JoinedRuns& getJoinedRuns() const { return m_joinedRuns; }
    engine::Node* getTouchedRun() const { return m_touchedRun; }
    bool isTouching() const { return m_touching; }

    // ---- touch ----
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    virtual void registerWithTouchDispatcher();
    void onEnter() override;
    void onExit() override;
    void draw() override;

    // ---- glyph-by-glyph layout, typewriter and sign ----
    void setUrlString(const std::string& text);
    void getRowVector(const CStringHTMLRuns& runs);
    void reSetChildPosition();
    void showStroke();
    void appendUrlString(const std::string& text);
    // Removes the last block when the text ends with one, else the last character.
    void eraseUrlStringIfAtLast();
    // The prefix of `text` that fits `width`; prints where it cut.
    std::string split(const std::string& text, float width, const std::string& font, int size);
    void setDisplayWithTime(float delay);
    void startDisplay();
    void setShowSign(bool on);
    void showSign(float dt);
    bool isSignShown() const { return m_sign; }
    const std::string& getUrlString() const { return m_sourceText; }
    const std::string& getShowString() const { return m_showString; }
    static long long curNanoTime();
    static void setShowStroke(engine::Node* node);

private:
    struct Group;
    void buildGroups(std::vector<Group>& groups);
    float measureRun(const std::string& text, const std::string& font, int size);
    engine::Node* makeRunNode(const Group& group, CStringHTML& record, JoinedRuns::Drawn& drawn);
    void decorateRun(engine::Node* run, const CStringHTML& record, const engine::Size& size);
    void positionRows(engine::LayerColor* container);
    engine::Node* runAt(engine::Touch* touch) const;
    bool isShownOnScreen() const;

    engine::Object* m_target = nullptr;
    engine::SEL_MenuHandler m_handler = nullptr;
    engine::Color3B m_stringColor{255, 255, 255};
    engine::Size m_labelSize;
    engine::Size m_dimensions;
    std::string m_fontName;
    int m_fontSize = 12;
    int m_alignment = 0;
    std::vector<std::vector<engine::Sprite*>> m_rowNode;
    std::vector<std::vector<engine::Node*>> m_rowNodeExt;
    std::vector<engine::Size> m_rowSizes;
    int m_touchPriority = 0;
    bool m_swallow = false;
    float m_textureScale = 1.0f;
    std::string m_showString;
    std::uint16_t m_segmentCount = 0;
    CStringHTMLRuns m_runs;
    bool m_runsFellBack = false;
    std::string m_sourceText;
    bool m_touching = false;
    std::vector<engine::RefPtr<engine::Node>> m_touchList;
    engine::Node* m_touchedRun = nullptr;
    LabelExtHTMLDelegate* m_delegate = nullptr;
    JoinedRuns m_joinedRuns{m_runs};
    float m_displayDelay = 0;
    bool m_sign = false;
    std::map<engine::Sprite*, engine::RefPtr<engine::SpriteBatchNode>> m_outlineMap;
    std::vector<int> m_rowStarts;
    engine::LabelTTF* m_measure = nullptr;
};
