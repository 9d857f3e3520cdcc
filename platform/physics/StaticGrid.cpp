/*
 * Files each collider under the grid cells its bounds touch, or in big_ when they are too many or
 * out of range, and takes it out again. The range is kept in the collider itself, so Remove walks
 * the same cells Insert filled.
 */
#include "platform/physics/StaticGrid.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int64_t kMaxCells = 512;  // an entry covering more is kept in the list of big ones
}  // namespace

// Lets a collider listed in several cells through once per visit, as Visit raises stamp_ first.
bool StaticGrid::Mark(ColliderShape& cs) {
    if (cs.gridStamp == stamp_) return false;
    cs.gridStamp = stamp_;
    return true;
}

void StaticGrid::Insert(ColliderShape& cs, const btVector3& lo, const btVector3& hi) {
    Remove(cs);
    cs.gridded = true;
    Cells& c = cs.gridCells;
    int64_t count = 1;
    cs.gridBig = !CellsOf(lo, hi, c);
    // Bounds from 0 to 10 on each axis touch cells 0 to 2, so 3 * 3 * 3 = 27.
    for (int a = 0; a < 3 && !cs.gridBig; ++a) count *= int64_t{c.hi[a]} - c.lo[a] + 1;
    if (cs.gridBig || count > kMaxCells) {
        cs.gridBig = true;
        big_.push_back(&cs);
        return;
    }
    for (int x = c.lo[0]; x <= c.hi[0]; ++x)
        for (int y = c.lo[1]; y <= c.hi[1]; ++y)
            for (int z = c.lo[2]; z <= c.hi[2]; ++z) cells_[Key(x, y, z)].push_back(&cs);
}

void StaticGrid::Remove(ColliderShape& cs) {
    if (!cs.gridded) return;
    cs.gridded = false;
    if (cs.gridBig) {
        std::erase(big_, &cs);
        return;
    }
    const Cells& c = cs.gridCells;
    for (int x = c.lo[0]; x <= c.hi[0]; ++x)
        for (int y = c.lo[1]; y <= c.hi[1]; ++y)
            for (int z = c.lo[2]; z <= c.hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                std::erase(it->second, &cs);
                if (it->second.empty()) cells_.erase(it);
            }
}
