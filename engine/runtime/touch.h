// One finger on the screen, in world units, from its beginning to its end.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location, Vec2 locationInView)
        : id_(id),
          location_(location),
          previous_(location),
          start_(location),
          locationInView_(locationInView) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Window pixels, top-left origin, as the host reported them.
    Vec2 getLocationInView() const { return locationInView_; }

    void moveTo(Vec2 location, Vec2 locationInView) {
        previous_ = location_;
        location_ = location;
        locationInView_ = locationInView;
    }

private:
    int id_;
    Vec2 location_, previous_, start_, locationInView_;
};

}  // namespace petal
