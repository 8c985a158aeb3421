#pragma once
// The events screen's claim pages: the stamina altar, the VIP gift and the month card, with the reward
// icon and the reward panel that they and the VIP privileges share. A claim button is enabled only while
// the server's state is 1; every other state (0, 2 after a claim, anything) leaves it disabled. Missing
// art keeps the placeholder sizes; nothing here fails.

#include "net/IntroduceStruct.h"

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <vector>

class Button;
class GameTableViewDelegate;
struct ActivityData;

namespace engine {
class Node;
class Object;
} // namespace engine

namespace activity_forms {

// In a reward icon.
inline constexpr int kIconFrameTag = 0;
inline constexpr int kIconPictureTag = 1;
inline constexpr int kIconNameTag = 2;
inline constexpr int kIconCountTag = 3;
// In a reward panel.
inline constexpr int kPanelBackTag = 0;
inline constexpr int kPanelTitleTag = 1;
inline constexpr int kPanelStripTag = 2;
inline constexpr int kPanelClaimTag = 3;
inline constexpr int kPanelDaysTag = 5;
// In the stamina altar's page.
inline constexpr int kSourceTextTag = 0;
inline constexpr int kSourceClaimTag = 1;
inline constexpr int kSourceFirstEffectTag = 2;
// In the VIP gift's page.
inline constexpr int kBannerTag = 0;
inline constexpr int kCaptionTag = 1;
inline constexpr int kExplainTag = 2;
inline constexpr int kVipPanelTag = 3;
// In the month card's page.
inline constexpr int kMonthTextTag = 1;
inline constexpr int kMonthBuyTag = 2;
inline constexpr int kMonthBadgeTag = 3;
inline constexpr int kMonthPanelTag = 4;

// Reward panel kinds: the VIP gift's claims 10188, the month card's 10193 and shows the day count.
inline constexpr int kVipGiftKind = 0;
inline constexpr int kMonthCardKind = 1;

inline constexpr const char* kMonthAtlas = "forGui/month";

// `face` with the caption picture centred on it; `face` again.
engine::Node* captioned(engine::Node* face, const char* caption);
// The server's state 1 alone means "claim now".
bool claimable(int state);
// Disables the claim button unless `state` is 1; nothing for a node that is not a button.
void setClaimState(engine::Node* button, int state);
// The reward panel's claim button of a page node, at `path` of tags; null when it is gone.
Button* buttonAt(engine::Node* from, std::initializer_list<int> path);
// The vertical step of the claim pages: (window height - 480) / 8.
float pageStep();

// The claim button: "b6" faces, "b13" when disabled, the "f41" caption on each; enabled for state 1.
Button* makeClaimButton(engine::Object* target, engine::SEL_MenuHandler claim, int state);
// A "forGui/b3" button with `caption` centred on it.
Button* makeCaptionButton(engine::Object* target, engine::SEL_MenuHandler handler, engine::Node* caption);
// A reward panel's frame, sized to `back`: `inner` centred on it and `heading` at the top.
engine::Node* makePanelShell(engine::Node* back, engine::Node* inner, engine::Node* heading, int backTag,
                             int headingTag);
// The VIP pages' head: `banner` at the top right, the "month08" caption under it and the explanation
// button (`explainCaption` on it). Returns the height below them where the page goes on.
float addVipHead(engine::Node* page, engine::Node* banner, engine::Node* explainCaption, engine::Object* target,
                 engine::SEL_MenuHandler explain);

// One reward: quality frame, picture, name, count "X%d".
engine::Node* makeIconFrom(const IntroduceStruct& reward);
// The icons side by side in a horizontal scroll view of `view` size, lower-left at the origin.
engine::Node* makeRewardStrip(const std::vector<IntroduceStruct>& rewards, const engine::Size& view,
                              GameTableViewDelegate* delegate);
// The framed panel with its title, the reward strip (only when there are rewards) and the claim button,
// which calls `claim` on `target`; the month card's kind shows the day count.
engine::Node* makeRewardFrom(const std::vector<IntroduceStruct>& rewards, int state, const char* background,
                             const char* inner, const char* title, int kind, engine::Object* target,
                             engine::SEL_MenuHandler claim, GameTableViewDelegate* delegate);

// Page 2: the altar's text, its claim button (`claim`) and its looping effects.
engine::Node* makeSourceForm(const engine::Size& size, int state, engine::Object* target,
                             engine::SEL_MenuHandler claim);
// Page 3: banner, caption, the explanation button (`explain`) and the VIP gift's reward panel (`claim`).
engine::Node* makeVipRewardFrom(const engine::Size& size, const ActivityData& data, engine::Object* target,
                                engine::SEL_MenuHandler claim, engine::SEL_MenuHandler explain,
                                GameTableViewDelegate* delegate);
// Page 4: banner, texts, the buy button (`buy`), badge and the month card's reward panel (`claim`).
engine::Node* makeMonthRewardFrom(const engine::Size& size, const ActivityData& data, engine::Object* target,
                                  engine::SEL_MenuHandler claim, engine::SEL_MenuHandler buy,
                                  GameTableViewDelegate* delegate);

} // namespace activity_forms
