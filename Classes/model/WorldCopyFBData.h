#pragma once
// The campaign progress, one chapter map per difficulty; its fields come with the campaign decoders.

struct WorldCopyFBData {};
