// Plays a level headless: the scene runs under the director frame by frame (dt = 1/60), touches go in
// through the event dispatcher as window pixels, and the played sounds are read back from the audio record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/audio_engine.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/render/frame_buffer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"

template <typename Level>
class LevelFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        open();
    }

    // A fresh level, past its input lock and with the strip settled on page 0.
    void open() {
        petal::RefPtr<petal::Scene> scene = Level::createScene();
        petal::engine().director().runWithScene(scene);
        frame();
        level = static_cast<Level*>(scene->getChildren().at(0).get());
        step(3.1f);
    }

    // --- Touches (world points) ---------------------------------------------------------------------------
    // Each as the base's touch, then one frame.
    void down(petal::Vec2 world) { touchDown(world), frame(); }
    void move(petal::Vec2 world) { touchMove(world), frame(); }
    void up(petal::Vec2 world) { touchUp(world), frame(); }
    void tap(petal::Vec2 world) {
        down(world);
        up(world);
    }

    // A point of tool n's icon on screen, above the strip's stand where the icon reaches down onto it (the
    // stand takes the touch first).
    petal::Vec2 icon(int tool) const {
        const petal::Rect box = level->toolIcon(tool)->getBoundingBox();
        petal::Vec2 p = level->strip().layer()->convertToWorldSpace({box.midX(), box.midY()});
        const petal::Rect stand = level->strip().stand()->getBoundingBox();
        const petal::Vec2 inScene = level->convertToNodeSpace(p);
        if (stand.containsPoint(inScene)) {
            const float top =
                level->convertToNodeSpace(level->strip().layer()->convertToWorldSpace({0, box.maxY()})).y;
            p = level->convertToWorldSpace({inScene.x, (stand.maxY() + top) / 2});
        }
        return p;
    }
    // The world point of a gameLayer point.
    petal::Vec2 world(petal::Vec2 game) const { return level->gameLayer()->convertToWorldSpace(game); }
    petal::Vec2 centreOf(const petal::Node& node) const {
        const petal::Rect box = node.getBoundingBox();
        return node.getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }

    // Drags the strip by the stand and waits until the strip has settled and the lock is over.
    void swipe(float dx) {
        const petal::Vec2 from = centreOf(*level->strip().stand());
        down(from);
        move({from.x + dx / 2, from.y});
        move({from.x + dx, from.y});
        up({from.x + dx, from.y});
        step(1.05f);
    }
    void goToPage(int page) {
        while (level->toolPage() < page)
            swipe(-200);
        while (level->toolPage() > page)
            swipe(200);
    }

    // Takes tool n and moves it so that the finger is at `finger` (world).
    void takeTo(int tool, petal::Vec2 finger) {
        down(icon(tool));
        move(finger);
    }

    // --- Reading back
    // ---------------------------------------------------------------------------------------
    static int played(const std::string& effect) {
        const petal::RecordingAudioBackend* audio = petal::engine().audio().recording();
        if (!audio) return 0;
        return int(std::count_if(audio->effects().begin(), audio->effects().end(),
                                 [&](const auto& e) { return e.request.file == effect; }));
    }
    static int playedAnyOf(std::initializer_list<const char*> effects) {
        int n = 0;
        for (const char* e : effects)
            n += played(e);
        return n;
    }
    // Alpha of a render target's pixel at a point of the target's parent.
    static uint8_t alphaAt(petal::RenderTexture& target, petal::Vec2 inParent) {
        const petal::Vec2 p = target.convertToNodeSpace(target.getParent()->convertToWorldSpace(inParent));
        uint8_t rgba[4] = {0, 0, 0, 0};
        target.getFrameBuffer().readPixels(int(p.x), int(p.y), 1, 1, rgba);
        return rgba[3];
    }

    Level* level = nullptr;
};
