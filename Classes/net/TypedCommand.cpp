/*
 * Turns a list of text tokens into typed fields plus an action ID, and later writes those fields
 * in binary form. The parser checks syntax and range first, so writeTo can narrow each number
 * without a check of its own. A refused token ends the parse at once and yields a command that
 * carries just the error and the token's index. The type digit picks the check, the width and the
 * write call, so a new type has to be added in the parser, in widthOf and in writeTo.
 */
#include "net/TypedCommand.h"

#include "net/ByteArray.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

enum class NumberStatus { Ok, Bad, TooLarge };

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C library's decimal form (leading blanks, a sign, digits), but the digits must end the text: "12x"
// is a typo on the server's side, not the number 12.
NumberStatus parseDecimal(std::string_view text, std::int64_t& out) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // std::from_chars accepts a minus but no plus, so the plus is skipped by hand; the digit test
    // after it keeps "+-5" from passing as -5.
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i >= text.size() || !isDigit(text[i]))
            return NumberStatus::Bad;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range)
        return NumberStatus::TooLarge;
    // Empty or blank text fails here through the error code. For "12x" the code is fine but ptr
    // stops at the x, short of last; a trailing blank fails the same way.
    if (ec != std::errc{} || ptr != last)
        return NumberStatus::Bad;
    return NumberStatus::Ok;
}

// Bits of the field a numeric type fills; the flag is read as a C int before it is tested.
int widthOf(char type) {
    switch (type) {
    case '2':
        return 8;
    case '3':
        return 16;
    case '5':
        return 64;
    default:
        return 32;
    }
}

// A value fits when the width holds it read as signed or as unsigned: the server writes ids both ways.
bool fitsWidth(std::int64_t value, int bits) {
    // The shift below would be undefined for 64 bits, and parseDecimal has already bounded such a
    // value.
    if (bits >= 64)
        return true;
    // For 8 bits the range is -128 to 255, so 200 and -56 both pass and later give the same byte.
    const std::int64_t lowest = -(std::int64_t{1} << (bits - 1));
    const std::int64_t highest = (std::int64_t{1} << bits) - 1;
    return value >= lowest && value <= highest;
}

bool isNumericType(char type) {
    return type == '0' || type == '2' || type == '3' || type == '4' || type == '5';
}

} // namespace

TypedCommand TypedCommand::failure(TypedCommandError error, int token) {
    TypedCommand command;
    command.m_error = error;
    command.m_failedToken = token;
    return command;
}

// Example: "2200", "6hi", "a10184" gives the number 200 in 8 bits, the text "hi" and action 10184.
// A list of one token is a command without fields.
TypedCommand TypedCommand::parse(const std::vector<std::string>& tokens) {
    if (tokens.empty())
        return failure(TypedCommandError::Empty, -1);

    TypedCommand command;
    const int last = static_cast<int>(tokens.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const std::string& token = tokens[static_cast<std::size_t>(i)];
        if (token.empty())
            return failure(TypedCommandError::UnknownType, i);
        const char type = token[0];
        const std::string_view value = std::string_view(token).substr(1);
        TypedField field;
        field.type = type;
        if (type == '1') {
            // The first byte's code as a signed 8-bit number; nothing after the type gives 0.
            field.number = value.empty() ? 0 : static_cast<std::int8_t>(value[0]);
        } else if (type == '6') {
            if (value.size() > kMaxTextBytes)
                return failure(TypedCommandError::TextTooLong, i);
            field.text = std::string(value);
        } else if (isNumericType(type)) {
            const NumberStatus status = parseDecimal(value, field.number);
            if (status == NumberStatus::Bad)
                return failure(TypedCommandError::BadNumber, i);
            if (status == NumberStatus::TooLarge || !fitsWidth(field.number, widthOf(type)))
                return failure(TypedCommandError::OutOfRange, i);
        } else {
            return failure(TypedCommandError::UnknownType, i);
        }
        command.m_fields.push_back(std::move(field));
    }

    const std::string& action = tokens[static_cast<std::size_t>(last)];
    if (action.size() < 2)
        return failure(TypedCommandError::MissingActionId, last);
    std::int64_t id = 0;
    if (parseDecimal(std::string_view(action).substr(1), id) != NumberStatus::Ok || id < 1 || id > kMaxActionId)
        return failure(TypedCommandError::BadActionId, last);
    command.m_actionId = static_cast<int>(id);
    return command;
}

// The limits in these texts are typed out, so they have to follow kMaxTextBytes and kMaxActionId
// by hand.
const char* TypedCommand::describe(TypedCommandError error) {
    switch (error) {
    case TypedCommandError::None:
        return "ok";
    case TypedCommandError::Empty:
        return "no tokens";
    case TypedCommandError::UnknownType:
        return "unknown type";
    case TypedCommandError::BadNumber:
        return "value is not a decimal number";
    case TypedCommandError::OutOfRange:
        return "value does not fit its width";
    case TypedCommandError::TextTooLong:
        return "text longer than 65535 bytes";
    case TypedCommandError::MissingActionId:
        return "no action ID";
    case TypedCommandError::BadActionId:
        return "action ID is not a number from 1 to 65535";
    }
    return "unknown error";
}

void TypedCommand::writeTo(ByteArray& body) const {
    if (!ok())
        return;
    for (const TypedField& field : m_fields) {
        // The casts keep the low bits: 200 under type '2' goes out as the byte 0xC8. Type '1'
        // shares the 16-bit write with '3', so its signed 8-bit code is sign-extended.
        switch (field.type) {
        case '0':
            body.write_bool(field.number != 0);
            break;
        case '1':
        case '3':
            body.write_short(static_cast<std::int16_t>(field.number));
            break;
        case '2':
            body.write_byte(static_cast<std::int8_t>(field.number));
            break;
        case '4':
            body.write_int(static_cast<std::int32_t>(field.number));
            break;
        case '5':
            body.write_int64(field.number);
            break;
        // Type '6' alone gets here, as parse refuses a type it does not know.
        default:
            body.write_string(field.text);
            break;
        }
    }
}
