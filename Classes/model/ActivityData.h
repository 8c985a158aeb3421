#pragma once
// The events (tabs, lottery, wagers, exchanges); its fields come with the events decoders.

struct ActivityData {};
