#pragma once
// The card detail view: one card's art, values, skills, attributes and introduction in a scrolling
// column, with the four operations its opener enables (strengthen, evolve, replace, take off) and the
// drop query. It keeps the card's ids, not the record: the operations look the card up again and close
// the view when it is gone. Take off on the leading seat sends nothing and queues a notice.

#include "hub/DetailPopup.h"

#include <cstdint>

struct Card_Details;

class GameCardsDetail : public DetailPopup {
public:
    static constexpr int kCloseTag = 2;
    // Column children.
    static constexpr int kBackdropTag = 0;
    static constexpr int kLargeCardTag = 1;
    static constexpr int kValueFrameTag = 2;
    static constexpr int kSkills0Tag = 3;
    static constexpr int kSkills1Tag = 4;
    static constexpr int kAttributesTag = 5;
    static constexpr int kIntroTag = 6;
    static constexpr int kQueryTag = 10;
    static constexpr int kSectionBodyTag = 1;
    static constexpr float kMinSectionHeight = 48;

    static GameCardsDetail* create();
    GameCardsDetail();
    ~GameCardsDetail() override;

    bool init() override;
    void onEnter() override;

    // allOps enables all four operations; else cardOps enables strengthen and evolve.
    bool gameInit(char channel, Card_Details* card, char allOps, char seat, bool cardOps);
    void onCloseCallback(engine::Object* sender);
    void onOperationCallback(engine::Object* sender);
    void onQueryCallback(engine::Object* sender);
    void clearMemory() {}

    void scrollViewDidScroll(engine::ScrollView* view) override;

    virtual Card_Details* getPTO() const { return m_card; }
    virtual void setPTO(Card_Details* value) { m_card = value; }
    virtual signed char getSeat() const { return m_seat; }
    virtual void setSeat(signed char value) { m_seat = value; }
    virtual char getChannel() const { return m_channel; }
    virtual void setChannel(char value) { m_channel = value; }

private:
    float addSection(engine::Node* column, engine::Node* body, const char* titleKey, int tag, bool bodyAtTop, float y);
    engine::Node* makeAttributes(float innerWidth);
    engine::Node* makeSkills(bool second, float innerWidth);
    engine::Node* makeIntroduction(float innerWidth);
    engine::Node* makeLargeCard();
    engine::Node* makeValueFrame();
    void drawValueArt(engine::Node* box);
    void rebuildButtons();
    void openReplacePicker();
    void takeOff();

    Card_Details* m_card = nullptr;
    std::int32_t m_cardId = 0;
    std::int32_t m_tableId = 0;
    signed char m_seat = 0;
    char m_channel = 0;
    bool m_allOps = false;
    bool m_cardOps = false;
    int m_builtPriority = 0;
};
