#pragma once

namespace sf {
class RenderWindow;
}

namespace lm::detail {

/// How a finished frame reaches the window. Swapping the buffers leaves the back buffer undefined,
/// so every frame must be drawn whole. Where the OpenGL is a software renderer, which fills every
/// pixel on the processor, and it can copy the back buffer to the window instead (the
/// GLX_MESA_copy_sub_buffer extension), the back buffer keeps the frame: the next frame need only
/// draw what changed, and a frame that did not change costs almost nothing.
class FramePresenter {
public:
    /// Looks at the window's OpenGL, which must be made: whether the back buffer can be kept.
    void attach(sf::RenderWindow& window);

    /// Whether, after present, the back buffer still holds the frame it showed.
    bool keepsBackBuffer() const;

    /// Shows the back buffer in the window: copied where it is kept, else swapped.
    void present(sf::RenderWindow& window) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    CopySubBuffer copy_sub_buffer = nullptr;  // the extension's copy, when it is used
};

}  // namespace lm::detail
