// Splits the input at "&" as the popups do and sends it as a typed command. A command is sent exactly
// when it parses, its body is exactly its fields in their widths, and writing the fields back out as text
// parses to the same command.
#include "InputScope.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "net/TypedCommand.h"

#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// Keeps empty pieces, so the result has one token more than the text has "&": "a&&b" gives "a", ""
// and "b", and an empty text gives one empty token.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('&', start);
        tokens.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return tokens;
        start = at + 1;
    }
}

// The bytes a field takes in the body, kept apart from the writer so the two can be compared. A
// text costs two bytes more than its own size.
std::size_t widthOf(const TypedField& field) {
    switch (field.type) {
    case '0':
    case '2':
        return 1;
    case '1':
    case '3':
        return 2;
    case '4':
        return 4;
    case '5':
        return 8;
    default:
        return 2 + field.text.size();
    }
}

// Turns fields back into tokens, each led by its type character, with the action ID last: a '4'
// field of 12 under action 300 gives "412" and "#300". A '1' field carries its number as a raw
// character, so 65 becomes "1A", and zero becomes a bare "1".
std::vector<std::string> render(const TypedCommand& command) {
    std::vector<std::string> tokens;
    for (const TypedField& field : command.fields()) {
        if (field.type == '6')
            tokens.push_back("6" + field.text);
        else if (field.type == '1')
            tokens.push_back(field.number == 0 ? std::string("1")
                                               : "1" + std::string(1, static_cast<char>(field.number)));
        else
            tokens.push_back(field.type + std::to_string(field.number));
    }
    tokens.push_back("#" + std::to_string(command.actionId()));
    return tokens;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> tokens = split(text);
    const TypedCommand command = TypedCommand::parse(tokens);

    int sent = 0;
    std::vector<unsigned char> sentBody;
    GameApp::setSendHookForTest([&](int actionId, ByteArray* body, int connectTimeout, int readTimeout) {
        // The hook takes ownership of the body, so the bytes must be copied out before it returns.
        std::unique_ptr<ByteArray> owned(body);
        check(actionId == command.actionId() && connectTimeout == 60 && readTimeout == 60);
        sentBody.assign(owned->base(), owned->wr_ptr());
        ++sent;
    });
    GameApp::send_PopUp(tokens);
    // The hook refers to locals of this call and would dangle if it stayed set after the return.
    GameApp::setSendHookForTest({});
    check(sent == (command.ok() ? 1 : 0));
    if (!command.ok())
        return 0;

    check(command.actionId() >= 1);
    // One token names the action and each of the others must have become a field, so none may be
    // dropped silently.
    check(command.fields().size() + 1 == tokens.size());
    std::size_t expected = 0;
    for (const TypedField& field : command.fields())
        expected += widthOf(field);
    check(sentBody.size() == expected);

    // The round trip goes through text: fields rendered, parsed again and written must give the
    // very bytes that were sent.
    const TypedCommand again = TypedCommand::parse(render(command));
    check(again.ok() && again.actionId() == command.actionId());
    ByteArray body(512);
    again.writeTo(body);
    check(std::vector<unsigned char>(body.base(), body.wr_ptr()) == sentBody);
    return 0;
}
