/*
 * Decides whether two sprites touch by drawing them and examining the pixels. collidesWithSprite
 * rejects separate boxes first, then queues both flat drawings and a pixel read inside one target,
 * runs the queue, and scans the reader's buffer. The program states, target and reader are made
 * once in the constructor and shared by every test, so each test overwrites the pixels of the one
 * before.
 */
#include "graphics/CollisionDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/program_cache.h"
#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

// --- PixelReaderNode ---------------------------------------------------------------------------------------

CollisionDetection::PixelReaderNode::PixelReaderNode() : buffer_(static_cast<uint8_t*>(std::malloc(4))) {}

CollisionDetection::PixelReaderNode::~PixelReaderNode() {
    std::free(buffer_);
}

petal::RefPtr<CollisionDetection::PixelReaderNode> CollisionDetection::PixelReaderNode::create(
    petal::Vec2 position) {
    petal::RefPtr<PixelReaderNode> node(new PixelReaderNode);
    node->setPosition(position);
    return node;
}

void CollisionDetection::PixelReaderNode::setReadSize(petal::Size size) {
    // Areas are compared, not sides: going from 10 x 10 to 20 x 5 keeps the buffer, going to 20 x
    // 10 allocates 800 bytes. The comparison is with the last size asked for, and old pixels are
    // not carried over to a new buffer.
    if (readSize_.width * readSize_.height < size.width * size.height) {
        std::free(buffer_);
        buffer_ = static_cast<uint8_t*>(std::malloc(size_t(size.width * 4 * size.height)));
    }
    readSize_ = size;
}

void CollisionDetection::PixelReaderNode::draw(petal::Renderer& renderer, const petal::AffineTransform&) {
    petal::RefPtr<PixelReaderNode> self(this);  // the read may run after the caller let go of the node
    renderer.addCustomCommand([self] { self->onDraw(); });
}

// Position, size and buffer are looked up when the command runs, not when it is queued, so they
// must stay unchanged between the visit and the render.
void CollisionDetection::PixelReaderNode::onDraw() {
    petal::Renderer::readPixels(int(readPosition_.x), int(readPosition_.y), int(readSize_.width),
                                int(readSize_.height), buffer_);
}

// --- CollisionDetection
// -------------------------------------------------------------------------------------

CollisionDetection* CollisionDetection::getInstance() {
    return &petal::engine().keep<CollisionDetection>();
}

CollisionDetection::CollisionDetection() {
    // The program binds the sprite vertex attributes (position 0, colour 1, texture coordinate 2) before
    // linking, the locations the sprite drawing feeds.
    program_ = petal::ShaderProgram::createWithFilenames("SolidColorShader.vsh", "SolidColorShader.fsh");
    // Without the program both states stay null, and collidesWithSprite answers false before using
    // them.
    if (program_) {
        redState_ = petal::ProgramState::create(program_);
        blueState_ = petal::ProgramState::create(program_);
    }
    const petal::Size window = petal::engine().director().getWinSize();
    target_ = petal::RenderTexture::create(int(window.width), int(window.height));
    reader_ = PixelReaderNode::create({0, 0});
}

CollisionDetection::~CollisionDetection() = default;

petal::Rect CollisionDetection::getIntersection(const petal::Rect& r1, const petal::Rect& r2) const {
    float x, width, y, height;
    // With r1 spanning 0 to 10 and r2 spanning 6 to 20, x is 6 and the width 4. The result may
    // exceed the true overlap: r2 spanning 2 to 5 gives x 2 and width 8, which only costs extra
    // pixels to read.
    if (r1.maxX() > r2.minX()) {
        x = r2.minX();
        width = r1.maxX() - r2.minX();
    } else {
        x = r1.minX();
        width = r2.maxX() - r1.minX();
    }
    // The box with the lower top edge sets the upper limit: r1 from 0 to 10 and r2 from -4 to 6
    // give y 0 and height 6.
    if (r2.maxY() < r1.maxY()) {
        y = r1.minY();
        height = r2.maxY() - r1.minY();
    } else {
        y = r2.minY();
        height = r1.maxY() - r2.minY();
    }
    const float f = petal::engine().director().getContentScaleFactor();
    return {x * f, y * f, width * f, height * f};
}

namespace {

// The sprite's content rectangle as it lies on screen.
petal::Rect worldBox(const petal::Sprite& sprite) {
    const petal::Size size = sprite.getContentSize();
    return sprite.nodeToWorldTransform().apply(petal::Rect{0, 0, size.width, size.height});
}

}  // namespace

bool CollisionDetection::collidesWithSprite(petal::Sprite* first, petal::Sprite* second) {
    if (!first || !second || !program_ || !target_) return false;
    // Both the region and the drawing use the boxes on screen: the boxes in each parent's space disagree
    // with the drawing as soon as a parent adds an offset or a scale.
    const petal::Rect box1 = worldBox(*first), box2 = worldBox(*second);
    if (!box1.intersectsRect(box2)) return false;

    // The pixels of the target that hold the overlap, clamped to the target.
    const petal::Rect r = getIntersection(box1, box2);
    const petal::Size targetSize = target_->getContentSize();
    // Rounded outwards so that partly covered pixels are read too: an overlap from 3.2 to 7.6
    // becomes 3 to 8, five columns. A negative start becomes 0.
    const float x0 = std::max(0.f, std::floor(r.minX())), y0 = std::max(0.f, std::floor(r.minY()));
    const float x1 = std::min(targetSize.width, std::ceil(r.maxX()));
    const float y1 = std::min(targetSize.height, std::ceil(r.maxY()));
    // An overlap wholly outside the target has no pixels to read, so sprites that meet only there
    // count as apart.
    if (x1 <= x0 || y1 <= y0) return false;

    petal::Renderer* renderer = petal::engine().director().getRenderer();
    if (!renderer) return false;

    target_->beginWithClear(0, 0, 0, 0);
    const petal::Vec2 kept1 = renderSprite(first, *renderer, true);
    const petal::Vec2 kept2 = renderSprite(second, *renderer, false);
    reader_->setReadPosition({x0, y0});
    reader_->setReadSize({x1 - x0, y1 - y0});
    // Visited after both sprites and before end(), so the read finds the target bound and both
    // colours drawn.
    reader_->visit(*renderer);
    target_->end();
    // The buffer is filled during this call, so the scan below cannot come earlier. Commands
    // queued before this test are executed as well.
    renderer->render();
    ++readCount_;
    resetSprite(first, kept1);
    resetSprite(second, kept2);

    const petal::Size read = reader_->readSize();
    const size_t pixels = size_t(read.width * read.height);
    const uint8_t* p = reader_->buffer();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        // Byte 0 is red and byte 2 blue. Additive blending keeps the first sprite's red where the
        // second adds blue, so one pixel with both is enough to stop.
        if (p[0] != 0 && p[2] != 0) return true;
    }
    return false;
}

petal::Vec2 CollisionDetection::renderSprite(petal::Sprite* sprite, petal::Renderer& renderer, bool red) {
    petal::RefPtr<petal::ProgramState> state = red ? redState_ : blueState_;
    // The uniforms are set when the renderer reaches this command, just ahead of the sprite queued
    // below. The lambda holds its own reference to the state until then.
    renderer.addCustomCommand([state, red] {
        state->setUniformInt("u_color_red", red ? 255 : 0);
        state->setUniformInt("u_color_blue", red ? 0 : 255);
    });
    sprite->setProgramState(state);
    sprite->setBlendFunc(petal::BlendFunc::additive());
    const petal::Vec2 kept = sprite->getPosition();
    // Drawn as it lies on screen: its parent's whole transform, not only its position, goes into the target.
    const petal::Node* parent = sprite->getParent();
    sprite->visit(renderer, parent ? parent->nodeToWorldTransform() : petal::AffineTransform::identity(),
                  true);
    return kept;
}

void CollisionDetection::resetSprite(petal::Sprite* sprite, petal::Vec2 position) {
    // The sprite's earlier program and blend are not remembered; a sprite that uses others must
    // have them set again after a test.
    sprite->setProgramState(petal::engine().programs().standardState());
    sprite->setBlendFunc(petal::BlendFunc::alphaPremultiplied());
    sprite->setPosition(position);
}
