/*
 * Samples a quadratic curve into a list of points, evaluating the formula once per step and
 * logging each point on the way.
 */
#include "core/bezier_utils.h"

#include <cstdio>

#include "engine/core/log.h"

glm::vec3 BezierUtils::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                 const glm::vec3& p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

std::vector<glm::vec3> BezierUtils::GetBeizerList(const glm::vec3& startPoint, const glm::vec3& controlPoint,
                                                  const glm::vec3& endPoint, int segmentNum) {
    std::vector<glm::vec3> points;
    for (int i = 1; i <= segmentNum; ++i) {
        // With segmentNum 4, t takes the values 0.25, 0.5, 0.75 and 1; the casts keep the integer
        // division from truncating to 0.
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        const glm::vec3 p = CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint);
        char text[96];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        hx::Log::Info(text);
        points.push_back(p);
    }
    return points;
}
