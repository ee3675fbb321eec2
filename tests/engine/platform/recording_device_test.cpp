#include <gtest/gtest.h>

#include "engine/platform/device.h"

namespace {

// A headless run pulses with every move: the recording twin keeps the latest pulses, in order, and no more.
TEST(RecordingDevice, ALongRunKeepsTheLatestHapticsOnly) {
    hx::RecordingDevice device;
    for (int i = 0; i < 30000; ++i) device.Haptic(i % 2 ? hx::Haptic::Vibrate : hx::Haptic::LightImpact);
    EXPECT_LT(device.haptics.size(), 2 * hx::RecordingDevice::kKeptHaptics);
    EXPECT_GE(device.haptics.size(), hx::RecordingDevice::kKeptHaptics);
    EXPECT_EQ(device.haptics.back(), hx::Haptic::Vibrate);
    EXPECT_EQ(device.haptics[device.haptics.size() - 2], hx::Haptic::LightImpact);
}

}  // namespace
