/*
 * Lets scene files create and fill the probe component, and records on waking what its references
 * held, so that tests can tell whether they were set by then.
 */
#include "asset_test_support.h"

#include "engine/core/transform.h"

namespace hx::test {

HX_REGISTER_COMPONENT(AssetsProbe);

// These strings are the member names a scene file uses, so renaming one breaks the files that set
// it.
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

// __FILE__ is fixed at compile time, so the source tree must still be there when the tests run.
std::filesystem::path FixtureRoot() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

}  // namespace hx::test
