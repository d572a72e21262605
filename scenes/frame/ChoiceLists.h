// The side panel's choice lists when a level has one list per tool (or per category): what a list holds,
// how a tap on it is found, and the feedback of a choice. The activity layer owns the lists and the
// open/close rule (ActivityLayer::toggleList); these are the pieces it and the levels share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "scenes/frame/InputLock.h"
#include "state/SoundNames.h"

namespace petal {
class ScrollView;
class Sprite;
}  // namespace petal

// One list of a level's tables. Entries are numbered from `first` (0 or 1) to `last`, bottom-up.
struct ChoiceList {
    int tool = 0;                     // the tool (or category) whose icon opens the list
    std::vector<std::string> images;  // entry first + i shows images[i]; build it with choiceImages
    int first = 0;
    // Entry 0 is shown at the low end of the list but never chosen (a tap on it changes nothing).
    bool entryZeroChosen = true;
    // The entry chosen last since the list opened (`choiceIndex`) cannot be chosen again.
    bool skipChosen = true;
    int last() const { return first + int(images.size()) - 1; }
};

// Names "pattern" formatted with (tool, entry) for entries first..last; a pattern with a single "%d" is
// formatted with the entry alone ("MakeupColorThumb_%d.png").
std::vector<std::string> choiceImages(const std::string& pattern, int tool, int first, int last);

// How a choice answers: played in order (e.g. "Tap Button.mp3", "NailPenalBottonSound.mp3"; empty = silent),
// an input lock (0 = none), the entry's press bounce in steps of `bounceStep` seconds (0 = no bounce), and
// whether every entry of the list first stops and returns to its resting scale.
struct ChoiceFeedback {
    std::vector<std::string> sounds{::sounds::Tap};
    float lock = frame::kChoiceLock;
    float bounceStep = 0.2f;
    bool resetEntries = false;
};

// Input locks of the open/close rule: tapping the icon of the open list closes it, tapping another opens its
// list (1 s and 2.5 s in the nail and make-up levels, 1 s and 2 s in hair decoration, 1 s and 1 s for wings).
struct ListLocks {
    float close = 1;
    float open = 2.5f;
};

// A list as built: its scroll list in thumbPanel and its entry sprites (index = entry - first), owned by the
// scroll list.
struct ChoiceListView {
    int tool = 0;
    int first = 0;
    bool entryZeroChosen = true;  // as the list's ChoiceList
    bool skipChosen = true;
    petal::ScrollView* scroll = nullptr;
    std::vector<petal::Sprite*> entries;
    petal::Sprite* entry(int n) const {
        const int i = n - first;
        return i >= 0 && i < int(entries.size()) ? entries[size_t(i)] : nullptr;
    }
};

namespace frame {

// The step of an entry's quick press bounce (ChoiceFeedback::bounceStep), in seconds.
constexpr float kQuickBounceStep = 0.1f;

// The feedback of a choice in the category lists of the dress-up and the photo shoot:
// "NailPenalBottonSound.mp3", no lock, a quick bounce.
ChoiceFeedback categoryChoiceFeedback();
// After such a choice its sparkles and praise follow this many seconds later.
constexpr float kCheerDelay = 0.3f;

// Lists not shown stand here inside the panel, out of its view.
constexpr petal::Vec2 kListParkedAt{900, 0};

// Entry number under the world point in the visible part of `list`, among the entries `accept` allows
// (tested in order first..last; the first accepted hit wins); -1 when none.
int entryAt(const petal::Sprite& thumbPanel, const ChoiceListView& list, petal::Vec2 world,
            const std::function<bool(int entry)>& accept);

// The entry's press bounce: (0.9, 1), (1, 0.9), (1, 1) times the width and height factors, `step` s each.
void bounceEntry(petal::Sprite& entry, float step);
// The input lock while a category's button is pressed and its list comes in.
constexpr float kCategoryPressLock = 1.6f;
// The press of a category's button: "click_btn.mp3", its squash bounce, then `showList`.
void pressCategoryButton(petal::Sprite& button, std::function<void()> showList);
// The same bounce repeated forever (an armed choice, 0.2 s steps).
void pulseForever(petal::Sprite& entry, float step = 0.2f);
// Every entry stops its actions and returns to its resting scale (the uniform factor).
void resetEntries(const ChoiceListView& list);
// resetEntries, and the list moved to kListParkedAt.
void parkList(const ChoiceListView& list);

}  // namespace frame
