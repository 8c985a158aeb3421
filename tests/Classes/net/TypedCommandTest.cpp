/*
 * Checks how a list of text tokens becomes a request. Each token but the last is a type digit
 * followed by its value; the last names the action by the number after its first character.
 * TypedCommand::parse takes the whole list or refuses it with an error and the index of the
 * failing token, and writeTo puts the accepted fields into a body, high byte first. The later
 * tests drive GameApp::send_PopUp with a recorder in place of the network and the wait overlay, to
 * check that a request goes out before its overlay is shown and that a refused command causes
 * neither.
 */
#include "net/TypedCommand.h"

#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "net/WaitOverlay.h"

#include "engine/Log.h"
#include "support/Hex.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::hex;
using Bytes = std::vector<unsigned char>;
using Tokens = std::vector<std::string>;

// base() to wr_ptr() is the part written so far, so a command that writes nothing gives an empty
// vector.
Bytes encoded(const TypedCommand& command) {
    ByteArray body(512);
    command.writeTo(body);
    return Bytes(body.base(), body.wr_ptr());
}

// body is the expected encoding in hexadecimal, with blanks between the fields for reading.
struct AcceptedCase {
    const char* name;
    Tokens tokens;
    int actionId;
    const char* body;
};

TEST(TypedCommandTest, WellFormedCommandsEncodeEachTypeInItsWidth) {
    // In the first case "23" is type 2 with value 3, one byte 03; "4500" is type 4 with value 500,
    // four bytes 000001F4; "32" is type 3 with value 2, two bytes 0002. The integer types 2 to 4
    // accept both signed and unsigned values of their width, so type 2 runs from -128 (80) to 255
    // (FF). Type 1 sends a character code in two bytes: 'a' gives 0061, while the byte C3 counts
    // as -61 and gives FFC3.
    const std::vector<AcceptedCase> cases = {
        {"the shop's buy command", {"23", "4500", "32", "a10156"}, 10156, "03 000001F4 0002"},
        {"only the action token", {"a10149"}, 10149, ""},
        {"the revive command: the last token's first character may be a digit", {"4123", "410243"}, 10243, "0000007B"},
        {"flag 1", {"01", "x1"}, 1, "01"},
        {"flag 0", {"00", "x1"}, 1, "00"},
        {"a flag is set by any value but 0", {"0-7", "x1"}, 1, "01"},
        {"type 1 sends the first character's code", {"1abc", "x10900"}, 10900, "0061"},
        {"type 1 takes a byte above 127 as negative", {"1\xC3\xA9", "x1"}, 1, "FFC3"},
        {"type 1 with nothing after it sends 0", {"1", "x1"}, 1, "0000"},
        {"type 2 at both ends of its width", {"2-128", "2255", "x1"}, 1, "80 FF"},
        {"type 3 at both ends of its width", {"3-32768", "365535", "x1"}, 1, "8000 FFFF"},
        {"type 4 at both ends of its width", {"4-2147483648", "44294967295", "x1"}, 1, "80000000 FFFFFFFF"},
        {"type 5 at both ends of its width",
         {"5-9223372036854775808", "59223372036854775807", "x1"},
         1,
         "8000000000000000 7FFFFFFFFFFFFFFF"},
        {"type 6 is a counted text", {"6abc", "x1"}, 1, "0003 616263"},
        {"type 6 may be empty", {"6", "x1"}, 1, "0000"},
        {"leading blanks and a plus sign, as the C conversion allows", {"2 \t7", "3+9", "x 42"}, 42, "07 0009"},
        {"the highest action ID", {"z65535"}, 65535, ""},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedCommand command = TypedCommand::parse(c.tokens);
        ASSERT_TRUE(command.ok()) << TypedCommand::describe(command.error());
        EXPECT_EQ(command.actionId(), c.actionId);
        EXPECT_EQ(encoded(command), hex(c.body));
    }
}

// token is the zero-based index of the token that parse must blame.
struct RejectedCase {
    const char* name;
    Tokens tokens;
    TypedCommandError error;
    int token;
};

TEST(TypedCommandTest, MalformedCommandsAreRefusedWhole) {
    // The range cases sit one step outside each limit: "2256" is type 2 with 256, "2-129" the same
    // type with -129. The long text has 65536 letters, one more than a 16-bit length can count. A
    // last token with nothing after its first character is a missing action ID, one with something
    // unusable there is a bad one. In the final case all three tokens are wrong, and the first,
    // 999 in 8 bits, decides.
    const std::vector<RejectedCase> cases = {
        {"an unknown type digit", {"9zz", "a10175"}, TypedCommandError::UnknownType, 0},
        {"an empty token", {"23", "", "a10175"}, TypedCommandError::UnknownType, 1},
        {"a letter as type", {"x5", "a1"}, TypedCommandError::UnknownType, 0},
        {"a number with nothing after the type", {"2", "a1"}, TypedCommandError::BadNumber, 0},
        {"a number that is not decimal", {"4abc", "a1"}, TypedCommandError::BadNumber, 0},
        {"a number followed by junk", {"312x", "a1"}, TypedCommandError::BadNumber, 0},
        {"a number followed by a blank", {"312 ", "a1"}, TypedCommandError::BadNumber, 0},
        {"a sign without digits", {"2-", "a1"}, TypedCommandError::BadNumber, 0},
        {"two signs", {"2+-1", "a1"}, TypedCommandError::BadNumber, 0},
        {"a hexadecimal number", {"40x10", "a1"}, TypedCommandError::BadNumber, 0},
        {"a flag that is not a number", {"0yes", "a1"}, TypedCommandError::BadNumber, 0},
        {"8 bits above", {"2256", "a1"}, TypedCommandError::OutOfRange, 0},
        {"8 bits below", {"2-129", "a1"}, TypedCommandError::OutOfRange, 0},
        {"16 bits above", {"365536", "a1"}, TypedCommandError::OutOfRange, 0},
        {"16 bits below", {"3-32769", "a1"}, TypedCommandError::OutOfRange, 0},
        {"32 bits above", {"44294967296", "a1"}, TypedCommandError::OutOfRange, 0},
        {"32 bits below", {"4-2147483649", "a1"}, TypedCommandError::OutOfRange, 0},
        {"64 bits above", {"59223372036854775808", "a1"}, TypedCommandError::OutOfRange, 0},
        {"a flag beyond 32 bits", {"04294967296", "a1"}, TypedCommandError::OutOfRange, 0},
        {"a text too long for its length", {"6" + std::string(65536, 'a'), "a1"}, TypedCommandError::TextTooLong, 0},
        {"a last token without digits", {"23", "a"}, TypedCommandError::MissingActionId, 1},
        {"an empty last token", {"23", ""}, TypedCommandError::MissingActionId, 1},
        {"a last token of letters", {"ab"}, TypedCommandError::BadActionId, 0},
        {"action ID 0", {"a0"}, TypedCommandError::BadActionId, 0},
        {"a negative action ID", {"a-5"}, TypedCommandError::BadActionId, 0},
        {"an action ID beyond 16 bits", {"a65536"}, TypedCommandError::BadActionId, 0},
        {"an action ID followed by junk", {"a10156;"}, TypedCommandError::BadActionId, 0},
        {"the first bad token is the one reported", {"2999", "9", "a"}, TypedCommandError::OutOfRange, 0},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedCommand command = TypedCommand::parse(c.tokens);
        EXPECT_FALSE(command.ok());
        EXPECT_EQ(command.error(), c.error);
        EXPECT_EQ(command.failedToken(), c.token);
        // Tokens that were fine before the bad one must not survive: in the list "23", "",
        // "a10175" the first is valid, yet no field is kept and nothing is written.
        EXPECT_TRUE(command.fields().empty());
        EXPECT_TRUE(encoded(command).empty());
    }
}

TEST(TypedCommandTest, AnEmptyListIsNoCommand) {
    const TypedCommand command = TypedCommand::parse({});
    EXPECT_EQ(command.error(), TypedCommandError::Empty);
    // There is no token to blame, and 0 would point at a first one.
    EXPECT_EQ(command.failedToken(), -1);
}

// What send_PopUp did, in order: requests handed over and overlays shown.
class PopUpRecorder : WaitOverlay {
public:
    PopUpRecorder() {
        GameApp::setSendHookForTest([this](int actionId, ByteArray* body, int connectTimeout, int readTimeout) {
            // The hook is handed a raw pointer and takes it over; the body is freed on return, so
            // its bytes are copied into bodies before that.
            std::unique_ptr<ByteArray> owned(body);
            events.push_back("send " + std::to_string(actionId) + " " + std::to_string(connectTimeout) + "/" +
                             std::to_string(readTimeout));
            bodies.emplace_back(owned->base(), owned->wr_ptr());
        });
        WaitOverlaySeam::set(this);
        // Lines logged by earlier tests would otherwise count in the log checks below.
        engine::clearLogRecord();
    }
    // The hook and the seam both keep a pointer to this recorder. Left in place, the next send or
    // overlay would reach an object that no longer exists.
    ~PopUpRecorder() override {
        GameApp::setSendHookForTest({});
        WaitOverlaySeam::set(nullptr);
    }
    // Writes to the same list as the send hook, which is what lets a test compare the order of the
    // two.
    void show(int actionId) override { events.push_back("overlay " + std::to_string(actionId)); }
    void disappear(int) override {}
    void dismiss() override {}
    // A copy would not be the object the hook and the seam point to, and its destructor would
    // disconnect the one that is.
    PopUpRecorder(const PopUpRecorder&) = delete;
    PopUpRecorder& operator=(const PopUpRecorder&) = delete;

    std::vector<std::string> events;
    std::vector<Bytes> bodies;
};

TEST(TypedCommandPopUpTest, SendsTheCommandThenShowsTheOverlayForItsAction) {
    PopUpRecorder recorder;
    GameApp::send_PopUp({"23", "4500", "32", "a10156"});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"send 10156 60/60", "overlay 10156"}));
    ASSERT_EQ(recorder.bodies.size(), 1u);
    EXPECT_EQ(recorder.bodies[0], hex("03 000001F4 0002"));
}

TEST(TypedCommandPopUpTest, AnEmptyListDoesNothing) {
    PopUpRecorder recorder;
    GameApp::send_PopUp({});
    EXPECT_TRUE(recorder.events.empty());
    // Unlike a refused command, an empty list does not even leave a log line.
    EXPECT_TRUE(engine::logRecord().empty());
}

TEST(TypedCommandPopUpTest, AnUnknownTypeIsLoggedAndNothingIsSentOrShown) {
    PopUpRecorder recorder;
    GameApp::send_PopUp({"9zz", "a10175"});
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(engine::logContains("default unKnowing type"));
}

TEST(TypedCommandPopUpTest, ARefusalLogsWhereButNotTheValues) {
    PopUpRecorder recorder;
    // "2300" is type 2 with 300, too much for 8 bits, so token 1 is refused after the text in
    // token 0 was accepted. The log may give the index but not that text.
    GameApp::send_PopUp({"6secret-text", "2300", "a10156"});
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(engine::logContains("token 1"));
    EXPECT_FALSE(engine::logContains("secret-text"));
    // This line belongs to the unknown type alone; a value out of range must not produce it.
    EXPECT_FALSE(engine::logContains("default unKnowing type"));
}

TEST(TypedCommandPopUpTest, AMissingActionIdSendsNothing) {
    PopUpRecorder recorder;
    // Nothing follows the "a", so there is no action to send to. Both calls share one recorder,
    // and the exact list below shows that this one added nothing.
    GameApp::send_PopUp({"23", "a"});
    GameApp::send_PopUp({"23", "4500"});
    // The second is well formed: its last token names action 500.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"send 500 60/60", "overlay 500"}));
}

} // namespace
