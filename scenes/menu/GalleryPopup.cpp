/*
 * Shows the kept photos as pages of thumbnails on a panel that lies over the screen and takes its
 * touches. The photos sit side by side on one strip, clipped to the panel; a drag moves the strip
 * and its release snaps to a page, while a tap enlarges a photo or closes the popup. The list of
 * files and the list of thumbnails run in parallel by index, and a null thumbnail means that its
 * page is not loaded. Only the pages next to the shown one are kept in memory, so each page turn
 * loads and frees pictures before the strip glides.
 */
#include "scenes/menu/GalleryPopup.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/runtime/touch.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "graphics/ClippedLayer.h"
#include "graphics/Gallery.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/ToolStrip.h"
#include "scenes/menu/MenuParts.h"
#include "state/DesignSpace.h"
#include "state/SoundNames.h"

using namespace petal;

namespace {

constexpr float kThumbSpacing = 180;     // design units between the thumbnails of a page
constexpr float kTapSlack = 10;          // a touch that moved less is a tap
constexpr float kEnlargedShare = 0.86f;  // of the visible height

Vec2 middle() {
    const Size v = engine().director().getVisibleSize();
    return {v.width / 2, v.height / 2};
}

// The largest scale that fits `size` into `box`.
float fitScale(Size size, Size box) {
    // An empty picture keeps scale 1, which avoids a division by zero. A picture of 1000 x 500 in
    // a box of 200 x 200 gets min(0.2, 0.4) = 0.2.
    if (size.width <= 0 || size.height <= 0) return 1;
    return std::min(box.width / size.width, box.height / size.height);
}

}  // namespace

RefPtr<GalleryPopup> GalleryPopup::create() {
    return createNode<GalleryPopup>();
}

bool GalleryPopup::init() {
    if (!Layer::init()) return false;
    setName("gallery");
    const float u = design::uniformFactor();
    const Vec2 at = middle();

    RefPtr<LayerColor> shade = LayerColor::create({10, 10, 10, 200});
    shade->setName("galleryShade");
    addChild(shade);
    panel_ = menu::addSprite(this, "GalleryPanel.png", at, u, 1, "galleryPanel");
    // The content size leaves out the sprite's scale, so it is multiplied by u to place the close
    // button at the drawn panel's corner.
    const Size panelSize = panel_->getContentSize() * u;
    close_ = menu::addSprite(this, "ClosePopupButton.png",
                             at + Vec2{panelSize.width / 2 - 30 * u, panelSize.height / 2 - 30 * u}, 0.8f * u,
                             3, "galleryClose");

    // A second copy of the panel at the same place and scale serves as the clipping shape. It
    // stands still while the strip moves beneath it, so neighbouring pages stay hidden outside the
    // panel.
    RefPtr<Sprite> stencil = Sprite::create("GalleryPanel.png");
    stencil->setPosition(at);
    stencil->setScale(u);
    RefPtr<Node> strip = Node::create();
    strip->setName("galleryStrip");
    strip_ = strip.get();
    RefPtr<ClippingNode> clip = graphics::makeClippedLayer(stencil, false, {strip});
    addChild(clip, 2);

    photos_ = gallery::keptPhotos();
    // Both lists must have the same length before loadAround indexes them; it also needs strip_,
    // made above.
    thumbs_.assign(photos_.size(), nullptr);
    if (photos_.empty()) {
        // Nothing kept yet: the keep button's heart, faded, says where photos come from.
        menu::addSprite(this, "KeepPhotoBtn.png", at, 1.4f * u, 2, "galleryEmpty")->setOpacity(110);
    }
    loadAround(0);

    RefPtr<EventListenerTouchOneByOne> touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    touches->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    touches->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    engine().director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    frame::playEffect(sounds::PopupOpen);
    return true;
}

Sprite* GalleryPopup::thumbnail(int i) const {
    return i >= 0 && i < photoCount() ? thumbs_[size_t(i)] : nullptr;
}

Vec2 GalleryPopup::thumbPlace(int i) const {
    const float u = design::uniformFactor();
    const Vec2 at = middle();
    // A last page of one or two photos has them in its middle.
    const int page = i / kPerPage, onPage = std::min(kPerPage, photoCount() - page * kPerPage);
    // Slots count from the page's middle: two photos stand at -0.5 and 0.5, which is 90 design
    // units to either side, and three at -1, 0 and 1. Each page then lies one page width further
    // right, which turnTo undoes by moving the strip left.
    const float slot = float(i % kPerPage) - float(onPage - 1) / 2;
    return {at.x + slot * kThumbSpacing * u + page * kPageWidth * u, at.y - 10 * u};
}

void GalleryPopup::loadAround(int page) {
    const float u = design::uniformFactor();
    for (int i = 0; i < photoCount(); ++i) {
        const int p = i / kPerPage;
        // The shown page and its two neighbours stay loaded, so a drag to either side finds its
        // photos ready.
        const bool wanted = p >= page - 1 && p <= page + 1;
        if (!wanted && thumbs_[size_t(i)]) {
            thumbs_[size_t(i)]->removeFromParent();
            thumbs_[size_t(i)] = nullptr;
        }
        if (!wanted || thumbs_[size_t(i)]) continue;
        Image image;
        if (!image.initWithPngFile(photos_[size_t(i)])) {
            log("gallery: skipped \"%s\": not a readable photo", photos_[size_t(i)].c_str());
            // Removing one photo shifts the index and place of those after it, so all thumbnails
            // are dropped and built again. The loop must not go on with its old index; the new
            // call ends because the list is one shorter each time.
            for (Sprite* t : thumbs_)
                if (t) t->removeFromParent();
            photos_.erase(photos_.begin() + i);
            thumbs_.assign(photos_.size(), nullptr);
            loadAround(std::min(page, pageCount() - 1));
            return;
        }
        RefPtr<Sprite> thumb = Sprite::createWithTexture(Texture2D::createWithImage(image));
        thumb->setName("galleryPhoto" + std::to_string(i + 1));
        thumb->setPosition(thumbPlace(i));
        thumb->setScale(fitScale(thumb->getContentSize(), Size(kThumbBox[0], kThumbBox[1]) * u));
        thumbs_[size_t(i)] = thumb.get();
        strip_->addChild(thumb);
    }
}

void GalleryPopup::turnTo(int page) {
    // A page beyond either end becomes the nearest one. The clamp needs pageCount() to be at least
    // 1, even with no photos.
    page_ = std::clamp(page, 0, pageCount() - 1);
    loadAround(page_);
    // Stops a glide still under way, so two moves do not pull at the strip.
    strip_->stopAllActions();
    strip_->runAction(MoveTo::create(0.4f, {-page_ * kPageWidth * design::uniformFactor(), 0}));
}

void GalleryPopup::enlarge(int i) {
    Image image;
    // The file is read again here and may have become unreadable; then the gallery simply stays as
    // it is.
    if (!image.initWithPngFile(photos_[size_t(i)])) return;
    RefPtr<Sprite> big = Sprite::createWithTexture(Texture2D::createWithImage(image));
    big->setName("galleryEnlarged");
    big->setPosition(middle());
    const Size visible = engine().director().getVisibleSize();
    // The box is 86% of the visible width as well as of the height, so a wide photo is limited by
    // its width.
    const float scale = fitScale(big->getContentSize(), visible * kEnlargedShare);
    big->setScale(0.2f * scale);
    big->runAction(EaseBackOut::create(ScaleTo::create(0.3f, scale)));
    enlarged_ = big.get();
    addChild(big, 10);
    frame::playEffect(sounds::Tap);
}

bool GalleryPopup::touchBegan(Vec2 world) {
    if (!open_) return false;
    // Panel and close button are children of this layer, so touches are compared with their boxes
    // in its space.
    start_ = last_ = convertToNodeSpace(world);
    dragging_ = !enlarged_ && panel_->getBoundingBox().containsPoint(start_);
    return true;  // the screen below waits while the gallery is open
}

void GalleryPopup::touchMoved(Vec2 world) {
    if (!open_) return;
    const Vec2 p = convertToNodeSpace(world);
    if (dragging_) {
        strip_->stopAllActions();
        // Follows the finger by the step since the last move and may run past the first or last
        // page; turnTo brings it back on release.
        strip_->setPositionX(strip_->getPositionX() + (p.x - last_.x));
    }
    last_ = p;
}

void GalleryPopup::touchEnded(Vec2 world) {
    if (!open_) return;
    const Vec2 p = convertToNodeSpace(world);
    // While a photo is enlarged, the release only puts it away, wherever it lands, even on the
    // close button.
    if (enlarged_) {
        enlarged_->removeFromParent();
        enlarged_ = nullptr;
        return;
    }
    const bool tap = p.distance(start_) < kTapSlack;
    if (tap && close_->getBoundingBox().containsPoint(p)) {
        closeGallery();
        return;
    }
    if (!dragging_) return;
    dragging_ = false;
    if (!tap) {
        const float width = kPageWidth * design::uniformFactor();
        const frame::StripSnap snap =
            frame::snapStrip(page_, pageCount() - 1, width, strip_->getPositionX(), start_.x, last_.x, p.x);
        // Called even when the page stays the same, to glide a half-dragged strip back into place.
        turnTo(snap.page);
        return;
    }
    for (int i = page_ * kPerPage; i < std::min(photoCount(), (page_ + 1) * kPerPage); ++i) {
        Sprite* thumb = thumbs_[size_t(i)];
        // The thumbnails live in the strip's space, which has moved with the pages, so the touch
        // is converted through the strip and not through this layer.
        if (thumb && thumb->getBoundingBox().containsPoint(strip_->convertToNodeSpace(world))) {
            enlarge(i);
            return;
        }
    }
}

void GalleryPopup::closeGallery() {
    if (!open_) return;
    // Cleared first, so a second call and any touch before the removal are ignored.
    open_ = false;
    frame::playEffect(sounds::PopupClose);
    setVisible(false);
    // Not at once: this may run inside the popup's own touch handler.
    runAction(RemoveSelf::create());
}
