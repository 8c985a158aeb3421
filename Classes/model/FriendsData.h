#pragma once
// The friends and friend requests; its fields come with the friends decoders.

struct FriendsData {};
