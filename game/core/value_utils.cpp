#include "core/value_utils.h"

std::mt19937& ValueUtils::Random() {
    static std::mt19937 generator;  // default seed: runs repeat
    return generator;
}
