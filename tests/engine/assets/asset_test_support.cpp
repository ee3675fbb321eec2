#include "asset_test_support.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/core/transform.h"

namespace hx::test {

HX_REGISTER_COMPONENT(AssetsProbe);

void AssetsProbe::Fields(FieldVisitor& v) {
    v.Visit("flag", flag);
    v.Visit("count", count);
    v.Visit("speed", speed);
    v.Visit("label", label);
    v.Visit("size", size);
    v.Visit("offset", offset);
    v.Visit("tint", tint);
    v.Visit("mode", mode);
    v.Visit("ids", ids);
    v.Visit("weights", weights);
    v.Visit("names", names);
    v.Visit("target", target);
    v.Visit("peer", peer);
    v.Visit("anchorPoint", anchorPoint);
    v.Visit("targets", targets);
}

void AssetsProbe::Awake() {
    ++awakeCount;
    targetPathAtAwake = target ? target->Path() : "";
    peerSetAtAwake = static_cast<bool>(peer);
}

TempResources::TempResources() {
    static std::atomic<int> next{0};
    root_ = std::filesystem::temp_directory_path() /
            ("hexlay-assets-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

TempResources::~TempResources() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempResources::Write(std::string_view relative, std::string_view content) const {
    WriteBytes(relative, std::vector<uint8_t>(content.begin(), content.end()));
}

void TempResources::WriteBytes(std::string_view relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = root_ / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path FixtureRoot() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

}  // namespace hx::test
