#pragma once
// A model decoder of GameData as a routing-table entry: decodes into the one client model and returns
// what the decoder returns when that is a number (the reward-centre count), else 0.

#include "model/GameData.h"
#include "net/ReplyRoute.h"

#include <type_traits>

namespace reply_detail {
template <auto Decoder> int callDecoder(ByteArray* message, ActionId actionId) {
    GameData* model = GameData::getInstance();
    using Result = std::invoke_result_t<decltype(Decoder), GameData*, ByteArray*, ActionId>;
    if constexpr (std::is_integral_v<Result>) {
        return static_cast<int>((model->*Decoder)(message, actionId));
    } else {
        (model->*Decoder)(message, actionId);
        return 0;
    }
}
} // namespace reply_detail

template <auto Decoder> constexpr ModelDecoder decoder() {
    return &reply_detail::callDecoder<Decoder>;
}
