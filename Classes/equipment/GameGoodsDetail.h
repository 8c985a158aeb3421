#pragma once
// The item detail popup, as little of it as the card screens need: the item's name and description, a
// close button, and (when the opener allows a change) the change-equipment button that sends the open
// lineup to its item picker. It keeps the item's id; a change with the lineup closed only closes it.

#include "hub/HubScreen.h"

#include "engine/Scene.h"

#include <cstdint>

struct Item_Details;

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

private:
    std::int32_t m_itemId = 0;
};
