// Splash, loading screen, main screen, level map and popups.
#include <cmath>
#include <vector>

#include "tools/assetgen/core.h"
#include "tools/assetgen/girl.h"
#include "tools/assetgen/recipes/scenery.h"
#include "tools/assetgen/recipes/util.h"

namespace assetgen {

// A full-length girl in a party dress, in model units of her head frame.
void drawStandingGirl(cairo_t* cr, RGB dress, int hairStyle) {
    // legs and shoes
    for (int sd : {-1, 1}) {
        // The legs reach up to -500 while the skirt's hem lies near -600, so the skirt, drawn
        // later, hides their tops.
        roundRect(cr, sd * 40 - 20, -760, 40, 260, 18);
        fillInk(cr, pal::skin, 4.5);
        smoothClosed(cr, {{sd * 40 - 28, -770},
                          {sd * 40 + 30 * sd, -772},
                          {sd * 40 + 36 * sd, -745},
                          {sd * 40, -732},
                          {sd * 40 - 24 * sd, -740}});
        fillInk(cr, pal::pinkDeep, 4.5);
    }
    // arms
    for (int sd : {-1, 1}) {
        // The arms go down before the torso, so the dress overlaps their shoulder ends.
        smoothClosed(cr, {{sd * 150, -230},
                          {sd * 200, -330},
                          {sd * 215, -450},
                          {sd * 190, -470},
                          {sd * 170, -440},
                          {sd * 160, -330},
                          {sd * 120, -260}});
        fillInk(cr, pal::skin, 4.5);
        circle(cr, sd * 200, -465, 24);
        fillInk(cr, pal::skin, 4.5);
    }
    drawTorso(cr, dress, -330);
    // skirt
    smoothClosed(cr, {{-120, -320},
                      {-210, -460},
                      {-270, -580},
                      {-150, -610},
                      {0, -600},
                      {150, -610},
                      {270, -580},
                      {210, -460},
                      {120, -320}});
    // The last argument keeps the path after filling, so the next stroke can outline the same
    // skirt.
    fillVGrad(cr, lighter(dress, 0.3), dress, -610, -320, true);
    strokeInk(cr, 4.5);
    for (int k = -2; k <= 2; ++k) {
        // Folds fan out towards the hem: each starts at 40k and ends at 95k, so the outer ones go
        // from 80 to 190 while the middle one hangs straight.
        cairo_move_to(cr, k * 40, -340);
        cairo_curve_to(cr, k * 60, -450, k * 80, -520, k * 95, -595);
        strokeInk(cr, 2.5, darker(dress, 0.3), 0.5);
    }
    for (int k = 0; k < 9; ++k) {
        // Nine dots run along the hem from x = -240 to 240, with every second one 6 units higher
        // to give a scalloped look.
        circle(cr, -240 + k * 60, -590 + (k % 2) * 6, 9);
        fillInk(cr, pal::white, 2.5);
    }
    // waist bow
    roundRect(cr, -125, -345, 250, 30, 14);
    // The belt covers -345 to -315 and so hides the skirt's top edge at -320. It has to be drawn
    // after both torso and skirt.
    fillInk(cr, lighter(dress, 0.5), 4);
    cairo_save(cr);
    cairo_translate(cr, 0, -330);
    cairo_scale(cr, 1.3, 1.3);
    icon(cr, "bow", 1);
    cairo_restore(cr);
    // Head and hair come last so that long hair falls over the dress and shoulders.
    drawWholeFace(cr);
    drawHair(cr, hairStyle, HairLayer::Colored);
}

// Splash: backdrop, the girl and sparkles; the title pulses on top of it as SplashScreen_1.
RECIPE("splash") {
    c.designFrame();
    cairo_t* cr = c.cr;
    drawBackdrop(cr, "splash", 0);
    // The backdrop is drawn in design units, so the head frame is applied only after it and is
    // undone again afterwards.
    cairo_save(cr);
    frames::splash.apply(cr);
    drawStandingGirl(cr, pal::lilac, 1);
    cairo_restore(cr);
}

// Draws the game's name centred on x, y. Plate, letter spacing, bobbing, crown and heart all
// follow size, while the shadow offset and some outlines stay fixed.
void drawTitle(cairo_t* cr, double x, double y, double size) {
    // The sparkles are scattered first, so the cloud plate covers those that land behind the
    // letters. Changing the seed word or the number of draws per sparkle moves the scatter.
    Rng rng("title");
    for (int k = 0; k < 10; ++k)
        sparkle4(cr, x + rng.uniform(-2.2, 2.2) * size, y + rng.uniform(-0.6, 0.9) * size, rng.uniform(8, 16),
                 k % 2 ? pal::white : pal::lemon);
    // a cloud plate behind the letters
    cloud(cr, x, y - 0.1 * size, 4.6 * size, 1.5 * size);
    fillInk(cr, pal::white, 6, 0.92);
    // letters placed by their own advance, each bobbing a little and in its own colour
    const std::string word = "Velmora";
    cairo_save(cr);
    // The letters are measured with this face at the full size, and their places depend on those
    // widths. The surrounding save and restore keep the font choice from leaking into later
    // drawing.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (char ch : word) {
        cairo_text_extents_t e;
        std::string s(1, ch);
        cairo_text_extents(cr, s.c_str(), &e);
        // The advance is cut by 4% to set the letters closer. The total adds up the reduced
        // values, so the word still comes out centred.
        adv.push_back(e.x_advance * 0.96);
        total += adv.back();
    }
    cairo_restore(cr);
    double lx = x - total / 2;
    for (size_t k = 0; k < word.size(); ++k) {
        // Each letter is placed by its centre, half its advance past the running left edge.
        // Advances of 50 and 30 give centres 25 and 65 from the start. The sine moves letters by
        // at most 8% of the size.
        double cx = lx + adv[k] / 2, ly = y + std::sin(k * 0.9) * 0.08 * size;
        std::string s(1, word[k]);
        // A dark copy 4 units lower goes first and shows as a drop shadow under the coloured
        // letter.
        text(cr, s, cx, ly - 4, size, pal::ink, 0.16 * size);
        text(cr, s, cx, ly, size, pal::party(int(k) + 1), 0.16 * size);
        lx += adv[k];
    }
    // The 7 is the number of letters in the word, so step is the mean letter width and x - 3 *
    // step falls near the first letter's centre. A word of another length needs new numbers here
    // and for the crown and heart.
    double step = total / 7;
    // crown above the first letter
    cairo_save(cr);
    cairo_translate(cr, x - 3 * step, y + 0.72 * size);
    cairo_scale(cr, 0.7, 0.7);
    icon(cr, "hat", 2);
    cairo_restore(cr);
    heart(cr, x + 3.3 * step, y + 0.65 * size, 0.45 * size);
    fillInk(cr, pal::pinkDeep, 4);
}

RECIPE("title") {
    c.pixelFrame();
    // Size is a fraction of the image width: the default 0.16 gives 96 on an image 600 wide. The
    // vertical shift dy is a fraction of the height.
    double size = c.p.num("size", 0.16) * c.w;
    drawTitle(c.cr, 0, c.p.num("dy", 0) * c.h, size);
    if (c.p.has("sub")) {
        // The subtitle's pill spans -0.42 to -0.22 of the height, so its text is centred at -0.32.
        roundRect(c.cr, -0.3 * c.w, -0.42 * c.h, 0.6 * c.w, 0.2 * c.h, 0.1 * c.h);
        fillInk(c.cr, pal::pinkDeep, 5);
        text(c.cr, c.p.str("sub"), 0, -0.32 * c.h, 0.11 * c.h, pal::white, 4);
    }
}

RECIPE("backdrop") {
    c.designFrame();
    drawBackdrop(c.cr, c.p.str("theme"), intParam(c, "v", 0));
}

// The main screen's girl; her eyes sit at local (351, 702) where the blink overlay goes.
RECIPE("mainGirl") {
    c.designFrame();
    frames::mainScreen.apply(c.cr);
    drawStandingGirl(c.cr, pal::pink, 10);
}

RECIPE("blink") {
    c.designFrame();
    cairo_t* cr = c.cr;
    // The head position defaults to the main screen's frame, so the lids land on that girl's eyes.
    // A caller that blinks another girl passes that girl's frame values.
    HeadFrame f{c.p.num("cx", frames::mainScreen.cx), c.p.num("cy", frames::mainScreen.cy),
                c.p.num("s", frames::mainScreen.s)};
    f.apply(cr);
    for (int sd : {-1, 1}) {
        cairo_save(cr);
        // These three steps enlarge the eye opening by 12% about the eye's centre at (58, -14) or
        // its mirror image. The centre stays put and a point 10 units away moves to 11.2, so the
        // skin patch reaches past the eye's edge.
        cairo_translate(cr, sd * 58, -14);
        cairo_scale(cr, 1.12, 1.12);
        cairo_translate(cr, -sd * 58, 14);
        eyeOpeningPath(cr, sd);
        // Cairo does not keep the path in the saved state, so the enlarged outline survives this
        // restore and is filled with skin below.
        cairo_restore(cr);
        source(cr, pal::skin);
        cairo_fill(cr);
        cairo_move_to(cr, sd * 26, -14);
        // Both control points lie below the ends, so the line sags like a closed lid.
        cairo_curve_to(cr, sd * 45, -32, sd * 75, -32, sd * 92, -10);
        strokeInk(cr, 6);
        cairo_move_to(cr, sd * 88, -14);
        cairo_line_to(cr, sd * 100, -4);
        strokeInk(cr, 4.5);
    }
}

// Fairy wings: color=..;n=design (the flapping wings behind the girl on menus)
void drawMenuWings(cairo_t* cr, double w, double h, RGB col) {
    for (int sd : {-1, 1}) {
        // Every x is multiplied by sd, so the left wing mirrors the right one. Points are
        // fractions of w and h, which lets the wings stretch to any image shape.
        smoothClosed(cr, {{sd * 0.04 * w, 0.02 * h},
                          {sd * 0.18 * w, 0.38 * h},
                          {sd * 0.42 * w, 0.46 * h},
                          {sd * 0.47 * w, 0.2 * h},
                          {sd * 0.3 * w, 0.0}});
        fillRadial(cr, sd * 0.2 * w, 0.2 * h, 0.35 * w, pal::white, col, 0.95, 0.85, true);
        strokeInk(cr, 5);
        smoothClosed(cr, {{sd * 0.04 * w, -0.02 * h},
                          {sd * 0.3 * w, -0.1 * h},
                          {sd * 0.36 * w, -0.38 * h},
                          {sd * 0.16 * w, -0.4 * h},
                          {sd * 0.05 * w, -0.2 * h}});
        // The lower lobe uses a lighter tint than the upper one. Both fade from 0.95 to 0.85
        // opacity, so what lies behind shows through slightly.
        fillRadial(cr, sd * 0.2 * w, -0.2 * h, 0.3 * w, pal::white, lighter(col, 0.3), 0.95, 0.85, true);
        strokeInk(cr, 5);
        for (int k = 0; k < 4; ++k)
            sparkle4(cr, sd * (0.12 + 0.08 * k) * w, (0.3 - 0.17 * k) * h, 9, pal::white, 0.9);
    }
}

RECIPE("menuWings") {
    c.pixelFrame();
    drawMenuWings(c.cr, c.w * 0.98, c.h * 0.98, colorParam(c, "color", pal::sky));
}

// The loading screen's fairy: her head in a round frame.
RECIPE("fairyBadge") {
    c.designFrame();
    cairo_t* cr = c.cr;
    circle(cr, 320, 575, 120);
    fillRadial(cr, 320, 600, 130, pal::white, pal::pink, 1, 1, true);
    strokeInk(cr, 6);
    cairo_save(cr);
    // The clip circle is 6 units smaller than the badge, which keeps the rim's outline clear of
    // the portrait. It must be set before the head frame is applied, because its centre is in
    // design units.
    circle(cr, 320, 575, 114);
    cairo_clip(cr);
    frames::loading.apply(cr);
    drawTorso(cr, pal::lilac, -420);
    drawWholeFace(cr);
    drawHair(cr, 6, HairLayer::Colored);
    // This drops both the clip and the head frame, so the sparkles are placed in design units and
    // may cross the rim.
    cairo_restore(cr);
    for (int k = 0; k < 5; ++k)
        sparkle4(cr, 230 + k * 45, 700 + (k % 2) * 18, 10, pal::lemon);
}

// "Loading" pill with frames 1..4 filling hearts.
RECIPE("loadingBar") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    roundRect(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, (h - 12) / 2);
    fillInk(cr, pal::white, 5, 0.95);
    text(cr, "Loading", -0.18 * w, 0, 0.36 * h, pal::pinkDeep, 5);
    int frame = intParam(c, "frame", 0);
    for (int k = 0; k < 4; ++k) {
        heart(cr, 0.12 * w + k * 0.085 * w, 0, 0.34 * h);
        // Hearts with an index below frame are filled: frame 2 colours the first two and leaves
        // two grey, and frame 0 leaves them all grey.
        fillInk(cr, k < frame ? pal::rose : pal::grey, 3.5);
    }
}

// Level icons and their decoration parts.
RECIPE("levelIcon") {
    c.boxFrame(112);  // the badge leaves a margin in its image, so the ribbons beside it stay clear
    cairo_t* cr = c.cr;
    // Entry 0 is a filler so that the level number indexes the table directly. The colour table
    // below must keep the same order and length, and n must stay within 0 to 8.
    static const char* icons[] = {"",         "shampoo", "maskJar", "polish", "comb",
                                  "lipstick", "wings",   "dress",   "camera"};
    static const RGB bases[] = {pal::pink,  pal::sky,   pal::mint,  pal::pink, pal::lilac,
                                pal::peach, pal::lilac, pal::lemon, pal::sky};
    int n = c.i;
    RGB b = bases[n];
    // This circle sits 4 units below the badge and is mostly covered by it, leaving a soft shadow
    // along the lower edge.
    circle(cr, 0, -2, 44);
    source(cr, pal::ink, 0.25);
    cairo_fill(cr);
    circle(cr, 0, 2, 44);
    fillRadial(cr, -10, 18, 60, pal::white, b, 1, 1, true);
    strokeInk(cr, 4);
    circle(cr, 0, 2, 36);
    source(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 3);
    double dash[] = {5, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // Dashes belong to the drawing context, so they are cleared here; otherwise the icon's
    // outlines and the number badge would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    cairo_scale(cr, 0.78, 0.78);
    icon(cr, icons[n], n == 3 ? 4 : 1);
    cairo_restore(cr);
    gloss(cr, -14, 28, 14, 7, 0.55);
    // number badge
    circle(cr, 30, -30, 13);
    fillInk(cr, pal::rose, 3);
    text(cr, std::to_string(n), 30, -30, 16, pal::white, 0);
}

RECIPE("levelPart") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    std::string what = c.p.str("what", "sparkle");
    RGB col = colorParam(c, "color", pal::party(c.i + c.j));
    if (what == "glow") {
        // A soft tinted halo with a few twinkles; hard white rays read as streaks on the map.
        circle(cr, 0, 0, 48);
        // Opacity falls from 0.6 to 0 at the radius, so the halo has no visible edge.
        fillRadial(cr, 0, 0, 48, lighter(col, 0.4), col, 0.6, 0);
        for (int k = 0; k < 4; ++k)
            sparkle4(cr, 34 * std::cos(k * M_PI / 2 + 0.6), 34 * std::sin(k * M_PI / 2 + 0.6), 5, pal::white);
    } else if (hasIcon(what)) {
        // Icon names are tested before the shapes below, so an icon registered as heart, flower or
        // cloud would be drawn in place of that shape.
        cairo_scale(cr, 0.95, 0.95);
        icon(cr, what, c.i + c.j);
    } else if (what == "bubbles") {
        for (int k = 0; k < 3; ++k) {
            // The middle bubble is raised by 26 and has radius 18, against 14 for the outer two.
            circle(cr, -20 + k * 20, -10 + (k % 2) * 26, 14 + 4 * (k % 2));
            fillRadial(cr, -20 + k * 20, -10 + (k % 2) * 26, 18, pal::white, pal::sky, 0.3, 0.8, true);
            strokeInk(cr, 3, pal::skyDeep);
        }
    } else if (what == "heart") {
        heart(cr, 0, 0, 80);
        fillInk(cr, col, 4);
        gloss(cr, -14, 12, 9, 6, 0.7);
    } else if (what == "flower") {
        flower(cr, 0, 0, 40, 6);
        fillInk(cr, col, 4);
        circle(cr, 0, 0, 12);
        fillInk(cr, pal::lemonDeep, 3);
    } else if (what == "cloud") {
        cloud(cr, 0, 0, 90, 50);
        fillInk(cr, pal::white, 4);
    } else {  // star sparkle
        // Any name not matched above ends up here as a star.
        star(cr, 0, 0, 42, 19);
        fillInk(cr, pal::lemon, 4);
        gloss(cr, -8, 10, 7, 5, 0.8);
    }
}

RECIPE("levelTitle") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    // The order must match the icons in levelIcon, since the same level number picks both the
    // badge and its title.
    static const char* names[] = {"",        "Hair Spa", "Face Spa", "Nail Art", "Hair Fun",
                                  "Make-up", "Wings",    "Dress Up", "Photo"};
    // The ribbon sits shifted in its image so it lies beside its badge, not over it.
    const std::vector<double> ribbon = c.p.nums("ribbon", {double(c.w), double(c.h)});
    const std::vector<double> shift = c.p.nums("shift", {0, 0});
    // Moving the origin to the ribbon's centre lets everything below use the ribbon's own width
    // and height. Without parameters the ribbon fills the image and is not shifted.
    cairo_translate(cr, shift[0], shift[1]);
    double w = ribbon[0], h = ribbon[1];
    RGB col = pal::party(c.i);
    for (int sd : {-1, 1}) {  // ribbon tails
        // Each tail is notched inwards at mid-height. Its inner edge lies 12 units inside the
        // ribbon's end, so the body drawn next covers the join.
        cairo_move_to(cr, sd * (w / 2 - 28), -h / 2 + 6);
        cairo_line_to(cr, sd * (w / 2 - 2), -h / 2 + 6);
        cairo_line_to(cr, sd * (w / 2 - 10), 0);
        cairo_line_to(cr, sd * (w / 2 - 2), h / 2 - 10);
        cairo_line_to(cr, sd * (w / 2 - 28), h / 2 - 10);
        cairo_close_path(cr);
        fillInk(cr, darker(col, 0.15), 3.5);
    }
    roundRect(cr, -w / 2 + 16, -h / 2 + 3, w - 32, h - 6, 12);
    fillVGrad(cr, lighter(col, 0.3), darker(col, 0.05), -h / 2, h / 2, true);
    strokeInk(cr, 4);
    text(cr, names[c.i], 0, 0, 0.46 * h, pal::white, 4.5);
}

// Star twinkle on the level map.
RECIPE("starSparkle") {
    c.boxFrame(100);
    circle(c.cr, 0, 0, 40);
    fillRadial(c.cr, 0, 0, 40, pal::white, pal::lemon, 0.9, 0);
    star(c.cr, 0, 0, 44, 16);
    fillInk(c.cr, pal::lemon, 4);
    gloss(c.cr, -7, 9, 6, 4, 0.9);
}

// More-apps frame: a ring with a window the animated pictures show through.
RECIPE("moreFrame") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    circle(cr, 0, 0, 46);
    circle(cr, 0, 4, 30);
    // Both circles are in one path, and the even-odd rule leaves the inner one unfilled, which
    // makes the window transparent. The stroke then outlines both edges.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVGrad(cr, pal::lemon, pal::lemonDeep, -46, 46, true);
    strokeInk(cr, 4);
    // The fill rule also stays in the context, so it is put back before the label plate is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The plate's top edge at -26 just touches the bottom of the window, which is centred at 4
    // with radius 30.
    roundRect(cr, -30, -46, 60, 20, 10);
    fillInk(cr, pal::rose, 3.5);
    text(cr, "MORE", 0, -36, 12, pal::white, 0);
}

RECIPE("moreApp") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    static const char* pics[] = {"dress", "bow", "polish", "wand", "ring", "camera", "lipstick"};
    circle(cr, 0, 0, 48);
    source(cr, pal::party(c.i * 2));
    cairo_fill(cr);
    cairo_scale(cr, 0.75, 0.75);
    // Numbering starts at 1 and wraps after seven pictures: 1 gives the dress, 7 the lipstick and
    // 8 the dress again.
    icon(cr, pics[(c.i - 1) % 7], c.i);
}

RECIPE("ratePopup") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    roundRect(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 50);
    fillVGrad(cr, pal::white, pal::pink, -h / 2, h / 2, true);
    strokeInk(cr, 7);
    roundRect(cr, -w / 2 + 26, -h / 2 + 26, w - 52, h - 52, 36);
    source(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 5);
    double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, "Rate us!", 0, 0.3 * h, 0.12 * h, pal::pinkDeep, 7);
    text(cr, "Do you like", 0, 0.14 * h, 0.065 * h, pal::ink, 0);
    text(cr, "Velmora?", 0, 0.06 * h, 0.065 * h, pal::ink, 0);
    for (int k = 0; k < 5; ++k) {
        // Stars are spaced by 0.16 of the width about the centre, and the middle one is lifted by
        // 12 units.
        star(cr, (k - 2) * 0.16 * w, -0.1 * h + (k == 2 ? 12 : 0), 0.065 * w, 0.03 * w);
        fillInk(cr, pal::lemon, 4);
    }
}

RECIPE("pillButton") {
    c.pixelFrame();
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    RGB col = colorParam(c, "color", pal::mintDeep);
    // The shadow starts 6 units lower than the button. At h = 100 it covers -48 to 44 and the body
    // -42 to 46, so only a strip below the body shows.
    roundRect(cr, -w / 2 + 5, -h / 2 + 2, w - 10, h - 8, (h - 8) / 2);
    source(cr, pal::ink, 0.25);
    cairo_fill(cr);
    roundRect(cr, -w / 2 + 5, -h / 2 + 8, w - 10, h - 12, (h - 12) / 2);
    fillVGrad(cr, lighter(col, 0.35), col, -h / 2, h / 2, true);
    strokeInk(cr, 5);
    gloss(cr, -w * 0.2, h * 0.18, w * 0.22, h * 0.1, 0.5);
    text(cr, c.p.str("label", "OK"), 0, 2, 0.4 * h, pal::white, 5);
}

// The photo frame: ornate border around a large inner area (the photo covers the middle).
RECIPE("photoFrame") {
    c.localFrame();
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    roundRect(cr, 6, 6, w - 12, h - 12, 60);
    fillVGrad(cr, pal::lemon, pal::pink, 0, h, true);
    strokeInk(cr, 10);
    roundRect(cr, 40, 40, w - 80, h - 80, 40);
    fillInk(cr, pal::white, 6);
    Rng rng("frame");
    for (int k = 0; k < 28; ++k) {
        // t walks once round the border, a quarter per side, so each side gets seven ornaments.
        // Multiplying by 4 stretches a quarter to a full side: k = 7 gives t = 0.25 and starts the
        // second side. The ornaments sit 22 units in, about midway between the outer edge at 6 and
        // the inner one at 40.
        double t = k / 28.0, x, y;
        if (t < 0.25)
            x = 30 + (w - 60) * t * 4, y = 22;
        else if (t < 0.5)
            x = w - 22, y = 30 + (h - 60) * (t - 0.25) * 4;
        else if (t < 0.75)
            x = w - 30 - (w - 60) * (t - 0.5) * 4, y = h - 22;
        else
            x = 22, y = h - 30 - (h - 60) * (t - 0.75) * 4;
        if (k % 2)
            heart(cr, x, y, 26);
        else
            star(cr, x, y, 16, 7);
        fillInk(cr, pal::party(k), 3);
    }
}

RECIPE("handCursor") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    // The turn is about the middle of the box, not the fingertip, so the tip moves from (0, 44) to
    // about (-15, 41). Anything that aligns the cursor by its tip depends on this angle.
    cairo_rotate(cr, 0.35);
    smoothClosed(cr, {{-6, 44},
                      {6, 44},
                      {8, 8},
                      {30, 0},
                      {32, -30},
                      {16, -46},
                      {-20, -46},
                      {-30, -20},
                      {-26, 6},
                      {-8, 4}});
    fillInk(cr, pal::white, 4);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 10 + k * 10, 0);
        cairo_line_to(cr, 10 + k * 10, -12);
        strokeInk(cr, 2.5);
    }
}

RECIPE("marker") {
    c.boxFrame(100);
    cairo_t* cr = c.cr;
    circle(cr, 0, 0, 42);
    cairo_set_line_width(cr, 7);
    double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    source(cr, pal::ink, 0.5);
    cairo_stroke(cr);
    // The same circle is stroked again with the same dash pattern, so the white dashes lie exactly
    // on the dark ones and leave 1.5 units of them showing on each side.
    circle(cr, 0, 0, 42);
    cairo_set_line_width(cr, 4);
    source(cr, pal::white);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int k = 0; k < 4; ++k)
        sparkle4(cr, 46 * std::cos(k * M_PI / 2), 46 * std::sin(k * M_PI / 2), 9);
}

RECIPE("flash") {
    // No frame is applied here, so the gradient is laid out in image pixels. An 800 x 600 image
    // gives a radius of 500, which just reaches the corners; the middle of the shorter sides lies
    // at 0.8 of it, where opacity is about 0.45.
    double r = std::max(c.w, c.h) / 1.6;
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, 0, c.w / 2.0, c.h / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 0.95, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(g);
}

}  // namespace assetgen
