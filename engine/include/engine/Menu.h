#pragma once
// A layer of MenuItems that turns single touches into item activations. It registers as a
// swallowing targeted delegate at kMenuHandlerPriority (settable) and claims a touch only when
// it begins on a visible, enabled item while the menu itself is visible and enabled.
// Children that are not MenuItems are drawn but never touched.

#include "engine/Containers.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace engine {

inline constexpr int kMenuHandlerPriority = -128;
inline constexpr float kDefaultMenuPadding = 5;

class Menu : public Layer, public RGBAProtocol {
public:
    // Menu::create(a, b, c, nullptr): the list ends at the first null.
    static Menu* create(MenuItem* item, ...);
    static Menu* create();
    static Menu* createWithArray(Array* items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(Array* items);

    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Stacks the items top to bottom (left to right) around the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultMenuPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultMenuPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The item being pressed, if any.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return m_opacity; }

private:
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShown() const;
    void select(MenuItem* item);

    bool m_enabled = true;
    bool m_tracking = false;
    int m_trackedTouch = -1;
    RefPtr<MenuItem> m_selectedItem;
    Color3B m_color = Color3White;
    std::uint8_t m_opacity = 255;
};

} // namespace engine
