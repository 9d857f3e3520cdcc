#pragma once
// StaticGrid: the physics world's static colliders by the cells of a uniform grid their bounds cover, so a
// query near a point looks at the few colliders around it instead of walking the broadphase's tree of
// every collider of the track. Entries larger than a few hundred cells, or too far out to count cells
// for, are kept in a list that every visit looks at. Private to platform/physics.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <LinearMath/btVector3.h>

struct ColliderShape;

class StaticGrid {
public:
    static constexpr float CellSize = 4;

    // `lo`..`hi` must hold the entry's bounds until it is removed or inserted again.
    void Insert(ColliderShape& cs, const btVector3& lo, const btVector3& hi);
    void Remove(ColliderShape& cs);

    // Calls `f` once for every entry whose cells meet the box (a superset of those whose bounds meet it).
    template <class F>
    void Visit(const btVector3& lo, const btVector3& hi, F&& f) {
        ++stamp_;
        for (ColliderShape* cs : big_) f(*cs);
        Cells c;
        if (!CellsOf(lo, hi, c)) {
            // A box beyond the grid's range: everything is a candidate.
            for (auto& [key, list] : cells_)
                for (ColliderShape* cs : list)
                    if (Mark(*cs)) f(*cs);
            return;
        }
        if (c.lo[0] == c.hi[0] && c.lo[1] == c.hi[1] && c.lo[2] == c.hi[2]) {
            // One cell (the usual small query): every entry of it is there once.
            if (auto it = cells_.find(Key(c.lo[0], c.lo[1], c.lo[2])); it != cells_.end())
                for (ColliderShape* cs : it->second) f(*cs);
            return;
        }
        for (int x = c.lo[0]; x <= c.hi[0]; ++x)
            for (int y = c.lo[1]; y <= c.hi[1]; ++y)
                for (int z = c.lo[2]; z <= c.hi[2]; ++z)
                    if (auto it = cells_.find(Key(x, y, z)); it != cells_.end())
                        for (ColliderShape* cs : it->second)
                            if (Mark(*cs)) f(*cs);
    }

    struct Cells {
        int lo[3];
        int hi[3];
    };

private:
    // The cells of a box; false when it reaches beyond the grid's range (or is not a number).
    static bool CellsOf(const btVector3& lo, const btVector3& hi, Cells& out) {
        for (int a = 0; a < 3; ++a) {
            const float l = lo[a] * (1 / CellSize);
            const float h = hi[a] * (1 / CellSize);
            if (!(l >= -kRange && h < kRange && l <= h)) return false;
            out.lo[a] = Floor(l);
            out.hi[a] = Floor(h);
        }
        return true;
    }
    // Rounded down, the same way for every value within the range.
    static int Floor(float v) {
        const int i = static_cast<int>(v);
        return i - (static_cast<float>(i) > v);
    }
    static constexpr int kRange = 1 << 20;  // cells either side of the origin that have a key
    static uint64_t Key(int x, int y, int z) {
        auto part = [](int v) { return static_cast<uint64_t>(v + kRange); };  // 21 bits each
        return part(x) << 42 | part(y) << 21 | part(z);
    }
    bool Mark(ColliderShape& cs);

    std::unordered_map<uint64_t, std::vector<ColliderShape*>> cells_;
    std::vector<ColliderShape*> big_;
    unsigned stamp_ = 0;
};
