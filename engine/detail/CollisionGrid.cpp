/*
 * Indexes solid objects by the square buckets their world boxes reach into, so that a collision
 * search looks only at the buckets under its box plus the list kept aside. An object must be added
 * first, which gives it an entry and an order number; file then places it by its current box and
 * solidness, and remove forgets it. A search gathers candidates from the buckets and the aside
 * list and takes each one once. It then sorts them by order, because filing and unfiling shuffle
 * the lists inside buckets.
 */
#include "CollisionGrid.h"

#include "../Object.h"

#include <algorithm>
#include <cmath>

namespace lm::detail {

namespace {

constexpr float BUCKET_SIZE = 8;           // cells on each side of a bucket
// Counted as columns times rows of buckets: a box spanning 8 by 8 buckets is filed, while one
// spanning 9 by 8 goes aside.
constexpr std::int64_t MOST_BUCKETS = 64;  // an object reaching into more is kept aside
constexpr float FARTHEST = 1e12f;          // coordinates beyond this are kept aside

}  // namespace

bool CollisionGrid::Span::operator==(const Span& other) const {
    return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
}

void CollisionGrid::clear() {
    entries.clear();
    buckets.clear();
    aside.clear();
    next_order = 0;
}

void CollisionGrid::add(const Object* p_object) {
    // operator[] makes a default, unfiled entry for a new object; the map is node-based, so the
    // Entry pointers held by buckets and the aside list stay valid as it grows.
    Entry& entry = entries[p_object];
    // An object added again leaves its old buckets and takes a new, later order, so it sorts after
    // every object added before.
    unfile(entry);
    entry.p_object = const_cast<Object*>(p_object);
    entry.order = next_order++;
}

void CollisionGrid::file(const Object* p_object, Box world_box, bool solid) {
    const auto found = entries.find(p_object);
    if (found == entries.end()) {
        return;
    }
    Entry& entry = found->second;
    Span span;
    // A non-solid object is never spanned, so it misses the early return below and ends up
    // unfiled.
    const bool in_buckets = solid && spanOf(world_box, span);
    // Most changes leave an object in the buckets it was in.
    if (entry.filed == solid && !entry.aside && in_buckets && entry.span == span) {
        return;
    }
    unfile(entry);
    if (!solid) {
        return;
    }
    entry.filed = true;
    // A box too large or too far out still collides: kept aside, it is offered to every search.
    if (!in_buckets) {
        entry.aside = true;
        aside.push_back(&entry);
        return;
    }
    entry.span = span;
    // Example: a box at (6, 0) of 3 by 2 cells gives x from 0 to 1 and y from 0 to 0, so the entry
    // goes into two buckets.
    for (std::int64_t y = span.y0; y <= span.y1; ++y) {
        for (std::int64_t x = span.x0; x <= span.x1; ++x) {
            buckets[key(x, y)].push_back(&entry);
        }
    }
}

void CollisionGrid::remove(const Object* p_object) {
    const auto found = entries.find(p_object);
    if (found != entries.end()) {
        unfile(found->second);
        entries.erase(found);
    }
}

bool CollisionGrid::search(Box box, std::vector<Object*>& found) const {
    found.clear();
    Span span;
    if (!spanOf(box, span)) {
        return false;
    }
    // Stamping entries with a fresh search number marks them taken without clearing a flag on each
    // entry afterwards, so an entry filed in several buckets is taken once.
    const std::uint64_t search = ++searches;
    scratch.clear();
    const auto take = [&](Entry* p_entry) {
        if (p_entry->visit != search) {
            p_entry->visit = search;
            scratch.push_back(p_entry);
        }
    };
    for (std::int64_t y = span.y0; y <= span.y1; ++y) {
        for (std::int64_t x = span.x0; x <= span.x1; ++x) {
            const auto bucket = buckets.find(key(x, y));
            if (bucket != buckets.end()) {
                std::for_each(bucket->second.begin(), bucket->second.end(), take);
            }
        }
    }
    std::for_each(aside.begin(), aside.end(), take);
    // Swap-and-pop removal leaves bucket lists unordered, so the answer's order comes from this
    // sort, not from where an entry was found.
    std::sort(scratch.begin(), scratch.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (const Entry* p_entry : scratch) {
        found.push_back(p_entry->p_object);
    }
    return true;
}

bool CollisionGrid::spanOf(Box box, Span& span) {
    const float left = box.getCorner().getX();
    const float top = box.getCorner().getY();
    const float right = left + box.getHorizontal();
    const float bottom = top + box.getVertical();
    for (float edge : {left, top, right, bottom}) {
        if (!(std::fabs(edge) < FARTHEST)) {  // also false for NaN
            return false;
        }
    }
    // Touching boxes share a bucket: a point on the edge of both falls into one bucket.
    span.x0 = static_cast<std::int64_t>(std::floor(std::min(left, right) / BUCKET_SIZE));
    // min and max keep the span ordered even for a negative extent, and floor rather than
    // truncation puts -0.5 into bucket -1, not bucket 0.
    span.x1 = static_cast<std::int64_t>(std::floor(std::max(left, right) / BUCKET_SIZE));
    span.y0 = static_cast<std::int64_t>(std::floor(std::min(top, bottom) / BUCKET_SIZE));
    span.y1 = static_cast<std::int64_t>(std::floor(std::max(top, bottom) / BUCKET_SIZE));
    return (span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) <= MOST_BUCKETS;
}

std::uint64_t CollisionGrid::key(std::int64_t x, std::int64_t y) {
    // x fills the high 32 bits and the low 32 bits of y the rest, so (1, -1) gives 0x1ffffffff;
    // indices within 32-bit range give distinct keys.
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xffffffffu);
}

void CollisionGrid::unfile(Entry& entry) {
    if (!entry.filed) {
        return;
    }
    // Swaps the entry with the list's last one and pops it, which avoids shifting the rest but
    // changes their order.
    const auto drop = [&entry](std::vector<Entry*>& list) {
        const auto place = std::find(list.begin(), list.end(), &entry);
        if (place != list.end()) {
            *place = list.back();
            list.pop_back();
        }
    };
    if (entry.aside) {
        drop(aside);
    } else {
        for (std::int64_t y = entry.span.y0; y <= entry.span.y1; ++y) {
            for (std::int64_t x = entry.span.x0; x <= entry.span.x1; ++x) {
                drop(buckets[key(x, y)]);
            }
        }
    }
    // Clearing both flags lets file tell a fresh placement from an unchanged one.
    entry.filed = false;
    entry.aside = false;
}

}  // namespace lm::detail
