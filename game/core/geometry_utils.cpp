/*
 * Computes angles, distances and range checks for points and vectors. The signed angle combines
 * two normalized directions with an unsigned angle, and vectors too short to have a direction give
 * 0 rather than a division by zero.
 */
#include "core/geometry_utils.h"

#include <cmath>

namespace {

constexpr float kRad2Deg = 57.29578f;

float UnsignedAngle(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = glm::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

}  // namespace

glm::vec3 GeometryUtils::Normalized(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float GeometryUtils::GetAngle(glm::vec3 v1, glm::vec3 v2, bool isYgnoreY) {
    if (isYgnoreY) {
        v1.y = 0.0f;
        v2.y = 0.0f;
    }
    const glm::vec3 a = Normalized(v1);
    const glm::vec3 b = Normalized(v2 - v1);
    // For v1 (0, 0, 1) and v2 (1, 0, 1), a is +z and b is +x; their cross product has y = 1, so
    // the result is +90.
    const float sign = glm::cross(a, b).y < 0.0f ? -1.0f : 1.0f;
    return UnsignedAngle(a, b) * sign;
}

float GeometryUtils::GetAngle(const glm::vec2& v2) { return std::atan2(v2.x, v2.y) * kRad2Deg; }

float GeometryUtils::XOZDistance(const glm::vec3& p1, const glm::vec3& p2) {
    return glm::distance(glm::vec3(p1.x, 0.0f, p1.z), glm::vec3(p2.x, 0.0f, p2.z));
}

float GeometryUtils::YDistance(const glm::vec3& p1, const glm::vec3& p2) { return std::abs(p1.y - p2.y); }

float GeometryUtils::Distance(const glm::vec3& p1, const glm::vec3& p2) { return glm::distance(p1, p2); }

float GeometryUtils::Distance(const glm::vec2& p1, const glm::vec2& p2) { return glm::distance(p1, p2); }

bool GeometryUtils::IsInFixedRange(const glm::vec3& v1, const glm::vec3& v2, int32_t dis) {
    const glm::vec3 d = v1 - v2;
    // Comparing squares avoids a root; a distance of exactly dis is outside.
    return glm::dot(d, d) < static_cast<float>(dis) * static_cast<float>(dis);
}
