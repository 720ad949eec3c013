// The battle's bases by name, visited in registration order (a replaced base keeps the place of
// the one it replaced). `Target` is how the level names a base: a pointer-like handle to a record
// that holds a BaseState.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvorn {

template <class Target>
class BaseList {
public:
    void insert(Target base) {
        if (!base) return;
        if (auto it = index_.find(base->baseName); it != index_.end()) {
            order_[it->second] = std::move(base);
            return;
        }
        index_.emplace(base->baseName, order_.size());
        order_.push_back(std::move(base));
    }
    bool erase(std::string_view name) {
        auto it = index_.find(std::string(name));
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < order_.size(); ++i) index_[order_[i]->baseName] = i;
        return true;
    }
    Target find(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? Target{} : order_[it->second];
    }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }
    const std::vector<Target>& list() const { return order_; }

private:
    std::vector<Target> order_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kelvorn
