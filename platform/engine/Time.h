#pragma once
// Time as the game sees it during the current frame. Values are those of the running Engine.
//
//   deltaTime()           scaled frame time (0 while timeScale is 0); inside FixedUpdate it is fixedDeltaTime()
//   unscaledDeltaTime()   real seconds since the previous frame (capped at maximumDeltaTime)
//   fixedDeltaTime()      length of one physics step, 0.02 s unless changed
//   timeScale()           1 by default; 0 pauses game time and fixed steps
//   time()                game seconds since start (sum of scaled frame times)
//   realtimeSinceStartup() real seconds since the engine started
//   frameCount()          frames started so far (the first frame is 1)

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double realtimeSinceStartup();
    static long frameCount();
    static bool inFixedStep();
};
