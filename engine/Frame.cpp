#include "Frame.h"

#include "Box.h"
#include "DisplayManager.h"

#include <utility>

namespace lm {

Frame::Frame() : width(0), height(0) {}

Frame::Frame(int init_width, int init_height, std::string init_frame_str)
    : width(init_width), height(init_height), frame_str(std::move(init_frame_str)) {}

int Frame::getWidth() const {
    return width;
}

void Frame::setWidth(int new_width) {
    width = new_width;
}

int Frame::getHeight() const {
    return height;
}

void Frame::setHeight(int new_height) {
    height = new_height;
}

std::string Frame::getString() const {
    return frame_str;
}

void Frame::setString(std::string new_frame_str) {
    frame_str = std::move(new_frame_str);
}

int Frame::draw(Vector position, Color color) const {
    if (frame_str.empty()) {
        return -1;
    }
    if (width <= 0 || height <= 0) {
        return 0;
    }
    DisplayManager& display_manager = DisplayManager::getInstance();
    const int x_offset = width / 2;
    const int y_offset = height / 2;
    const std::size_t length = frame_str.size();
    // Only the rows and columns that can show are drawn, so a frame far larger than the window
    // costs what the window shows. Without a colour every cell is drawn: each one says so in the
    // log.
    const Box visible = display_manager.visibleBox();
    const auto shown = [color](float at, float corner, float extent) {
        return color == UNDEFINED_COLOR || (corner <= at && at <= corner + extent);
    };
    for (int y = 0; y < height; ++y) {
        const float cell_y = position.getY() + static_cast<float>(y - y_offset);
        if (!shown(cell_y, visible.getCorner().getY(), visible.getVertical())) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const float cell_x = position.getX() + static_cast<float>(x - x_offset);
            if (!shown(cell_x, visible.getCorner().getX(), visible.getHorizontal())) {
                continue;
            }
            // Computed in size_t: a frame's fields may disagree with its string, never overflow.
            const std::size_t index =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x);
            if (index >= length) {
                return 0;
            }
            display_manager.drawCh(Vector(cell_x, cell_y), frame_str[index], color);
        }
    }
    return 0;
}

}  // namespace lm
