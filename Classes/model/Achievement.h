#pragma once
// The achievements by category; its fields come with the achievement decoders.

struct Achievement {};
