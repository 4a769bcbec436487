#pragma once

#include "Event.h"

namespace lm {

/// Sent to every object once per pass of the game loop, before input is read.
class EventStep : public Event {
public:
    /// Step count 0.
    EventStep();
    /// A step event carrying the given count.
    explicit EventStep(int init_step_count);

    /// Sets the count the event carries.
    void setStepCount(int new_step_count);
    /// The count the event carries; the game loop always sends 0.
    int getStepCount() const;

private:
    int step_count;  // the game loop always sends 0
};

}  // namespace lm
