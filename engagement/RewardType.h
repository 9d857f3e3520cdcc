#pragma once
// The kinds of reward the engagement kit pays. Cash is the only one.

enum class RewardType { Cash = 0 };
