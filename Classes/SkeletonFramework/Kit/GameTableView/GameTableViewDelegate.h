#pragma once
// Receiver of a GameTableView's reports. Every operation has a default: the two questions
// (notifyForIndex, shiftForIndex) accept, the reports do nothing. Row arguments are row tags,
// -1 meaning "no row".

namespace engine {
class Touch;
}

class GameTableView;

class GameTableViewDelegate {
public:
    virtual ~GameTableViewDelegate() = default;
    // A tap on a row; false refuses the selection (current and previous index stay).
    virtual bool notifyForIndex(GameTableView*, int /*currentIndex*/, int /*row*/) { return true; }
    // A tap that hit no row.
    virtual void notifyUnForIndex(GameTableView*) {}
    // A lifted row dropped on another; false refuses the swap and sends the row home.
    virtual bool shiftForIndex(GameTableView*, int /*source*/, int /*target*/) { return true; }
    virtual void shiftDidEnd(GameTableView*, int /*tag*/) {}
    virtual void shiftDidScroll(GameTableView*, int /*tag*/) {}
    virtual void shiftDidPress(GameTableView*, int /*row*/) {}
    virtual void rollDidPopup(GameTableView*, engine::Touch*) {}
    virtual void rollDidScroll(GameTableView*, engine::Touch*) {}
    virtual void rollDidPress(GameTableView*, engine::Touch*, int /*row*/) {}
};
