/*
 * Keeps an edited UTF-8 string and shows it through two labels, one for the text and one for the
 * placeholder. A touch that begins and ends inside the box starts editing; insertText(),
 * deleteBackward() and sendReturn() then act on the box until editing ends. One box at a time is
 * active, tracked in g_active, and starting another ends the first. Text changes go through
 * refreshLabels(), and edits are then reported to the delegate, with a RefPtr held because the
 * callback may drop the last reference to the box.
 */
#include "engine/EditBox.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/TextUtils.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

// Does not own the box. endEditing(), onExit() and the destructor clear it, so it must not outlive
// the box it points to.
EditBox* g_active = nullptr;

constexpr float kPadding = 5;
constexpr char32_t kPasswordDot = 0x25CF;
constexpr Color3B kPlaceholderGray{166, 166, 166};

// A node's own flag says nothing about a hidden parent, so the whole chain up to the root has to
// be visible.
bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isPhoneCharacter(char32_t c) {
    return isDigit(c) || c == U'+' || c == U'*' || c == U'#' || c == U'-' || c == U'(' || c == U')' || c == U' ';
}

} // namespace

EditBox::EditBox() = default;

EditBox::~EditBox() {
    // Clears the pointer without endEditing(), so the delegate is not handed a box that is being
    // destroyed.
    if (g_active == this)
        g_active = nullptr;
}

EditBox* EditBox::activeEditBox() {
    return g_active;
}

// Returns null when init fails. Otherwise the box is autoreleased, so the caller must retain it or
// add it to a parent to keep it.
EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Layer::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    m_touchMode = TouchMode::OneByOne;
    // Set before touches are enabled, because registerWithTouchDispatcher() reads the priority.
    m_touchPriority = kEditBoxTouchPriority;
    setTouchEnabled(true);
    // Two thirds of the height, so a box 30 high gets size 20; the lower bound of 1 covers a
    // height of zero.
    float fontSize = std::max(size.height * 2 / 3, 1.0f);
    m_label = LabelTTF::create("", "", fontSize);
    m_placeholderLabel = LabelTTF::create("", "", fontSize);
    m_placeholderLabel->setColor(kPlaceholderGray);
    for (LabelTTF* label : {m_label, m_placeholderLabel}) {
        label->setAnchorPoint(Point(0, 0.5f));
        label->setHorizontalAlignment(kTextAlignmentLeft);
        addChild(label, 1);
    }
    if (background) {
        // The background is optional. Its order of -1 puts it beneath the labels, which are added
        // at 1.
        m_background = background;
        background->setAnchorPoint(Point(0, 0));
        addChild(background, -1);
    }
    // Has to follow the creation of the labels and background, since it also lays them out.
    setContentSize(size);
    refreshLabels();
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    layoutChildren();
}

void EditBox::layoutChildren() {
    if (m_background) {
        m_background->setPreferredSize(m_contentSize);
        m_background->setPosition(0, 0);
    }
    // Labels not created yet are skipped, so a resize before init has finished does nothing to
    // them. Their anchor is the middle of the left edge, hence half the height here.
    for (LabelTTF* label : {m_label, m_placeholderLabel})
        if (label)
            label->setPosition(kPadding, m_contentSize.height / 2);
}

// ---- text ----

void EditBox::setText(const std::string& text) {
    // A limit of 0 or less means no limit. Text set from code is cut to the limit but not filtered
    // by input mode, and the delegate is not told.
    m_text = m_maxLength > 0 ? utf8Prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refreshLabels();
}

// Text that is already longer stays as it is; the new limit takes effect at the next setText() or
// insertText().
void EditBox::setMaxLength(int maxLength) {
    m_maxLength = maxLength;
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    m_inputFlag = flag;
    refreshLabels();
}

void EditBox::refreshLabels() {
    if (!m_label)
        return;
    std::string shown = m_text;
    // Only the label gets the dots, one per character; m_text keeps the real text.
    if (m_inputFlag == kEditBoxInputFlagPassword)
        shown = utf32ToUtf8(std::u32string(utf8Length(m_text), kPasswordDot));
    m_label->setString(shown);
    m_placeholderLabel->setString(m_placeholder);
    // Just one of the two labels is visible at a time, chosen by whether there is text and not by
    // whether the box is being edited.
    m_label->setVisible(!m_text.empty());
    m_placeholderLabel->setVisible(m_text.empty());
}

// ---- look ----

void EditBox::setFont(const std::string& fontName, float fontSize) {
    setFontName(fontName);
    setFontSize(fontSize);
}

// The font and colour setters use the labels directly, so they need a box whose init has
// succeeded.
void EditBox::setFontName(const std::string& fontName) {
    m_label->setFontName(fontName);
}
void EditBox::setFontSize(float fontSize) {
    m_label->setFontSize(fontSize);
}
void EditBox::setFontColor(const Color3B& color) {
    m_label->setColor(color);
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    setPlaceholderFontName(fontName);
    setPlaceholderFontSize(fontSize);
}

void EditBox::setPlaceholderFontName(const std::string& fontName) {
    m_placeholderLabel->setFontName(fontName);
}
void EditBox::setPlaceholderFontSize(float fontSize) {
    m_placeholderLabel->setFontSize(fontSize);
}
void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderLabel->setColor(color);
}

// ---- editing ----

void EditBox::beginEditing() {
    if (m_editing)
        return;
    RefPtr<EditBox> keep(this);
    // The previous box finishes first, so its delegate hears of the end before this box's delegate
    // hears of the beginning.
    if (g_active && g_active != this)
        g_active->endEditing();
    g_active = this;
    m_editing = true;
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!m_editing)
        return;
    RefPtr<EditBox> keep(this);
    // State is cleared before the callback, so a delegate that calls endEditing() again returns at
    // once, and one that starts another box finds none active.
    m_editing = false;
    if (g_active == this)
        g_active = nullptr;
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Filters typed characters by input mode; the length limit is applied later, in insertText(). In
// decimal mode, typing "2.3" after "1.5" yields "23", since the text already has a point, while
// "-.5" passes whole into an empty box.
std::u32string EditBox::acceptable(const std::u32string& typed) const {
    std::u32string out;
    bool hasPoint = utf8ToUtf32(m_text).find(U'.') != std::u32string::npos;
    for (char32_t c : typed) {
        if (c == kReplacementCharacter)
            continue; // bytes that were not UTF-8
        bool newline = c == U'\n' || c == U'\r';
        // Line breaks are kept only in the Any mode; other control characters are dropped in every
        // mode.
        if (newline ? m_inputMode != kEditBoxInputModeAny : (c < 0x20 || c == 0x7F))
            continue;
        switch (m_inputMode) {
        case kEditBoxInputModeNumeric:
            // Inside this switch, continue skips the character by moving the outer loop on, while
            // break leads to push_back().
            if (!isDigit(c))
                continue;
            break;
        case kEditBoxInputModePhoneNumber:
            if (!isPhoneCharacter(c))
                continue;
            break;
        case kEditBoxInputModeDecimal:
            if (c == U'.' && !hasPoint) {
                hasPoint = true;
                break;
            }
            // A minus sign counts only as the very first character, so both the existing text and
            // the accepted part must be empty.
            if (c == U'-' && m_text.empty() && out.empty())
                break;
            if (!isDigit(c))
                continue;
            break;
        default:
            break;
        }
        out.push_back(c);
    }
    return out;
}

void EditBox::insertText(const std::string& utf8) {
    if (!m_editing) {
        log("engine: EditBox::insertText while not editing ignored; hint: tap the box or call beginEditing()");
        return;
    }
    std::u32string add = acceptable(utf8ToUtf32(utf8));
    if (m_maxLength > 0) {
        std::size_t have = utf8Length(m_text);
        // The text can already exceed a limit lowered later; testing for that first keeps the
        // unsigned subtraction from wrapping. With a limit of 5 and 3 characters present, room is
        // 2 and the rest of the input is dropped.
        std::size_t room = have >= static_cast<std::size_t>(m_maxLength) ? 0 : m_maxLength - have;
        if (add.size() > room)
            add.resize(room);
    }
    // Input that was filtered out entirely causes no change callback.
    if (add.empty())
        return;
    m_text += utf32ToUtf8(add);
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::deleteBackward() {
    // Deleting from an empty box is not reported as a change.
    if (!m_editing || m_text.empty())
        return;
    m_text = utf8DropLast(m_text);
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::sendReturn() {
    if (!m_editing)
        return;
    // Spans both callbacks: the delegate hears that editing ended, then the return, and could
    // release the box in the first.
    RefPtr<EditBox> keep(this);
    endEditing();
    if (m_delegate)
        m_delegate->editBoxReturn(this);
}

// ---- touches ----

void EditBox::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

bool EditBox::isInside(Touch* touch) const {
    // In node space the box starts at 0,0 whatever its position or anchor, so its size alone
    // describes the area.
    Point p = convertTouchToNodeSpace(touch);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

bool EditBox::ccTouchBegan(Touch* touch, Event*) {
    return m_enabled && shownWithAncestors(this) && isInside(touch);
}

void EditBox::ccTouchEnded(Touch* touch, Event*) {
    // The finger must also lift inside the box; sliding off before lifting cancels the tap.
    if (isInside(touch))
        beginEditing();
}

void EditBox::onExit() {
    // Leaving the stage closes the keyboard without telling the delegate, which may be gone.
    m_editing = false;
    if (g_active == this)
        g_active = nullptr;
    Layer::onExit();
}

} // namespace engine
