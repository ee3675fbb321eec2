// The enabled instances of one component type, in the order they were enabled. Components add themselves
// in OnEnable and leave in OnDisable and in their destructor (a scene torn down runs no lifecycle).
#pragma once
#include <algorithm>
#include <vector>

namespace hx {

template <class T>
class EnabledList {
public:
    static void Add(T* c) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void Remove(T* c) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace hx
