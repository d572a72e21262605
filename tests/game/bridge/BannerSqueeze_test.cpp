// The banner squeeze keeps the top edge: the squeezed scene ends just above the banner's rows.
#include "bridge/NativeBridge.h"
#include "engine/scene/layer_color.h"
#include "game/graphics/RenderFixture.h"

namespace {

class BannerSqueezeTest : public RenderFixture {};

TEST_F(BannerSqueezeTest, TheSqueezedSceneFillsTheWindowDownToTheBanner) {
    constexpr int kW = 1080, kH = 2340, kBanner = 150;
    openWindow(kW, kH);
    run(petal::LayerColor::create({255, 255, 255, 255}));
    NativeBridge::GameAdsScaleSet(1.0f - float(kBanner) / kH, 1);
    step(1.0);
    const std::vector<uint8_t> pixels = renderer().windowPixels();  // rows top-down
    auto whiteRow = [&](int row) { return pixels[(size_t(row) * kW + kW / 2) * 4] == 255; };
    EXPECT_TRUE(whiteRow(0)) << "a band at the top";
    EXPECT_TRUE(whiteRow(kH - kBanner - 2));
    EXPECT_FALSE(whiteRow(kH - kBanner + 2)) << "the scene reaches under the banner";
    EXPECT_FALSE(whiteRow(kH - 1));
}

}  // namespace
