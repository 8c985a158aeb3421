#pragma once
// GamePopUpData: one record of the popup queue, a value type copied freely. `type` picks the buttons
// (0 a message with the middle button that closes itself 2.0 s after it is shown, 1 one button, 2 left
// and right buttons); `actionKind` what the left and right buttons do (0 send the command as a typed
// command, 1 answer the server's question with the command text, 2 answer it with the button's bytes,
// 3 reconnect on the left, quit on the right). Texts are rich-text markup and default to " ". The record
// owns copies of its answer bytes; a count larger than the bytes held never reads past them.

#include "engine/Geometry.h"

#include <string>
#include <vector>

class GamePopUpData {
public:
    static constexpr int kMessage = 0;
    static constexpr int kOneButton = 1;
    static constexpr int kTwoButtons = 2;

    static constexpr char kSendCommand = 0;
    static constexpr char kAnswerText = 1;
    static constexpr char kAnswerBytes = 2;
    static constexpr char kReconnectOrQuit = 3;

    GamePopUpData() = default;
    // The shape most creators use: a type, the message and the three command texts.
    GamePopUpData(int type, const std::string& message, const std::string& leftCommand = " ",
                  const std::string& middleCommand = " ", const std::string& rightCommand = " ");

    // Copies count bytes (none for a null block or a count below 1) and sets the matching length.
    void setLeftData(const char* bytes, int count);
    void setMiddleData(const char* bytes, int count);
    void setRightData(const char* bytes, int count);
    // The bytes a button answers with: at most the stated length, never more than are held.
    std::vector<char> leftAnswer() const;
    std::vector<char> rightAnswer() const;

    int type = kMessage;
    int cueType = 0;
    std::string message = " ";
    std::string leftCommand = " ";
    std::string middleCommand = " ";
    std::string rightCommand = " ";
    std::string title = " ";
    std::string leftCaption = " ";
    std::string middleCaption = " ";
    std::string rightCaption = " ";
    std::vector<char> leftData;
    std::vector<char> middleData;
    std::vector<char> rightData;
    short leftDataLength = 0;
    short middleDataLength = 0;
    short rightDataLength = 0;
    engine::Color3B captionColor{243, 184, 66};
    char actionKind = kSendCommand;
};
