// The host's static methods and its screens over the game.
#include "host/host_activity.h"

#include <algorithm>
#include <ctime>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/picture_folder.h"
#include "engine/render/pending_saves.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "host/dialog_art.h"
#include "host/panel_node.h"
#include "plugins/desktop_plugins.h"
#include "plugins/setting_value.h"
#include "state/SharedState.h"

namespace host {
namespace {

// Stacking order of the overlay's children, lowest first. Touches are offered in the matching
// order from the top: ad, gate, exit dialog. The banner takes none here.
constexpr int kBannerZ = 5;
constexpr int kDialogZ = 10;
constexpr int kGateZ = 15;
constexpr int kAdZ = 20;
constexpr const char* kKeptStem = "velmora";  // kept photos are "velmora-YYYYMMDD-HHMMSS.png"

// The node is sized in design units whatever the pixel size of the image, which the callers draw
// with the view scale.
petal::RefPtr<petal::Node> makePanel(const petal::Image& image) {
    const petal::Size visible = petal::engine().director().getVisibleSize();
    auto panel = PanelNode::create(petal::Texture2D::createWithImage(image));
    panel->setContentSize(visible);
    panel->setPosition(visible.width / 2, visible.height / 2);
    return panel;
}

}  // namespace

HostActivity::HostActivity() = default;
HostActivity::~HostActivity() = default;

// The handlers capture `this`, so the game must stop calling the bridge before this object is
// destroyed. They change state fields, and refreshOverlay() turns those into panels.
void HostActivity::install() {
    auto* bridge = &petal::engine().hostBridge();
    std::vector<std::string> paths{AppActivityPath1};
    // Compares the text, not the pointers: equal names are registered once, different ones make
    // each method reachable under both.
    if (std::string(AppActivityClassName1) != AppActivityPath1) paths.push_back(AppActivityClassName1);
    for (const std::string& path : paths) {
        bridge->registerStaticMethod(path, "AlertDialougeBox", "(I)V", [this](const auto&) {
            showExitDialog();
            return petal::HostValue{};
        });
        bridge->registerStaticMethod(path, "callShare", "()V", [this](const auto&) {
            gate_.ask("share", [this] {
                ++shares_;
                petal::log("host: share sheet opened for the game (share %d)", shares_);
                sharePhoto();
            });
            // Draws the gate within this call if ask() raised it, without waiting for the next
            // tick(). Counting and sharing sit in the callback, so a request the gate turns down
            // changes neither.
            refreshOverlay();
            return petal::HostValue{};
        });
        // Keeping the photo leaves nothing outside the device: no gate.
        bridge->registerStaticMethod(path, "keepPhoto", "()V", [this](const auto&) {
            keepPhoto();
            return petal::HostValue{};
        });
        bridge->registerStaticMethod(path, "allLoadAd", "()V", [this](const auto&) {
            if (!adsLoading_) petal::log("host: loading its own ads");
            adsLoading_ = true;
            return petal::HostValue{};
        });
        bridge->registerStaticMethod(path, "displayAppLovinFullAd", "()Z",
                                     [this](const auto&) { return petal::HostValue{showHostAd()}; });
    }
    overlay_ = petal::Node::create();
    overlay_->setName("hostOverlay");
    petal::engine().director().setOverlayNode(overlay_);
}

// The folder set by setPicturesFolder() wins over the user's own. With "/tmp/p" set the result is
// "/tmp/p/Velmora"; an empty result tells callers there is nowhere to write.
std::string HostActivity::keptPhotosFolder() const {
    const std::string pictures = picturesFolder_.empty() ? petal::userPicturesFolder() : picturesFolder_;
    return pictures.empty() ? "" : pictures + "/Velmora";
}

// Must use the same folder and stem as keepPhoto(), or the leftovers of its copies would not be
// found.
void HostActivity::removeStaleCopies() const {
    const std::string folder = keptPhotosFolder();
    if (folder.empty()) return;
    if (const int stale = petal::removeStaleCopies(folder, kKeptStem))
        petal::log("host: removed %d partial copies a killed share left in %s", stale, folder.c_str());
}

namespace {
// A photo whose save failed left the previous one in its place: that is not the photo just taken.
bool photoWasSaved(const std::string& photo) {
    if (petal::engine().saves().waitFor(photo)) return true;
    petal::log("host: photo not kept: it could not be saved");
    return false;
}
}  // namespace

void HostActivity::sharePhoto() {
    const std::string photo = petal::engine().files().getWritablePath() + "/Velmora_PS.png";
    // Without a sharer or a photo file the request goes on to keepPhoto(), which makes its own
    // checks. With both, a failed save ends the share here and nothing is kept.
    if (sharer_ && petal::engine().files().isFileExist(photo)) {
        if (photoWasSaved(photo)) sharer_(photo);
        return;
    }
    keepPhoto();
}

void HostActivity::keepPhoto() {
    // The photo of the photo shoot, when there is one, is what the player wants to keep.
    const std::string photo = petal::engine().files().getWritablePath() + "/Velmora_PS.png";
    if (!photoWasSaved(photo)) return;
    // No photo on disk ends the request without a log line, before the keeper or the pictures
    // folder is considered.
    if (!petal::engine().files().isFileExist(photo)) return;
    if (keeper_) {
        keeper_(photo);
        return;
    }
    const std::string folder = keptPhotosFolder();
    if (folder.empty()) {
        petal::log("host: photo not kept: no pictures folder (set XDG_PICTURES_DIR or HOME, or --pictures)");
        return;
    }
    const petal::KeptCopy kept = petal::keepDatedCopy(photo, folder, kKeptStem, std::time(nullptr));
    // An empty path is how a failed copy shows; only copies that were made enter keptPhotos_.
    if (kept.path.empty()) {
        petal::log("host: photo not kept: %s", kept.error.c_str());
        return;
    }
    keptPhotos_.push_back(kept.path);
    petal::log("host: photo kept as %s", kept.path.c_str());
}

bool HostActivity::isAdShown() const {
    return hostAd_ || showingPluginAd() != nullptr;
}

velmora::plugins::SimulatedFullScreenAd* HostActivity::showingPluginAd() const {
    return plugins_ ? plugins_->showingFullScreenAd() : nullptr;
}

// A repeated request while the dialog is up changes nothing, so one answer is enough to close it.
void HostActivity::showExitDialog() {
    if (exitDialog_) return;
    exitDialog_ = true;
    petal::log("host: exit confirmation shown");
    refreshOverlay();
}

// A yes only raises quit_, which the run reads through quitRequested(). The false for "no dialog"
// matters to backKey(), which passes it on as "not taken".
bool HostActivity::answerExitDialog(bool yes) {
    if (!exitDialog_) return false;
    exitDialog_ = false;
    petal::log("host: exit confirmation answered %s", yes ? "yes" : "no");
    if (yes) quit_ = true;
    refreshOverlay();
    return true;
}

bool HostActivity::showHostAd() {
    // Its ads are there once it was asked to load them, unless the script says it has none.
    if (!adsLoading_ || !hostAdFill_ || isAdShown()) return false;
    hostAd_ = true;
    // Each ad counts from zero; the time left over from an earlier one would close it too soon.
    hostAdElapsed_ = 0;
    petal::log("host: full-screen ad shown");
    // The host mutes the game itself while its ad plays.
    petal::engine().hostBridge().callNative(AppActivityPath1, "soundOff");
    refreshOverlay();
    return true;
}

// The state is cleared and the panel removed before the game is told, so a handler that asks for
// another ad at once is not refused by isAdShown().
void HostActivity::closeHostAd() {
    hostAd_ = false;
    petal::log("host: full-screen ad closed");
    refreshOverlay();
    petal::engine().hostBridge().callNative(AppActivityPath1, "fulladCloseAnroid");
}

// With steps of 0.5 s and the default 4.0 s, the eighth tick closes the ad. The refresh runs even
// without a host ad, because plug-in ads and the banner change without calling this class.
void HostActivity::tick(float dt) {
    if (hostAd_) {
        hostAdElapsed_ += dt;
        if (hostAdElapsed_ >= hostAdDuration_) closeHostAd();
    }
    refreshOverlay();
}

// Remembers whether the press started on an ad, so that touchEnded() does not close an ad that
// came up under a finger already down.
bool HostActivity::touchBegan(petal::Vec2) {
    pressOnAd_ = false;
    if (isAdShown()) {
        pressOnAd_ = true;
        return true;
    }
    return exitDialog_ || gate_.isShown();
}

// pressOnAd_ keeps the rest of the gesture away from the game even if the ad timed out during the
// press.
bool HostActivity::touchMoved(petal::Vec2) {
    return pressOnAd_ || exitDialog_ || gate_.isShown();
}

bool HostActivity::gateTouched(petal::Vec2 p) {
    const GateLayout l = gateLayout(petal::engine().director().getVisibleSize());
    if (l.close.containsPoint(p)) {
        gate_.close();
    } else {
        // k is a place on the keypad, not a digit: the value comes from keypad()[k], the same list
        // refreshGatePanel() hands to the drawing.
        for (int k = 0; k < 10; ++k)
            if (l.keys[k].containsPoint(p)) gate_.press(gate_.keypad()[size_t(k)]);
    }
    refreshOverlay();
    return true;
}

bool HostActivity::touchEnded(petal::Vec2 p) {
    if (pressOnAd_) {
        pressOnAd_ = false;
        if (hostAd_) {
            // Closing needs an ad that is still up. If it ended during the press, the release is
            // taken all the same.
            closeHostAd();
        } else if (auto* ad = showingPluginAd()) {
            ad->close();
        }
        return true;
    }
    // The gate lies above the exit dialog, so it gets the release first when both are up.
    if (gate_.isShown()) return gateTouched(p);
    if (!exitDialog_) return false;
    const ExitDialogLayout l = exitDialogLayout(petal::engine().director().getVisibleSize());
    if (l.yes.containsPoint(p)) {
        answerExitDialog(true);
    } else if (l.no.containsPoint(p)) {
        answerExitDialog(false);
    }
    // A release outside both buttons is taken too and leaves the dialog open.
    return true;
}

// A value that does not parse leaves the old setting in place. A new duration also applies to an
// ad already showing, since tick() compares against it each time.
bool HostActivity::set(const std::string& key, const std::string& value) {
    if (key == "host-ad-duration") {
        const auto seconds = velmora::plugins::parseSeconds(value);
        if (seconds) hostAdDuration_ = *seconds;
        return seconds.has_value();
    }
    if (key == "host-ad-fill") {
        const auto fill = velmora::plugins::parseFlag(value);
        if (fill) hostAdFill_ = *fill;
        return fill.has_value();
    }
    return false;
}

bool HostActivity::backKey() {
    // The back key cancels a dialog or the gate; an ad ignores it.
    if (isAdShown()) return true;
    if (gate_.isShown()) {
        gate_.close();
        refreshOverlay();
        return true;
    }
    // Cancels the dialog if there is one; otherwise returns false and the key is left for the
    // game.
    return answerExitDialog(false);
}

// Runs each frame and after state changes, so it must be cheap to repeat: a panel is drawn only
// when the state and the panel disagree.
void HostActivity::refreshOverlay() {
    if (!overlay_) return;
    const petal::Director& director = petal::engine().director();
    if (exitDialog_ && !dialogPanel_) {
        dialogPanel_ = makePanel(drawExitDialog(director.getVisibleSize(), director.getViewScale()));
        dialogPanel_->setName("exitConfirmation");
        overlay_->addChild(dialogPanel_, kDialogZ);
    } else if (!exitDialog_ && dialogPanel_) {
        dialogPanel_->removeFromParent();
        dialogPanel_.reset();
    }

    refreshGatePanel();

    const bool banner = plugins_ && !plugins_->banner().shownBanner().empty();
    if (banner && !bannerPanel_) {
        const petal::Size visible = director.getVisibleSize();
        // bannerHeight() is divided by the view scale to get design units: 100 at a scale of 2
        // gives 50.
        const petal::Size size(visible.width, plugins_->banner().bannerHeight() / director.getViewScale());
        bannerPanel_ =
            PanelNode::create(petal::Texture2D::createWithImage(drawBanner(size, director.getViewScale())));
        bannerPanel_->setContentSize(size);
        bannerPanel_->setPosition(size.width / 2, size.height / 2);
        bannerPanel_->setName("banner");
        overlay_->addChild(bannerPanel_, kBannerZ);
    } else if (!banner && bannerPanel_) {
        bannerPanel_->removeFromParent();
        bannerPanel_.reset();
    }

    // The address serves only as the ad's identity: `this` for the host's own ad, the ad object
    // for a plug-in's, null for none. It is never dereferenced.
    const void* want = nullptr;
    std::string network, placement;
    if (hostAd_) {
        want = this;
        network = "host";
    } else if (auto* ad = showingPluginAd()) {
        want = ad;
        placement = ad->placement();
        network = ad == &plugins_->video().fullScreen() ? "video" : "banner network";
    }
    // The same ad keeps its panel; a change from one ad straight to another falls through and
    // swaps the picture.
    if (want == adPanelFor_) return;
    if (adPanel_) {
        adPanel_->removeFromParent();
        adPanel_.reset();
    }
    adPanelFor_ = want;
    if (want) {
        adPanel_ = makePanel(
            drawFullScreenAd(director.getVisibleSize(), director.getViewScale(), network, placement));
        adPanel_->setName("fullScreenAd");
        overlay_->addChild(adPanel_, kAdZ);
    }
}

void HostActivity::refreshGatePanel() {
    // The panel is a finished picture, so a new revision of the gate means dropping it and drawing
    // another.
    if (gatePanel_ && (!gate_.isShown() || gatePanelRevision_ != gate_.revision())) {
        gatePanel_->removeFromParent();
        gatePanel_.reset();
    }
    if (!gate_.isShown() || gatePanel_) return;
    const petal::Director& director = petal::engine().director();
    int keys[10];
    // The array holds ten values, so the keypad must not have more.
    std::copy(gate_.keypad().begin(), gate_.keypad().end(), keys);
    const std::string question = gate_.question();
    // Splits the question for two separate texts: "Type: one two" becomes "Type:" and "one two",
    // the colon kept and the space dropped.
    const size_t colon = question.find(": ");
    gatePanel_ = makePanel(drawGrownUpGate(director.getVisibleSize(), director.getViewScale(),
                                           question.substr(0, colon + 1), question.substr(colon + 2),
                                           GrownUpGate::kDigits, gate_.entered(), keys, gate_.wrongKeys()));
    gatePanel_->setName("grownUpGate");
    overlay_->addChild(gatePanel_, kGateZ);
    gatePanelRevision_ = gate_.revision();
}

}  // namespace host
