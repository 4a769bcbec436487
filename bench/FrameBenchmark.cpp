// What one frame costs the display: an empty frame; a full view of 60 x 40 cells that changes
// every frame, drawn with one draw call for the frame or with two draw calls per cell; the same
// view unchanged, and with one sprite in it changed; and a frame of a sprite far larger than the
// window.

#include "engine/DisplayManager.h"
#include "engine/Frame.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int VIEW_WIDTH = 60;
constexpr int VIEW_HEIGHT = 40;

/// Opens the window once for all benchmarks; false when there is no display to open it on.
bool windowReady(benchmark::State& state) {
    static const bool ready = lm::DisplayManager::getInstance().startUp() == 0;
    if (!ready) {
        state.SkipWithError("no window: run under a display, from the folder holding lm-font.ttf");
    }
    return ready;
}

void BM_EmptyFrame(benchmark::State& state) {
    if (!windowReady(state)) {
        return;
    }
    lm::DisplayManager& display = lm::DisplayManager::getInstance();
    for (auto _ : state) {
        display.swapBuffers();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

/// A view full of cells, its characters shifted by the given amount.
void drawView(lm::DisplayManager& display, int shift) {
    for (int y = 0; y < VIEW_HEIGHT; ++y) {
        for (int x = 0; x < VIEW_WIDTH; ++x) {
            const char ch = static_cast<char>('!' + (x + y + shift) % 90);
            const auto color = static_cast<lm::Color>(1 + (x + y) % 7);
            display.drawCh(lm::Vector(static_cast<float>(x), static_cast<float>(y)), ch, color);
        }
    }
}

/// Every cell of the view changes in every frame.
void drawChangingView(benchmark::State& state, bool cell_by_cell) {
    if (!windowReady(state)) {
        return;
    }
    lm::DisplayManager& display = lm::DisplayManager::getInstance();
    display.setCellByCell(cell_by_cell);
    int frame = 0;
    for (auto _ : state) {
        drawView(display, ++frame);
        display.swapBuffers();
    }
    display.setCellByCell(false);
    state.counters["cells"] = VIEW_WIDTH * VIEW_HEIGHT;
}

void BM_FullViewOneDrawCall(benchmark::State& state) {
    drawChangingView(state, false);
}
BENCHMARK(BM_FullViewOneDrawCall)->Unit(benchmark::kMillisecond);

void BM_FullViewCellByCell(benchmark::State& state) {
    drawChangingView(state, true);
}
BENCHMARK(BM_FullViewCellByCell)->Unit(benchmark::kMillisecond);

/// The same full view in every frame: nothing to draw again.
void BM_FullViewUnchanged(benchmark::State& state) {
    if (!windowReady(state)) {
        return;
    }
    lm::DisplayManager& display = lm::DisplayManager::getInstance();
    for (auto _ : state) {
        drawView(display, 0);
        display.swapBuffers();
    }
    state.counters["cells"] = VIEW_WIDTH * VIEW_HEIGHT;
}
BENCHMARK(BM_FullViewUnchanged)->Unit(benchmark::kMillisecond);

/// The same full view in every frame but for a 5 x 3 sprite in its middle, whose frame changes.
void BM_FullViewOneSpriteChanged(benchmark::State& state) {
    if (!windowReady(state)) {
        return;
    }
    lm::DisplayManager& display = lm::DisplayManager::getInstance();
    const lm::Frame sprite_frames[] = {lm::Frame(5, 3, " o-o /|||\\ / \\ "),
                                       lm::Frame(5, 3, " o-o \\|||/ | | ")};
    int frame = 0;
    for (auto _ : state) {
        drawView(display, 0);
        sprite_frames[++frame % 2].draw(lm::Vector(VIEW_WIDTH / 2, VIEW_HEIGHT / 2), lm::YELLOW);
        display.swapBuffers();
    }
    state.counters["cells"] = VIEW_WIDTH * VIEW_HEIGHT;
}
BENCHMARK(BM_FullViewOneSpriteChanged)->Unit(benchmark::kMillisecond);

/// A 3,000 x 3,000 frame centred on the view: it costs what the window shows of it.
void BM_HugeFrame(benchmark::State& state) {
    if (!windowReady(state)) {
        return;
    }
    constexpr int SIDE = 3000;
    std::string cells(std::size_t{SIDE} * SIDE, ' ');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<char>('!' + i % 90);
    }
    const lm::Frame frame(SIDE, SIDE, cells);
    lm::DisplayManager& display = lm::DisplayManager::getInstance();
    for (auto _ : state) {
        frame.draw(lm::Vector(VIEW_WIDTH / 2, VIEW_HEIGHT / 2), lm::GREEN);
        display.swapBuffers();
    }
    state.counters["cells"] = SIDE * SIDE;
}
BENCHMARK(BM_HugeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
