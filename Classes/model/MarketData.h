#pragma once
// The shop's offers by shelf and id; its fields come with the shop decoders.

struct MarketData {};
