#pragma once
// The sign-in calendar; its fields come with the sign-in decoders.

struct AttendanceBook {};
