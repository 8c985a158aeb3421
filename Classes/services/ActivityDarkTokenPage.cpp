// Page 1 of the events screen: the dark-token board. It shows only what the server sends: a titled list
// of lines, five texts and a publish button; a publish reply adds one line and new texts.
#include "services/ActivityDarkTokenPage.h"
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/GameData.h"
#include "model/records/ActivityData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"

#include <algorithm>
#include <array>

using namespace engine;
using screen_kit::child;

namespace {

constexpr const char* kUiFont = "fonts/FZLBJW--GB1-0.ttf";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
// The wait is shown under this ID and taken down with the ID the reply brings, so the two have to
// agree.
constexpr int kPublishReply = 10184;
constexpr float kBoardDrop = 8;
constexpr float kRowGap = 12;
const Color3B kWhite{255, 255, 255};

// The pointer is borrowed from the model and is null until both the events record and its
// dark-token part exist, so callers test it each time.
Activity_DarkToken* board() {
    ActivityData* events = GameData::getInstance()->activityData.get();
    return events ? events->darkToken.get() : nullptr;
}

// Height beyond a 480-point window: 88 for 568, 0 for 480, negative for a shorter one.
float extraHeight() {
    return screen_kit::winSize().height - 480;
}

// Null when the node under the tag is absent or is not a ScrollView; fillLines accepts that.
ScrollView* lineList(GameActivity& screen) {
    return dynamic_cast<ScrollView*>(child(screen.pageBody(), dark_token_page::kLinesTag));
}

LabelTTF* titleLabel(const std::string& text) {
    LabelTTF* title = LabelTTF::create(text, kUiFont, 14);
    if (title != nullptr)
        title->setColor(kWhite);
    return title;
}

// Hangs the title from the middle of the board's top edge, 4 points down. redraw calls it again
// once the text has changed.
void placeTitle(Node* boardNode, Node* title) {
    if (boardNode == nullptr || title == nullptr)
        return;
    const Size size = boardNode->getContentSize();
    screen_kit::place(title, Point(0.5f, 1), Point(size.width / 2, size.height - 4));
}

// Fills the list's container with one label per line from the top and shows the first line.
void fillLines(ScrollView* list, const std::vector<std::string>& lines) {
    // Works in two passes, because the container's height has to be known before a line can be
    // placed from its top. Old lines go first, so a refill never stacks on the previous one.
    Node* container = list ? list->getContainer() : nullptr;
    if (container == nullptr)
        return;
    container->removeAllChildrenWithCleanup(true);
    std::vector<Node*> made;
    float stacked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Node* line = screen_kit::label(lines[i], 12, kWhite);
        if (line == nullptr)
            continue;
        stacked += line->getContentSize().height + (made.empty() ? 0 : dark_token_page::kLineGap);
        container->addChild(line, static_cast<int>(i), static_cast<int>(i));
        made.push_back(line);
    }
    const Size view = list->getViewSize();
    // The container is at least as high as the view, so a short list still starts at the top edge
    // instead of the bottom.
    const float height = std::max(view.height, stacked);
    container->setContentSize(Size(container->getContentSize().width, height));
    float top = height;
    for (Node* line : made) {
        screen_kit::place(line, Point(0, 1), Point(4, top));
        top -= line->getContentSize().height + dark_token_page::kLineGap;
    }
    list->setContentSize(container->getContentSize());
    // The view size was read before the content size changed and is written back here, so the
    // visible window keeps its dimensions.
    list->setViewSize(view);
    // With a view of 100 and lines of 150 the offset is -50, which brings the container's top to
    // the view's top; when the lines fit it is 0.
    list->setContentOffset(Point(0, view.height - height));
}

Node* makeDarkTokenForm(const Size& size, const Activity_DarkToken& token) {
    Node* form = Node::create();
    form->setContentSize(size);
    Node* frame = screen_kit::scale9Box("forGui/squared3", size);
    screen_kit::centreIn(frame, form);
    form->addChild(frame, dark_token_page::kFrameTag, dark_token_page::kFrameTag);
    LabelTTF* title = titleLabel(token.title);
    float titleHeight = 0;
    if (title != nullptr) {
        placeTitle(form, title);
        titleHeight = title->getContentSize().height;
        form->addChild(title, dark_token_page::kTitleTag, dark_token_page::kTitleTag);
    }
    // Leaves 4 points under the list and room for the title above. With a height of 120 and a
    // title of 16 the view is 92, so the list ends at 96 and the title starts at 100. The clamp
    // stops a very low board from giving a negative height.
    const Size view(size.width, std::max(0.0f, size.height - 4 - titleHeight - 8));
    Node* container = LayerColor::create(Color4B{0, 0, 0, 0}, size.width - 8, view.height);
    ScrollView* list = ScrollView::create(view, container);
    list->setDirection(kScrollViewDirectionVertical);
    list->setTouchPriority(kControlPriority);
    list->setPosition(0, 4);
    form->addChild(list, dark_token_page::kLinesTag, dark_token_page::kLinesTag);
    fillLines(list, token.lines);
    return form;
}

// The text is escaped so that markup characters in it show as plain characters; redraw has to
// escape in the same way.
LabelExtHTML* fieldLabel(const std::string& text, float width) {
    return LabelExtHTML::create(escapeMarkup(text), Size(width, 0), 1, kUiFont, 14, kWhite, kControlPriority, false, 1);
}

// The order is the order of the tags 0 to 4, on which both the building loop and redraw rely. The
// pointers lead into `token` and must not outlive it.
std::array<const std::string*, 5> fieldTexts(const Activity_DarkToken& token) {
    return {&token.topLeftText, &token.topRightText, &token.middleText, &token.bottomLeftText, &token.bottomRightText};
}

Node* makeDarkTokenOperationForm(GameActivity& screen, const Size& size, const Activity_DarkToken& token) {
    Node* form = Node::create();
    form->setContentSize(size);
    const float half = size.width / 2;
    const auto texts = fieldTexts(token);
    // Row centres from the top: two paired rows around the middle one.
    float y = size.height - kRowGap - extraHeight() / 8;
    const float xs[5] = {size.width / 4, size.width * 3 / 4, size.width / 2, size.width / 4, size.width * 3 / 4};
    const int rows[5] = {0, 0, 1, 2, 2};
    float rowTop[3] = {};
    // Each row lies 28 points below the one before. For a form 200 high and 88 points of extra
    // height the rows start at 177, 149 and 121, and y ends at 93 for the button.
    for (int r = 0; r < 3; ++r) {
        rowTop[r] = y;
        y -= 16 + kRowGap;
    }
    for (int i = 0; i < 5; ++i) {
        LabelExtHTML* field = fieldLabel(*texts[static_cast<std::size_t>(i)], i == 2 ? 0 : half);
        if (field == nullptr)
            continue;
        screen_kit::place(field, Point(0.5f, 1), Point(xs[i], rowTop[rows[i]]));
        // The loop index is also the tag by which redraw finds the text again.
        form->addChild(field, i, i);
    }
    Node* face = screen_kit::picture("forGui/b1", "png", Size(100, 36));
    Node* caption = screen_kit::picture("forGui/f72", "png", Size(60, 20));
    screen_kit::centreIn(caption, face);
    face->addChild(caption);
    if (Button* publish =
            screen_kit::faceButton(&screen, menu_selector(GameActivity::onPublishedCallback), face, kControlPriority)) {
        // In a low form y can fall under half the button's height; the maximum then rests the
        // button on the form's lower edge.
        publish->setPosition(size.width / 2, std::max(publish->getContentSize().height / 2, y));
        form->addChild(publish, dark_token_page::kPublishTag, dark_token_page::kPublishTag);
    }
    return form;
}

} // namespace

namespace dark_token_page {

// Adds the board and then the operation part, which gets the height left under the board. Without
// a content layer or a board record the page stays empty.
void build(GameActivity& screen) {
    Node* layer = screen.content();
    const Activity_DarkToken* token = board();
    if (layer == nullptr || token == nullptr)
        return;
    const Size window = screen_kit::winSize();
    const float contentWidth = layer->getContentSize().width;
    // The width beyond 320 is taken off again: content of 304 in a 320 window and content of 344
    // in a 360 window both give a board 288 wide. The height is 120 plus half the extra height, so
    // 164 in a 568 window.
    const Size boardSize(contentWidth - 16 - (window.width - 320), extraHeight() / 2 + 120);
    const float top = screen.getTempPosY() - kBoardDrop;
    screen.addPageNode(makeDarkTokenForm(boardSize, *token), GameActivity::kPageBodyTag, top);
    const Size rest(contentWidth, std::max(0.0f, top - boardSize.height));
    screen.addPageNode(makeDarkTokenOperationForm(screen, rest, *token), GameActivity::kPageOperationsTag,
                       top - boardSize.height);
}

// Changes texts in the nodes that build made and leaves the button alone. It does nothing before
// the page body exists, and a missing label is passed over.
void redraw(GameActivity& screen) {
    const Activity_DarkToken* token = board();
    Node* form = screen.pageBody();
    if (token == nullptr || form == nullptr)
        return;
    if (auto* title = dynamic_cast<LabelTTF*>(child(form, kTitleTag))) {
        title->setString(token->title);
        placeTitle(form, title);
    }
    fillLines(lineList(screen), token->lines);
    const auto texts = fieldTexts(*token);
    for (int i = 0; i < 5; ++i)
        if (auto* field = dynamic_cast<LabelExtHTML*>(child(screen.pageOperations(), i)))
            field->setString(escapeMarkup(*texts[static_cast<std::size_t>(i)]));
}

void onPublish(GameActivity&) {
    GameGc::show(kPublishReply);
    GameApp::send_Data_Activity_DarkToken_Publicise(0);
}

void recvPublicise(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    Activity_DarkToken* token = board();
    if (reply != nullptr && token != nullptr) {
        // All five texts are read into a buffer before the model is touched, so a reply that
        // breaks off leaves the board as it was.
        std::array<std::string, 5> read;
        for (std::string& text : read)
            text = reply->read_string();
        if (reply->failed()) {
            log("GameActivity: the published line does not read whole");
        } else {
            token->lines.push_back(read[0]);
            token->topLeftText = read[1];
            // The reply has no text for this field, so the old one is dropped rather than kept
            // beside the new texts.
            token->topRightText.clear();
            token->middleText = read[2];
            token->bottomLeftText = read[3];
            token->bottomRightText = read[4];
            screen.onRefreshInterface(screen.data(), GameActivity::kDarkTokenPage);
        }
    }
    // Runs on every path, including a null or broken reply, so that the wait does not stay up.
    GameGc::disappear(actionId, false);
}

} // namespace dark_token_page
