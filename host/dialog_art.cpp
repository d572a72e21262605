// The host's screens, drawn on a Canvas (cairo on the desktop, the browser's 2D canvas in the page).
#include "host/dialog_art.h"

#include <algorithm>

#include "host/dialog_canvas.h"

namespace host {

// Centres a 520 by 340 panel and sets both buttons 40 units in from its sides and bottom. In a
// visible area of 1280 by 720 the panel starts at (380, 190), No covers x 420 to 620 and Yes 660
// to 860. drawExitDialog reads its rectangles from here, so picture and layout move together.
ExitDialogLayout exitDialogLayout(petal::Size visible) {
    const float w = 520, h = 340;
    const float x = (visible.width - w) / 2, y = (visible.height - h) / 2;
    ExitDialogLayout l;
    l.panel = petal::Rect(x, y, w, h);
    l.no = petal::Rect(x + 40, y + 40, 200, 90);
    l.yes = petal::Rect(x + w - 240, y + 40, 200, 90);
    return l;
}

petal::Image drawExitDialog(petal::Size visible, float pixelsPerUnit) {
    Canvas c(visible, pixelsPerUnit);
    // Black at 60 percent (0x99 is 153 of 255). The canvas starts transparent, so this alpha stays
    // in the picture around the panel.
    c.fill(0x00000099);
    const ExitDialogLayout l = exitDialogLayout(visible);
    c.roundRect(l.panel, 28, 0xfff4f8ff);
    c.text("Exit the game?", l.panel.midX(), l.panel.maxY() - 90, 46, 0x5a2a6eff);
    c.text("Do you really want to leave?", l.panel.midX(), l.panel.maxY() - 160, 28, 0x5a2a6eff);
    c.roundRect(l.no, 20, 0x8a8a9aff);
    c.text("No", l.no.midX(), l.no.midY(), 40, 0xffffffff);
    c.roundRect(l.yes, 20, 0xe0468aff);
    c.text("Yes", l.yes.midX(), l.yes.midY(), 40, 0xffffffff);
    return c.image();
}

petal::Image drawFullScreenAd(petal::Size visible, float pixelsPerUnit, const std::string& network,
                              const std::string& placement) {
    // A quiet stand-in for a real advertisement: soft greys, one card, a clear close button.
    Canvas c(visible, pixelsPerUnit);
    c.fill(0xeef0f3ff);
    const float cx = visible.width / 2, cy = visible.height / 2;
    c.roundRect(petal::Rect(cx - 250, cy - 170, 500, 340), 28, 0xffffffff);
    // A radius of 0 gives square corners: this strip covers the card's top 40 units and squares
    // off its two upper corners.
    c.roundRect(petal::Rect(cx - 250, cy + 130, 500, 40), 0, 0xffffffff);
    c.text("Advertisement", cx, cy + 70, 44, 0x4a5260ff);
    c.text("a placeholder for the " + network + " ad" + (placement.empty() ? "" : " \"" + placement + "\""),
           cx, cy + 5, 24, 0x8a919cff);
    c.text("tap anywhere to close", cx, cy - 100, 24, 0x8a919cff);
    c.roundRect(petal::Rect(visible.width - 100, visible.height - 100, 64, 64), 32, 0xd5d9dfff);
    c.text("x", visible.width - 68, visible.height - 70, 34, 0x4a5260ff);
    return c.image();
}

GateLayout gateLayout(petal::Size visible) {
    const float w = 560, h = 760;
    const float x = (visible.width - w) / 2, y = (visible.height - h) / 2;
    GateLayout l;
    l.panel = petal::Rect(x, y, w, h);
    l.close = petal::Rect(x + w - 84, y + h - 84, 64, 64);
    // A phone's keypad: three rows of three, the last key alone below the middle.
    const float key = 130, high = 90, gap = 18, left = x + (w - 3 * key - 2 * gap) / 2, top = y + h - 230;
    for (int k = 0; k < 10; ++k) {
        // Key 5 lands in row 1, column 2. Key 9 would fall in column 0 of row 3, so it is moved to
        // column 1.
        const int row = k / 3, column = k == 9 ? 1 : k % 3;
        // Rows count downwards while y grows upwards, hence the subtraction. The lowest key ends
        // 116 units above the panel's bottom, which leaves room for the line about a wrong key.
        l.keys[k] = petal::Rect(left + column * (key + gap), top - row * (high + gap) - high, key, high);
    }
    return l;
}

petal::Image drawGrownUpGate(petal::Size visible, float pixelsPerUnit, const std::string& heading,
                             const std::string& question, int digits, int entered, const int (&keys)[10],
                             int wrong) {
    Canvas c(visible, pixelsPerUnit);
    c.fill(0x000000aa);
    const GateLayout l = gateLayout(visible);
    c.roundRect(l.panel, 28, 0xfff4f8ff);
    c.text(heading, l.panel.midX(), l.panel.maxY() - 60, 36, 0x5a2a6eff);
    c.text(question, l.panel.midX(), l.panel.maxY() - 110, 24, 0x5a2a6eff);
    for (int i = 0; i < digits; ++i) {
        // Centres the marks for any digit count: three digits give offsets of -60, 0 and 60.
        const float cx = l.panel.midX() + (i - (digits - 1) / 2.0f) * 60;
        c.roundRect(petal::Rect(cx - 18, l.panel.maxY() - 190, 36, 36), 18,
                    i < entered ? 0xe0468aff : 0xd8cce0ff);
    }
    for (int k = 0; k < 10; ++k) {
        // Position k shows the digit keys[k], so a tap on l.keys[k] means that digit, not k.
        c.roundRect(l.keys[k], 20, 0x8a6ab0ff);
        c.text(std::to_string(keys[k]), l.keys[k].midX(), l.keys[k].midY(), 52, 0xffffffff);
    }
    if (wrong > 0) c.text("Not quite: try again", l.panel.midX(), l.panel.minY() + 36, 24, 0xc03060ff);
    c.roundRect(l.close, 32, 0xd5d9dfff);
    c.text("x", l.close.midX(), l.close.midY(), 34, 0x4a5260ff);
    return c.image();
}

petal::Image drawBanner(petal::Size size, float pixelsPerUnit) {
    Canvas c(size, pixelsPerUnit);
    c.fill(0xdfe3e8ff);
    c.roundRect(petal::Rect(2, 2, size.width - 4, size.height - 4), 6, 0xf4f5f7ff);
    // The text shrinks with a low strip and stops at 24: a height of 50 gives 20, a height of 90
    // gives 24 instead of 36. The badge is sized from it too.
    const float text = std::min(24.0f, size.height * 0.4f);
    c.roundRect(petal::Rect(12, size.height / 2 - text * 0.6f, text * 1.6f, text * 1.2f), 4, 0xc9ced6ff);
    c.text("Ad", 12 + text * 0.8f, size.height / 2, text * 0.7f, 0x4a5260ff);
    c.text("Advertisement", size.width / 2, size.height / 2, text, 0x8a919cff);
    return c.image();
}

}  // namespace host
