// BezierUtils: points of the quadratic curve from p0 to p2 bent towards p1 (the flight of debris).
#pragma once
#include <vector>

#include <glm/glm.hpp>

class BezierUtils {
public:
    // u² p0 + 2 u t p1 + t² p2 with u = 1 − t.
    static glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
    // segmentNum points at t = i / segmentNum, i = 1 … segmentNum (the end point last, the start left out);
    // each point is logged. Empty below 1.
    static std::vector<glm::vec3> GetBeizerList(const glm::vec3& startPoint, const glm::vec3& controlPoint,
                                                const glm::vec3& endPoint, int segmentNum);
};
