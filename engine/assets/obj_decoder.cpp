/*
 * Builds an indexed triangle mesh from OBJ text in one pass over its lines. Positions, normals and
 * texture coordinates collect in separate lists; each face corner picks from them by index, and
 * corners with the same picks share one mesh vertex. Faces resolve against the lists as they stand
 * at that line, so a face can use only statements above it. Missing normals and the bounds are
 * worked out after the last line, once the triangles are known.
 */
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/assets/decoders.h"
#include "engine/core/text.h"

namespace hx::assets {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Cuts the next word off the front of s, so repeated calls walk along the line. An empty result
// means that the line is used up; trimming also drops the \r of a CRLF ending.
std::string_view NextToken(std::string_view& s) {
    s = Trim(s);
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    std::string_view token = s.substr(0, end);
    s.remove_prefix(end);
    return token;
}

bool ParseFloat(std::string_view token, float& out) {
    if (token.empty()) return false;
    // from_chars takes no leading plus sign.
    if (token.front() == '+') token.remove_prefix(1);
    auto [ptr, ec] = text::FloatFromChars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

bool ParseInt(std::string_view token, long& out) {
    if (token.empty()) return false;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    // The whole token must be used up, so "3x" is refused rather than read as 3; a number too big
    // for long fails through ec.
    return ec == std::errc() && ptr == token.data() + token.size();
}

// OBJ indices are 1-based; negative ones count back from the end. -1 means "absent".
bool ResolveIndex(std::string_view token, size_t count, long& out) {
    if (token.empty()) {
        out = -1;
        return true;
    }
    long i = 0;
    if (!ParseInt(token, i) || i == 0) return false;
    const long n = static_cast<long>(count);
    // With 8 entries, -1 becomes 8 and then slot 7, and -8 becomes 1 and then slot 0; -9 becomes 0
    // and is refused below.
    if (i < 0) i = n + i + 1;
    if (i < 1 || i > n) return false;
    out = i - 1;
    return true;
}

}  // namespace

std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view path, std::string& error) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = AssetName(path);
    // Maps a corner's position, texture coordinate and normal slots to its mesh vertex. A position
    // used with different normals needs several vertices: a cube with 8 positions and one normal
    // per side ends up with 24.
    std::map<std::tuple<long, long, long>, uint32_t> vertexOf;
    bool anyMissingNormal = false;
    std::string firstProblem;
    int problems = 0;
    // Keeps the text of the first problem only and counts the rest, so a badly broken file still
    // gives a short message.
    auto problem = [&](int line, const std::string& what) {
        if (problems++ == 0) firstProblem = "line " + std::to_string(line) + ": " + what;
    };

    int lineNo = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline takes all the remaining text, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view rest = line;
        const std::string_view keyword = NextToken(rest);
        if (keyword.empty()) continue;
        if (keyword == "v" || keyword == "vn" || keyword == "vt") {
            // Further numbers on the line, such as a third texture coordinate, are left unread.
            const int want = keyword == "vt" ? 2 : 3;
            float c[3] = {0, 0, 0};
            bool ok = true;
            for (int i = 0; i < want && ok; ++i) ok = ParseFloat(NextToken(rest), c[i]);
            if (!ok) {
                problem(lineNo, "bad " + std::string(keyword) + " statement");
                // Keep the numbering of later indices intact.
            }
            if (keyword == "v")
                positions.emplace_back(c[0], c[1], c[2]);
            else if (keyword == "vn")
                normals.emplace_back(c[0], c[1], c[2]);
            else
                uvs.emplace_back(c[0], c[1]);
        } else if (keyword == "f") {
            std::vector<uint32_t> corners;
            bool ok = true;
            for (std::string_view token = NextToken(rest); !token.empty() && ok; token = NextToken(rest)) {
                // Splits the corner at its slashes: "5/2/7" gives all three parts, "5//7" an empty
                // middle one, and "5" a position alone. Empty parts resolve to -1, meaning absent.
                const size_t s1 = token.find('/');
                const size_t s2 = s1 == std::string_view::npos ? s1 : token.find('/', s1 + 1);
                const std::string_view vTok = token.substr(0, s1);
                const std::string_view tTok =
                    s1 == std::string_view::npos
                        ? std::string_view()
                        : token.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                const std::string_view nTok = s2 == std::string_view::npos ? std::string_view() : token.substr(s2 + 1);
                long v = -1, t = -1, nn = -1;
                // The position may not be empty: ResolveIndex would accept it as -1, which would
                // then index the list below.
                ok = !vTok.empty() && ResolveIndex(vTok, positions.size(), v) && ResolveIndex(tTok, uvs.size(), t) &&
                     ResolveIndex(nTok, normals.size(), nn);
                if (!ok) break;
                const auto key = std::make_tuple(v, t, nn);
                auto it = vertexOf.find(key);
                if (it == vertexOf.end()) {
                    const auto index = static_cast<uint32_t>(mesh->positions.size());
                    mesh->positions.push_back(positions[static_cast<size_t>(v)]);
                    mesh->uvs.push_back(t >= 0 ? uvs[static_cast<size_t>(t)] : glm::vec2(0));
                    mesh->normals.push_back(nn >= 0 ? normals[static_cast<size_t>(nn)] : glm::vec3(0));
                    // The zero normal stored above marks this vertex for the pass after the loop.
                    anyMissingNormal |= nn < 0;
                    it = vertexOf.emplace(key, index).first;
                }
                corners.push_back(it->second);
            }
            if (!ok || corners.size() < 3) {
                problem(lineNo, ok ? "a face needs three corners" : "face index out of range or malformed");
                continue;
            }
            // Fans the polygon from its first corner: corners 0 1 2 3 give triangles 0 1 2 and 0 2
            // 3. This is right only for convex polygons.
            for (size_t i = 1; i + 1 < corners.size(); ++i) {
                mesh->indices.push_back(corners[0]);
                mesh->indices.push_back(corners[i]);
                mesh->indices.push_back(corners[i + 1]);
            }
        }
        // o, g, s, usemtl, mtllib and the like carry nothing a mesh needs.
    }
    if (mesh->indices.empty()) {
        error = problems ? "no usable face (" + firstProblem + ")" : "no faces";
        return nullptr;
    }
    if (anyMissingNormal) {
        // Corners without a normal get the area-weighted average of their faces' normals.
        std::vector<glm::vec3> sum(mesh->positions.size(), glm::vec3(0));
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            // The cross product is left at its full length, twice the triangle's area, so larger
            // faces weigh more in the sum.
            const glm::vec3 n =
                glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            sum[a] += n;
            sum[b] += n;
            sum[c] += n;
        }
        for (size_t i = 0; i < sum.size(); ++i) {
            // Normals given by the file stay as they are; only zero ones are filled in.
            if (mesh->normals[i] != glm::vec3(0)) continue;
            const float len = glm::length(sum[i]);
            // A sum of zero, as from triangles without area or faces that cancel out, has no
            // direction, so up is used instead of dividing by zero.
            mesh->normals[i] = len > 0 ? sum[i] / len : glm::vec3(0, 1, 0);
        }
    }
    // There is at least one vertex here, since a mesh without indices has already returned.
    mesh->boundsMin = mesh->boundsMax = mesh->positions.front();
    for (const glm::vec3& p : mesh->positions) {
        mesh->boundsMin = glm::min(mesh->boundsMin, p);
        mesh->boundsMax = glm::max(mesh->boundsMax, p);
    }
    // The mesh is still returned, so error being set does not mean failure; only a null result
    // does.
    if (problems)
        error = firstProblem + (problems > 1 ? " (and " + std::to_string(problems - 1) + " more)" : "") +
                "; those lines were skipped";
    return mesh;
}

}  // namespace hx::assets
