#include "FramePresenter.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include <cstring>

#if defined(__unix__) && !defined(__APPLE__)
#include <GL/glx.h>
#endif

namespace lm::detail {

namespace {

/// Whether the OpenGL draws on the processor: Mesa's llvmpipe, softpipe and swrast.
bool softwareRenderer() {
    const auto* p_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (p_renderer == nullptr) {
        return false;
    }
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (std::strstr(p_renderer, name) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

void FramePresenter::attach(sf::RenderWindow& window) {
    copy_sub_buffer = nullptr;
#if defined(__unix__) && !defined(__APPLE__)
    // A graphics card fills the pixels of a frame in a fraction of a millisecond, and swapping
    // keeps the frames in step with the screen: only a software renderer gains from keeping them.
    if (!window.setActive(true) || !softwareRenderer()) {
        return;
    }
    Display* p_display = glXGetCurrentDisplay();
    const char* p_extensions = p_display != nullptr
                                   ? glXQueryExtensionsString(p_display, DefaultScreen(p_display))
                                   : nullptr;
    if (p_extensions != nullptr && std::strstr(p_extensions, "GLX_MESA_copy_sub_buffer")) {
        copy_sub_buffer = reinterpret_cast<CopySubBuffer>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }
#else
    static_cast<void>(window);
#endif
}

bool FramePresenter::keepsBackBuffer() const {
    return copy_sub_buffer != nullptr;
}

void FramePresenter::present(sf::RenderWindow& window) const {
#if defined(__unix__) && !defined(__APPLE__)
    if (copy_sub_buffer != nullptr && window.setActive(true)) {
        const sf::Vector2u size = window.getSize();
        copy_sub_buffer(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0,
                        static_cast<int>(size.x), static_cast<int>(size.y));
        return;
    }
#endif
    window.display();
}

}  // namespace lm::detail
