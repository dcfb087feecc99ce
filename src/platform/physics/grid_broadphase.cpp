#include "platform/physics/grid_broadphase.h"

#include <algorithm>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/bullet_convert.h"

namespace Platform {

namespace {

// A fat box spanning more columns than this is kept out of them.
constexpr std::int64_t mostColumns = 9;
// How far a fat box reaches beyond its box: Bullet's own margin, two steps of a car.
constexpr btScalar fatMargin = 0.05f;

bool inside(const btVector3& min, const btVector3& max, const btVector3& outerMin,
            const btVector3& outerMax) {
    return min.x() >= outerMin.x() && min.y() >= outerMin.y() && min.z() >= outerMin.z() &&
           max.x() <= outerMax.x() && max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

template <class T> void drop(std::vector<T*>& list, const T* item) {
    list.erase(std::find(list.begin(), list.end(), item));
}

} // namespace

struct GridBroadphase::Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;

    btVector3 fatMin;
    btVector3 fatMax;
    GridCells::Range columns; // of the fat box, filed in unless large
    bool large = false;
    bool moved = false;           // the fat box changed since pairs were last looked for
    std::vector<Proxy*> partners; // the other side of each of its pairs
    std::size_t slot = 0;         // in proxies_
    std::uint32_t seen = 0;       // the stamp of the last lookup that visited it

    void fatten() {
        const btVector3 margin(fatMargin, fatMargin, fatMargin);
        fatMin = m_aabbMin - margin;
        fatMax = m_aabbMax + margin;
    }
    bool overlaps(const Proxy& other) const {
        return TestAabbAgainstAabb2(fatMin, fatMax, other.fatMin, other.fatMax);
    }
    bool pairedWith(const Proxy& other) const {
        return std::find(partners.begin(), partners.end(), &other) != partners.end();
    }
};

GridBroadphase::GridBroadphase() : pairs_(std::make_unique<btHashedOverlappingPairCache>()) {}

GridBroadphase::~GridBroadphase() = default;

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    auto owned =
        std::make_unique<Proxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    Proxy& proxy = *owned;
    proxy.m_uniqueId = nextId_++;
    proxy.fatten();
    proxy.slot = proxies_.size();
    proxies_.push_back(std::move(owned));
    file(proxy);
    markMoved(proxy);
    return &proxy;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* handle, btDispatcher* dispatcher) {
    auto& proxy = static_cast<Proxy&>(*handle);
    for (Proxy* partner : proxy.partners) {
        drop(partner->partners, &proxy);
    }
    pairs_->removeOverlappingPairsContainingProxy(&proxy, dispatcher);
    unfile(proxy);
    if (proxy.moved) {
        drop(moved_, &proxy);
    }
    const std::size_t slot = proxy.slot;
    std::swap(proxies_[slot], proxies_.back());
    proxies_[slot]->slot = slot;
    proxies_.pop_back();
}

void GridBroadphase::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* /*dispatcher*/) {
    auto& proxy = static_cast<Proxy&>(*handle);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    if (inside(aabbMin, aabbMax, proxy.fatMin, proxy.fatMax)) {
        return; // most steps of a car, and every step of one waiting
    }
    proxy.fatten();
    const glm::vec3 min = toGlm(proxy.fatMin);
    const glm::vec3 max = toGlm(proxy.fatMax);
    if (proxy.large) {
        const GridCells::Range columns = GridCells::columnsOf(min, max);
        if (GridCells::count(columns) > mostColumns) {
            proxy.columns = columns;
        } else {
            unfile(proxy);
            file(proxy);
        }
    } else if (!GridCells::holdsColumns(proxy.columns, min, max)) {
        unfile(proxy);
        file(proxy);
    }
    markMoved(proxy);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::file(Proxy& proxy) {
    proxy.columns = GridCells::columnsOf(toGlm(proxy.fatMin), toGlm(proxy.fatMax));
    proxy.large = GridCells::count(proxy.columns) > mostColumns;
    if (proxy.large) {
        large_.push_back(&proxy);
    } else {
        GridCells::forEach(proxy.columns, [&](std::uint64_t key) { columns_.at(key).push_back(&proxy); });
    }
}

void GridBroadphase::unfile(Proxy& proxy) {
    if (proxy.large) {
        drop(large_, &proxy);
    } else {
        GridCells::forEach(proxy.columns, [&](std::uint64_t key) { drop(columns_.at(key), &proxy); });
    }
}

void GridBroadphase::markMoved(Proxy& proxy) {
    if (!proxy.moved) {
        proxy.moved = true;
        moved_.push_back(&proxy);
    }
}

template <class Visit> void GridBroadphase::forEachFiled(const GridCells::Range& columns, Visit&& visit) {
    if (GridCells::count(columns) > static_cast<std::int64_t>(columns_.size())) {
        // Every box then, in the order they came (so a road's pairs come in the order of its cars).
        for (const auto& proxy : proxies_) {
            visit(*proxy);
        }
        return;
    }
    if (++stamp_ == 0) {
        // After four billion lookups: no proxy may keep a stamp that could come round again.
        for (const auto& proxy : proxies_) {
            proxy->seen = 0;
        }
        stamp_ = 1;
    }
    const auto considerAll = [&](const std::vector<Proxy*>& filed) {
        for (Proxy* proxy : filed) {
            if (proxy->seen != stamp_) {
                proxy->seen = stamp_;
                visit(*proxy);
            }
        }
    };
    GridCells::forEach(columns, [&](std::uint64_t key) {
        if (const std::vector<Proxy*>* filed = columns_.find(key)) {
            considerAll(*filed);
        }
    });
    considerAll(large_);
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Pairs of moved boxes that came apart end; the last partner first, so that those still to look
    // at keep their places.
    for (Proxy* proxy : moved_) {
        for (std::size_t i = proxy->partners.size(); i-- > 0;) {
            Proxy* partner = proxy->partners[i];
            if (!proxy->overlaps(*partner)) {
                pairs_->removeOverlappingPair(proxy, partner, dispatcher);
                proxy->partners.erase(proxy->partners.begin() + static_cast<std::ptrdiff_t>(i));
                drop(partner->partners, proxy);
            }
        }
    }
    for (Proxy* proxy : moved_) {
        forEachFiled(proxy->columns, [&](Proxy& other) {
            if (&other != proxy && proxy->overlaps(other) && !proxy->pairedWith(other) &&
                pairs_->addOverlappingPair(proxy, &other) != nullptr) {
                proxy->partners.push_back(&other);
                other.partners.push_back(proxy);
            }
        });
    }
    for (Proxy* proxy : moved_) {
        proxy->moved = false;
    }
    moved_.clear();
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    forEachFiled(GridCells::columnsOf(toGlm(aabbMin), toGlm(aabbMax)), [&](Proxy& proxy) {
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, proxy.m_aabbMin, proxy.m_aabbMax)) {
            callback.process(&proxy);
        }
    });
}

// Offers every box the ray's swept box touches; the callback tests the ray itself.
void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    btVector3 min = rayFrom;
    btVector3 max = rayFrom;
    min.setMin(rayTo);
    max.setMax(rayTo);
    aabbTest(min + aabbMin, max + aabbMax, callback);
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin.setValue(0, 0, 0);
    aabbMax.setValue(0, 0, 0);
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& proxy = *proxies_[i];
        if (i == 0) {
            aabbMin = proxy.m_aabbMin;
            aabbMax = proxy.m_aabbMax;
        } else {
            aabbMin.setMin(proxy.m_aabbMin);
            aabbMax.setMax(proxy.m_aabbMax);
        }
    }
}

} // namespace Platform
