#pragma once

#include <string>

namespace lm {

/// How a replay went: see GameManager::replayFrom.
struct ReplayReport {
    /// Where the replay stands.
    enum Outcome : int {
        NOT_REPLAYED,  ///< no replay was asked for
        UNUSABLE,      ///< the recording cannot be used: the message names the file and the line
        REPLAYING,     ///< the replay is ready, or under way
        MATCHED,   ///< every recorded check matched, and the play ended where the recording does
        DIFFERED,  ///< at the pass, the frame or the log differs, or the play ends elsewhere
        STOPPED,   ///< the viewer ended the replay (Escape, the close button, a stop signal)
    };

    Outcome outcome = NOT_REPLAYED;  ///< where the replay stands
    int pass = 0;                    ///< the last pass replayed, or the first that differs
    int checks = 0;                  ///< recorded checks that matched
    bool cut_off = false;  ///< the recording stops before its end: its run was cut off there
    std::string message;   ///< what happened, in one line
};

}  // namespace lm
