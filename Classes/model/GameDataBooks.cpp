/*
 * Decodes the achievement, task, sign-in calendar and reward centre replies. A full load builds a
 * new tree beside the old one and swaps it in only when the whole message was read, so borrowed
 * pointers into the old tree end at the swap. The smaller updates are also read completely before
 * they change records in place, and entries the model does not hold are skipped. Calendar and
 * reward centre updates then refresh their screen if it is open, and take down the wait overlay.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <string>
#include <utility>

using model_support::openScreen;
using model_support::readRewards;

namespace {

// Smallest wire sizes, so a count is checked against the bytes left before anything is built.
constexpr std::size_t kMinLabelBytes = 5;
// Id 4, schedule 4, target 4, state 1 and points 4 make 17; the other 2 are an empty string. If
// the wire layout gains or loses a field, the matching constant has to follow, or valid counts
// could be refused.
constexpr std::size_t kMinAchievementNodeBytes = 19;
// One label byte, three 4-byte numbers and one state byte: 1 + 12 + 1 = 14.
constexpr std::size_t kMinNodeUpdateBytes = 14;
// Four 4-byte numbers, an empty string (2), the state byte and an empty reward list's count byte:
// 16 + 2 + 1 + 1 = 20.
constexpr std::size_t kMinTaskBytes = 20;
// A pushed task also carries its label byte, which makes 21.
constexpr std::size_t kMinAddedTaskBytes = 21;
constexpr std::size_t kMinCalendarGroupBytes = 2;
// Id 4, two empty strings 4, status 1 and the reward count 1. Calendar kind 2 adds 8 bytes per
// reward, but the minimum has to hold for every kind.
constexpr std::size_t kMinCalendarRewardBytes = 10;
constexpr std::int8_t kCalendarKindWithMoney = 2;
// Compared with a group's position in the calendar, unlike kCalendarKindWithMoney, which is
// compared with the kind byte.
constexpr int kGroupWithoutCounters = 2;
constexpr std::int32_t kGoldIcon = 42000;
constexpr std::int32_t kExpIcon = 42001;
constexpr std::int8_t kClaimable = 1;

// One progress change, used for achievements and tasks alike; label and node are the keys of the
// two map levels.
struct NodeUpdate {
    std::int8_t label = 0;
    std::int32_t node = 0;
    std::int32_t schedule = 0;
    std::int32_t target = 0;
    std::int8_t state = 0;
};

// On false, out may already hold some entries; both callers return without applying any.
bool readNodeUpdates(ByteArray& in, std::vector<NodeUpdate>& out) {
    const std::size_t count = in.readCount8(kMinNodeUpdateBytes);
    if (in.failed())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        NodeUpdate u;
        u.label = in.read_char();
        u.node = in.read_int();
        u.schedule = in.read_int();
        u.target = in.read_int();
        u.state = in.read_char();
        out.push_back(u);
    }
    return !in.failed();
}

// Shared by the calendar and the reward centre. Null means the reward list could not be read, and
// the half-built record is freed.
std::unique_ptr<AttendanceBook_Reward> readRewardRecord(GameData& model, ByteArray& in) {
    auto reward = std::make_unique<AttendanceBook_Reward>();
    reward->rid = in.read_int();
    reward->title = in.read_string();
    reward->text = in.read_string();
    reward->istaus = in.read_char();
    if (!readRewards(model, in, reward->rewards))
        return nullptr;
    return reward;
}

} // namespace

// ---- achievements and tasks ----

void GameData::recv_Data_AchievementData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<Achievement>();
    const std::size_t labels = in.readCount8(kMinLabelBytes);
    bool complete = !in.failed();
    for (std::size_t l = 0; complete && l < labels; ++l) {
        auto label = std::make_unique<Achievement_Label>();
        label->id = in.read_char();
        label->signStr = in.read_string();
        const std::size_t nodes = in.readCount16(kMinAchievementNodeBytes);
        // Checked before the loop because a count from a failed read must not drive it.
        if (in.failed()) {
            complete = false;
            break;
        }
        for (std::size_t n = 0; n < nodes; ++n) {
            auto node = std::make_unique<Achievement_Node>();
            node->id = in.read_int();
            node->content = in.read_string();
            node->schedule = in.read_int();
            node->target = in.read_int();
            node->state = in.read_char();
            IntroduceStruct points;
            // Achievements carry a single number instead of a reward list; it goes into values[1]
            // of a lone entry.
            points.values[1] = in.read_int();
            node->rewards.push_back(std::move(points));
            // The id is copied out first, so the key does not depend on the pointer being moved in
            // the same call. try_emplace keeps the first of two nodes with the same id.
            const std::int32_t id = node->id;
            label->nodes.try_emplace(id, std::move(node));
        }
        const std::int8_t id = label->id;
        next->labels.try_emplace(id, std::move(label));
    }
    next->finished = in.read_int();
    next->total = in.read_int();
    // The node loop does not check its reads one by one; this test catches a message that ended
    // anywhere in it. Only now may the old tree be freed.
    if (complete && !in.failed()) {
        clearMemory_Achievement();
        achievement = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    // Runs after a cut message too, so the hub's loading overlay still gets this step; only a null
    // body skips it.
    loadingStep("Achievement Data is loading over");
}

void GameData::recv_Data_Achievement_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    std::vector<NodeUpdate> updates;
    if (!readNodeUpdates(*body, updates))
        return noteIncomplete(actionId);
    // Tested after decoding, so a cut message is logged even when there are no achievements to
    // update.
    if (!achievement)
        return;
    for (const NodeUpdate& u : updates) {
        Achievement_Label* label = getOneAchievement_Label(achievement->labels, u.label);
        if (label == nullptr) {
            engine::log("it is not find Debriefing_Label");
            // Only this entry is dropped; the updates after it still apply.
            continue;
        }
        Achievement_Node* node = getOneAchievement_Node(label->nodes, u.node);
        if (node == nullptr) {
            engine::log("it is not find Debriefing_Node");
            continue;
        }
        node->schedule = u.schedule;
        node->target = u.target;
        node->state = u.state;
    }
}

namespace {

// The full list passes null for labelId, since there the label encloses its tasks. A pushed task
// names its own label in a byte between id and value, so that byte must be read exactly here or
// all later fields shift.
std::unique_ptr<Debriefing_Node> readTask(GameData& model, ByteArray& in, std::int8_t* labelId) {
    auto node = std::make_unique<Debriefing_Node>();
    node->id = in.read_int();
    if (labelId != nullptr)
        *labelId = in.read_char();
    node->value = in.read_int();
    node->content = in.read_string();
    node->schedule = in.read_int();
    node->target = in.read_int();
    node->state = in.read_char();
    if (!readRewards(model, in, node->rewards))
        return nullptr;
    return node;
}

} // namespace

void GameData::recv_Data_DebriefingData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<Debriefing>();
    const std::size_t labels = in.readCount8(kMinLabelBytes);
    engine::log("DebriefingData---nums:%d", static_cast<int>(labels));
    bool complete = !in.failed();
    for (std::size_t l = 0; complete && l < labels; ++l) {
        auto label = std::make_unique<Debriefing_Label>();
        label->type = in.read_char();
        label->signStr = in.read_string();
        const std::size_t nodes = in.readCount16(kMinTaskBytes);
        if (in.failed()) {
            complete = false;
            break;
        }
        for (std::size_t n = 0; n < nodes; ++n) {
            auto node = readTask(*this, in, nullptr);
            if (!node) {
                // The break leaves just the inner loop; the cleared flag then ends the outer one
                // and stops the swap.
                complete = false;
                break;
            }
            const std::int32_t id = node->id;
            label->nodes.try_emplace(id, std::move(node));
        }
        // A label without tasks is not stored. Its type, text and count have already been read, so
        // the next label starts at the right byte.
        if (nodes == 0)
            continue;
        const std::int8_t type = label->type;
        next->labels.try_emplace(type, std::move(label));
    }
    if (complete && !in.failed()) {
        clearMemory_Debriefing();
        debriefing = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Debriefing Data is loading over");
}

void GameData::recv_Data_Debriefing_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    std::vector<NodeUpdate> updates;
    if (!readNodeUpdates(*body, updates))
        return noteIncomplete(actionId);
    if (!debriefing)
        return;
    for (const NodeUpdate& u : updates) {
        Debriefing_Label* label = getOneDebriefing_Label(debriefing->labels, u.label);
        if (label == nullptr) {
            engine::log("it is not find Debriefing_Label");
            continue;
        }
        Debriefing_Node* node = getOneDebriefing_Node(label->nodes, u.node);
        if (node == nullptr) {
            engine::log("it is not find Debriefing_Node");
            continue;
        }
        // Any state other than 0 removes the task, whereas achievements keep the node and store
        // the state. The erase frees the node, so neither it nor any borrowed pointer to it may be
        // used afterwards.
        if (u.state != 0) {
            putOutDebriefing_Node(label->nodes, u.node);
            continue;
        }
        node->schedule = u.schedule;
        node->target = u.target;
        node->state = u.state;
    }
}

void GameData::recv_Data_Debriefing_Add(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::size_t count = in.readCount16(kMinAddedTaskBytes);
    if (in.failed())
        return noteIncomplete(actionId);
    // Tasks wait here with their labels until all are read; an early return frees them and leaves
    // the model untouched.
    std::vector<std::pair<std::int8_t, std::unique_ptr<Debriefing_Node>>> added;
    for (std::size_t i = 0; i < count; ++i) {
        std::int8_t labelId = 0;
        auto node = readTask(*this, in, &labelId);
        if (!node)
            return noteIncomplete(actionId);
        added.emplace_back(labelId, std::move(node));
    }
    // A push that arrives before any full list creates the record itself.
    if (!debriefing)
        debriefing = std::make_unique<Debriefing>();
    for (auto& [labelId, node] : added) {
        // operator[] adds an empty slot for an unknown label, which must be filled at once because
        // other code uses the label pointers unchecked. A label made this way has its type but no
        // text from the server.
        auto& label = debriefing->labels[labelId];
        if (!label) {
            label = std::make_unique<Debriefing_Label>();
            label->type = labelId;
        }
        const std::int32_t id = node->id;
        // If the label already holds a task with this id, the held one stays as it is and the
        // pushed one is freed.
        label->nodes.try_emplace(id, std::move(node));
    }
}

// ---- sign-in calendar and reward centre ----

void GameData::recv_Data_AttendanceBookData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<AttendanceBook>();
    next->loginCur = in.read_char();
    next->signInCur = in.read_char();
    next->rankingCur = in.read_int();
    const std::size_t groups = in.readCount8(kMinCalendarGroupBytes);
    bool complete = !in.failed();
    for (std::size_t g = 0; complete && g < groups; ++g) {
        const std::int8_t kind = in.read_char();
        const std::size_t count = in.readCount8(kMinCalendarRewardBytes);
        if (in.failed()) {
            complete = false;
            break;
        }
        AttendanceBook::Group group;
        for (std::size_t i = 0; i < count; ++i) {
            auto reward = readRewardRecord(*this, in);
            if (!reward) {
                complete = false;
                break;
            }
            // This kind sends money and experience after the reward list; both are turned into
            // ordinary entries at its end. Money 500 and experience 30 become {42000, 500} and
            // {42001, 30} in values[1] and values[2]. A zero amount still adds its entry.
            if (kind == kCalendarKindWithMoney) {
                const std::int32_t money = in.read_int();
                const std::int32_t exp = in.read_int();
                IntroduceStruct gold;
                gold.headline = LocalizedString("Gold_Str");
                gold.values[1] = kGoldIcon;
                gold.values[2] = money;
                IntroduceStruct experience;
                experience.headline = LocalizedString("Exp_Str");
                experience.values[1] = kExpIcon;
                experience.values[2] = exp;
                reward->rewards.push_back(std::move(gold));
                reward->rewards.push_back(std::move(experience));
            }
            const std::int32_t rid = reward->rid;
            group.try_emplace(rid, std::move(reward));
        }
        // A group is found later by its position, not its kind, so wire order must be kept and an
        // empty group still takes a place.
        next->groups.push_back(std::move(group));
    }
    if (complete && !in.failed()) {
        clearMemory_AttendanceBook();
        attendanceBook = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("AttendanceBookData Data is loading over");
}

void GameData::recv_Data_AttendanceBookData_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // Read as unsigned so that a byte of -1 becomes 255 and fails the size test below, instead of
    // turning into a negative index.
    const int group = static_cast<std::uint8_t>(in.read_char());
    std::int8_t loginCur = 0;
    std::int8_t signInCur = 0;
    std::int32_t rankingCur = 0;
    // Group 2 sends no counters: its reward id follows the group byte directly. Reading them
    // anyway would swallow 6 bytes that belong to the id and status.
    if (group != kGroupWithoutCounters) {
        loginCur = in.read_char();
        signInCur = in.read_char();
        rankingCur = in.read_int();
    }
    const std::int32_t rid = in.read_int();
    const std::int8_t istaus = in.read_char();
    // A cut update changes nothing, but the overlay it was awaited under still goes.
    if (in.failed()) {
        disappear(actionId);
        return noteIncomplete(actionId);
    }
    // With no calendar loaded, or a group past its end, the update is dropped and only the overlay
    // goes.
    if (attendanceBook && group < static_cast<int>(attendanceBook->groups.size())) {
        if (group != kGroupWithoutCounters) {
            attendanceBook->loginCur = loginCur;
            attendanceBook->signInCur = signInCur;
            attendanceBook->rankingCur = rankingCur;
        }
        // An unknown reward id changes no status, but the counters above are already stored and an
        // open screen is still refreshed.
        if (AttendanceBook_Reward* reward =
                record_maps::find(attendanceBook->groups[static_cast<std::size_t>(group)], rid))
            reward->istaus = istaus;
        if (auto* screen = openScreen<AttendanceBookView>(PToGameWorld))
            screen->onRefreshInterface(attendanceBook.get(), 0);
    }
    disappear(actionId);
}

void GameData::recv_Data_Reward_CentreData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::size_t count = in.readCount8(kMinCalendarRewardBytes);
    if (in.failed())
        return noteIncomplete(actionId);
    // Two lists put the claimable rewards in front while keeping wire order inside each part:
    // statuses 0, 1, 2, 1 end up as the second, fourth, first and third reward.
    std::vector<std::unique_ptr<AttendanceBook_Reward>> claimable;
    std::vector<std::unique_ptr<AttendanceBook_Reward>> others;
    for (std::size_t i = 0; i < count; ++i) {
        auto reward = readRewardRecord(*this, in);
        if (!reward)
            return noteIncomplete(actionId);
        (reward->istaus == kClaimable ? claimable : others).push_back(std::move(reward));
    }
    auto next = std::make_unique<Reward_Centre>();
    next->reward_CentreVec = std::move(claimable);
    for (auto& reward : others)
        next->reward_CentreVec.push_back(std::move(reward));
    // Reached only when every reward was read; until here the old list is intact.
    clearMemory_Reward_Centre();
    reward_Centre = std::move(next);
}

int GameData::recv_Data_Reward_CentreData_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return 0;
    // The 16 bits are taken as signed, so 65535 becomes -1, which counts as nothing waiting and is
    // also what the caller gets back.
    const int count = static_cast<std::int16_t>(body->read_ushort());
    if (body->failed()) {
        noteIncomplete(actionId);
        return 0;
    }
    // A positive count only makes sure the record exists; its list stays empty until the full
    // reply fills it. Zero or less frees the record and every reward in it.
    if (count > 0) {
        if (!reward_Centre)
            reward_Centre = std::make_unique<Reward_Centre>();
    } else {
        clearMemory_Reward_Centre();
    }
    return count;
}

void GameData::recv_Data_Reward_CentreData_Get(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // Made before the reply is read, so the code below can use the record without null checks; a
    // new one has an empty list and the search simply finds nothing.
    if (!reward_Centre) {
        reward_Centre = std::make_unique<Reward_Centre>();
        engine::log("--创建----");
    }
    const std::int32_t rid = body->read_int();
    const std::int8_t istaus = body->read_char();
    // The claim's overlay goes whatever the reply holds: the dialog has nothing else to wait for.
    if (body->failed()) {
        disappear(actionId);
        return noteIncomplete(actionId);
    }
    engine::log("reward_Centre->reward_CentreVec.size = %d", static_cast<int>(reward_Centre->reward_CentreVec.size()));
    // The first reward with the id is the one updated. If none matches, no status or button
    // changes, but the overlay still goes.
    AttendanceBook_Reward* found = nullptr;
    for (const auto& reward : reward_Centre->reward_CentreVec) {
        engine::log("rID  = %d,iStaus  = %d,attendanceBook_Reward->rid = %d attendanceBook_Reward->istaus = %d", rid,
                    static_cast<int>(istaus), reward->rid, static_cast<int>(reward->istaus));
        if (reward->rid == rid) {
            found = reward.get();
            break;
        }
    }
    if (found != nullptr) {
        found->istaus = istaus;
        if (auto* screen = openScreen<RewardCentreView>(PToGameWorld))
            screen->setButtonState(static_cast<int>(istaus), static_cast<int>(rid));
    }
    disappear(actionId);
}
