#pragma once

#include "Manager.h"
#include "ReplayReport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lm {

class Clock;

namespace detail {
class PlayRecorder;
class PlayScript;
}  // namespace detail

/// Starts the other managers in a fixed order, runs the game loop at a fixed frame time until a
/// game object calls setGameOver(true), and stops the managers again in the reverse order.
class GameManager : public Manager {
public:
    /// The one game manager, made on first use.
    static GameManager& getInstance();
    ~GameManager() override;

    /// Starts the log, world, display, input and resource managers, in that order, and sets the
    /// world boundary to the display's size in cells. From here SIGINT, SIGTERM and SIGHUP end the
    /// game as game over does. Always 0: the managers' results are not looked at, and one that
    /// fails stays stopped.
    int startUp() override;

    /// Stops the resource, input, display, world (deleting the objects left) and log managers, in
    /// that order, and sets game over.
    void shutDown() override;

    /// The game loop. Each pass: a step event, input, world update, drawing, showing the frame;
    /// then a sleep for the rest of the frame time, carrying any overrun (up to three frames)
    /// into later passes. Ends after the pass in which game over was set or a stop signal came,
    /// and logs "GameManager: run ended".
    void run();

    /// True ends the game loop after the pass in progress.
    void setGameOver(bool new_game_over = true);
    /// Whether the game loop ends after the pass in progress.
    bool getGameOver() const;

    /// Milliseconds per pass of the loop.
    int getFrameTime() const;

    /// Passes of the loop run since startUp; the first pass is pass 1.
    int getPassCount() const;

    /// Whether the loop sleeps out the rest of each frame (the default), or goes on at once, as
    /// fast as the machine goes.
    void setPaced(bool new_paced = true);
    /// Whether the loop sleeps out the rest of each frame.
    bool isPaced() const;

    /// Before startUp: run with neither window nor sound, needing no display and no audio device.
    /// Every frame is drawn as ever, into its checksum alone (DisplayManager::setHeadless).
    void setHeadless(bool new_headless = true);
    /// Whether the run has neither window nor sound.
    bool isHeadless() const;

    /// Records the coming run's play into the file as it goes: what the input manager reads in
    /// each pass, and every 30 passes and on the last a check, the checksum of the frame shown and
    /// the count of log lines. A crash or a kill leaves the recording whole up to its last finished
    /// pass. Before run; the file is a regular file of the game's own, as the log is. 0, or -1 when
    /// the file cannot be written (getRecordingError says why).
    int recordTo(std::string file_name);
    /// Why the recording could not be written; empty while it is.
    std::string getRecordingError() const;

    /// Replays the play recorded in the file: the coming run takes each pass's input from the
    /// recording instead of the keyboard and the mouse, compares every recorded check with the
    /// pass's own frame and log, and ends where the recording ends, or at the first pass that
    /// differs. A window, if there is one, shows the play; its keys do not steer it, but Escape,
    /// its close button or a stop signal end the replay. Before run. 0, or -1 when the file cannot
    /// be used (getReplayReport says why).
    int replayFrom(std::string file_name);
    /// How the replay went, or goes.
    const ReplayReport& getReplayReport() const;
    /// Whether the coming or current run is a replay.
    bool isReplaying() const;

private:
    friend class InputManager;  // reads the replay's input, writes the recording's, and stops

    GameManager();

    /// Sleeps out the rest of the pass's frame, less the time owed; the time owed after it.
    std::int64_t sleepOutFrame(Clock& clock, std::int64_t adjust_time) const;
    /// Records the pass's frame and log, or compares them with the replay's check.
    void checkPass();
    /// After the pass: a stop signal, the recording's lines of the pass, the replay's end.
    void endPass();
    /// The replay ends here at the pass: the outcome and its message.
    void endReplay(ReplayReport::Outcome outcome, const std::string& message);
    /// After the run: how the replay ended, unless it ended already.
    void finishReplay();

    bool game_over;                                  // run ends after the pass in progress
    int frame_time;                                  // milliseconds per pass
    int pass_count;                                  // passes run so far
    bool paced;                                      // the loop sleeps out each frame
    std::unique_ptr<detail::PlayRecorder> recorder;  // the play being recorded, or null
    std::unique_ptr<detail::PlayScript> script;      // the play being replayed, or null
    std::string recording_error;                     // why recordTo failed
    ReplayReport replay_report;
};

}  // namespace lm
