#pragma once
// The dark-token board's nodes: the board is the content layer's tag 4, the operation part its tag 5.

namespace dark_token_page {

// In the board.
inline constexpr int kFrameTag = 0;
inline constexpr int kTitleTag = 1;
inline constexpr int kLinesTag = 2;
// In the operation part: the five texts, then the publish button.
inline constexpr int kTopLeftTag = 0;
inline constexpr int kTopRightTag = 1;
inline constexpr int kMiddleTag = 2;
inline constexpr int kBottomLeftTag = 3;
inline constexpr int kBottomRightTag = 4;
inline constexpr int kPublishTag = 5;

inline constexpr float kLineGap = 4;

} // namespace dark_token_page
