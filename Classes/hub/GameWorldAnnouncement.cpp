// The hub's handler of reply 10145: the announcement board on the panel layer.
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "hub/GameExplain.h"
#include "net/ByteArray.h"
#include "net/IntroduceStruct.h"

#include "engine/Director.h"
#include "engine/Log.h"

#include <vector>

using namespace engine;

namespace {

// Two empty texts.
constexpr std::size_t kMinNoticeBytes = 2 + 2;

// The notices, or false when the reply cannot be read whole.
bool readNotices(ByteArray& in, std::vector<IntroduceStruct>& notices) {
    const std::size_t count = in.readCount8(kMinNoticeBytes);
    // A failed read ends the loop, but the notice it interrupted is still appended, so the vector
    // is only usable when the result is true.
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct notice;
        notice.headline = in.read_string();
        notice.content = in.read_string();
        notices.push_back(notice);
    }
    return !in.failed();
}

} // namespace

// A null reply skips the reading and still opens a board, with no notices; a reply cut short is
// logged and returns before a board is made.
void GameWorld::recv_Data_Open_Announcement(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    std::vector<IntroduceStruct> notices;
    if (reply != nullptr && !readNotices(*reply, notices))
        return log("GameWorld: the announcements of reply %d are cut short", static_cast<int>(actionId));
    Node* panels = getShowingExtForm();
    GameExplain* board = GameExplain::create();
    if (panels == nullptr || board == nullptr)
        return;
    // Touch priorities with lower values are asked first, so -129 comes ahead of kTouchPriority,
    // -128.
    board->setMenuHandlerPriorityAsRewrite(kControlTouchPriority);
    board->gameInit_Announcement(notices);
    board->setAnchorPoint(Point(0.5f, 0.5f));
    // With the anchor ignored, the position would set the lower left corner; this way a 320 wide
    // window puts the board's middle at x 160.
    board->ignoreAnchorPointForPosition(false);
    const Size window = Director::getInstance()->getWinSize();
    board->setPosition(Point(window.width / 2, window.height / 2));
    panels->addChild(board);
}
