/*
 * Makes a text view at bottom left that shows the given message.
 */
#include "EventLog.h"

#include "Names.h"

#include <utility>

EventLog::EventLog(std::string message) {
    setViewString(std::move(message));
    setType(EVENT_LOG_TYPE);
    setLocation(lm::BOTTOM_LEFT);
}
