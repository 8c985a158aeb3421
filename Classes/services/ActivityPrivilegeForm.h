#pragma once
// The events screen's VIP privileges page: one reward package per VIP level 0 to 15, browsed with two
// arrows, claimable while the server's state for the level is 1. A level the model holds no entry for
// shows an empty package with its claim disabled; the arrows never leave 0 to 15.

#include "services/ActivityRewardForms.h"

#include "net/IntroduceStruct.h"

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <string>
#include <vector>

namespace privilege_form {

inline constexpr int kMinLevel = 0;
inline constexpr int kMaxLevel = 15;
// In the page: the head the VIP gift's page has too, then the panel.
inline constexpr int kBannerTag = activity_forms::kBannerTag;
inline constexpr int kCaptionTag = activity_forms::kCaptionTag;
inline constexpr int kExplainTag = activity_forms::kExplainTag;
inline constexpr int kPanelTag = 3;
// In the privilege panel: a reward panel's frame, strip and claim, then the arrows and the level.
inline constexpr int kBackTag = activity_forms::kPanelBackTag;
inline constexpr int kTitleTag = activity_forms::kPanelTitleTag;
inline constexpr int kTitleDigitsTag = 0;
inline constexpr int kStripTag = activity_forms::kPanelStripTag;
inline constexpr int kClaimTag = activity_forms::kPanelClaimTag;
inline constexpr int kLeftTag = 4;
inline constexpr int kRightTag = 5;
inline constexpr int kLevelTag = 6;

inline constexpr const char* kAtlas = "forGui/privilege";

// What the page's buttons call, and the reward strips' table delegate.
struct Handlers {
    engine::Object* target = nullptr;
    engine::SEL_MenuHandler claim = nullptr;
    engine::SEL_MenuHandler left = nullptr;
    engine::SEL_MenuHandler right = nullptr;
    engine::SEL_MenuHandler explain = nullptr;
    GameTableViewDelegate* delegate = nullptr;
};

// The level the page opens at: the player's, kept within 0 to 15.
int openingLevel(int playerLevel);
// The level `step` away from `level`; -1 when that lies outside 0 to 15.
int steppedLevel(int level, int step);
// The level's claim state, 0 without an entry.
int stateOf(const ActivityData& data, int level);
// The level's rewards, none without an entry.
std::vector<IntroduceStruct> rewardsOf(const ActivityData& data, int level);

// Page 5 showing `level`.
engine::Node* makePrivilegeFrom(const engine::Size& size, const ActivityData& data, int level,
                                const Handlers& handlers);
// The package panel: frames, level digits, reward strip (only with rewards), claim, arrows, level label.
engine::Node* privilegeReward(const std::vector<IntroduceStruct>& rewards, int state, const char* background,
                              const char* inner, const char* title, const char* arrow, const char* arrowPressed,
                              int level, const Handlers& handlers);
// Shows another level on the panel; a panel built without a strip stays without one.
void setprivilegeReward(engine::Node* panel, const std::vector<IntroduceStruct>& rewards, int state, int level,
                        GameTableViewDelegate* delegate);
// The level on display, from the panel's hidden label; -1 without a panel.
int shownLevel(engine::Node* panel);
// The page's claim button follows the state of the level on display.
void setPrivilegeFrom(engine::Node* page, const ActivityData& data);
// The privilege explanation's texts of a level: the common one, then the level's two.
std::vector<std::string> explainTexts(int level);

} // namespace privilege_form
