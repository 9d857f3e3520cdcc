#pragma once
// DiagnosticsFramework: builds what the people who run the game look at, beside the framework's
// objects (FrameworkScene):
//
//   QuillfenMediation/LowMemory          LowMemoryScript
//   QuillfenMediation/GameStats          the stats overlay (a canvas over everything, top left), the SDK
//                                        manager's gameStats: active only in a testing build
//   Splash Loading Canvas                in the splash scene: LoadingScript with its text and bar under the
//                                        title, the SDK manager's loadingScript

class GameObject;
class SDKManager;

class DiagnosticsFramework {
public:
    static void Build(GameObject& root, SDKManager& sdk);
};
