// GeometryUtils: plane and space geometry in degrees (signed angles, distances, ranges). Stateless.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class GeometryUtils {
public:
    // Signed angle from normalize(v1) to normalize(v2 − v1), signed by the y of their cross product
    // (0 counts as +). With isYgnoreY both y components are dropped first.
    static float GetAngle(glm::vec3 v1, glm::vec3 v2, bool isYgnoreY);
    // atan2(x, y) in degrees: 0 along +y, positive towards +x.
    static float GetAngle(const glm::vec2& v2);
    static float XOZDistance(const glm::vec3& p1, const glm::vec3& p2);
    static float YDistance(const glm::vec3& p1, const glm::vec3& p2);
    static float Distance(const glm::vec3& p1, const glm::vec3& p2);
    static float Distance(const glm::vec2& p1, const glm::vec2& p2);
    static bool IsInFixedRange(const glm::vec3& v1, const glm::vec3& v2, int32_t dis);
    // v scaled to length 1; a zero (or nearly zero) vector stays zero.
    static glm::vec3 Normalized(const glm::vec3& v);
};
