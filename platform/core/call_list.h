/*
 * Keeps components in a sorted vector that stays fixed in length while a pass runs. During a pass,
 * removal only blanks an entry and additions go to a pending list; the end of the pass closes the
 * gaps first and then sorts the newcomers in. Passes over one list must not nest, because the
 * inner one would clear the flag and move entries under the outer.
 */
#pragma once
// The components visited for one call-in, in (execution order, enable order). Removal during a
// pass leaves a gap that is closed after the pass; additions during a pass wait until it ends.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace rh {

class CallList {
public:
    struct Entry {
        int32_t order;
        uint64_t seq;
        Component* component;
        // Order decides first and seq breaks ties: (0, 5), (0, 9), (1, 2).
        bool operator<(const Entry& o) const { return order != o.order ? order < o.order : seq < o.seq; }
    };

    void add(Component& c) {
        Entry e{c.executionOrder(), c.order_, &c};
        if (iterating_) {
            pending_.push_back(e);
            return;
        }
        insert(e);
    }
    // The search rebuilds the key used by add, so a component's order_ must not change while it is
    // listed.
    void remove(Component& c) {
        Entry key{c.executionOrder(), c.order_, nullptr};
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key);
        if (it != entries_.end() && it->component == &c) {
            // The blanked entry keeps its order and seq, so binary searches still work around it.
            it->component = nullptr;
            ++holes_;
            if (!iterating_) compact();
            return;
        }
        auto p = std::find_if(pending_.begin(), pending_.end(), [&](const Entry& x) { return x.component == &c; });
        if (p != pending_.end()) pending_.erase(p);
    }
    template <class F>
    void forEach(F&& f) {
        iterating_ = true;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (Component* c = entries_[i].component) f(*c);
        iterating_ = false;
        if (holes_) compact();
        if (!pending_.empty()) {
            for (const Entry& e : pending_) insert(e);
            pending_.clear();
        }
    }
    // Five entries with one gap and two pending count as six.
    size_t size() const { return entries_.size() - holes_ + pending_.size(); }
    void reserve(size_t n) { entries_.reserve(n); }

private:
    void insert(const Entry& e) {
        if (holes_) compact();
        if (entries_.empty() || entries_.back() < e) {
            entries_.push_back(e);
        } else {
            entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e), e);
        }
    }
    void compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                       entries_.end());
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    size_t holes_ = 0;
    bool iterating_ = false;
};

}  // namespace rh
