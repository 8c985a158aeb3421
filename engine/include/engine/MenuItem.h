#pragma once
// Buttons of a Menu. An item calls its target's selector (or its function) with itself when
// activated, only while enabled. Factory functions return null when a required image is
// missing (MenuItemImage, unless placeholder art is on) or an argument is null (with a hint).

#include "engine/Containers.h"
#include "engine/LabelProtocol.h"
#include "engine/Node.h"
#include "engine/Selectors.h"

#include <functional>
#include <string>

namespace engine {

class MenuItem : public NodeRGBA {
public:
    static MenuItem* create();
    static MenuItem* create(Object* target, SEL_MenuHandler selector);
    bool init() override;
    bool initWithTarget(Object* target, SEL_MenuHandler selector);

    // Runs the callback when enabled; the item stays alive while it runs.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The item's box in the parent's space (position less the anchor offset; scale ignored).
    Rect rect() const;

    // The target is not retained: it is normally the layer that owns the menu.
    void setTarget(Object* target, SEL_MenuHandler selector);
    void setCallback(std::function<void(Object*)> callback) { m_callback = std::move(callback); }

protected:
    Object* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    std::function<void(Object*)> m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item showing a label (any node with colour; text changes need a LabelProtocol node).
// Selection zooms it; disabled it takes the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Object* target, SEL_MenuHandler selector);
    bool initWithLabel(Node* label, Object* target, SEL_MenuHandler selector);

    Node* getLabel() const { return m_label; }
    void setLabel(Node* label);
    // Ignored (with a hint) when the label has no text.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    void applyLabelColor();
    Node* m_label = nullptr;
    Color3B m_disabledColor{126, 126, 126};
    float m_originalScale = 1;
};

// A MenuItemLabel over a LabelTTF made from the default (or its own) font name and size.
class MenuItemFont : public MenuItemLabel {
public:
    static void setFontSize(float size);
    static float fontSize();
    static void setFontName(const std::string& name);
    static const std::string& fontName();
    // Back to the built-in defaults (tests, shutdown).
    static void purgeDefaults();

    static MenuItemFont* create(const std::string& text);
    static MenuItemFont* create(const std::string& text, Object* target, SEL_MenuHandler selector);
    bool initWithString(const std::string& text, Object* target, SEL_MenuHandler selector);

    void setFontSizeObj(float size);
    float fontSizeObj() const { return m_fontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& fontNameObj() const { return m_fontName; }

private:
    void recreateLabel();
    float m_fontSize = 0;
    std::string m_fontName;
};

// An item drawn by up to three nodes: normal, selected and disabled. Only the one for the
// current state is visible (normal stands in for a missing one).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Object* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Object* target,
                                  SEL_MenuHandler selector);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Object* target, SEL_MenuHandler selector);

    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// A MenuItemSprite whose images are loaded from files ("" for none).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Object* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Object* target, SEL_MenuHandler selector);
    bool init() override;
    // False when the normal image cannot be loaded.
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Object* target, SEL_MenuHandler selector);
};

// Cycles through sub-items; activation moves to the next one, then calls the callback.
class MenuItemToggle : public MenuItem {
public:
    // The list ends at the first null.
    static MenuItemToggle* createWithTarget(Object* target, SEL_MenuHandler selector, MenuItem* item, ...);
    static MenuItemToggle* create(MenuItem* item);
    static MenuItemToggle* create();
    bool initWithItem(MenuItem* item);

    void addSubItem(MenuItem* item);
    Array* getSubItems() const { return m_subItems; }
    unsigned int getSelectedIndex() const { return m_selectedIndex; }
    // Out of range: ignored with a hint.
    void setSelectedIndex(unsigned int index);
    MenuItem* selectedItem() const;

    MenuItemToggle();
    ~MenuItemToggle() override;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

private:
    Array* m_subItems;
    unsigned int m_selectedIndex = 0;
    Node* m_shown = nullptr;
};

} // namespace engine
