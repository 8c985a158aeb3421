/*
 * Lays out marked-up text as child nodes in one of two ways. setUrlStringTTF groups the parsed
 * runs into stretches with buildGroups, makes a label or sprite for each with makeRunNode, adds
 * shadow, outline and underline in decorateRun and aligns the lines in positionRows. setUrlString
 * makes one sprite per character through getRowVector, reSetChildPosition and showStroke. In the
 * first layout a node's tag, its place in m_touchList and its place in m_joinedRuns are the same
 * number, which the touch handlers use to find the record for the delegate. Either layout first
 * removes the children of the one before.
 */
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/Log.h"

#include "SkeletonFramework/Kit/Localization/StringsFile.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTMLDelegate.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace engine;

namespace {

constexpr int kTouchListCapacity = 12;
constexpr unsigned int kOutlineCopyCount = 8;
constexpr float kUnderlineHeight = 2.0f;

// Outline copies around a run's centre: (tag, dx, dy); tag 8 is the run's own colour on top.
struct OutlineCopy {
    int tag;
    float dx, dy;
};
constexpr OutlineCopy kOutlineCopies[] = {{6, 0, 1},  {7, 0, -1}, {0, 1, 0},  {1, 1, 1},
                                          {2, 1, -1}, {3, -1, 0}, {4, -1, 1}, {5, -1, -1}};

// Share of a line's free width that goes to its left. Any value other than 1 and 2 counts as
// left-aligned.
float alignmentFactor(int alignment) {
    if (alignment == 1)
        return 0.5f;
    return alignment == 2 ? 1.0f : 0.0f;
}

Sprite* loadPicture(const std::string& name) {
    if (!isPlainResourceName(name))
        return nullptr;
    return getSprite(FIT_STR(name.c_str(), "png", true));
}

// Box of a run in its parent's space; flips are negative scales.
Rect runBox(const Node* run) {
    const Size size = run->getContentSize();
    // A mirrored run has a negative scale, and fabs keeps its box positive: width 40 at scale
    // -0.5, anchored by its middle at x 100, gives a box from 90 to 110.
    const float w = size.width * std::fabs(run->getScaleX());
    const float h = size.height * std::fabs(run->getScaleY());
    const Point anchor = run->getAnchorPoint();
    return Rect(run->getPositionX() - w * anchor.x, run->getPositionY() - h * anchor.y, w, h);
}

// The text with every backslash-n turned into a line feed, in one pass.
std::string withLineBreaks(const std::string& text) {
    std::string out;
    appendWithLineBreaks(out, text);
    return out;
}

} // namespace

// One stretch of one segment on one line (runs first..last, less the pictures that did not load),
// or a line break.
struct LabelExtHTML::Group {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool hasRuns = false;
    bool lineBreak = false;
    RefPtr<Sprite> picture;
};

// Both ends are included. The range can hold pictures that did not load, and these are passed over
// so that their names don't appear as text.
std::string LabelExtHTML::JoinedRuns::joinedText(std::uint32_t first, std::uint32_t last) const {
    std::string text;
    for (std::size_t i = first; i <= last; ++i)
        if (!m_runs.block(i).picture)
            text += m_runs.text(i);
    return text;
}

// Builds the record of one drawn node on demand. Style and value come from the last run of the
// stretch, while the text is joined from all its runs; a picture keeps its name as text. An empty
// line has no run to read, so its colour is the one makeRunNode stored.
CStringHTML LabelExtHTML::JoinedRuns::operator[](std::size_t index) const {
    const Drawn& drawn = m_drawn[index];
    CStringHTML record;
    if (drawn.kind != Kind::EmptyLine)
        record = m_runs[drawn.last];
    if (drawn.kind == Kind::Text)
        record.text = joinedText(drawn.first, drawn.last);
    // The drawn size replaces the parsed one, which may be below 1, the case in which makeRunNode
    // used the label's size.
    record.size = drawn.size;
    if (drawn.kind == Kind::EmptyLine)
        record.color = drawn.color;
    return record;
}

CStringHTML LabelExtHTML::JoinedRuns::at(std::size_t index) const {
    if (index >= m_drawn.size())
        throw std::out_of_range("LabelExtHTML::JoinedRuns::at");
    return (*this)[index];
}

LabelExtHTML::LabelExtHTML() {
    m_touchList.reserve(kTouchListCapacity);
}

LabelExtHTML::~LabelExtHTML() = default;

LabelExtHTML* LabelExtHTML::create(const std::string& text, const Size& dimensions, int alignment,
                                   const std::string& fontName, float fontSize, const Color3B& color, int touchPriority,
                                   bool invalidTouchPriority, float textureScale) {
    auto* label = new LabelExtHTML();
    if (!label->initWithString(text, dimensions, alignment, fontName, fontSize, color, touchPriority,
                               invalidTouchPriority, textureScale)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelExtHTML* LabelExtHTML::create(const std::string& text, const std::string& fontName, float fontSize,
                                   const Color3B& color, int touchPriority, bool invalidTouchPriority,
                                   float textureScale) {
    // Zero dimensions switch wrapping off, so lines break only at line feeds.
    return create(text, SizeZero, 0, fontName, fontSize, color, touchPriority, invalidTouchPriority, textureScale);
}

bool LabelExtHTML::initWithString(const std::string& text, const Size& dimensions, int alignment,
                                  const std::string& fontName, float fontSize, const Color3B& color, int touchPriority,
                                  bool invalidTouchPriority, float textureScale) {
    if (!Node::init())
        return false;
    setdimensionsExt(dimensions);
    setLabelSize(dimensions);
    setStringColor(color);
    setKTextAlignment(alignment);
    setFontName(fontName);
    setFontSize(static_cast<int>(fontSize));
    setTouchDispatcher(touchPriority);
    setInvalidTouchPriority(invalidTouchPriority);
    setTextureScale(textureScale);
    // Comes last because the layout reads the size, colour, alignment, font size and texture scale
    // set above.
    setUrlStringTTF(text);
    return true;
}

void LabelExtHTML::setString(const std::string& text) {
    // The last layout left the container's size in m_labelSize. Without going back to
    // m_dimensions, a label made with zero dimensions would wrap the new text at the width of the
    // old one.
    setLabelSize(m_dimensions);
    m_segmentCount = 0;
    setUrlStringTTF(text);
}

// ---- layout ----

void LabelExtHTML::setUrlStringTTF(const std::string& text) {
    m_sourceText = withLineBreaks(text);
    m_runs = CStringHTMLRuns();
    m_joinedRuns.m_drawn.clear();
    m_touchList.clear();
    m_touchedRun = nullptr;
    m_touching = false;
    m_outlineMap.clear();
    removeAllChildrenWithCleanup(true);
    // The measuring label was a child too and has just been removed; measureRun makes a new one
    // when needed.
    m_measure = nullptr;
    m_runs = CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(m_sourceText, m_segmentCount, m_stringColor,
                                                                         m_runsFellBack);
    m_rowSizes.clear();
    // Holds the first run index of each line plus a closing entry, so line i has the runs from
    // m_rowStarts[i] up to but not including m_rowStarts[i + 1]. Lines of 3 and 2 runs give 0, 3,
    // 5.
    m_rowStarts.assign(1, 0);

    std::vector<Group> groups;
    buildGroups(groups);

    const bool noWrap = m_labelSize == SizeZero;
    LayerColor* container = LayerColor::create(Color4B{255, 0, 0, 0}, m_labelSize.width, m_labelSize.height);
    float height = m_labelSize.height;
    float widest = 0;
    Size line;
    bool firstLine = true;
    int runIndex = 0;
    for (const Group& group : groups) {
        if (group.lineBreak) {
            m_rowSizes.push_back(line);
            m_rowStarts.push_back(runIndex);
            widest = std::max(widest, line.width);
            line = Size();
            firstLine = false;
            continue;
        }
        CStringHTML record;
        JoinedRuns::Drawn drawn;
        Node* run = makeRunNode(group, record, drawn);
        // A stretch without a node uses up no index, which keeps the tags, m_touchList and m_drawn
        // in step.
        if (!run)
            continue;
        // The drawn size, as a picture may be scaled. With no set height, a first line of 20 and a
        // second with runs of 12 and 16 take the height to 20, then 32, then 36.
        const Size size(run->getContentSize().width * run->getScaleX(),
                        run->getContentSize().height * run->getScaleY());
        // The container grows by each line's tallest run; the first line only fills the dimensions.
        if (firstLine)
            height = std::max(height, size.height);
        else
            height += std::max(0.0f, size.height - line.height);
        // Runs are anchored at their centre, so x is the line's width so far plus half the run.
        // The y is filled in by positionRows, once all heights are known.
        run->setPosition(line.width + size.width / 2, 0);
        line.width += size.width;
        line.height = std::max(line.height, size.height);
        container->addChild(run, runIndex, runIndex);
        decorateRun(run, record, run->getContentSize());
        m_touchList.emplace_back(run);
        m_joinedRuns.m_drawn.push_back(drawn);
        ++runIndex;
    }
    // The last line has no break after it, so it is closed here. With no groups at all this still
    // gives one row of zero size.
    m_rowSizes.push_back(line);
    widest = std::max(widest, line.width);
    m_rowStarts.push_back(runIndex);

    // Without dimensions the label is as wide as its widest line.
    container->setContentSize(Size(noWrap ? widest : m_labelSize.width, height));
    // Overwrites the wrapping limit with the finished size, so buildGroups has to be done with
    // m_labelSize by now.
    setLabelSize(container->getContentSize());
    positionRows(container);
    setContentSize(container->getContentSize());
    addChild(container, kContainerTag, kContainerTag);
}

void LabelExtHTML::buildGroups(std::vector<Group>& groups) {
    if (m_runsFellBack)
        return;
    const bool noWrap = m_labelSize == SizeZero;
    Group current;
    float x = 0;
    // Ends the current stretch. With evenEmpty an empty one is kept as well, so that a blank line
    // still gets a node with the height of the label's font; otherwise it is dropped.
    auto close = [&](bool evenEmpty) {
        if (evenEmpty || current.hasRuns)
            groups.push_back(std::move(current));
        current = Group();
    };
    auto lineBreak = [&]() {
        Group brk;
        brk.lineBreak = true;
        groups.push_back(std::move(brk));
    };
    const std::deque<CStringHTMLRuns::Block>& blocks = m_runs.blocks();
    // Widths of the characters met so far in the current font and size: a text repeats its characters,
    // and measuring one lays out a label.
    std::unordered_map<std::string_view, float> widths;
    std::string widthsFont;
    int widthsSize = 0;
    bool anyBefore = false;
    std::uint16_t previousSegment = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const CStringHTMLRuns::Block& block = blocks[b];
        const std::string font(block.font.size > 0 ? m_runs.textOf(block.font) : kRichTextDefaultFont);
        const int size = block.size < 1 ? m_fontSize : block.size;
        if (font != widthsFont || size != widthsSize) {
            widths.clear();
            widthsFont = font;
            widthsSize = size;
        }
        for (std::size_t i = block.firstRun; i < m_runs.endRun(b); ++i) {
            if (anyBefore && previousSegment != block.segment)
                close(false);
            anyBefore = true;
            previousSegment = block.segment;
            const std::string_view view = m_runs.text(i);
            const std::string text(view);
            if (text.find('\n') != std::string::npos) {
                // For a, two line feeds and b, the first feed closes the stretch with a and the
                // second closes an empty one, so three lines come out and the middle one is blank.
                close(true);
                lineBreak();
                x = 0;
                continue;
            }
            RefPtr<Sprite> picture;
            float width = 0;
            if (block.picture) {
                picture.reset(loadPicture(text));
                // A picture that did not load is passed over before x and the stretch change, so
                // it takes no room.
                if (!picture)
                    continue;
                width = picture->getContentSize().width * m_textureScale;
            } else {
                // The key is the view into m_runs, which does not change during this loop. A view
                // of the local string would dangle after this pass.
                auto known = widths.find(view);
                if (known == widths.end())
                    known = widths.emplace(view, measureRun(text, font, size)).first;
                width = known->second;
            }
            // x only decides where lines break; the row width used for alignment comes from the
            // finished nodes. At a limit of 100, a line at 95 still takes a run of 5, but a run of
            // 10 goes to the next line, where x restarts at 10.
            x += width;
            if (x > m_labelSize.width && !noWrap) {
                close(false);
                lineBreak();
                x = width;
            }
            if (!current.hasRuns)
                current.first = static_cast<std::uint32_t>(i);
            current.last = static_cast<std::uint32_t>(i);
            current.hasRuns = true;
            if (picture)
                current.picture = picture;
        }
    }
    // After a trailing line feed the current stretch is empty and is dropped here, so the last row
    // has no runs and no height.
    close(false);
}

// One hidden label is laid out again for each measurement. Being a child, it lives until the next
// layout removes the children. Font, size and text are all set each time, as the last call may
// have left others.
float LabelExtHTML::measureRun(const std::string& text, const std::string& font, int size) {
    if (!m_measure) {
        m_measure = LabelTTF::create(text, font, static_cast<float>(size));
        m_measure->setVisible(false);
        addChild(m_measure, kMeasureTag, kMeasureTag);
    }
    m_measure->setFontName(font);
    m_measure->setFontSize(static_cast<float>(size));
    m_measure->setString(text);
    return m_measure->getContentSize().width;
}

// The record a group is drawn with: the style of its last run. The value is left out here; the
// joined runs give it when asked for.
Node* LabelExtHTML::makeRunNode(const Group& group, CStringHTML& record, JoinedRuns::Drawn& drawn) {
    drawn.first = group.first;
    drawn.last = group.last;
    if (!group.hasRuns) {
        // An empty line: as tall as an empty run of the label's size.
        record.size = m_fontSize;
        record.color = m_stringColor;
        drawn.kind = JoinedRuns::Kind::EmptyLine;
        drawn.size = record.size;
        drawn.color = record.color;
    } else {
        record = m_runs.style(group.last);
        if (!record.picture && record.size < 1)
            record.size = m_fontSize;
        drawn.size = record.size;
    }
    if (group.picture) {
        record.text = m_runs.text(group.last);
        drawn.kind = JoinedRuns::Kind::Picture;
        Sprite* sprite = group.picture.get();
        sprite->setScale(m_textureScale);
        sprite->setAnchorPoint(Point(0.5f, 0.5f));
        sprite->setColor(record.color);
        return sprite;
    }
    if (group.hasRuns)
        record.text = m_joinedRuns.joinedText(group.first, group.last);
    // For an empty line the text is empty and the label serves only for its height. A null result
    // makes setUrlStringTTF leave the stretch out.
    LabelTTF* label =
        LabelTTF::create(record.text, record.font, static_cast<float>(record.size), SizeZero, kTextAlignmentCenter);
    if (!label)
        return nullptr;
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setColor(record.color);
    return label;
}

// Adds the decorations as children of the run, in its own unscaled space, so they move and scale
// with it. Shadow and outline are for text only, while the underline is also drawn for pictures.
void LabelExtHTML::decorateRun(Node* run, const CStringHTML& record, const Size& size) {
    const Point centre(size.width / 2, size.height / 2);
    const bool picture = record.picture;
    // The copies show the run's own text in its font and size: they take over its layout.
    auto* source = dynamic_cast<LabelTTF*>(run);
    auto textCopy = [&] {
        return source != nullptr ? LabelTTF::createCopy(*source)
                                 : LabelTTF::create(record.text, record.font, static_cast<float>(record.size));
    };
    if (!picture && record.shadow > 0) {
        LabelTTF* shadow = textCopy();
        shadow->setAnchorPoint(Point(0.5f, 0.5f));
        shadow->setColor(Color3Black);
        shadow->setOpacity(255);
        // Offset right and down by the same amount: a shadow of 2 sits at +2, -2. It is added with
        // z order -1, which puts it behind the run.
        shadow->setPosition(centre + Point(static_cast<float>(record.shadow), -static_cast<float>(record.shadow)));
        run->addChild(shadow, -1, kShadowTag);
    }
    if (!picture && record.hasOutline()) {
        // The outline copies have z orders 0 to 7 and so are drawn over the run itself. This copy
        // in the run's colour goes above them; without it the outline colour would cover the text.
        LabelTTF* own = textCopy();
        own->setAnchorPoint(Point(0.5f, 0.5f));
        own->setColor(record.color);
        own->setPosition(centre);
        run->addChild(own, kOwnColorCopyTag, kOwnColorCopyTag);
        for (const OutlineCopy& c : kOutlineCopies) {
            LabelTTF* copy = textCopy();
            copy->setAnchorPoint(Point(0.5f, 0.5f));
            copy->setColor(record.outlineColor);
            copy->setPosition(centre + Point(c.dx, c.dy));
            run->addChild(copy, c.tag, c.tag);
        }
    }
    if (record.underline) {
        auto* rgba = dynamic_cast<RGBAProtocol*>(run);
        const std::uint8_t opacity = rgba ? rgba->getOpacity() : 255;
        // In the run's own space: a scaled picture still gets a bar of its drawn width, 2 points high.
        const float sy = std::fabs(run->getScaleY()) > 0 ? std::fabs(run->getScaleY()) : 1;
        // At scale 0.5 the bar is made 4 high and drawn 2 high. A scale of 0 counts as 1, which
        // avoids a division by zero.
        LayerColor* bar = LayerColor::create(Color4B{record.color.r, record.color.g, record.color.b, opacity},
                                             size.width, kUnderlineHeight / sy);
        bar->setPosition(PointZero);
        run->addChild(bar, kUnderlineTag, kUnderlineTag);
    }
    LabelTTF* marker = LabelTTF::create(picture ? "1" : "0", kRichTextDefaultFont, 12);
    marker->setVisible(false);
    run->addChild(marker, kMarkerTag, kMarkerTag);
}

// Adds to the x set by setUrlStringTTF, so it must run once per layout: a second pass would shift
// the rows again. Rows are stacked down from the container's top, and each run rests on the bottom
// of its row.
void LabelExtHTML::positionRows(LayerColor* container) {
    const float width = container->getContentSize().width;
    float bottom = container->getContentSize().height;
    const int runs = static_cast<int>(m_touchList.size());
    for (std::size_t i = 0; i < m_rowSizes.size() && i + 1 < m_rowStarts.size(); ++i) {
        const Size& row = m_rowSizes[i];
        bottom -= row.height;
        // A row of 120 in a width of 200 moves by 0, 40 or 80 for alignments 0, 1 and 2.
        const float offset = (width - row.width) * alignmentFactor(m_alignment);
        const int end = std::min(m_rowStarts[i + 1], runs);
        for (int k = std::max(m_rowStarts[i], 0); k < end; ++k) {
            Node* run = m_touchList[static_cast<std::size_t>(k)].get();
            const float h = run->getContentSize().height * run->getScaleY();
            run->setPosition(run->getPositionX() + offset, bottom + h / 2);
        }
    }
}

void LabelExtHTML::setFlipX(bool flip) {
    auto* container = getChildByTag(kContainerTag);
    if (!container)
        return;
    for (int i = 0; i < static_cast<int>(m_touchList.size()); ++i) {
        Node* run = container->getChildByTag(i);
        if (!run)
            continue;
        if (auto* sprite = dynamic_cast<Sprite*>(run)) {
            sprite->setFlipX(flip);
            continue;
        }
        // A TrueType run has no flip of its own: mirror it about its centre.
        const float sx = std::fabs(run->getScaleX());
        // The sign is put on the absolute scale, so asking for the same flip twice changes
        // nothing.
        run->setScaleX(flip ? -sx : sx);
    }
}

// ---- touch ----

bool LabelExtHTML::isShownOnScreen() const {
    // A hidden ancestor hides the label too, so the visible flag is checked all the way up.
    // Position and clipping are not looked at.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

Node* LabelExtHTML::runAt(Touch* touch) const {
    // This point is in the label's space and the run boxes are in the container's, so the two
    // agree only while the container stays unscaled at the label's origin.
    const Point p = convertTouchToNodeSpace(touch);
    for (const RefPtr<Node>& run : m_touchList)
        if (runBox(run.get()).containsPoint(p))
            return run.get();
    return nullptr;
}

bool LabelExtHTML::ccTouchBegan(Touch* touch, Event*) {
    m_touchedRun = nullptr;
    Node* run = isShownOnScreen() ? runAt(touch) : nullptr;
    if (!run) {
        m_touching = false;
        return false;
    }
    // Set before the delegate is called, because a new text set there clears both; writing them
    // afterwards would bring back a removed run.
    m_touchedRun = run;
    m_touching = true;
    const auto index = static_cast<std::size_t>(run->getTag());
    if (m_delegate && index < m_joinedRuns.size()) {
        // A delegate may set a new text: keep the run and its record alive through the call.
        const RefPtr<Node> keep(run);
        const CStringHTML record = m_joinedRuns[index];
        m_delegate->labelRunTouched(this, run, record);
    }
    return true;
}

void LabelExtHTML::ccTouchMoved(Touch* touch, Event*) {
    Node* run = runAt(touch);
    if (!run) {
        // m_touchedRun stays as it was, so only this flag says that the touch is off the text.
        // Moving onto a run again sets both.
        m_touching = false;
        return;
    }
    // The touched run follows the finger, so a later release counts for the run last moved onto,
    // not for the one first pressed.
    m_touchedRun = run;
    m_touching = true;
    const auto index = static_cast<std::size_t>(run->getTag());
    if (m_delegate && index < m_joinedRuns.size()) {
        const RefPtr<Node> keep(run);
        const CStringHTML record = m_joinedRuns[index];
        m_delegate->labelRunMoved(this, run, record);
    }
}

void LabelExtHTML::ccTouchEnded(Touch* touch, Event*) {
    Node* run = runAt(touch);
    if (!m_touching || !run) {
        m_touching = false;
        return;
    }
    // Without a touched run the -1 becomes a huge index, which fails the range check below.
    const auto index = static_cast<std::size_t>(m_touchedRun ? m_touchedRun->getTag() : -1);
    if (m_delegate && run == m_touchedRun && index < m_joinedRuns.size()) {
        const RefPtr<Node> keep(run);
        const CStringHTML record = m_joinedRuns[index];
        m_delegate->labelRunReleased(this, run, record, run, touch);
    }
}

void LabelExtHTML::ccTouchCancelled(Touch* touch, Event*) {
    m_touching = false;
    // Takes the run under the touch at this moment, without comparing it with m_touchedRun. Off
    // the text, the delegate hears nothing.
    Node* run = runAt(touch);
    if (!run || !m_delegate)
        return;
    const auto index = static_cast<std::size_t>(run->getTag());
    if (index >= m_joinedRuns.size())
        return;
    const RefPtr<Node> keep(run);
    const CStringHTML record = m_joinedRuns[index];
    m_delegate->labelRunCancelled(this, run, record);
}

void LabelExtHTML::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallow);
}

void LabelExtHTML::onEnter() {
    Node::onEnter();
    m_target = nullptr;
    m_touching = false;
    registerWithTouchDispatcher();
}

void LabelExtHTML::onExit() {
    // Undoes the registration made in onEnter, so a label that has left the scene gets no touches.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

void LabelExtHTML::draw() {
    Node::draw();
}

// ---- glyph-by-glyph layout ----

void LabelExtHTML::setUrlString(const std::string& text) {
    m_sourceText = withLineBreaks(text);
    m_showString.clear();
    // m_rowNode holds plain pointers to the children, so it is emptied before they are removed.
    m_rowNode.clear();
    m_outlineMap.clear();
    m_touchList.clear();
    m_joinedRuns.m_drawn.clear();
    m_touchedRun = nullptr;
    removeAllChildrenWithCleanup(true);
    m_measure = nullptr;
    std::uint16_t segments = 0;
    bool fellBack = false;
    CStringHTMLRuns runs =
        CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(m_sourceText, segments, m_stringColor, fellBack);
    if (fellBack)
        runs = CStringHTMLRuns();
    // Fills m_rowNode and m_outlineMap, which the next two steps read.
    getRowVector(runs);
    reSetChildPosition();
    showStroke();
}

void LabelExtHTML::getRowVector(const CStringHTMLRuns& runs) {
    // Without a width the window's is used, so this layout wraps in either case.
    // reSetChildPosition works out the same limit, and the two must agree or aligned rows would
    // not match the wrapping.
    const float limit = m_labelSize.width > 0 ? m_labelSize.width : Director::getInstance()->getWinSize().width;
    const float outlineDistance = 2.0f / Director::getInstance()->getContentScaleFactor();
    m_rowNode.assign(1, {});
    float rowWidth = 0;
    int index = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        CStringHTML source = runs.style(i);
        source.text = runs.text(i);
        if (source.text.find('\n') != std::string::npos) {
            m_rowNode.emplace_back();
            rowWidth = 0;
            continue;
        }
        Sprite* glyph = nullptr;
        Texture2D* texture = nullptr;
        if (source.picture) {
            const std::string name = m_delegate ? m_delegate->labelPictureName(source.text) : source.text;
            glyph = loadPicture(name);
            if (!glyph)
                glyph = getSprite(FIT_STR("Icon-Small", "png", true));
        } else {
            CStringHTML run = source;
            // Size and font are filled in first, because the texture is looked up by this
            // completed record.
            if (run.size < 1)
                run.size = m_fontSize;
            if (run.font.empty())
                run.font = m_fontName;
            texture = CStringHTMLCache::shareStringHTMLCache()->getTexture2dByStringHTMLKey(run);
            glyph = texture ? Sprite::createWithTexture(texture) : nullptr;
            if (glyph) {
                glyph->setColor(run.color);
                m_showString += run.text;
            }
        }
        if (!glyph)
            continue;
        glyph->setAnchorPoint(PointZero);
        const float w = glyph->getContentSize().width;
        // A glyph wider than the limit stays on a row that is still empty, so no blank row is left
        // before it.
        if (!m_rowNode.back().empty() && rowWidth + w > limit) {
            m_rowNode.emplace_back();
            rowWidth = 0;
        }
        m_rowNode.back().push_back(glyph);
        rowWidth += w;
        addChild(glyph, index, index);
        ++index;
        if (!texture || !source.hasOutline())
            continue;
        // The copies share the glyph's texture and so fit in one batch. It waits in m_outlineMap
        // until showStroke attaches it to the glyph.
        SpriteBatchNode* outline = SpriteBatchNode::createWithTexture(texture, kOutlineCopyCount);
        for (const OutlineCopy& c : kOutlineCopies) {
            Sprite* copy = Sprite::createWithTexture(texture);
            copy->setAnchorPoint(PointZero);
            copy->setColor(source.outlineColor);
            copy->setPosition(Point(c.dx, c.dy) * outlineDistance);
            outline->addChild(copy, c.tag, c.tag);
        }
        m_outlineMap[glyph] = outline;
    }
}

void LabelExtHTML::reSetChildPosition() {
    const float limit = m_labelSize.width > 0 ? m_labelSize.width : Director::getInstance()->getWinSize().width;
    std::vector<Size> rows;
    float total = 0;
    for (const std::vector<Sprite*>& row : m_rowNode) {
        // An empty row, as left by a line feed, is as tall as the label's font size; in other rows
        // the tallest glyph decides.
        Size size(0, static_cast<float>(m_fontSize));
        if (!row.empty())
            size.height = 0;
        for (const Sprite* glyph : row) {
            size.width += glyph->getContentSize().width;
            size.height = std::max(size.height, glyph->getContentSize().height);
        }
        rows.push_back(size);
        total += size.height;
    }
    float top = total;
    for (std::size_t i = 0; i < m_rowNode.size(); ++i) {
        // Coordinates are rounded down, and x again after each glyph: widths of 10.5 from x 0 put
        // the glyphs at 0, 10 and 20.
        const float bottom = std::floor(top - rows[i].height);
        float x = std::floor((limit - rows[i].width) * alignmentFactor(m_alignment));
        for (Sprite* glyph : m_rowNode[i]) {
            glyph->setPosition(x, bottom);
            x = std::floor(x + glyph->getContentSize().width);
        }
        top -= rows[i].height;
    }
    setContentSize(Size(limit, total));
}

void LabelExtHTML::showStroke() {
    // Only batches without a parent are attached, so a repeated call adds nothing twice.
    for (auto& [glyph, outline] : m_outlineMap)
        if (!outline->getParent())
            glyph->addChild(outline.get(), -1, kGlyphOutlineTag);
}

void LabelExtHTML::appendUrlString(const std::string& text) {
    // The whole joined text is parsed and laid out again, so markup may begin in the old part and
    // end in the new one.
    setUrlString(m_sourceText + text);
}

void LabelExtHTML::eraseUrlStringIfAtLast() {
    std::string text = m_sourceText;
    const std::string close = "<html/>";
    if (text.size() >= close.size() && text.compare(text.size() - close.size(), close.size(), close) == 0) {
        // A text that ends with the closing tag loses everything from the last opening tag on, or
        // all of it if there is none.
        const std::size_t open = text.rfind("<html>");
        text.resize(open == std::string::npos ? 0 : open);
    } else {
        // Removes one whole UTF-8 character: the continuation bytes first, then the lead byte. An
        // empty text stays empty.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
    }
    setUrlString(text);
}

// Measures character by character and returns the longest start that fits; the rest is only
// logged. With widths of 10 and a limit of 25, two characters come back. If the first is already
// too wide, the result is empty.
std::string LabelExtHTML::split(const std::string& text, float width, const std::string& font, int size) {
    LabelTTF* measure = LabelTTF::create("", font, static_cast<float>(size));
    std::size_t cut = 0;
    float used = 0;
    while (cut < text.size()) {
        std::size_t end = cut + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        measure->setString(text.substr(cut, end - cut));
        used += measure->getContentSize().width;
        if (used > width)
            break;
        cut = end;
    }
    const std::string prefix = text.substr(0, cut);
    engine::log("showStr:%s Split:%s", prefix.c_str(), text.substr(cut).c_str());
    return prefix;
}

// ---- typewriter and sign ----

void LabelExtHTML::setDisplayWithTime(float delay) {
    // startDisplay uses this delay, so this call has to come first. Cascading the opacity makes
    // shadow, outline and underline fade along with their run.
    m_displayDelay = delay;
    for (const RefPtr<Node>& run : m_touchList) {
        if (auto* rgba = dynamic_cast<NodeRGBA*>(run.get())) {
            rgba->setCascadeOpacityEnabled(true);
            rgba->setOpacity(0);
        }
    }
}

void LabelExtHTML::startDisplay() {
    for (std::size_t k = 0; k < m_touchList.size(); ++k) {
        // The fade lasts as long as the step, so each run starts when the one before is done: at
        // 0.1, the first fades in from 0.1 to 0.2 and the second from 0.2 to 0.3.
        const float start = static_cast<float>(k + 1) * m_displayDelay;
        m_touchList[k]->runAction(Sequence::create(DelayTime::create(start), FadeIn::create(m_displayDelay)));
    }
}

void LabelExtHTML::setShowSign(bool on) {
    // While on, showSign flips this flag every half second. Switching off leaves it false,
    // whatever the last flip gave.
    m_sign = on;
    if (on)
        schedule(schedule_selector(LabelExtHTML::showSign), 0.5f);
    else
        unschedule(schedule_selector(LabelExtHTML::showSign));
}

void LabelExtHTML::showSign(float) {
    m_sign = !m_sign;
}

long long LabelExtHTML::curNanoTime() {
    const TimeOfDay now = Director::getInstance()->getClock().timeOfDay();
    // The result is in milliseconds: 2 seconds and 500000 microseconds give 2500. Widening before
    // the product keeps it from overflowing a 32-bit value.
    return static_cast<long long>(now.sec) * 1000 + now.usec / 1000;
}

void LabelExtHTML::setShowStroke(Node* node) {
    if (node)
        node->setVisible(true);
}
