#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace service {

/// A bounded map that, when full, forgets what was kept or used least recently.
template <class Key, class Value>
class RecentlyUsed {
public:
    explicit RecentlyUsed(size_t capacity) : capacity(capacity) {}

    /// Keeps the value as the most recently used.
    void keep(const Key& key, Value value) {
        if (const auto found = entries.find(key); found != entries.end()) {
            found->second->second = std::move(value);
            order.splice(order.begin(), order, found->second);
            return;
        }
        if (entries.size() >= capacity) {
            entries.erase(order.back().first);
            order.pop_back();
        }
        order.emplace_front(key, std::move(value));
        entries.emplace(key, order.begin());
    }

    /// Looking counts as no use.
    const Value* find(const Key& key) const {
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second->second;
    }

    void forget(const Key& key) {
        if (const auto found = entries.find(key); found != entries.end()) {
            order.erase(found->second);
            entries.erase(found);
        }
    }

private:
    using Order = std::list<std::pair<Key, Value>>; ///< the most recent first
    const size_t capacity;
    Order order;
    std::unordered_map<Key, typename Order::iterator> entries;
};

} // namespace service
