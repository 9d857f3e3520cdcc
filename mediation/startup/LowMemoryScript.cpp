#include "mediation/startup/LowMemoryScript.h"

#include "mediation/startup/Print.h"
#include "platform/engine/Engine.h"

void LowMemoryScript::Start() {
    lowMemory_ = MemoryPressure::current().AddLowMemoryListener([this] { OptimizeOnLowMemory(); });
}

void LowMemoryScript::OptimizeOnLowMemory() {
    // Nothing of the game keeps assets that nobody uses; what the allocator holds free goes back.
    MemoryPressure::ReleaseFreeMemory();
    Print::Message({Print::SDKTag, "Optimizing Game On Low Memory"});
}
