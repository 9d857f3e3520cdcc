#include <cstdio>

#include "platform/engine/Engine.h"

int main() {
    Engine engine;
    engine.RegisterScene(0, "Empty", [] { GameObject::Create("Root"); });
    engine.LoadScene(0);
    engine.RunFrames(10);
    std::printf("tarnwick: empty scene ran %ld frames headless\n", engine.frameCount());
    return 0;
}
