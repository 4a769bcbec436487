#pragma once

#include "Event.h"

#include <string>

namespace lm {

/// Asks the view objects whose label equals the tag to change their value.
class EventView : public Event {
public:
    /// Tag VIEW_EVENT, value 0, delta false.
    EventView();
    /// Asks the views labelled init_tag to add init_value to their value (init_delta true) or to
    /// show it instead.
    EventView(std::string init_tag, int init_value, bool init_delta);

    /// Sets the label of the views to update.
    void setTag(std::string new_tag);
    /// The label of the views to update.
    std::string getTag() const;
    /// Sets the change or the new value.
    void setValue(int new_value);
    /// The change (when getDelta is true) or the new value.
    int getValue() const;
    /// True: the value is added to the shown one; false: it replaces it.
    void setDelta(bool new_delta);
    /// True when the value is a change to add, false when it replaces the shown one.
    bool getDelta() const;

private:
    std::string tag;  // label of the views to update
    int value;
    bool delta;  // true: add value to the shown value; false: replace it
};

}  // namespace lm
