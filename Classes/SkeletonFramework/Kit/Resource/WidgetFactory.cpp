/*
 * Assembles labels, buttons, panels and tiled boxes out of engine nodes. Both image-button
 * factories share one title helper, while the panel's close button and the general button start
 * from getButton without images and then set their backgrounds per state. The parts of a panel are
 * tested for null before they are attached, so a missing one does not stop the rest. Nothing is
 * kept between calls; the tile cutter lives just for the one build call in getScale9Tile.
 */
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"

#include "SkeletonFramework/Kit/Bars/DecoratedBoxNode.h"
#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "engine/Director.h"

#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kTitleFontSize = 13;
constexpr float kPanelTitleFontSize = 20;
constexpr int kCloseButtonPriority = -128;

// The title label both button factories put on their buttons; null without a title.
Node* buttonTitle(const char* title, const char* titleFontFile) {
    // A null title means no label at all, whereas an empty string still goes on to getLabel and
    // makes one.
    if (!title)
        return nullptr;
    return getLabel(title, titleFontFile, kUiFont, kTitleFontSize, SizeZero, kTextAlignmentCenter);
}

void addPanelTitle(Node* panel, const char* title) {
    const Size size = panel->getContentSize();
    // The ribbon straddles the top edge, its centre 5 points above where it would sit just inside.
    if (Sprite* ribbon = getSprite("Title_Login.png")) {
        ribbon->setPosition(size.width / 2, size.height - ribbon->getContentSize().height / 2 + 5);
        panel->addChild(ribbon, 1, kFullBackgroundTitleTag);
    }
    if (LabelExtShadow* label = LabelExtShadow::create(title, kUiFont, kPanelTitleFontSize, Color4B{0, 0, 0, 0})) {
        // The label has a higher z than the ribbon (2 against 1), so the text is drawn over the
        // picture. Its position does not depend on the ribbon, so the title still appears when the
        // ribbon's picture is missing.
        label->setPosition(size.width / 2, size.height - 4);
        panel->addChild(label, 2, kFullBackgroundTitleLabelTag);
    }
}

void addPanelClose(Node* panel, Object* target, SEL_MenuHandler handler) {
    // The null names and title give a bare button; its single background is set below for the
    // normal state.
    Button* close = getButton(target, handler, nullptr, nullptr, nullptr, nullptr, nullptr, kCloseButtonPriority);
    if (!close)
        return;
    close->setBackgroundImageForState(getSprite("Btn_Cencel.png"), Button::kStateNormal);
    close->setContentSize(Size(kFullBackgroundCloseSide, kFullBackgroundCloseSide));
    const Size size = panel->getContentSize();
    // The inset is 40 * 0.6 = 24, so on a 480 x 320 panel the button's position is (456, 296).
    const float inset = kFullBackgroundCloseSide * 0.6f;
    close->setPosition(size.width - inset, size.height - inset);
    panel->addChild(close, 3, kFullBackgroundCloseTag);
}

// Drops the fraction first and then moves an odd number up by one: 151 gives 152, 151.7 gives 152,
// but 150.9 gives 150. The result can therefore be slightly smaller than the input.
float evenSize(float value) {
    int whole = static_cast<int>(value);
    if (whole % 2 != 0)
        ++whole;
    return static_cast<float>(whole);
}

// One background of the general button, wrapped in a node of the scaled size when scaled.
Node* generalBackground(const char* name, float scale) {
    Sprite* sprite = getSprite(name);
    // At scale 1 the bare sprite is enough. A missing picture comes back as null.
    if (!sprite || scale == 1.0f)
        return sprite;
    sprite->setScale(scale);
    const Size size = sprite->getContentSize();
    // Scaling a sprite leaves its content size unchanged, so the holder carries the scaled size
    // for whoever measures the background. A 100 x 40 picture at 0.8 gives an 80 x 32 holder with
    // the sprite centred at (40, 16).
    Node* holder = Node::create();
    holder->setContentSize(Size(size.width * scale, size.height * scale));
    holder->setAnchorPoint(Point(0.5f, 0.5f));
    sprite->setPosition(size.width * scale / 2, size.height * scale / 2);
    holder->addChild(sprite);
    return holder;
}

// Cuts the cells of a 3 x 3 texture into a batch; rectangles are in texture points, y down.
class TileBuilder {
public:
    TileBuilder(SpriteBatchNode* batch, Texture2D* texture, float cellW, float cellH, float boxW, float boxH)
        : m_batch(batch), m_texture(texture), m_w(cellW), m_h(cellH), m_boxW(boxW), m_boxH(boxH) {}

    // Places the four corners, then the top and bottom edges, then the side edges together with
    // the centre rows. In a box narrower or lower than two cells the runs are empty, so only
    // corners are placed in that direction and they overlap.
    void build() {
        const float texW = m_texture->getContentSize().width;
        // Texture rectangles count y downwards while node positions count it upwards, so the
        // texture's top row goes to m_boxH - m_h / 2 and its bottom row to m_h / 2.
        place(Rect(0, 0, m_w, m_h), m_w / 2, m_boxH - m_h / 2);
        place(Rect(texW - m_w, 0, m_w, m_h), m_boxW - m_w / 2, m_boxH - m_h / 2);
        place(Rect(0, 2 * m_h, m_w, m_h), m_w / 2, m_h / 2);
        place(Rect(2 * m_w, 2 * m_h, m_w, m_h), m_boxW - m_w / 2, m_h / 2);
        // The runs cover the space between the corners. A box 152 wide with cells of 20 leaves
        // 112, which is 5 whole cells and a rest of 12.
        const Run across = run(m_boxW - 2 * m_w, m_w);
        const Run down = run(m_boxH - 2 * m_h, m_h);
        // The loop runs one step past the whole cells; that last step places the rest and is
        // skipped when the rest is 0. In the example with 152 and 20, step 5 has width 12 and
        // centre 20 + 100 + 6 = 126, so it spans 120 to 132 and ends exactly where the right
        // corner begins.
        for (int i = 0; i <= across.count; ++i) {
            const float width = i < across.count ? m_w : across.rest;
            if (width <= 0)
                continue;
            const float x = m_w + static_cast<float>(i) * m_w + width / 2;
            place(Rect(m_w, 0, width, m_h), x, m_boxH - m_h / 2);
            place(Rect(m_w, 2 * m_h, width, m_h), x, m_h / 2);
        }
        for (int j = 0; j <= down.count; ++j) {
            const float height = j < down.count ? m_h : down.rest;
            if (height <= 0)
                continue;
            // Rows go down from under the top corners, so a partial row ends up just above the
            // bottom corners. A box 100 high with cells of 20 gets centres at 70, 50 and 30.
            const float y = m_boxH - m_h - static_cast<float>(j) * m_h - height / 2;
            place(Rect(0, m_h, m_w, height), m_w / 2, y);
            place(Rect(2 * m_w, m_h, m_w, height), m_boxW - m_w / 2, y);
            fillCentreRow(across, height, y);
        }
    }

private:
    struct Run {
        int count = 0;
        float rest = 0;
    };

    // Whole cells that fit a length, and what is left over.
    static Run run(float length, float cell) {
        // Without this check a negative length would be floored to a negative cell count.
        if (length <= 0)
            return {};
        Run r;
        r.count = static_cast<int>(std::floor(length / cell));
        r.rest = length - static_cast<float>(r.count) * cell;
        // Float rounding can leave a tiny remainder where the cells fit exactly; dropping it
        // avoids an extra sliver of a sprite.
        if (r.rest < 1e-3f)
            r.rest = 0;
        return r;
    }

    // Uses the same steps across as the top and bottom edges, so the columns line up. The height
    // may be that of a partial row, and the piece is then cut from the top of the centre cell.
    void fillCentreRow(const Run& across, float height, float y) {
        for (int i = 0; i <= across.count; ++i) {
            const float width = i < across.count ? m_w : across.rest;
            if (width > 0)
                place(Rect(m_w, m_h, width, height), m_w + static_cast<float>(i) * m_w + width / 2, y);
        }
    }

    // The sprites use the same texture the batch was created with, which a batch node requires of
    // its children. A piece that cannot be created is left out and the others keep their places.
    void place(const Rect& cell, float centreX, float centreY) {
        Sprite* sprite = Sprite::createWithTexture(m_texture, cell);
        if (!sprite)
            return;
        sprite->setPosition(centreX, centreY);
        m_batch->addChild(sprite);
    }

    SpriteBatchNode* m_batch;
    Texture2D* m_texture;
    float m_w, m_h, m_boxW, m_boxH;
};

} // namespace

Node* getLabel(const char* text, const char* bitmapFontFile, const char* ttfFont, float size, const Size& dimensions,
               TextHAlignment alignment) {
    // Building a std::string from a null pointer is undefined, so null text becomes an empty
    // label.
    const std::string content = text ? text : "";
    if (bitmapFontFile) {
        // Only the width matters for a bitmap font; the height and the font size are ignored here.
        // The alignment is passed on only when there is a width to wrap to.
        if (dimensions.width != 0)
            return LabelBMFont::create(content, bitmapFontFile, dimensions.width, alignment);
        return LabelBMFont::create(content, bitmapFontFile);
    }
    const std::string font = ttfFont ? ttfFont : "";
    // Zero dimensions leave the label unboxed, and the alignment is then not used.
    if (dimensions == SizeZero)
        return LabelTTF::create(content, font, size);
    return LabelTTF::create(content, font, size, dimensions, alignment);
}

Button* getButton(Object* target, SEL_MenuHandler handler, const char* normalImage, const char* pressedImage,
                  const char* title, const char* titleFontFile, const char* disabledImage, int touchPriority) {
    Button* button = Button::buttonWithFiles(target, handler, normalImage, pressedImage, disabledImage, touchPriority);
    if (!button)
        return nullptr;
    // The tag lets later code find the title among the button's children, and z 2 fixes its
    // drawing order there.
    if (Node* label = buttonTitle(title, titleFontFile))
        button->addChild(label, 2, Button::kTagTitle);
    return button;
}

ScrollButton* getScrollButton(Object* target, SEL_MenuHandler handler, const char* normalImage,
                              const char* pressedImage, const char* disabledImage, const char* title,
                              const char* titleFontFile) {
    ScrollButton* button = ScrollButton::buttonWithFiles(target, handler, normalImage, pressedImage, disabledImage);
    if (!button)
        return nullptr;
    // Unlike getButton, this does not add the label as a child itself: the button receives the
    // label and its text together through setTitleLabel.
    if (Node* label = buttonTitle(title, titleFontFile))
        button->setTitleLabel(label, title);
    return button;
}

Node* getFullBackground(const char* title, bool closeButton, Object* target, SEL_MenuHandler handler, float width,
                        float height) {
    // The default size applies only when both values are 0. A call with width 0 and height 200
    // keeps a panel of width 0.
    if (width == 0 && height == 0) {
        width = 480;
        height = 320;
    }
    Node* panel = Node::create();
    panel->setContentSize(Size(width, height));
    // With the anchor in the middle, the position set below is the panel's centre. Children are
    // still placed from its lower-left corner, which is why the box goes to half the width and
    // height.
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    const Size window = Director::getInstance()->getWinSize();
    panel->setPosition(window.width / 2, window.height / 2);
    if (DecoratedBoxNode* box = DecoratedBoxNode::create("Panel_M.png", width, height)) {
        box->setPosition(width / 2, height / 2);
        // The z orders 0 to 3 stack the box, ribbon, title and close button from back to front, so
        // the close button stays visible above the frame.
        panel->addChild(box, 0, kFullBackgroundBoxTag);
    }
    if (title)
        addPanelTitle(panel, title);
    if (closeButton)
        addPanelClose(panel, target, handler);
    return panel;
}

Button* getGeneralButton(Object* target, SEL_MenuHandler handler, const char* title, bool alternate, float scale,
                         int touchPriority) {
    Button* button = getButton(target, handler, nullptr, nullptr, nullptr, nullptr, nullptr, touchPriority);
    if (!button)
        return nullptr;
    // The alternate set changes the pressed and normal pictures; the disabled picture is shared by
    // both sets.
    button->setBackgroundImageForState(generalBackground(alternate ? "Btn_General1S.png" : "Btn_GeneralS.png", scale),
                                       Button::kStatePressed);
    button->setBackgroundImageForState(generalBackground("Btn_GeneralU.png", scale), Button::kStateDisabled);
    button->setBackgroundImageForState(generalBackground(alternate ? "Btn_General1N.png" : "Btn_GeneralN.png", scale),
                                       Button::kStateNormal);
    button->setTitleForState(title, Button::kStateNormal);
    return button;
}

Node* getScale9Tile(Texture2D* texture, const Size& cellSize, Size& boxSize) {
    // The caller's size is rounded before the checks, so it has changed even when null is
    // returned.
    boxSize = Size(evenSize(boxSize.width), evenSize(boxSize.height));
    // Written as negated comparisons so that a NaN cell size is refused too; a plain <= 0 test
    // would let it through.
    if (!texture || !(cellSize.width > 0) || !(cellSize.height > 0))
        return nullptr;
    const Size textureSize = texture->getContentSize();
    Node* box = Node::create();
    // Both sides must be large enough. A 90 x 90 texture is shown whole for an 80 x 90 box but is
    // tiled for a 152 x 80 one. When shown whole, the node takes the texture's size, not boxSize,
    // so read the size from the node when placing things around it.
    if (textureSize.width >= boxSize.width && textureSize.height >= boxSize.height) {
        box->setContentSize(textureSize);
        if (Sprite* whole = Sprite::createWithTexture(texture)) {
            whole->setAnchorPoint(Point(0.5f, 0.5f));
            whole->setPosition(textureSize.width / 2, textureSize.height / 2);
            box->addChild(whole);
        }
        return box;
    }
    box->setContentSize(boxSize);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 29);
    box->addChild(batch);
    // The builder is a temporary; the sprites it makes stay on as children of the batch.
    TileBuilder(batch, texture, cellSize.width, cellSize.height, boxSize.width, boxSize.height).build();
    return box;
}

LabelExtShadow* getShadowLabel(const char* text, const char* font, float size, LabelType type) {
    LabelExtShadow* label = LabelExtShadow::create(text ? text : "", font ? font : "", size, Color4B{0, 0, 0, 0});
    if (!label)
        return nullptr;
    const Color4B clearWhite{255, 255, 255, 0};
    // Cases set only what differs from the label as created: plain keeps its text and outline
    // colours, while red and green keep the outline. The shadow colours all have alpha 0, as does
    // the one given at creation, so no type brings up a visible shadow.
    switch (type) {
    case kLabelTypeTeal:
        label->setStrokeColor(Color3White);
        label->setShadowColor(clearWhite);
        label->setTextColor(Color3B{14, 115, 133});
        break;
    case kLabelTypeGold:
        label->setStrokeColor(Color3B{59, 56, 54});
        label->setShadowColor(Color4B{59, 56, 54, 0});
        label->setTextColor(Color3B{242, 190, 9});
        break;
    case kLabelTypePlain:
        label->setShadowColor(clearWhite);
        break;
    case kLabelTypeRed:
        label->setShadowColor(clearWhite);
        label->setTextColor(Color3B{195, 36, 36});
        break;
    case kLabelTypeGreen:
        label->setShadowColor(clearWhite);
        label->setTextColor(Color3B{180, 246, 77});
        break;
    }
    return label;
}
