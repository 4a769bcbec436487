#pragma once

#include "Vector.h"

#include <string>

namespace lm {

class Sprite;

/// Which frame of which sprite an object shows, and when it moves on to the next. Held by value
/// in every object; the sprite belongs to the sprite store.
class Animation {
public:
    /// No sprite, empty name, frame 0, count 0.
    Animation();

    /// Only stores the pointer; the frame index and count are kept.
    void setSprite(Sprite* p_new_sprite);
    /// The sprite shown, or null.
    Sprite* getSprite() const;
    /// Stores a name for the animation; drawing does not use it.
    void setName(std::string new_name);
    /// The name last set; empty at first.
    std::string getName() const;
    /// Chooses the frame shown now, counting from 0; not checked against the sprite.
    void setIndex(int new_index);
    /// The frame shown now, counting from 0.
    int getIndex() const;

    /// -1 freezes the animation on its current frame.
    void setSlowdownCount(int new_slowdown_count);
    /// Draws of the current frame so far; -1 when frozen.
    int getSlowdownCount() const;

    /// Draws the current frame centred on the position, then counts the draw: after the sprite's
    /// slowdown many draws the next frame (cycling) is shown. -1 without a sprite or when frozen.
    int draw(Vector position);

private:
    Sprite* sprite;      // not owned; null for none
    std::string name;    // kept and returned; not used for drawing
    int index;           // the frame shown now
    int slowdown_count;  // draws of the current frame so far; -1 frozen
};

}  // namespace lm
