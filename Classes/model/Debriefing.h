#pragma once
// The daily tasks by group; its fields come with the task decoders.

struct Debriefing {};
