#pragma once
// The item detail popup, as little of it as the card screens need: the item's name and description, a
// close button, and (when the opener allows a change) the change-equipment button, which closes the popup
// and runs the opener's change action (the lineup's item picker). It keeps the item's id. The card screens
// open it through WorldScreens::goodsDetail.

#include "hub/HubScreen.h"

#include "engine/Scene.h"

#include <cstdint>
#include <functional>

struct Item_Details;

// Fills WorldScreens::goodsDetail.
void registerGameGoodsDetailScreen();

class GameGoodsDetail : public HubScreen {
public:
    static constexpr int kContentTag = 1;
    static constexpr int kNameTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kChangeTag = 3;

    static GameGoodsDetail* create();

    GameGoodsDetail();
    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    bool gameInit(char channel, Item_Details* item, char operations, char seat, bool change);
    void onCloseCallback(engine::Object* sender);
    void onChangeCallback(engine::Object* sender);

    std::int32_t itemId() const { return m_itemId; }
    // What the change-equipment button does after the popup has closed.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    std::int32_t m_itemId = 0;
    std::function<void()> m_onChange;
};
