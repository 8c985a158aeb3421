#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Journal : public EditBoxDelegate {
public:
    explicit Journal(std::string name) : m_name(std::move(name)) {}
    void editBoxEditingDidBegin(EditBox*) override { events.push_back(m_name + " began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back(m_name + " ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        events.push_back(m_name + " changed " + text);
    }
    void editBoxReturn(EditBox*) override { events.push_back(m_name + " return"); }
    std::vector<std::string> events;

private:
    std::string m_name;
};

// A 200 x 40 box centred at (160, 300) and another at (160, 200).
struct Fixture {
    test_support::Stage stage;
    Scene* scene = Scene::create();

    EditBox* box(const Point& at) {
        EditBox* b = EditBox::create(Size(200, 40), nullptr);
        b->setPosition(at);
        scene->addChild(b);
        return b;
    }
    void start() { stage.run(scene); }
};

struct TypingCase {
    const char* name;
    EditBoxInputMode mode;
    int maxLength;
    std::vector<const char*> typed;
    const char* text;
};

} // namespace

class EditBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditBoxTyping, KeepsWhatTheModeAndLengthAllow) {
    const TypingCase& c = GetParam();
    Fixture f;
    EditBox* box = f.box(Point(160, 300));
    box->setInputMode(c.mode);
    box->setMaxLength(c.maxLength);
    f.start();
    f.stage.tap(Point(160, 300));
    ASSERT_EQ(EditBox::activeEditBox(), box);
    for (const char* piece : c.typed)
        EditBox::activeEditBox()->insertText(piece);
    EXPECT_EQ(box->getText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    EditBox, EditBoxTyping,
    ::testing::Values(TypingCase{"ChineseCountsOneEach", kEditBoxInputModeAny, 5, {"中文字符输入法"}, "中文字符输"},
                      TypingCase{"LatinBytes", kEditBoxInputModeAny, 5, {"abcdefg"}, "abcde"},
                      TypingCase{"MixedInPieces", kEditBoxInputModeAny, 5, {"ab", "中文", "cd"}, "ab中文c"},
                      TypingCase{"FullStaysFull", kEditBoxInputModeAny, 2, {"中文", "x"}, "中文"},
                      TypingCase{"NoLimit", kEditBoxInputModeAny, 0, {"一二三四五六七八九十"}, "一二三四五六七八九十"},
                      TypingCase{"NumericDigitsOnly", kEditBoxInputModeNumeric, -1, {"12a3.4-5", "六7"}, "123457"},
                      TypingCase{"DecimalOnePoint", kEditBoxInputModeDecimal, -1, {"-1.2", ".3a-"}, "-1.23"},
                      TypingCase{
                          "Phone", kEditBoxInputModePhoneNumber, -1, {"+86 (10) 555-1234x"}, "+86 (10) 555-1234"},
                      TypingCase{"SingleLineDropsNewlines", kEditBoxInputModeSingleLine, -1, {"a\nb\r"}, "ab"},
                      TypingCase{"AnyKeepsNewlines", kEditBoxInputModeAny, -1, {"a\nb"}, "a\nb"},
                      TypingCase{"InvalidBytesDropped",
                                 kEditBoxInputModeAny,
                                 -1,
                                 {"a\xff\xe4\xb8"
                                  "b"},
                                 "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditBoxEditing, DelegateHearsBeginChangeEndThenReturn) {
    Fixture f;
    Journal ja("a"), jb("b");
    EditBox* a = f.box(Point(160, 300));
    EditBox* b = f.box(Point(160, 200));
    a->setDelegate(&ja);
    b->setDelegate(&jb);
    f.start();

    a->insertText("ignored"); // not editing yet
    EXPECT_EQ(a->getText(), "");
    f.stage.tap(Point(100, 310));
    a->insertText("你好");
    a->deleteBackward();
    a->sendReturn();
    EXPECT_EQ(ja.events,
              (std::vector<std::string>{"a began", "a changed 你好", "a changed 你", "a ended", "a return"}));
    EXPECT_EQ(EditBox::activeEditBox(), nullptr);

    // A tap on another box ends the first one's editing.
    ja.events.clear();
    f.stage.tap(Point(160, 300));
    f.stage.tap(Point(160, 200));
    EXPECT_EQ(ja.events, (std::vector<std::string>{"a began", "a ended"}));
    EXPECT_EQ(jb.events, (std::vector<std::string>{"b began"}));
    EXPECT_EQ(EditBox::activeEditBox(), b);

    // Outside both, or on a disabled box: nothing begins.
    b->sendReturn();
    a->setEnabled(false);
    f.stage.tap(Point(160, 300));
    f.stage.tap(Point(10, 10));
    EXPECT_EQ(EditBox::activeEditBox(), nullptr);
}

TEST(EditBoxEditing, PasswordShowsDotsAndKeepsTheText) {
    Fixture f;
    EditBox* box = f.box(Point(160, 300));
    box->setPlaceHolder("密码");
    box->setInputFlag(kEditBoxInputFlagPassword);
    f.start();
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    box->beginEditing();
    box->insertText("ab中");
    EXPECT_EQ(box->getText(), "ab中");
    EXPECT_EQ(box->getTextLabel()->getString(), "●●●");
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());

    box->setInputFlag(kEditBoxInputFlagSensitive);
    EXPECT_EQ(box->getTextLabel()->getString(), "ab中");
    box->setMaxLength(2);
    box->setText("一二三");
    EXPECT_EQ(box->getText(), "一二");

    Scale9Sprite* frame =
        Scale9Sprite::create(std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/text/digits.png");
    ASSERT_NE(frame, nullptr);
    EditBox* framed = EditBox::create(Size(150, 36), frame);
    EXPECT_EQ(framed->getBackground(), frame);
    EXPECT_EQ(frame->getContentSize(), Size(150, 36));
}
