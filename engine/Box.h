#pragma once

#include "Vector.h"

namespace lm {

/// An axis-aligned rectangle: a top-left corner and extents to the right and downwards, in cells.
/// It covers the closed ranges [corner, corner + extent]; extents are not checked and may be 0.
class Box {
public:
    /// Corner (0, 0), both extents 0.
    Box();
    /// A box with its top-left corner and its extents to the right and downwards, in cells.
    Box(Vector init_corner, float init_horizontal, float init_vertical);

    /// The top-left corner, in cells.
    Vector getCorner() const;
    /// Moves the box; the extents stay.
    void setCorner(Vector new_corner);
    /// The extent to the right of the corner, in cells.
    float getHorizontal() const;
    /// Sets the extent to the right of the corner, in cells.
    void setHorizontal(float new_horizontal);
    /// The extent below the corner, in cells.
    float getVertical() const;
    /// Sets the extent below the corner, in cells.
    void setVertical(float new_vertical);

private:
    Vector corner;     // top-left, cells
    float horizontal;  // extent to the right of the corner, cells
    float vertical;    // extent below the corner, cells
};

}  // namespace lm
