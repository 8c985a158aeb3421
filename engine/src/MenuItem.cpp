/*
 * Implements the pressable items a menu holds: text, image and toggle variants over a base that
 * stores the handlers and the enabled and selected flags. The owner calls selected and unselected
 * as a touch enters and leaves, then activate, which runs the handlers of an enabled item. A label
 * item answers by zooming and recolouring, a sprite item by making one of up to three images
 * visible, and a toggle by moving on to its next sub-item. Content size follows the label, the
 * normal image or the shown sub-item, and is the area a menu tests touches against.
 */
#include "engine/MenuItem.h"

#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <cstdarg>

namespace engine {

namespace {

// Marks the zoom action so that a new zoom can find and replace the one still running.
constexpr int kZoomActionTag = 0xC0C05002;
constexpr int kNormalTag = 1, kSelectedTag = 2, kDisabledTag = 3;
constexpr int kToggleShownTag = 0xC0C05003;

// Defaults for font items created from now on; each item copies them in initWithString, so later
// changes leave existing items alone.
std::string g_fontName = "Marker Felt";
float g_fontSize = 32;

// Gives null for a null node as well as for one without colour support, so callers test the result
// instead of the node.
RGBAProtocol* rgba(Node* node) {
    return dynamic_cast<RGBAProtocol*>(node);
}

} // namespace

// ---- MenuItem ----

MenuItem* MenuItem::create() {
    return create(nullptr, nullptr);
}

MenuItem* MenuItem::create(Object* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    return initWithTarget(nullptr, nullptr);
}

bool MenuItem::initWithTarget(Object* target, SEL_MenuHandler selector) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::setTarget(Object* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
}

void MenuItem::activate() {
    if (!m_enabled)
        return;
    // A handler may remove this item from its menu; the extra reference keeps the object alive
    // until both handlers have run. The callback comes first, then the target's selector.
    RefPtr<MenuItem> keep(this);
    if (m_callback)
        m_callback(this);
    if (m_target && m_selector)
        (m_target->*m_selector)(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// The item's box in its parent's space, from position, anchor and content size alone; scale and
// rotation are not counted. At position (100, 50) with size 40 by 20 and a centred anchor, the
// origin is (80, 40).
Rect MenuItem::rect() const {
    return Rect(m_position.x - m_contentSize.width * m_anchorPoint.x,
                m_position.y - m_contentSize.height * m_anchorPoint.y, m_contentSize.width, m_contentSize.height);
}

// ---- MenuItemLabel ----

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, nullptr, nullptr);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Object* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// A null label makes this fail before anything is set up, and create then deletes the item and
// returns null.
bool MenuItemLabel::initWithLabel(Node* label, Object* target, SEL_MenuHandler selector) {
    if (!label) {
        log("engine: MenuItemLabel needs a label node; hint: create the label first");
        return false;
    }
    initWithTarget(target, selector);
    m_originalScale = 1;
    m_color = Color3White;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Passing the current label again must do nothing: the steps below would remove it from the
    // item, which could free it, and then go on using it.
    if (!label || label == m_label)
        return;
    if (m_label)
        removeChild(m_label, true);
    m_label = label;
    // With its lower left corner at the item's origin, the label fills exactly the content size
    // taken from it below, so touches match the visible text.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    // The item adopts the new label's colour as its enabled colour. This comes before
    // applyLabelColor, which would otherwise paint the label in the previous colour.
    if (RGBAProtocol* p = rgba(label))
        m_color = p->getColor();
    applyLabelColor();
}

void MenuItemLabel::setString(const std::string& text) {
    auto* p = dynamic_cast<LabelProtocol*>(m_label);
    if (!p) {
        log("engine: MenuItemLabel::setString: the label node has no text; hint: use a LabelTTF or LabelBMFont");
        return;
    }
    p->setString(text);
    // New text changes the label's size, and the touch area has to follow.
    setContentSize(m_label->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    m_disabledColor = color;
    applyLabelColor();
}

// The one place that picks between the two colours; code that changes either of them or the
// enabled flag calls it afterwards. m_color keeps the enabled colour even while the disabled one
// is shown.
void MenuItemLabel::applyLabelColor() {
    if (RGBAProtocol* p = rgba(m_label))
        p->setColor(m_enabled ? m_color : m_disabledColor);
}

void MenuItemLabel::setColor(const Color3B& color) {
    m_color = color;
    applyLabelColor();
}

void MenuItemLabel::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    if (RGBAProtocol* p = rgba(m_label))
        p->setOpacity(opacity);
}

void MenuItemLabel::activate() {
    if (!m_enabled)
        return;
    // A menu calls unselected just before this, which starts a shrinking zoom. Ending it and
    // restoring the scale at once lets the handlers see the item at its normal size.
    stopActionByTag(kZoomActionTag);
    setScale(m_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!m_enabled)
        return;
    MenuItem::selected();
    // During a zoom the current scale is an in-between value, so the remembered one is kept. With
    // an original scale of 1, a new press at 1.1 still aims for 1.2; reading the scale again would
    // aim for 1.32 and the item would grow with repeated presses.
    if (getActionByTag(kZoomActionTag))
        stopActionByTag(kZoomActionTag);
    else
        m_originalScale = getScale();
    if (Action* zoom = ScaleTo::create(0.1f, m_originalScale * 1.2f)) {
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void MenuItemLabel::unselected() {
    if (!m_enabled)
        return;
    MenuItem::unselected();
    // Takes the growing zoom away first, so that two scale actions do not pull against each other.
    stopActionByTag(kZoomActionTag);
    if (Action* zoom = ScaleTo::create(0.1f, m_originalScale)) {
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // The flag changes before the colour is applied, because applyLabelColor reads it.
    MenuItem::setEnabled(enabled);
    applyLabelColor();
}

// ---- MenuItemFont ----

void MenuItemFont::setFontSize(float size) {
    g_fontSize = size;
}
float MenuItemFont::fontSize() {
    return g_fontSize;
}
void MenuItemFont::setFontName(const std::string& name) {
    g_fontName = name;
}
const std::string& MenuItemFont::fontName() {
    return g_fontName;
}

void MenuItemFont::purgeDefaults() {
    g_fontName = "Marker Felt";
    g_fontSize = 32;
}

MenuItemFont* MenuItemFont::create(const std::string& text) {
    return create(text, nullptr, nullptr);
}

MenuItemFont* MenuItemFont::create(const std::string& text, Object* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemFont();
    if (!item->initWithString(text, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemFont::initWithString(const std::string& text, Object* target, SEL_MenuHandler selector) {
    m_fontName = g_fontName;
    m_fontSize = g_fontSize;
    LabelTTF* label = LabelTTF::create(text, m_fontName, m_fontSize);
    // A label that could not be made ends the initialization here, and create then returns null.
    return label && initWithLabel(label, target, selector);
}

void MenuItemFont::setFontSizeObj(float size) {
    m_fontSize = size;
    recreateLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    m_fontName = name;
    recreateLabel();
}

// Changes the font of the existing label in place, so the node and its colour stay, then takes
// over its new size. With a label that is not a LabelTTF, only the stored name and size change.
void MenuItemFont::recreateLabel() {
    auto* label = dynamic_cast<LabelTTF*>(m_label);
    if (!label)
        return;
    label->setFontName(m_fontName);
    label->setFontSize(m_fontSize);
    setContentSize(label->getContentSize());
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Object* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Only the normal image is required. A null selected or disabled image leaves its slot empty, and
// updateImagesVisibility falls back to the normal one.
bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target,
                                          SEL_MenuHandler selector) {
    if (!normal) {
        log("engine: MenuItemSprite needs a normal image; hint: check that the image loaded");
        return false;
    }
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Shared by the three setters: slot refers to the member that holds the image for one state, and a
// null image empties it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot)
        return;
    // Refused before the old image is removed, so the slot keeps what it had. This also catches
    // one sprite given for two states: the first setter makes it a child, and the second finds its
    // parent.
    if (image && image->getParent()) {
        log("engine: MenuItemSprite: the image already has a parent; hint: use a fresh sprite per state");
        return;
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (image) {
        // All images share the item's origin as their lower left corner, so switching between them
        // does not shift that corner.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(0, 0);
        addChild(image, 0, tag);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, kNormalTag);
    // The touch area follows the normal image alone and does not change when another state is
    // shown.
    if (m_normal)
        setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image, kDisabledTag);
}

// Picks the one image to show from the flags. A disabled item without a disabled image shows the
// normal one, even if it is also selected; the selected image needs the item enabled.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!m_enabled && m_disabled)
        shown = m_disabled;
    else if (m_enabled && m_selected && m_selectedImage)
        shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base call sets the flag that updateImagesVisibility reads, so it goes first here and in
    // the two methods below.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    m_color = color;
    // Hidden images are coloured too, so a later change of state shows the same colour. An image
    // set afterwards does not receive it.
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (RGBAProtocol* p = rgba(image))
            p->setColor(color);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (RGBAProtocol* p = rgba(image))
            p->setOpacity(opacity);
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create() {
    return createAutoreleased<MenuItemImage>();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, "", nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Object* target,
                                     SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Object* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemImage();
    if (!item->initWithNormalImage(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Needs no images, so an item made by the plain create starts empty and can be filled through the
// image setters.
bool MenuItemImage::init() {
    return initWithTarget(nullptr, nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Object* target, SEL_MenuHandler selector) {
    // Sprite::create already logs a missing file (or makes a placeholder when that is on).
    Sprite* normalSprite = normal.empty() ? nullptr : Sprite::create(normal);
    // Without a normal image the item fails, whereas an empty name for either of the others just
    // leaves that state without an image.
    if (!normalSprite)
        return false;
    Sprite* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
}

// ---- MenuItemToggle ----

MenuItemToggle::MenuItemToggle() : m_subItems(new Array()) {}

MenuItemToggle::~MenuItemToggle() {
    // Gives up the reference that came with creating the array in the constructor.
    m_subItems->release();
}

// The item list must end with a null pointer; a null first item gives a toggle without sub-items.
MenuItemToggle* MenuItemToggle::createWithTarget(Object* target, SEL_MenuHandler selector, MenuItem* item, ...) {
    MenuItemToggle* toggle = create();
    toggle->setTarget(target, selector);
    va_list args;
    va_start(args, item);
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*))
        toggle->addSubItem(next);
    va_end(args);
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    MenuItemToggle* toggle = create();
    toggle->addSubItem(item);
    return toggle;
}

MenuItemToggle* MenuItemToggle::create() {
    auto* toggle = new MenuItemToggle();
    toggle->initWithTarget(nullptr, nullptr);
    toggle->autorelease();
    return toggle;
}

bool MenuItemToggle::initWithItem(MenuItem* item) {
    initWithTarget(nullptr, nullptr);
    addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        log("engine: MenuItemToggle::addSubItem(null) ignored");
        return;
    }
    m_subItems->addObject(item);
    // The first sub-item is shown at once; later ones wait in the array until their index is
    // chosen.
    if (m_subItems->count() == 1)
        setSelectedIndex(0);
}

// The range check also covers an empty toggle, where index 0 equals the count and the result is
// null.
MenuItem* MenuItemToggle::selectedItem() const {
    if (m_selectedIndex >= m_subItems->count())
        return nullptr;
    return static_cast<MenuItem*>(m_subItems->objectAtIndex(m_selectedIndex));
}

// Makes the sub-item at index the toggle's only shown one by swapping it in as a child. An index
// out of range is logged and changes nothing. No handlers run here, so code can set the state
// without triggering them.
void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_subItems->count()) {
        log("engine: MenuItemToggle::setSelectedIndex(%u) out of range (%u items)", index, m_subItems->count());
        return;
    }
    m_selectedIndex = index;
    if (m_shown) {
        // Removed without cleanup, so the sub-item keeps its actions and timers for the next time
        // it is shown. This has to precede the parent check, or choosing the current index again
        // would be refused.
        removeChild(m_shown, false);
        m_shown = nullptr;
    }
    MenuItem* item = selectedItem();
    if (item->getParent()) {
        log("engine: MenuItemToggle: a sub-item already has a parent; hint: give the toggle fresh items");
        return;
    }
    m_shown = item;
    addChild(item, 0, kToggleShownTag);
    const Size& s = item->getContentSize();
    setContentSize(s);
    // Items start with a centred anchor, so half the size puts the sub-item exactly over the
    // toggle's area: 80 by 30 gives (40, 15).
    item->setPosition(s.width / 2, s.height / 2);
}

void MenuItemToggle::activate() {
    if (!m_enabled || m_subItems->count() == 0)
        return;
    // Moves on before the handlers run, so they read the new index. Three sub-items go 0, 1, 2 and
    // back to 0; the check for an empty array above also keeps the modulo from dividing by zero.
    // The sub-item's own handlers are not called.
    setSelectedIndex((m_selectedIndex + 1) % m_subItems->count());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem())
        item->selected();
}

// Must run before activate, as it does in a menu: activate changes the index, and the call would
// then reach a different sub-item from the one that was selected.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Reaches the hidden sub-items as well, since one of them may be shown next.
    for (Object* o : *m_subItems)
        static_cast<MenuItem*>(o)->setEnabled(enabled);
}

void MenuItemToggle::setColor(const Color3B& color) {
    m_color = color;
    for (Object* o : *m_subItems)
        static_cast<MenuItem*>(o)->setColor(color);
}

void MenuItemToggle::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (Object* o : *m_subItems)
        static_cast<MenuItem*>(o)->setOpacity(opacity);
}

} // namespace engine
