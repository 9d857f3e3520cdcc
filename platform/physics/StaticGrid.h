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
    static bool CellsOf(const btVector3& lo, const btVector3& hi, Cells& out);
    static uint64_t Key(int x, int y, int z);
    bool Mark(ColliderShape& cs);

    std::unordered_map<uint64_t, std::vector<ColliderShape*>> cells_;
    std::vector<ColliderShape*> big_;
    unsigned stamp_ = 0;
};
