/*
 * Drives a text field on a simulated stage: taps, inserted text and advancing time go in, and the
 * tests compare the keyboard state, the shown string, the stored string and the delegate's events.
 * OnStage puts one field into a running scene, and typing tests tap it open first, since the field
 * refuses the input method until it has been touched. The shown and the stored string are separate
 * on purpose of the checks, because a password field draws stars over the real text. The keyboard
 * dispatcher, director and notification center are shared by the whole process, so the fixture
 * closes the keyboard when it ends.
 */
#include "SkeletonFramework/Kit/TextField/TextFieldExt.h"
#include "SkeletonFramework/Kit/Modal/ModalLayer.h"
#include "SkeletonFramework/Kit/TextField/KitIMEDispatcher.h"
#include "SkeletonFramework/Kit/TextField/KitTextField.h"
#include "SkeletonFramework/Kit/TextField/TextFieldExtDelegate.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const char* const kFont = "fonts/FZLBJW--GB1-0.ttf";

// Turns each delegate callback into a word in order of arrival, so a test can compare the whole
// sequence and notice a missing, extra or misplaced call.
struct Recorder : TextFieldExtDelegate {
    std::vector<std::string> events;
    void textFieldExtEmptied(TextFieldExt*) override { events.push_back("emptied"); }
    void textFieldExtDetached(TextFieldExt*) override { events.push_back("detached"); }
    void textFieldExtKeyboardWillShow(TextFieldExt*, IMEKeyboardNotificationInfo&) override {
        events.push_back("willShow");
    }
    void textFieldExtKeyboardDidShow(TextFieldExt*, IMEKeyboardNotificationInfo&) override {
        events.push_back("didShow");
    }
    void textFieldExtKeyboardWillHide(TextFieldExt*, IMEKeyboardNotificationInfo&) override {
        events.push_back("willHide");
    }
    void textFieldExtKeyboardDidHide(TextFieldExt*, IMEKeyboardNotificationInfo&) override {
        events.push_back("didHide");
    }
};

// A field at (100, 200) of 120 × 30 on stage.
struct OnStage {
    test_support::Stage stage;
    Scene* scene = nullptr;
    TextFieldExt* ext = nullptr;
    OnStage() {
        scene = Scene::create();
        ext = TextFieldExt::TextFieldExtWithConfigure(Rect(100, 200, 120, 30), "  name\t", 14, kFont,
                                                      kTextAlignmentLeft, -130);
        scene->addChild(ext);
        stage.run(scene);
    }
    // A destructor's body runs before the members are destroyed, so the keyboard closes while the
    // stage is still alive.
    ~OnStage() { KitIMEDispatcher::getInstance()->closeKeyboard(); }
    KitTextField* field() const { return ext->getTextfieldTTF(); }
    // Taps the middle of the field: 100 + 120 / 2 = 160 and 200 + 30 / 2 = 215.
    void open() { stage.tap(Point(160, 215)); }
    // Hands the string over as one insertion, so a length limit or a digit filter accepts or
    // refuses it as a whole.
    void type(const std::string& text) { field()->insertText(text); }
};

} // namespace

TEST(TextFieldExt, ConfigureBuildsTheFieldAtTheCentre) {
    OnStage s;
    EXPECT_EQ(s.ext->getContentSize(), Size(120, 30));
    EXPECT_EQ(s.ext->getPosition(), Point(100, 200));
    EXPECT_EQ(s.ext->getDefaultTouchPriority(), -130);
    KitTextField* field = s.field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), s.ext);
    EXPECT_EQ(field->getZOrder(), TextFieldExt::kTextFieldZ);
    // Half of the 120 × 30 content size, measured inside the parent and not on the stage.
    EXPECT_EQ(field->getPosition(), Point(60, 15));
    EXPECT_EQ(field->getDelegate(), s.ext);
    EXPECT_EQ(field->getDimensions(), Size(120, 0));
    // The stored placeholder is trimmed at both ends while the drawn one keeps its blanks. With
    // nothing typed the field shows the placeholder, yet its own string is empty.
    EXPECT_EQ(s.ext->getPlaceHolder(), "name");
    EXPECT_EQ(field->getShownText(), "  name\t");
    EXPECT_EQ(s.ext->getTextFieldString(), "");
    EXPECT_TRUE(s.ext->getClipsToBounds());
    EXPECT_TRUE(s.ext->getIsEditable());
    EXPECT_FALSE(s.ext->getIsPassword());
    EXPECT_FALSE(s.ext->getIsDigitalOnly());
    // Zero does not block typing: the digit and password tests insert text without setting a
    // limit.
    EXPECT_EQ(s.ext->getTextNumLimited(), 0);
    EXPECT_TRUE(Director::getInstance()->getTouchDispatcher()->isRegistered(s.ext));
}

TEST(TextFieldExt, TapInsideOpensTheKeyboardAndBlinks) {
    Recorder recorder; // outlives the field, which reports to it until the end
    OnStage s;
    s.ext->setTextFieldDelegate(&recorder);
    s.open();
    EXPECT_TRUE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    // A static member, shared by all instances. It names the inner field being edited and is null
    // again once that field has been released.
    EXPECT_EQ(TextFieldExt::trackedTextfieldTTF, s.field());
    EXPECT_TRUE(s.ext->isTouched());
    EXPECT_NE(s.field()->getActionByTag(TextFieldExt::kBlinkActionTag), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"willShow", "didShow"}));
    // The blink is an action that changes the opacity, so some time has to pass before the value
    // differs from the full 255.
    s.stage.advance(0.125);
    EXPECT_LT(s.field()->getOpacity(), 255); // fading out
}

// Only the first case taps beside the field. The other three tap the point that opens the keyboard
// elsewhere, so the changed setting alone accounts for the refusal. The last one shows that a
// hidden parent counts too, not just the field's own visibility.
TEST(TextFieldExt, TouchesThatAreRefused) {
    const struct {
        const char* what;
        // The lambdas capture nothing and therefore convert to plain function pointers.
        void (*setUp)(TextFieldExt*);
        Point at;
    } cases[] = {
        {"outside", [](TextFieldExt*) {}, Point(50, 50)},
        {"not editable", [](TextFieldExt* e) { e->setIsEditable(false); }, Point(160, 215)},
        {"touch dispatch", [](TextFieldExt* e) { e->setTouchDispatch(true); }, Point(160, 215)},
        {"hidden parent", [](TextFieldExt* e) { e->getParent()->setVisible(false); }, Point(160, 215)},
    };
    for (const auto& c : cases) {
        OnStage s;
        c.setUp(s.ext);
        s.stage.tap(c.at);
        EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen()) << c.what;
        EXPECT_FALSE(s.ext->isTouched()) << c.what;
    }
}

TEST(TextFieldExt, LimitRefusesTheSeventhCharacter) {
    OnStage s;
    s.ext->setTextNumLimited(6);
    s.open();
    // The seventh insertion would make 7 > 6 and is dropped, leaving the first six characters as
    // they were.
    for (const char* c : {"a", "b", "c", "d", "e", "f", "g"})
        s.type(c);
    EXPECT_EQ(s.ext->getTextFieldString(), "abcdef");
    // An empty insertion changes nothing even at the limit; the deletion after it brings the
    // length from 6 to 5.
    s.type("");
    s.field()->deleteBackward();
    s.type("xy"); // 5 + 2 > 6
    EXPECT_EQ(s.ext->getTextFieldString(), "abcde");
    // 5 + 1 = 6 reaches the limit without passing it, so the field can be filled exactly.
    s.type("x");
    EXPECT_EQ(s.ext->getTextFieldString(), "abcdex");
}

TEST(TextFieldExt, DigitsOnlyRefusesLetters) {
    OnStage s;
    s.ext->setIsDigitalOnly(true);
    s.open();
    s.type("a");
    s.type("7");
    // One letter spoils the whole insertion: not even the 3 is kept, which is why 7 and 0 end up
    // side by side.
    s.type("3x");
    s.type("0");
    EXPECT_EQ(s.ext->getTextFieldString(), "70");
}

TEST(TextFieldExt, PasswordShowsTheNewestCharacterBriefly) {
    OnStage s;
    s.ext->setIsPassword(true);
    s.open();
    s.type("a");
    // A second key masks the first character at once, without waiting for its time to run out.
    s.type("b");
    EXPECT_EQ(s.field()->getString(), "*b");
    EXPECT_EQ(s.ext->getTextFieldString(), "ab");
    // Time alone masks the newest character; no further key is needed.
    s.stage.advance(0.9);
    EXPECT_EQ(s.field()->getString(), "**");
    EXPECT_EQ(s.ext->getTextFieldString(), "ab");
    // Deletion has to shorten the real text and the stars together, or the two would drift apart.
    s.field()->deleteBackward();
    EXPECT_EQ(s.ext->getTextFieldString(), "a");
    EXPECT_EQ(s.field()->getString(), "*");
}

TEST(TextFieldExt, TouchingAPasswordFieldThatHoldsTextClearsIt) {
    OnStage s;
    s.ext->setIsPassword(true);
    // Text set from code is masked straight away, without the moment in clear that a typed
    // character gets.
    s.ext->setTextFieldString("secret");
    EXPECT_EQ(s.field()->getString(), "******");
    EXPECT_EQ(s.ext->getTextFieldString(), "secret");
    s.open();
    EXPECT_EQ(s.ext->getTextFieldString(), "");
    // If the tap emptied the stored text but left the stars, this character would appear behind
    // six of them.
    s.type("z");
    EXPECT_EQ(s.field()->getString(), "z"); // no hidden character before it
    EXPECT_EQ(s.ext->getTextFieldString(), "z");
}

TEST(TextFieldExt, EnterEndsEditing) {
    Recorder recorder; // outlives the field, which reports to it until the end
    OnStage s;
    s.ext->setTextFieldDelegate(&recorder);
    s.ext->setIsPassword(true);
    s.open();
    s.type("q");
    // The line feed is a command to finish and is not stored; one star remains below for the q.
    s.type("\n");
    EXPECT_TRUE(s.ext->getDidEnter());
    EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    EXPECT_FALSE(s.ext->isTouched());
    EXPECT_EQ(s.field()->getActionByTag(TextFieldExt::kBlinkActionTag), nullptr);
    // The blink can be stopped at any point of its fade, so the opacity has to be put back to full
    // as well.
    EXPECT_EQ(s.field()->getOpacity(), 255);
    // The q was typed without any time passing, so ending the edit must mask it now instead of
    // leaving that to the delayed action, which must be gone too.
    EXPECT_EQ(s.field()->getString(), "*"); // nothing left in clear
    EXPECT_EQ(s.ext->getActionByTag(TextFieldExt::kPasswordActionTag), nullptr);
    // No "emptied" here: the field holds one character, whereas in the notification test below it
    // holds none.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"willShow", "didShow", "detached", "willHide", "didHide"}));
}

TEST(TextFieldExt, DismissingAModalLayerClosesTheKeyboard) {
    Recorder recorder; // outlives the field, which reports to it until the end
    OnStage s;
    s.ext->setTextFieldDelegate(&recorder);
    s.open();
    ASSERT_TRUE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    // Posted by hand with no ModalLayer involved, so this checks the field's side alone. The name
    // must match the one the field observes, letter for letter.
    NotificationCenter::getInstance()->postNotification("FORCE_KEYBOARD_HIDE");
    EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    EXPECT_TRUE(s.ext->getDidEnter());
    EXPECT_FALSE(s.ext->isTouched());
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"willShow", "didShow", "emptied", "detached", "willHide", "didHide"}));
}

TEST(TextFieldExt, AttachIsRefusedUntilTouched) {
    OnStage s;
    // Calling the inner field directly skips the tap, so the owner is still untouched and the
    // request is turned down.
    EXPECT_FALSE(s.field()->attachWithIME());
    EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
}

TEST(TextFieldExt, BackgroundIsReplacedAndCentred) {
    OnStage s;
    Node* first = Node::create();
    s.ext->setBackgroundNode(first);
    EXPECT_EQ(first->getParent(), s.ext);
    EXPECT_EQ(first->getZOrder(), TextFieldExt::kBackgroundZ);
    EXPECT_EQ(first->getPosition(), Point(60, 15));
    Node* second = Node::create();
    s.ext->setBackgroundNode(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), s.ext);
    // Null takes the background away without putting another in its place.
    s.ext->setBackgroundNode(nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST(TextFieldExt, LeavingTheStageClosesTheKeyboardAndStopsObserving) {
    OnStage s;
    s.open();
    // The extra reference keeps the field alive after its removal, so the checks up to the release
    // show what leaving the stage does, apart from destruction.
    s.ext->retain();
    // Compared as a difference, so observers registered by others do not disturb the result.
    const unsigned int observers = NotificationCenter::getInstance()->observerCount();
    s.ext->removeFromParent();
    EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(), observers - 1);
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isRegistered(s.ext));
    s.ext->release();
    // The static pointer must not outlast the field it named.
    EXPECT_EQ(TextFieldExt::trackedTextfieldTTF, nullptr);
    // Nothing is compared after this; the notification simply must not reach the released field.
    NotificationCenter::getInstance()->postNotification("FORCE_KEYBOARD_HIDE");
}

TEST(TextFieldExt, DrawingIsClippedToTheRectangle) {
    OnStage s;
    s.ext->setTextFieldString("a very long name that runs past the box");
    Director::getInstance()->drawFrame();
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setRecording(true);
    Director::getInstance()->drawFrame();
    // Without this flag the test would pass even if no quad had been recorded and the loop had
    // checked nothing.
    bool found = false;
    for (const DrawRecord& r : renderer->records()) {
        if (r.kind != "quad")
            continue;
        found = true;
        EXPECT_TRUE(r.scissored);
        // The clip is the field's rectangle in stage coordinates, although the text itself is
        // positioned inside its parent.
        EXPECT_EQ(r.scissor, Rect(100, 200, 120, 30));
    }
    EXPECT_TRUE(found);
}

TEST(TextFieldExt, ARealModalLayerDismissalClosesTheKeyboard) {
    OnStage s;
    auto* modal = new ModalLayer();
    modal->show();
    s.stage.frame();
    s.open(); // the field's priority -130 is asked before the modal layer's -128
    ASSERT_TRUE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    modal->dimiss(0);
    // The keyboard must be closed as soon as the dismissal call returns, before any time advances.
    EXPECT_FALSE(KitIMEDispatcher::getInstance()->isKeyboardOpen());
    EXPECT_TRUE(s.ext->getDidEnter());
    s.stage.advance(0.5);
}
