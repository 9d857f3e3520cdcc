#pragma once
// LowMemoryScript: frees memory when the operating system reports low memory: what the allocator holds
// free goes back to the system, and the line "Optimizing Game On Low Memory" is logged.

#include "platform/device/MemoryPressure.h"
#include "platform/engine/Component.h"

class LowMemoryScript : public Behaviour {
public:
    void OptimizeOnLowMemory();

protected:
    void Start() override;

private:
    Registration lowMemory_;
};
