#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kRange = 1 << 20;      // cells either side of the origin that have a key
constexpr int64_t kMaxCells = 512;  // an entry covering more is kept in the list of big ones
// The cell of a coordinate within the range: rounded down, the same way for every value.
int Floor(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
}
}  // namespace

bool StaticGrid::CellsOf(const btVector3& lo, const btVector3& hi, Cells& out) {
    for (int a = 0; a < 3; ++a) {
        const float l = lo[a] * (1 / CellSize);
        const float h = hi[a] * (1 / CellSize);
        // Also false for NaN.
        if (!(l >= -kRange && h < kRange && l <= h)) return false;
        out.lo[a] = Floor(l);
        out.hi[a] = Floor(h);
    }
    return true;
}

uint64_t StaticGrid::Key(int x, int y, int z) {
    auto part = [](int v) { return static_cast<uint64_t>(v + kRange); };  // 21 bits each
    return part(x) << 42 | part(y) << 21 | part(z);
}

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
