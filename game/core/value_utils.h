// ValueUtils: the game's one seedable random generator, drawing from a list without repetition, and deep
// copies of values that convert to JSON.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

class ValueUtils {
public:
    // count elements of nums drawn without repetition, in the order drawn. With too few elements: the error
    // line "要取的个数大于数组长度！" and nums itself.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& nums, int32_t count);
    // The generator behind GetRandom (seedable for tests).
    static std::mt19937& Random();

    // A deep copy through an in-memory binary serialisation (T must convert to and from JSON).
    template <class T>
    static T Clone(const T& obj) {
        return nlohmann::json::from_cbor(nlohmann::json::to_cbor(nlohmann::json(obj))).template get<T>();
    }
};

template <class T>
std::vector<T> ValueUtils::GetRandom(const std::vector<T>& nums, int32_t count) {
    if (static_cast<int64_t>(nums.size()) < count) {
        hx::Log::Error("要取的个数大于数组长度！");
        return nums;
    }
    std::vector<size_t> positions(nums.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::vector<T> out;
    const size_t keep = nums.size() - static_cast<size_t>(std::max(count, 0));
    while (positions.size() > keep) {
        std::uniform_int_distribution<size_t> pick(0, positions.size() - 1);
        const size_t at = pick(Random());
        out.push_back(nums[positions[at]]);
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}
