#pragma once
// One reward of a clearing reply: a card or an item the result screen shows in its grid. The entry owns
// its record; clearMemory frees it, and so does the destructor.

#include <cstdint>
#include <memory>
#include <string>

struct Card_Details;
struct Item_Details;

class Spoils_0 {
public:
    static constexpr std::int8_t kCard = 0;
    static constexpr std::int8_t kItem = 1;

    Spoils_0();
    ~Spoils_0();
    Spoils_0(const Spoils_0&) = delete;
    Spoils_0& operator=(const Spoils_0&) = delete;

    // Name and quality are copied from the record.
    static std::unique_ptr<Spoils_0> ofCard(std::unique_ptr<Card_Details> card);
    static std::unique_ptr<Spoils_0> ofItem(std::unique_ptr<Item_Details> item);

    std::int8_t getKind() const { return m_kind; }
    Card_Details* getCard() const { return m_card.get(); }
    Item_Details* getItem() const { return m_item.get(); }
    const std::string& getName() const { return m_name; }
    std::int8_t getQuality() const { return m_quality; }

    // Frees the record; the entry keeps its kind, name and quality.
    void clearMemory();

private:
    std::int8_t m_kind = kCard;
    std::unique_ptr<Card_Details> m_card;
    std::unique_ptr<Item_Details> m_item;
    std::string m_name;
    std::int8_t m_quality = 0;
};
