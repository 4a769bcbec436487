#pragma once

#include "Event.h"
#include "Vector.h"

namespace lm {

class Object;

/// Sent by the world manager to both objects when a moving object runs into another.
class EventCollision : public Event {
public:
    /// No objects, position (0, 0).
    EventCollision();
    /// A collision of the moving object p_init_obj1 with p_init_obj2, at the position it was moving
    /// to.
    EventCollision(Object* p_init_obj1, Object* p_init_obj2, Vector init_pos);

    /// Where the moving object was moving to, in world cells.
    Vector getPosition() const;
    /// Sets where the moving object was moving to, in world cells.
    void setPosition(Vector new_pos);
    /// The object that moved; not owned by the event.
    Object* getObject1() const;
    /// Sets the object that moved; not owned by the event.
    void setObject1(Object* p_new_obj1);
    /// The object it ran into; not owned by the event.
    Object* getObject2() const;
    /// Sets the object it ran into; not owned by the event.
    void setObject2(Object* p_new_obj2);

private:
    Vector pos;    // where the moving object was moving to
    Object* obj1;  // the object that moved; not owned
    Object* obj2;  // the object it ran into; not owned
};

}  // namespace lm
