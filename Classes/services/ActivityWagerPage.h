#pragma once
// The card-flip lottery's nodes, as the events screen, its tests and the tutorial find them: the card
// table is the content layer's tag 4, the operation strip its tag 5. A prize card keeps what it shows in a
// hidden data label "status&picture&name&frame", from which a turned card is built again.

#include <string>

namespace engine {
class Node;
}
struct Activity_Lottery;

namespace wager_page {

// In the operation strip.
inline constexpr int kRefreshButtonTag = 0;
inline constexpr int kStartButtonTag = 1;
inline constexpr int kCostTextTag = 2;
inline constexpr int kCostLineTag = 3;
// In a button's face: the caption it shows.
inline constexpr int kRefreshFaceTag = 0;
inline constexpr int kGiveUpFaceTag = 1;
inline constexpr int kStartFaceTag = 2;
// In a prize card.
inline constexpr int kCardPictureTag = 0;
inline constexpr int kPrizeCaseTag = 1;
inline constexpr int kPrizeNameTag = 2;
inline constexpr int kCardDataTag = 3;
// In the prize case.
inline constexpr int kThumbnailTag = 0;

struct CardData {
    int status = 0;
    int picture = 0;
    std::string name;
    int frame = 0;
};

std::string packCardData(int status, int picture, const std::string& name, int frame);
// Zeros and an empty name for a text that is not four fields.
CardData unpackCardData(const std::string& packed);

engine::Node* makePrizeForm(int pictureId, const std::string& name, int status, bool faceUp, int frameNumber);
// Turns the card face down or up; with an entry, it shows that entry's prize from then on.
void setPrizeForm(engine::Node* card, bool faceDown, const Activity_Lottery* dressed, bool flipX);

} // namespace wager_page
