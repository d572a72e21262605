// The desktop stand-in for the host activity: its four static methods (exit confirmation, share, its own
// ad loading, its full-screen ad) and our own fifth (keep the photo), and the screens it draws over the game
// through the director's overlay node. Touches and the back key reach these screens first, as a dialog window
// over the game would.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "host/grownup_gate.h"

namespace petal {
class Node;
}
namespace velmora::plugins {
class DesktopPlugins;
class SimulatedFullScreenAd;
}  // namespace velmora::plugins

namespace host {

class HostActivity {
public:
    HostActivity();
    ~HostActivity();
    HostActivity(const HostActivity&) = delete;
    HostActivity& operator=(const HostActivity&) = delete;

    // Registers the static methods under the host class path and installs the overlay node.
    void install();
    // The plug-in simulations whose full-screen ads the host draws while they show (not owned; they live
    // for the process).
    void setPlugins(velmora::plugins::DesktopPlugins* plugins) { plugins_ = plugins; }

    // Advances the host's own ad and brings the overlay up to date. Once a frame, after the director's step.
    void tick(float dt);

    // Input first offered to the host's screens; true when one of them took it. Positions in design units.
    bool touchBegan(petal::Vec2 p);
    bool touchMoved(petal::Vec2 p);
    bool touchEnded(petal::Vec2 p);
    bool backKey();

    bool isExitDialogShown() const { return exitDialog_; }
    bool isAdShown() const;
    // Answers the exit confirmation: yes asks the run to end, no closes it. False when none is shown.
    bool answerExitDialog(bool yes);
    bool quitRequested() const { return quit_; }

    // Asked before the share sheet opens and (through the GatedUrlOpener) before a page does.
    GrownUpGate& gate() { return gate_; }
    const GrownUpGate& gate() const { return gate_; }

    int shareCount() const { return shares_; }
    // Where a share or a keep keeps the game's photo: <folder>/Velmora/velmora-YYYYMMDD-HHMMSS.png.
    void setPicturesFolder(std::string folder) { picturesFolder_ = std::move(folder); }
    // At launch: deletes the hidden partial copies that shares killed halfway left there.
    void removeStaleCopies() const;
    // Where a share hands the photo on instead of keeping a copy (the page gives it to the browser's share).
    void setPhotoSharer(std::function<void(const std::string& photo)> sharer) { sharer_ = std::move(sharer); }
    // Where a keep hands the photo on instead of keeping a copy (the page offers it as a download).
    void setPhotoKeeper(std::function<void(const std::string& photo)> keeper) { keeper_ = std::move(keeper); }
    // The photos kept by shares and keeps so far, in order.
    const std::vector<std::string>& keptPhotos() const { return keptPhotos_; }
    bool hostAdsLoading() const { return adsLoading_; }
    // Settings of the host's own full-screen ad, as a script's "ads KEY VALUE" gives them:
    //   host-ad-duration 4.0 (seconds it stays up unless tapped away), host-ad-fill true (it has an ad).
    // False for another key or a value that does not parse.
    [[nodiscard]] bool set(const std::string& key, const std::string& value);

private:
    void showExitDialog();
    // A share: the photo handed to the sharer when there is one, else kept as a keep keeps it.
    void sharePhoto();
    void keepPhoto();
    std::string keptPhotosFolder() const;  // "" when there is no pictures folder
    bool showHostAd();
    void closeHostAd();
    void refreshOverlay();
    void refreshGatePanel();
    bool gateTouched(petal::Vec2 p);
    // The plug-in ad showing now, or null.
    velmora::plugins::SimulatedFullScreenAd* showingPluginAd() const;

    petal::RefPtr<petal::Node> overlay_;
    petal::RefPtr<petal::Node> dialogPanel_;
    petal::RefPtr<petal::Node> adPanel_;
    petal::RefPtr<petal::Node> bannerPanel_;
    petal::RefPtr<petal::Node> gatePanel_;
    unsigned gatePanelRevision_ = 0;
    const void* adPanelFor_ = nullptr;  // which ad the panel shows
    velmora::plugins::DesktopPlugins* plugins_ = nullptr;
    bool exitDialog_ = false;
    bool hostAd_ = false;
    double hostAdElapsed_ = 0;
    double hostAdDuration_ = 4.0;
    bool hostAdFill_ = true;
    bool pressOnAd_ = false;
    bool quit_ = false;
    int shares_ = 0;
    std::string picturesFolder_;
    std::vector<std::string> keptPhotos_;
    std::function<void(const std::string&)> sharer_;
    std::function<void(const std::string&)> keeper_;
    bool adsLoading_ = false;
    GrownUpGate gate_{0};
};

}  // namespace host
