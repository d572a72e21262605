/*
 * Provides the shared pieces of the side panel's choice lists: building image names, finding the
 * entry under a touch, and animating or resetting entries. The functions keep no state and work on
 * the view passed in; parking a list also resets its entries, so it comes back at rest.
 */
#include "scenes/frame/ChoiceLists.h"

#include <cstdio>
#include <cstring>

#include "engine/action/actions.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SoundNames.h"

using namespace petal;

std::vector<std::string> choiceImages(const std::string& pattern, int tool, int first, int last) {
    const char* second = std::strstr(pattern.c_str(), "%d");
    // With a single "%d" the tool must not be passed, or it would take the entry's place and each
    // name would be the same.
    const bool twoNumbers = second && std::strstr(second + 2, "%d");
    std::vector<std::string> images;
    for (int n = first; n <= last; ++n) {
        char name[256];
        if (twoNumbers)
            std::snprintf(name, sizeof name, pattern.c_str(), tool, n);
        else
            std::snprintf(name, sizeof name, pattern.c_str(), n);
        images.emplace_back(name);
    }
    return images;
}

namespace frame {

ChoiceFeedback categoryChoiceFeedback() {
    ChoiceFeedback feedback;
    feedback.sounds = {sounds::ListChoice};
    feedback.lock = 0;
    feedback.bounceStep = kQuickBounceStep;
    return feedback;
}

int entryAt(const Sprite& thumbPanel, const ChoiceListView& list, Vec2 world,
            const std::function<bool(int entry)>& accept) {
    if (!list.scroll) return -1;
    const ScrollView& scroll = *list.scroll;
    const Vec2 inPanel = thumbPanel.convertToNodeSpace(world);
    const Rect visible{scroll.getPosition(), scroll.getViewSize()};
    // Entries scrolled out of view keep their boxes, so a touch outside the window is rejected
    // before they are tested.
    if (!visible.containsPoint(inPanel)) return -1;
    // Entry boxes are in content coordinates: with an offset of -200, a touch at 50 in the view
    // falls at 250 in the list.
    const Vec2 inList = scroll.convertToNodeSpace(world) - scroll.getContentOffset();
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const int n = list.first + int(i);
        if (accept(n) && list.entries[i]->getBoundingBox().containsPoint(inList)) return n;
    }
    return -1;
}

void bounceEntry(Sprite& entry, float step) {
    entry.runAction(squashBounce(step));
}

void pressCategoryButton(Sprite& button, std::function<void()> showList) {
    playEffect(sounds::Click);
    // The list is shown only once the three 0.2 s steps end; stopping the button's actions earlier
    // would drop the call.
    button.runAction(Sequence::create({squashBounce(0.2f), CallFunc::create(std::move(showList))}));
}

void pulseForever(Sprite& entry, float step) {
    entry.runAction(RepeatForever::create(squashBounce(step)));
}

void resetEntries(const ChoiceListView& list) {
    for (Sprite* entry : list.entries) {
        // A bounce left running would overwrite the scale set next.
        entry->stopAllActions();
        entry->setScale(design::uniformFactor());
    }
}

void parkList(const ChoiceListView& list) {
    resetEntries(list);
    if (list.scroll) list.scroll->setPosition(kListParkedAt);
}

}  // namespace frame
