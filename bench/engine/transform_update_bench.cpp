// Cost of one transform update of a 10,000-node tree, after the root moved and with nothing changed.
#include <benchmark/benchmark.h>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

namespace {

using namespace petal;

// A root with 100 children of 99 grandchildren each: 10,000 nodes, each placed, scaled and rotated.
RefPtr<Node> makeTree() {
    auto root = Node::create();
    for (int i = 0; i < 100; ++i) {
        auto branch = Node::create();
        branch->setPosition(static_cast<float>(i), 10);
        branch->setRotation(static_cast<float>(i));
        root->addChild(branch, i % 7);
        for (int j = 0; j < 99; ++j) {
            auto leaf = Node::create();
            leaf->setContentSize({20, 20});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(j), static_cast<float>(i));
            leaf->setScale(0.5f + j * 0.01f);
            branch->addChild(leaf, j % 3);
        }
    }
    root->updateTransforms(AffineTransform::identity(), true);
    return root;
}

void BM_TransformUpdateAfterRootMoved(benchmark::State& state) {
    petal::engine().director().reset();
    auto root = makeTree();
    float angle = 0;
    for (auto _ : state) {
        root->setRotation(angle += 1);
        root->updateTransforms(AffineTransform::identity(), false);
        benchmark::DoNotOptimize(root->getChildren().back()->getVisitedWorldTransform());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TransformUpdateAfterRootMoved)->Unit(benchmark::kMicrosecond);

void BM_TransformUpdateUnchanged(benchmark::State& state) {
    petal::engine().director().reset();
    auto root = makeTree();
    for (auto _ : state)
        root->updateTransforms(AffineTransform::identity(), false);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TransformUpdateUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
