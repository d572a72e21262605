// The gallery of the main screen: the photos she kept, newest first, three a page on a strip swiped like
// the tool strip, each shown large on a tap. Only the shown page and its neighbours hold their images, so a
// hundred photos cost no more than nine; a photo that cannot be read is left out with one log line.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

class GalleryPopup : public petal::Layer {
public:
    static constexpr int kPerPage = 3;
    static constexpr float kPageWidth = 640;  // design units: the neighbour pages lie outside the panel
    static constexpr float kThumbBox[2] = {160, 300};

    static petal::RefPtr<GalleryPopup> create();
    bool init() override;

    // The page shown (0 ..), and how many photos and pages there are.
    int page() const { return page_; }
    int photoCount() const { return int(photos_.size()); }
    int pageCount() const { return std::max(1, (photoCount() + kPerPage - 1) / kPerPage); }
    // The photo shown large, or null.
    petal::Sprite* enlarged() const { return enlarged_; }
    // Thumbnail i of the list (newest first) when its page holds images, else null.
    petal::Sprite* thumbnail(int i) const;
    // The close button and the strip, for tests and the monkey.
    petal::Sprite* closeButton() const { return close_; }
    petal::Node* strip() const { return strip_; }

    // Touch entry points (world points); tests drive them directly.
    bool touchBegan(petal::Vec2 world);
    void touchMoved(petal::Vec2 world);
    void touchEnded(petal::Vec2 world);

    // Closes the popup (the close button, the back key); it leaves its parent at the next frame.
    void closeGallery();
    bool isOpen() const { return open_; }

private:
    void loadAround(int page);
    void turnTo(int page);
    void enlarge(int i);
    petal::Vec2 thumbPlace(int i) const;  // in the strip

    std::vector<std::string> photos_;
    std::vector<petal::Sprite*> thumbs_;  // by photo index, null while not loaded
    petal::Sprite* panel_ = nullptr;
    petal::Sprite* close_ = nullptr;
    petal::Node* strip_ = nullptr;
    petal::Sprite* enlarged_ = nullptr;
    int page_ = 0;
    bool open_ = true;
    bool dragging_ = false;
    petal::Vec2 start_, last_;  // this layer's space
};
