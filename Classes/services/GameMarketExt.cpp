/*
 * Runs the buy dialog, from choosing a count to sending the purchase. makeBuyMenu stores the
 * offer's figures and builds the controls. Plus, minus and typed input all end in showCount, which
 * brings the count into range and redraws the box, total and tip. The buy button joins the first
 * bundled entry and the count into one command, sends it and closes. The opener therefore has to
 * call both makeBuyMenu and setBundledVariate before the player can buy.
 */
#include "services/GameMarketExt.h"

#include "services/MarketKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "net/GameApp.h"

#include "engine/Log.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::at;
using screen_kit::child;
using screen_kit::picture;

namespace {

const Size kBackdropFallback{280, 200};
const Size kRowSize{264, 24};
const Size kTotalSize{264, 32};
const Color3B kWhite{255, 255, 255};

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

LabelExtHTML* richLabel(const std::string& text, float size, const Size& wrap, int alignment, int priority) {
    return LabelExtHTML::create(text, wrap, alignment, kUiFont, size, kWhite, priority, false, 1);
}

// The caption is a child centred on the face, so it moves with the button; a null caption leaves
// the face plain, as for the close button. Callers test the result before placing it.
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* face, const char* caption, int priority) {
    Node* back = picture(face, "png", Size(90, 34));
    if (caption != nullptr) {
        Node* text = picture(caption, "png", Size(40, 16));
        text->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
        back->addChild(text, 0, 0);
    }
    return screen_kit::faceButton(target, handler, back, priority);
}

} // namespace

GameMarketExt* GameMarketExt::create() {
    return createAutoreleased<GameMarketExt>();
}

GameMarketExt::GameMarketExt() : HubPanel("GameMarketExt") {}

bool GameMarketExt::init() {
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kContentTag);
}

// Entries are appended but only the front one is read, so with several the first decides what is
// bought.
void GameMarketExt::setBundledVariate(const SecondVariate& entry) {
    m_entries.push_back(entry);
}

Node* GameMarketExt::panel() const {
    return child(getChildByTag(kContentTag), kPanelTag);
}

// Walks from the panel through the stepper and the count box. Null while the tree is not built or
// if the box could not be created, so showCount tests it.
EditBox* GameMarketExt::input() const {
    return dynamic_cast<EditBox*>(at(panel(), {kStepperTag, kCountBoxTag, kInputTag}));
}

// With m_ilimit 1 a limit of 5 gives 5; with m_ilimit 0 the same limit is ignored and kUnlimited
// applies. A limit of 0 must not be returned as it is, because std::clamp from 1 to 0 is
// undefined.
int GameMarketExt::maxCount() const {
    // A limit of 0 or less caps nothing; the box holds three digits either way.
    if (m_ilimit == 1 && m_limit > 0)
        return std::min(m_limit, kUnlimited);
    return kUnlimited;
}

bool GameMarketExt::makeBuyMenu(int pnums, int price, const std::string& name, const std::string& tips, int limit,
                                char ilimit, char costType) {
    m_price = price;
    m_tips = tips;
    m_limit = limit;
    m_ilimit = ilimit;
    m_costType = costType;
    // maxCount reads m_limit and m_ilimit, so both must be stored before this line.
    m_pnums = std::clamp(pnums, 1, maxCount());
    Node* content = getChildByTag(kContentTag);
    // Without the content layer the figures are stored but nothing is drawn, and the result is
    // still true.
    if (content == nullptr)
        return true;
    content->removeAllChildrenWithCleanup(true);
    const Size window = content->getContentSize();
    const Point middle(window.width / 2, window.height / 2);
    const int buttons = controlPriority();

    Node* backdrop = picture("popup/popupBg", "png", kBackdropFallback);
    backdrop->setPosition(middle);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);
    const Size size = backdrop->getContentSize();
    // A transparent layer exactly over the backdrop: all controls hang on it and are placed in the
    // backdrop's own coordinates. panel() returns this layer.
    Node* board = clearLayer(size);
    screen_kit::centre(board, middle);
    content->addChild(board, kPanelTag, kPanelTag);

    if (Button* close =
            captionButton(this, menu_selector(GameMarketExt::onCloseCallback), "popup/close", nullptr, buttons)) {
        const Size c = close->getContentSize();
        close->setPosition(size.width - 12 - c.width / 2, size.height - 14 - c.height / 2);
        board->addChild(close, kCloseTag, kCloseTag);
    }
    if (LabelExtHTML* title = richLabel(LocalizedString("Buys_Str"), 16, Size(0, 0), 1, buttons)) {
        screen_kit::centre(title, Point(size.width / 2, size.height - 16));
        board->addChild(title, kTitleTag, kTitleTag);
    }
    const std::string question = fillTexts(LocalizedString("Second_Buy_Tips"), {name});
    if (LabelExtHTML* ask = richLabel(question, 14, Size(size.width - 32, 0), 1, buttons)) {
        screen_kit::centre(ask, Point(size.width / 2, size.height - 52));
        board->addChild(ask, kQuestionTag, kQuestionTag);
    }

    Node* stepper = clearLayer(kRowSize);
    screen_kit::centre(stepper, Point(size.width / 2, size.height / 2 + 8));
    const Point rowMiddle(kRowSize.width / 2, kRowSize.height / 2);
    const struct {
        const char* face;
        SEL_MenuHandler handler;
        float side;
        int tag;
    } steps[] = {{"popup/reduce", menu_selector(GameMarketExt::onReduceCallback), -1, kMinusTag},
                 {"popup/add", menu_selector(GameMarketExt::onAddCallback), 1, kPlusTag}};
    for (const auto& s : steps) {
        Button* b = screen_kit::faceButton(this, s.handler, picture(s.face, "png", Size(24, 24)), buttons);
        if (b == nullptr)
            continue;
        // The side of -1 or 1 mirrors the two buttons. In a row 264 wide with buttons of 24 they
        // are centred at 132 - 60 = 72 and 132 + 60 = 192, which leaves 18 free on each side of a
        // count box 60 wide.
        b->setPosition(rowMiddle.x + s.side * (48 + b->getContentSize().width / 2), rowMiddle.y);
        stepper->addChild(b, s.tag, s.tag);
    }
    Node* countBox = picture("popup/cin", "png", Size(60, 24));
    countBox->setPosition(rowMiddle);
    const Size boxSize = countBox->getContentSize();
    Scale9Sprite* mask = Scale9Sprite::create(getFile(FIT_STR("forGui/switch-mask", "png", true)));
    if (EditBox* box = EditBox::create(Size(boxSize.width - 8, boxSize.height), mask)) {
        box->setPlaceHolder(m_ilimit != 0 && m_limit < 1 ? "0" : "1");
        box->setFont(kUiFont, 14);
        box->setFontColor(kWhite);
        box->setMaxLength(kMaxDigits);
        box->setInputMode(kEditBoxInputModeNumeric);
        box->setInputFlag(kEditBoxInputFlagSensitive);
        box->setReturnType(kKeyboardReturnTypeDefault);
        // At the dialog's own priority: registered after the dialog, the box is asked first.
        box->setTouchPriority(touchPriority());
        // Typed text comes back through editBoxEditingDidEnd; without the delegate only plus and
        // minus would change the count.
        box->setDelegate(this);
        screen_kit::centre(box, Point(boxSize.width / 2, boxSize.height / 2));
        countBox->addChild(box, kInputTag, kInputTag);
    }
    stepper->addChild(countBox, kCountBoxTag, kCountBoxTag);
    board->addChild(stepper, kStepperTag, kStepperTag);

    Node* total = clearLayer(kTotalSize);
    screen_kit::centre(total, Point(size.width / 2, size.height / 2 - 28));
    // The 0 is a placeholder that showCount replaces before makeBuyMenu returns.
    Node* totalForm = market_kit::makePriceForm(0, m_costType, 0, false);
    screen_kit::place(totalForm, Point(0.5f, 1), Point(kTotalSize.width / 2, kTotalSize.height));
    total->addChild(totalForm, kTotalPriceTag, kTotalPriceTag);
    board->addChild(total, kTotalTag, kTotalTag);

    const struct {
        const char* face;
        const char* caption;
        SEL_MenuHandler handler;
        float x;
        int tag;
    } actions[] = {
        {"popup/popupL", "forGui/f2", menu_selector(GameMarketExt::popupLCallback), size.width / 4, kBuyTag},
        {"popup/popupR", "forGui/f11", menu_selector(GameMarketExt::popupRCallback), size.width * 3 / 4, kCancelTag}};
    for (const auto& a : actions) {
        Button* b = captionButton(this, a.handler, a.face, a.caption, buttons);
        if (b == nullptr)
            continue;
        // Buy is centred on the left quarter and cancel on the right: x = 70 and 210 on a backdrop
        // 280 wide.
        b->setPosition(a.x, 24 + b->getContentSize().height / 2);
        board->addChild(b, a.tag, a.tag);
    }
    // Has to be last: it finds the input box and the total by their path from the panel, so both
    // must already be attached.
    showCount(m_pnums);
    return true;
}

// The one place where a new count is accepted. Callers may pass a number out of range: with a
// maximum of 5, plus at 5 asks for 6 and stays at 5, and minus at 1 asks for 0 and stays at 1.
// Writing the result back also corrects what was typed.
void GameMarketExt::showCount(long long count) {
    m_pnums = static_cast<int>(std::clamp<long long>(count, 1, maxCount()));
    if (EditBox* box = input())
        box->setText(strFormat("%d", m_pnums));
    Node* total = child(panel(), kTotalTag);
    // Widened before multiplying, because the product can exceed an int: 100 pieces at 30,000,000
    // make 3,000,000,000, which is then shown as 2,147,483,647 and does not wrap to a negative
    // total.
    const long long sum = static_cast<long long>(m_pnums) * m_price;
    market_kit::setPriceForm(child(total, kTotalPriceTag),
                             static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)), m_costType);
    // The tip is rebuilt on each count change, so the old label must go first or the texts would
    // pile up.
    if (Node* old = child(total, kTipTag))
        total->removeChild(old, true);
    if (LabelExtHTML* tip = richLabel(m_tips, 12, Size(0, 0), 1, controlPriority())) {
        screen_kit::centre(tip, Point(kTotalSize.width / 2, 0));
        total->addChild(tip, kTipTag, kTipTag);
    }
}

void GameMarketExt::onAddCallback(Object*) {
    showCount(static_cast<long long>(m_pnums) + 1);
}

void GameMarketExt::onReduceCallback(Object*) {
    showCount(static_cast<long long>(m_pnums) - 1);
}

void GameMarketExt::popupLCallback(Object*) {
    if (m_entries.empty())
        return closeRestoringBars();
    // A reference into m_entries, valid only while the dialog lives, so closing comes after its
    // last use.
    const SecondVariate& entry = m_entries.front();
    // Within bounds whatever the box shows: no zero or oversized count leaves the dialog.
    const int count = std::clamp(m_pnums, 1, maxCount());
    // Five prefixed values joined by kStrAnd, in the order kind, id, extra, count and action id,
    // then split at that separator again for sending. to_string turns the small integer kind into
    // digits, so shelf 2 is written as "2" and not as a character.
    const std::string command = std::string(kStr2) + std::to_string(entry.kind) + kStrAnd + kStr4 +
                                std::to_string(entry.id) + kStrAnd + kStr2 + std::to_string(entry.extra) + kStrAnd +
                                kStr3 + std::to_string(count) + kStrAnd + kStr4 + std::to_string(entry.actionId);
    // Shown before the command goes out, so it is already up when the reply handler in the shop
    // hides it by the same id.
    GameGc::show(entry.actionId);
    GameApp::send_PopUp(SplitString(command, kStrAnd[0]));
    closeRestoringBars();
}

void GameMarketExt::popupRCallback(Object*) {
    closeRestoringBars();
}

void GameMarketExt::onCloseCallback(Object*) {
    closeRestoringBars();
}

void GameMarketExt::editBoxEditingDidBegin(EditBox*) {
    log("GameMarketExt editing began");
}

// Text without a leading number, or no box at all, reads as 0 and becomes 1; "007" becomes 7.
void GameMarketExt::editBoxEditingDidEnd(EditBox* box) {
    const std::string text = box != nullptr ? box->getText() : std::string();
    showCount(std::atoll(text.c_str()));
}

// Typing alone changes neither m_pnums nor the total; both follow when editing ends.
void GameMarketExt::editBoxTextChanged(EditBox*, const std::string& text) {
    log("GameMarketExt text changed: %zu bytes", text.size());
}

void GameMarketExt::editBoxReturn(EditBox*) {
    log("GameMarketExt return");
}
