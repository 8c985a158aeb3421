#pragma once
// The reward centre's waiting rewards; its fields come with the reward-centre decoders.

struct Reward_Centre {};
