#pragma once
// What the tutorial's lineup steps do on the lineup, its card picker and the card strengthening screen, as a
// player's taps would: select and redraw a seat, open the picker for it, tick the picker's first card and
// confirm, and press the screens' own buttons. The screens implement these; the tutorial finds the open one
// through the hub and does nothing when it is not open.

#include <cstdint>

namespace engine {
class Node;
class Object;
} // namespace engine
struct TeamMember;

class GuidedLineup {
public:
    virtual ~GuidedLineup() = default;
    virtual void setSelectSeat(int value) = 0;
    virtual int getSelectSeat() const = 0;
    virtual void setTeamMemberShow(engine::Node* panel, TeamMember* member, int seat, int suit, bool keepSwitch) = 0;
    virtual void setSIconForm(engine::Node* icon, TeamMember* member, bool selected) = 0;
    // The card picker for a seat, the seated cards kept out, added to the lineup under tag 2.
    virtual void openCardPicker(char kind, int seat, std::int32_t targetId, int menuPriority) = 0;
    virtual void onOperationCallback(engine::Object* sender) = 0;
    virtual void onWearingCallback(engine::Object* sender) = 0;
    virtual void onIntensifyCallback(engine::Object* sender) = 0;
};

class GuidedPicker {
public:
    virtual ~GuidedPicker() = default;
    virtual std::int16_t getMaxNums() const = 0;
    virtual std::int16_t getMemberNum() const = 0;
    // The entries in list order; an index out of range reads 0 and false, and is not written.
    virtual int entryCount() const = 0;
    virtual std::int32_t entryId(int index) const = 0;
    virtual bool entrySelected(int index) const = 0;
    virtual void setEntrySelected(int index, bool selected) = 0;
    // The materialised row of the table that shows the record; null when no built cell shows it.
    virtual engine::Node* rowShowing(std::int32_t id) const = 0;
    // Recounts the ticked entries; whether the maximum is reached.
    virtual bool recount() = 0;
    // The counter "%d / %d" and one row's tick.
    virtual void setExplainForm(engine::Node* counterPanel, int ticked, int maximum) = 0;
    virtual void markRow(engine::Node* row, int index, bool selected) = 0;
    virtual engine::Node* confirmButton() const = 0;
    virtual void onSureItemCallback(engine::Object* sender) = 0;
};

class GuidedStrengthen {
public:
    virtual ~GuidedStrengthen() = default;
    virtual void onAddAutoCallback(engine::Object* sender) = 0;
    virtual void onIntensifySureCallback(engine::Object* sender) = 0;
};
