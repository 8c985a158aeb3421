#pragma once
// The typed command text that the server hands over in popups (and a few dialogs compose): tokens split at
// "&", each but the last a type digit and its value, the last any one character and the decimal action ID.
// parse() takes only a well-formed list: an unknown type, a value that does not parse or does not fit its
// width, or a missing or invalid action ID gives an error and no command, so nothing half-built is ever sent.

#include "net/ActionId.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;

enum class TypedCommandError {
    None,
    Empty,
    UnknownType,
    BadNumber,
    OutOfRange,
    TextTooLong,
    MissingActionId,
    BadActionId,
};

// One value of the command, written in the width its type digit names.
struct TypedField {
    char type = '0';
    std::int64_t number = 0;
    std::string text;

    bool operator==(const TypedField&) const = default;
};

class TypedCommand {
public:
    static constexpr int kMaxActionId = 0xFFFF;
    static constexpr std::size_t kMaxTextBytes = 0xFFFF;

    static TypedCommand parse(const std::vector<std::string>& tokens);
    static const char* describe(TypedCommandError error);

    bool ok() const { return m_error == TypedCommandError::None; }
    TypedCommandError error() const { return m_error; }
    // Index of the token that was refused; -1 when none was (success, or an empty list).
    int failedToken() const { return m_failedToken; }
    ActionId actionId() const { return static_cast<ActionId>(m_actionId); }
    const std::vector<TypedField>& fields() const { return m_fields; }

    // Appends the fields in order; writes nothing for a command that did not parse.
    void writeTo(ByteArray& body) const;

private:
    TypedCommand() = default;
    static TypedCommand failure(TypedCommandError error, int token);

    TypedCommandError m_error = TypedCommandError::None;
    int m_failedToken = -1;
    int m_actionId = 0;
    std::vector<TypedField> m_fields;
};
