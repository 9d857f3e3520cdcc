#pragma once
// The state of one day of the daily-reward calendar.
//   next     the current day, not yet due: its count-down shows
//   claim    the current day, due: its button is active
//   locked   a later day
//   claimed  an earlier day, already paid

enum class DailyRewardsDayState { next = 0, claim = 1, locked = 2, claimed = 3 };
