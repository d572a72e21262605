// Particle systems from plist files: emission, duration, reset and stop, drawing, and bad files.
#include "engine/scene/particle_system.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "scene_fixture.h"

namespace petal::test {
namespace {

// Tests here put a plist and its texture in the scratch folder, create a system from the file
// name, advance it by hand with run, and then check its state or the pixels it draws. The director
// takes no steps, so a system's age is just what run has added up.
class ParticleSystemTest : public SceneTest {
protected:
    // A gravity-mode system whose particles stand still where they are born, in one colour.
    std::string writePlist(const std::string& name, float duration, int maxParticles, float life,
                           const std::string& extra = "") {
        // Each call rewrites spark.png as a white 2 x 2 image, so a test that wants another
        // texture must write it after this.
        writeSolidPng("spark.png", 2, 2, {255, 255, 255, 255});
        std::ofstream out(dir_ + "/" + name);
        // The extra text goes in last, still inside the dict, so a test can add keys or repeat one
        // from above. The radius test repeats emitterType and needs the later value to win.
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>maxParticles</key><real>)"
            << maxParticles << R"(</real>
<key>particleLifespan</key><real>)"
            << life << R"(</real>
<key>particleLifespanVariance</key><real>0</real>
<key>duration</key><real>)"
            << duration << R"(</real>
<key>emitterType</key><real>0</real>
<key>speed</key><real>0</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>
<key>startParticleSize</key><real>2</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>spark.png</string>
)" << extra << "</dict></plist>\n";
        return name;
    }
    static void run(ParticleSystem& system, float seconds) {
        // The small tolerance stops rounding in the summed t from adding a step: 0.3 s gives six
        // updates, even if t ends up just under 0.3.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
            system.update(0.05f);
    }
};

TEST_F(ParticleSystemTest, EmitsAtMaxParticlesOverLifeUntilItsDurationEnds) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(writePlist("timed.plist", 0.5f, 10, 2));
    // Ten particles over a life of 2 s make 5 a second. The checks below fall between births, at
    // 0.3 s and 0.6 s, so a birth that slips by one step does not change the counts.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 5);
    EXPECT_TRUE(system->isActive());
    run(*system, 0.3f);
    EXPECT_EQ(system->getParticleCount(), 1u);  // one every 0.2 s
    run(*system, 0.3f);
    EXPECT_FALSE(system->isActive()) << "duration over";
    const size_t alive = system->getParticleCount();
    // Births at 0.2 and 0.4 s fit into the 0.5 s duration; the one due at 0.6 s does not.
    EXPECT_EQ(alive, 2u);
    // This brings the total to 3.1 s, well past 2.4 s, when the particle born at 0.4 s dies.
    run(*system, 2.5f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "lives over";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.3f);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, EndlessSystemRunsUntilStoppedAndNeverExceedsItsMaximum) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(writePlist("endless.plist", -1, 4, 0.5f));
    // Four particles over 0.5 s make 8 births a second, so ten lifetimes pass here. Births and
    // deaths fall on 0.05 s steps, which is why three or four alive are both accepted.
    run(*system, 5);
    EXPECT_TRUE(system->isActive());
    EXPECT_LE(system->getParticleCount(), 4u);
    EXPECT_GE(system->getParticleCount(), 3u);
    system->stopSystem();
    // Stopping ends emission but leaves living particles to finish; one second outlasts their 0.5
    // s life.
    run(*system, 1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesDrawAsOneBatchWhereTheyWereEmitted) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(writePlist("still.plist", -1, 3, 1));
    system->setPosition(2, 2);
    run(*system, 1.1f);  // born at 0.35, 0.7 and 1.05 s
    ASSERT_EQ(system->getParticleCount(), 3u);
    auto target = RenderTexture::create(6, 6);
    const uint64_t before = renderer().drawCallCount();
    drawInto(*target, *system);
    // Three particles share one texture and blend, so they have to cost one draw call together.
    EXPECT_EQ(renderer().drawCallCount() - before, 1u);
    // Size 2 centred on (2, 2) covers pixels 1 and 2 on both axes, so (4, 4) stays clear.
    EXPECT_EQ(at(*target, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(*target, 2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(*target, 4, 4), (Rgba{0, 0, 0, 0}));

    // Free particles stay where they were born when the emitter moves; grouped ones follow it.
    system->setPosition(4, 4);
    // No update runs between these draws, so both the move and the change of position type must
    // take effect at draw time. Grouped particles then cover pixels 3 and 4.
    drawInto(*target, *system);
    EXPECT_EQ(at(*target, 1, 1).r, 255);
    EXPECT_EQ(at(*target, 4, 4).r, 0);
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    drawInto(*target, *system);
    EXPECT_EQ(at(*target, 1, 1).r, 0);
    EXPECT_EQ(at(*target, 4, 4).r, 255);
}

TEST_F(ParticleSystemTest, ATrimmedTextureDrawsWhatTheWholeImageDraws) {
    // 8 x 8, red on the right half; trimmed, only that half is stored (its place listed in trim.tsv).
    std::vector<uint8_t> whole, right;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::vector<uint8_t> p =
                x < 4 ? std::vector<uint8_t>{0, 0, 0, 0} : std::vector<uint8_t>{255, 0, 0, 255};
            whole.insert(whole.end(), p.begin(), p.end());
            // Keeps columns 4 to 7 of each row, which gives the 4 x 8 image stored later under the
            // same name.
            if (x >= 4) right.insert(right.end(), p.begin(), p.end());
        }
    auto drawn = [&] {
        // Without this the second call could draw the cached whole image and the comparison would
        // prove nothing. The plist is not rewritten here, since writePlist would replace
        // spark.png.
        petal::engine().textures().removeAllTextures();
        RefPtr<ParticleSystem> system = ParticleSystem::create("still.plist");
        system->setPosition(3, 3);
        // Scale 3 turns the size of 2 into 6, so one particle centred on (3, 3) fills the 6 x 6
        // target. At 0.4 s just one has been born.
        system->setScale(3);
        run(*system, 0.4f);
        auto target = RenderTexture::create(6, 6);
        drawInto(*target, *system);
        return allPixels(*target);
    };
    writePlist("still.plist", -1, 3, 1);
    writePng("spark.png", 8, 8, whole);
    const std::vector<Rgba> fromWhole = drawn();
    // Pixels are indexed as row * 6 + column: row 2, column 1 lies in the left half and column 4
    // in the right.
    EXPECT_EQ(fromWhole[2 * 6 + 1].a, 0) << "the left half is transparent";
    EXPECT_EQ(fromWhole[2 * 6 + 4].r, 255);
    writePng("spark.png", 4, 8, right);
    // The columns are name, full width and height, then the offset of the stored part: it starts
    // at x 4, y 0. The temporary stream closes at the end of the statement, so the line is on disk
    // before drawn reads it.
    std::ofstream(dir_ + "/trim.tsv") << "spark.png\t8\t8\t4\t0\n";
    EXPECT_EQ(drawn(), fromWhole);
}

TEST_F(ParticleSystemTest, RadiusModeStartsParticlesOnTheMaximumRadius) {
    // Equal radii of 3 keep the particle at that distance for its whole life, so the pixel checked
    // does not depend on its age.
    RefPtr<ParticleSystem> system =
        ParticleSystem::create(writePlist("ring.plist", -1, 1, 1,
                                          "<key>emitterType</key><real>1</real><key>maxRadius</key><real>3</"
                                          "real><key>minRadius</key><real>3</real>"
                                          "<key>angle</key><real>180</real>"));
    ASSERT_EQ(system->getMode(), ParticleSystem::Mode::Radius);
    system->setPosition(1, 4);
    run(*system, 1.05f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    auto target = RenderTexture::create(8, 8);
    drawInto(*target, *system);
    // Angle 180 degrees puts the particle at (+radius, 0) from the emitter.
    EXPECT_EQ(at(*target, 4, 4).r, 255);
    // The emitter's own place stays empty: the particle covers pixels 3 and 4 across, not 1.
    EXPECT_EQ(at(*target, 1, 4).r, 0);
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesGiveAnEmptySystemAndALogLine) {
    std::ofstream(dir_ + "/broken.plist") << "<plist><dict><key>maxParticles</key><real>1";
    writePlist("crowd.plist", -1, 1000000, 1e-30f);  // a million particles born every frame
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (const char* name : {"missing.plist", "broken.plist", "crowd.plist"}) {
        lines.clear();
        RefPtr<ParticleSystem> system = ParticleSystem::create(name);
        ASSERT_TRUE(system);
        run(*system, 1);
        // A reset must not bring a failed system to life, so it is run again afterwards.
        system->resetSystem();
        run(*system, 1);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);
        auto target = RenderTexture::create(2, 2);
        drawInto(*target, *system);
        // Comparing the whole list also proves that running, resetting and drawing the empty
        // system log nothing more.
        EXPECT_EQ(lines, std::vector<std::string>{std::string("particle: cannot read \"") + name + "\""});
    }
    setLogSink(previous);
}

TEST_F(ParticleSystemTest, ABlendFactorThatIsNoFactorGivesTheStandardBlend) {
    // The values are negative, too large for an integer, not a number, and one past 16 bits, which
    // would become 0 if cut to 16 bits.
    for (const char* bad : {"-5", "1e30", "nan", "65536"}) {
        SCOPED_TRACE(bad);
        const std::string extra = std::string("<key>blendFuncSource</key><real>") + bad +
                                  "</real><key>blendFuncDestination</key><real>" + bad + "</real>";
        RefPtr<ParticleSystem> system = ParticleSystem::create(writePlist("blend.plist", -1, 4, 1, extra));
        EXPECT_EQ(system->getBlendFunc(), BlendFunc::alphaPremultiplied());
    }
}

}  // namespace
}  // namespace petal::test
