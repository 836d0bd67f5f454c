// The slot table behind every handle: slots are reused, generations never are.
#include "platform/core/engine.h"

#include <typeindex>
#include <unordered_map>

namespace rh {

namespace {
// Generations are unique for the whole process, not per engine: a handle kept in a static by an
// earlier engine (a previous test, scenario or run) can never name an object of a later one.
uint32_t gNextGeneration = 1;
uint32_t freshGeneration() {
    uint32_t g = gNextGeneration++;
    if (gNextGeneration == 0) gNextGeneration = 1;
    return g;
}
}  // namespace

uint32_t detail::componentTypeId(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    auto [it, added] = ids.emplace(std::type_index(type), kGameObjectSlot + 1 + static_cast<uint32_t>(ids.size()));
    return it->second;
}

SlotRef SlotTable::add(void* target, uint32_t type) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    slots_[index].generation = freshGeneration();
    slots_[index].type = type;
    return {index, slots_[index].generation};
}

void SlotTable::remove(SlotRef ref) {
    if (ref.index >= slots_.size() || slots_[ref.index].generation != ref.generation) return;
    Slot& s = slots_[ref.index];
    s.target = nullptr;
    s.generation = 0;
    free_.push_back(ref.index);
}

}  // namespace rh
