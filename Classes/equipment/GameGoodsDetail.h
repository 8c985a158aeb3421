#pragma once
// The item detail popup, as little of it as the card screens need: the item's name and description, a
// close button, and (when the opener allows a change) the change-equipment button that sends the open
// lineup to its item picker. It keeps the item's id; a change with the lineup closed only closes it.

#include "engine/Scene.h"

#include <cstdint>

struct Item_Details;

class GameGoodsDetail : public engine::Layer {
public:
    static constexpr int kContentTag = 1;
    static constexpr int kNameTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kChangeTag = 3;

    static GameGoodsDetail* create();
    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    bool gameInit(char channel, Item_Details* item, char operations, char seat, bool change);
    void setfullScreen(bool horn, bool headline, bool operation);
    void setOriginal(bool horn, bool headline, bool operation);
    void onCloseCallback(engine::Object* sender);
    void onChangeCallback(engine::Object* sender);

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuPriority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuPriority = value; }
    std::int32_t itemId() const { return m_itemId; }

private:
    std::int32_t m_itemId = 0;
    int m_menuPriority = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
};
