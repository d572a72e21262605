// Runs a small test activity built from the frame pieces: images of known sizes first on the search path,
// the activity in a scene of its own, and touches at nodes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "game/graphics/RenderFixture.h"

// SetUp prepares the images, then a test calls start() to build and run its activity. stand()
// reads activity_, so it needs start() first.
template <typename Activity>
class ActivityFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const std::string dir = dataPath("test-art");
        std::filesystem::create_directories(dir);
        writeImage(dir + "/DummyStand.png", 640, 150);
        writeImage(dir + "/NailViewSidePenal.png", 200, 600);
        writeImage(dir + "/TestThumb.png", 100, 100);
        writeImage(dir + "/ViewNextBtn.png", 80, 80);
        writeImage(dir + "/TestInsert.png", 30, 30);
        writeImage(dir + "/TestSticker.png", 60, 60);
        for (int n = 1; n <= 5; ++n) {
            writeImage(dir + "/TestTool_" + std::to_string(n) + ".png", 80, 80);
            writeImage(dir + "/TestUse_" + std::to_string(n) + ".png", 60, 60);
        }
        petal::FileSystem* files = &petal::engine().files();
        std::vector<std::string> paths = files->getSearchPaths();
        // In front, so that a test image wins over game art of the same name and the sizes written
        // above hold.
        paths.insert(paths.begin(), dir);
        files->setSearchPaths(paths);
    }

    static void writeImage(const std::string& path, int w, int h) {
        petal::Image image;
        image.initWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255), false);
        // A failed ASSERT returns from writeImage alone; SetUp goes on, with the test already
        // marked as failed.
        ASSERT_TRUE(image.saveToPng(path));
    }

    Activity& start() {
        // Replaces the activity and scene of an earlier start(), so a loop can begin each of its
        // cases afresh.
        activity_ = petal::createNode<Activity>();
        scene_ = run(activity_);
        frame();
        return *activity_;
    }

    // A node's position is relative to its parent, so the parent converts it; the node must have
    // one.
    static petal::Vec2 worldOf(const petal::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    petal::Vec2 stand() { return worldOf(activity_->strip().stand()); }

    void drag(petal::Vec2 from, petal::Vec2 to) {
        touchDown(from);
        frame();
        // The stop halfway and the frames between make this a movement over time, not one jump. No
        // frame follows the release, so callers step for animations.
        touchMove(from.lerp(to, 0.5f));
        frame();
        touchMove(to);
        frame();
        touchUp(to);
    }

    petal::RefPtr<Activity> activity_;
    petal::RefPtr<petal::Scene> scene_;
};
