#pragma once

namespace lm {

/// A 2-D position or displacement in character cells; x grows to the right, y downwards.
class Vector {
public:
    /// (0, 0).
    Vector();
    /// The vector (init_x, init_y), in cells.
    Vector(float init_x, float init_y);

    /// The horizontal component, in cells, growing to the right.
    float getX() const;
    /// Sets the horizontal component, in cells.
    void setX(float new_x);
    /// The vertical component, in cells, growing downwards.
    float getY() const;
    /// Sets the vertical component, in cells.
    void setY(float new_y);
    /// Sets both components, in cells.
    void setXY(float new_x, float new_y);

    /// Length of the vector: the squares are summed in single precision, the root taken in double.
    float getMagnitude() const;

    /// Makes the vector unit length; the zero vector stays (0, 0).
    void normalize();

    /// Multiplies both components by s.
    void scale(float s);

    /// Component-wise sum; neither operand changes.
    Vector operator+(const Vector& other) const;

private:
    float x;  // cells
    float y;  // cells
};

}  // namespace lm
