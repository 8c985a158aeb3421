#pragma once
// What the tutorial's steps do on the screens they lead through, as a player's taps would: the battle
// screen's speed, auto-battle and fight buttons and its forced end; what a prompt reads of the battle's result
// screen; the campaign map's pop-in, its section list, the story of a section and the unfolding of a row. The screens
// implement these; the tutorial finds the open one through the hub and does nothing when it is not open.

#include <cstdint>

namespace engine {
class Node;
class Object;
} // namespace engine
struct CopyFb_Chapter;
struct WorldCopyFBData;

class GuidedBattle {
public:
    virtual ~GuidedBattle() = default;
    virtual void onRateCallback(engine::Object* sender) = 0;
    virtual void onTrusteeshipCallback(engine::Object* sender) = 0;
    virtual void onFightCallback(engine::Object* sender) = 0;
    virtual void forceEndBattle(bool unused) = 0;
};

class GuidedResult {
public:
    virtual ~GuidedResult() = default;
    virtual bool getRec() const = 0;
    virtual std::int8_t getChannel() const = 0;
    virtual std::int8_t getDifficultyValue() const = 0;
    virtual std::int32_t getChapterID() const = 0;
    virtual std::int32_t getSectionID() const = 0;
};

class GuidedCampaign {
public:
    virtual ~GuidedCampaign() = default;
    virtual void makeOneAction() = 0;
    virtual bool gameInit_Barrier(WorldCopyFBData* data, CopyFb_Chapter* chapter, char forGui) = 0;
    // False when the section is not waiting for its story.
    virtual bool iShowPlaySomeOne(CopyFb_Chapter* chapter, int index) = 0;
    // Folds the unfolded row and unfolds row `index`, as a tap on its head does.
    virtual void unfoldSection(int index) = 0;
    // A row of the section list; null when missing.
    virtual engine::Node* sectionRow(int index) const = 0;
    // The unfolded row's index, -1 when none.
    virtual int getPreviousIndex() const = 0;
    virtual void setPreviousIndex(int value) = 0;
};

// The events screen as chapters 13 and 16 drive it: the lottery's refresh and start buttons and the month
// card's claim, as taps on them would.
class GuidedActivity {
public:
    virtual ~GuidedActivity() = default;
    virtual void onRefreshPrizeCallback(engine::Object* sender) = 0;
    virtual void onStartPrizeCallback(engine::Object* sender) = 0;
    virtual void onMonthGetCallback(engine::Object* sender) = 0;
    // A lottery round under way, and its shuffle still running (card taps wait for its end).
    virtual bool getDrawPrize() const = 0;
    virtual bool getShuffling() const = 0;
};

class GuidedCrafting {
public:
    virtual ~GuidedCrafting() = default;
    // The compound button, as a tap on it does.
    virtual void onCompoundCallback(engine::Object* sender) = 0;
};
