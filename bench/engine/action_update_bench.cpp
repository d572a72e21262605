// Cost of one frame's action update with 10,000 nodes each running a sequence.
#include <benchmark/benchmark.h>

#include "engine/action/action_manager.h"
#include "engine/action/actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

namespace {

using namespace petal;

void BM_ActionUpdate10kSequences(benchmark::State& state) {
    Director& director = petal::engine().director();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        // Endless, so every frame steps a live sequence of moves, a scale and a fade.
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.3f, 2), FadeTo::create(0.2f, 100),
            MoveBy::create(0.5f, {-10, 0}), ScaleTo::create(0.3f, 1), FadeTo::create(0.2f, 255))));
    }
    ActionManager& actions = director.getActionManager();
    for (auto _ : state)
        actions.update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}
BENCHMARK(BM_ActionUpdate10kSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
