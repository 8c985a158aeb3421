#pragma once
// The home page's jar (cool-down, kicks, rewards); its fields come with the jar's decoders.

struct HomePageData {};
