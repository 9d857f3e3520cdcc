#pragma once
// How a looping tween plays each loop after the first.
//   Restart  every loop runs from the start value to the end value again (jumping back at the seam)
//   Yoyo     loops alternate direction: start to end, then end back to start, and so on; a backward loop
//            plays the forward one in reverse, ease included

enum class LoopType { Restart, Yoyo };
