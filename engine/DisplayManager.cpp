#include "DisplayManager.h"

#include "LogManager.h"
#include "WorldManager.h"
#include "detail/DataFile.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>

#if defined(__unix__) && !defined(__APPLE__)
#include <X11/Xlib.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#endif

namespace lm {

namespace {

constexpr unsigned int BITS_PER_PIXEL = 32;
constexpr unsigned int INITIAL_CHARACTER_SIZE = 30;

/// The 64-bit FNV-1a hash's start and multiplier, for the frames' checksums.
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

/// Every frame starts in this colour.
const sf::Color FRAME_CLEAR_COLOR(0, 0, 0, 255);

/// The glyph colour of each Color from BLACK to WHITE, by value.
const sf::Color GLYPH_COLORS[] = {
    sf::Color::Black, sf::Color::Red,     sf::Color::Green, sf::Color::Yellow,
    sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White,
};

#if defined(__unix__) && !defined(__APPLE__)

/// How long an X server has to answer: one that takes the connection and never answers would
/// otherwise hold the start-up for ever.
constexpr auto DISPLAY_PATIENCE = std::chrono::seconds(5);

/// Opens the display named by DISPLAY, waiting at most so long for the server's answer; null when
/// none came. The connection is made on a thread of its own, which is left behind when the server
/// does not answer (and closes a connection that comes too late).
Display* openDisplayWithin(std::chrono::seconds patience) {
    struct Attempt {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;       // the server answered, or refused
        bool abandoned = false;  // nobody waits any more
        Display* p_display = nullptr;
    };
    const auto attempt = std::make_shared<Attempt>();
    std::thread([attempt] {
        Display* p_display = XOpenDisplay(nullptr);
        const std::lock_guard<std::mutex> lock(attempt->mutex);
        if (attempt->abandoned) {
            if (p_display != nullptr) {
                XCloseDisplay(p_display);
            }
            return;
        }
        attempt->p_display = p_display;
        attempt->done = true;
        attempt->answered.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(attempt->mutex);
    if (!attempt->answered.wait_for(lock, patience, [&attempt] { return attempt->done; })) {
        attempt->abandoned = true;
        return nullptr;
    }
    return attempt->p_display;
}

/// Xlib calls this when the connection to the X server breaks (the server ended, the network
/// went): no window can be drawn or closed any more, so the game ends here, its log complete up
/// to this line. Never returns.
int onDisplayLost(Display*) {
    LogManager::getInstance().writeLog(
        "DisplayManager: Error! The display was lost: the game ends.");
    std::_Exit(1);
}

#endif

/// A connection to the X display named by DISPLAY on X11 systems, held for the life of the object.
/// The windowing library aborts the program when it cannot reach the display, so the window is
/// opened only while one is held: a server that resets when its last client leaves (a virtual
/// one, or one at the end of a session) then cannot do so between the check and the window.
class DisplayConnection {
public:
#if defined(__unix__) && !defined(__APPLE__)
    DisplayConnection() : p_display(openDisplayWithin(DISPLAY_PATIENCE)) {}
    ~DisplayConnection() {
        if (p_display != nullptr) {
            XCloseDisplay(p_display);
        }
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    bool answered() const {
        return p_display != nullptr;
    }

private:
    Display* p_display;
#else
    bool answered() const {
        return true;
    }
#endif
};

}  // namespace

DisplayManager::DisplayManager()
    : p_window(nullptr),
      window_horizontal_pixels(WINDOW_HORIZONTAL_PIXELS_DEFAULT),
      window_vertical_pixels(WINDOW_VERTICAL_PIXELS_DEFAULT),
      window_horizontal_chars(WINDOW_HORIZONTAL_CHARS_DEFAULT),
      window_vertical_chars(WINDOW_VERTICAL_CHARS_DEFAULT),
      glyph_color(WHITE),
      headless(false),
      frame_checksum(FNV_OFFSET),
      shown_checksum(FNV_OFFSET),
      cell_by_cell(false),
      picture_kept(false),
      frame_begun(false),
      window_drawn_on(false),
      cells_drawn(0),
      code_points(),
      cell_background(sf::Vector2f(0, 0)),
      cell_glyph(sf::String(), font, INITIAL_CHARACTER_SIZE) {
    setType("DisplayManager");
    // Bytes become characters as a text made from them would take them.
    for (std::size_t byte = 0; byte < code_points.size(); ++byte) {
        const sf::String character(static_cast<char>(byte), std::locale());
        code_points[byte] = character.isEmpty() ? 0 : character[0];
    }
}

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

DisplayManager::~DisplayManager() = default;

int DisplayManager::startUp() {
    if (p_window != nullptr && p_window->isOpen()) {
        return 0;
    }
    if (headless) {
        loadFont();  // its absence is reported as in a window
        return Manager::startUp();
    }
    const DisplayConnection display;
    if (!display.answered()) {
        LogManager::getInstance().writeLog(
            "DisplayManager: Error! No display available: cannot open the window.");
        return -1;
    }
#if defined(__unix__) && !defined(__APPLE__)
    XSetIOErrorHandler(onDisplayLost);
#endif
    delete p_window;  // one that an earlier shutDown closed
    p_window = new sf::RenderWindow(
        sf::VideoMode(static_cast<unsigned int>(window_horizontal_pixels),
                      static_cast<unsigned int>(window_vertical_pixels), BITS_PER_PIXEL),
        WINDOW_TITLE_DEFAULT, WINDOW_STYLE_DEFAULT, sf::ContextSettings());
    p_window->setMouseCursorVisible(false);
    p_window->setVerticalSyncEnabled(true);
    p_window->clear(FRAME_CLEAR_COLOR);  // the first frame starts black, as every later one does
    frame_begun = true;
    picture_kept = false;
    fitted_size = sf::Vector2u();
    presenter.attach(*p_window);
    loadFont();
    return Manager::startUp();
}

void DisplayManager::loadFont() {
    // Read through a file of the engine's own, which refuses a FIFO or a device in its place. The
    // font reads its glyphs from it as they are needed.
    font_file = std::make_unique<detail::DataFile>(FONT_FILE_DEFAULT);
    if (!font_file->isOpen() || !font.loadFromStream(*font_file)) {
        LogManager::getInstance().writeLog(
            "DisplayManager: Error! Cannot load the font '%s': cells show no characters.",
            FONT_FILE_DEFAULT);
    }
}

void DisplayManager::shutDown() {
    if (p_window == nullptr && !headless) {
        return;
    }
    if (p_window != nullptr) {
        p_window->close();
    }
    Manager::shutDown();
}

void DisplayManager::setHeadless(bool new_headless) {
    headless = new_headless;
}

bool DisplayManager::isHeadless() const {
    return headless;
}

std::uint64_t DisplayManager::getFrameChecksum() const {
    return shown_checksum;
}

int DisplayManager::drawCh(Vector world_pos, char ch, Color color) {
    if (p_window == nullptr && !headless) {
        return -1;
    }
    if (color >= BLACK && color <= WHITE) {
        glyph_color = color;
    } else if (color == UNDEFINED_COLOR) {
        LogManager::getInstance().writeLog("DisplayManager: no color specified");
    }
    const Vector view_pos = worldToView(world_pos);
    addToChecksum(view_pos, ch);
    if (headless) {
        return 0;
    }
    const Vector pixel = spacesToPixels(view_pos);
    if (!cell_by_cell) {
        // A cell that changes no pixel of the picture is left out of the frame. (Cell by cell,
        // every cell is drawn: that is the plain drawing the frame's is measured against.)
        const float margin = reach();
        if (-margin <= pixel.getX() &&
            pixel.getX() <= static_cast<float>(window_horizontal_pixels) + margin &&
            -margin <= pixel.getY() &&
            pixel.getY() <= static_cast<float>(window_vertical_pixels) + margin) {
            frame_cells.push_back({{pixel.getX(), pixel.getY()}, GLYPH_COLORS[glyph_color], ch});
        }
        return 0;
    }
    beginFrame();
    const sf::Vector2f cell_pixel(pixel.getX(), pixel.getY());
    cell_background.setSize(sf::Vector2f(charWidth(), charHeight()));
    cell_background.setFillColor(WINDOW_BACKGROUND_COLOR_DEFAULT);
    cell_background.setPosition(backgroundCorner(cell_pixel));
    p_window->draw(cell_background);

    cell_glyph.setString(sf::String(ch, std::locale()));
    cell_glyph.setStyle(sf::Text::Bold);
    cell_glyph.setCharacterSize(glyphSize());
    cell_glyph.setFillColor(GLYPH_COLORS[glyph_color]);
    cell_glyph.setPosition(glyphPosition(cell_pixel));
    p_window->draw(cell_glyph);
    return 0;
}

sf::Vector2f DisplayManager::backgroundCorner(sf::Vector2f pixel) const {
    return {pixel.x - charWidth() / 10, pixel.y + charHeight() / 5};
}

sf::Vector2f DisplayManager::glyphPosition(sf::Vector2f pixel) const {
    return {pixel.x, pixel.y - charHeight() * 0.5f};
}

void DisplayManager::addCell(const Cell& cell) {
    const sf::Vector2f background_corner = backgroundCorner(cell.pixel);
    const sf::Vector2f glyph_position = glyphPosition(cell.pixel);
    // The font page keeps a small opaque white square at its corner: sampled there, the texture
    // leaves the background's colour as it is. Where no glyph has been drawn yet the frame is
    // still as black as the background: only the overlaps with earlier glyphs need drawing.
    const sf::Vector2f white(1, 1);
    const detail::GlyphCover::Edges background{background_corner.x, background_corner.y,
                                               background_corner.x + charWidth(),
                                               background_corner.y + charHeight()};
    const auto draw_background = [&](const detail::GlyphCover::Edges& part) {
        addQuad({part.left, part.top}, {part.right, part.bottom}, WINDOW_BACKGROUND_COLOR_DEFAULT,
                white, white);
    };
    if (WINDOW_BACKGROUND_COLOR_DEFAULT == FRAME_CLEAR_COLOR) {
        glyph_cover.forEachOverlap(background, draw_background);
    } else {
        draw_background(background);
    }

    // As a text lays out its one character: blanks and carriage returns leave no mark, and the
    // glyph's quad, one pixel larger on every side, hangs from the baseline one character size
    // below the position.
    const sf::Uint32 code_point = code_points[static_cast<unsigned char>(cell.ch)];
    if (code_point == U' ' || code_point == U'\t' || code_point == U'\n' || code_point == U'\r') {
        return;
    }
    const unsigned int size = glyphSize();
    const sf::Glyph& glyph = font.getGlyph(code_point, size, true);
    constexpr float PADDING = 1;
    const sf::Vector2f top_left =
        glyph_position + sf::Vector2f(glyph.bounds.left - PADDING,
                                      static_cast<float>(size) + (glyph.bounds.top - PADDING));
    const sf::Vector2f bottom_right =
        glyph_position +
        sf::Vector2f(glyph.bounds.left + glyph.bounds.width + PADDING,
                     static_cast<float>(size) + (glyph.bounds.top + glyph.bounds.height + PADDING));
    const sf::IntRect& rect = glyph.textureRect;
    addQuad(top_left, bottom_right, cell.color,
            sf::Vector2f(static_cast<float>(rect.left) - PADDING,
                         static_cast<float>(rect.top) - PADDING),
            sf::Vector2f(static_cast<float>(rect.left + rect.width) + PADDING,
                         static_cast<float>(rect.top + rect.height) + PADDING));
    glyph_cover.add({top_left.x, top_left.y, bottom_right.x, bottom_right.y});
}

void DisplayManager::addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                             sf::Vector2f texture_top_left, sf::Vector2f texture_bottom_right) {
    const sf::Vertex corners[4] = {
        {top_left, color, texture_top_left},
        {{bottom_right.x, top_left.y}, color, {texture_bottom_right.x, texture_top_left.y}},
        {{top_left.x, bottom_right.y}, color, {texture_top_left.x, texture_bottom_right.y}},
        {bottom_right, color, texture_bottom_right},
    };
    frame_vertices.insert(frame_vertices.end(),
                          {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]});
}

float DisplayManager::reach() const {
    return 2.0f * static_cast<float>(glyphSize());
}

Box DisplayManager::visibleBox() const {
    const float margin = reach();
    return Box(viewToWorld(pixelsToSpaces(Vector(-margin, -margin))),
               (static_cast<float>(window_horizontal_pixels) + 2 * margin) / charHeight(),
               (static_cast<float>(window_vertical_pixels) + 2 * margin) / charWidth());
}

int DisplayManager::drawString(Vector world_pos, std::string str, Justification just, Color color) {
    const int length = static_cast<int>(str.size());
    float x = world_pos.getX();
    if (just == CENTER_JUSTIFIED) {
        x -= static_cast<float>(length / 2);
    } else if (just == RIGHT_JUSTIFIED) {
        x -= static_cast<float>(length);
    }
    for (int i = 0; i < length; ++i) {
        drawCh(Vector(x + static_cast<float>(i), world_pos.getY()),
               str[static_cast<std::size_t>(i)], color);
    }
    return 0;
}

int DisplayManager::drawCells() {
    if (p_window == nullptr) {
        return -1;
    }
    fitPicture();
    beginFrame();
    gatherCells(cells_drawn, frame_cells.size());
    drawGathered();
    cells_drawn = frame_cells.size();
    // Whatever is drawn on the window next, the backgrounds of later cells must cover it; and the
    // picture is no longer the cells' alone.
    window_drawn_on = true;
    return 0;
}

void DisplayManager::beginFrame() {
    if (!frame_begun) {
        p_window->clear(FRAME_CLEAR_COLOR);
        frame_begun = true;
    }
}

void DisplayManager::gatherCells(std::size_t first, std::size_t last,
                                 const detail::GlyphCover::Edges* p_area) {
    glyph_cover.reset(static_cast<float>(window_horizontal_pixels),
                      static_cast<float>(window_vertical_pixels));
    if (window_drawn_on) {
        glyph_cover.forget();
    }
    frame_vertices.clear();  // keeps its room for the next frame
    const float margin = reach();
    for (std::size_t i = first; i < last; ++i) {
        const Cell& cell = frame_cells[i];
        if (p_area == nullptr ||
            (cell.pixel.x + margin >= p_area->left && cell.pixel.x - margin <= p_area->right &&
             cell.pixel.y + margin >= p_area->top && cell.pixel.y - margin <= p_area->bottom)) {
            addCell(cell);
        }
    }
}

void DisplayManager::drawGathered() {
    if (!frame_vertices.empty()) {
        p_window->draw(frame_vertices.data(), frame_vertices.size(), sf::Triangles,
                       sf::RenderStates(&font.getTexture(glyphSize())));
    }
}

bool DisplayManager::changedArea(detail::GlyphCover::Edges& area) const {
    // The cells between the longest common start and end of the two frames are those that changed,
    // in the picture kept and in this frame. A pixel beyond their reach is drawn by the same cells
    // in the same order as before, so it is as it was.
    const std::size_t shorter = std::min(kept_cells.size(), frame_cells.size());
    std::size_t start = 0;
    while (start < shorter && kept_cells[start] == frame_cells[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (end < shorter - start &&
           kept_cells[kept_cells.size() - 1 - end] == frame_cells[frame_cells.size() - 1 - end]) {
        ++end;
    }
    const float margin = reach();
    area = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const std::vector<Cell>* p_cells : {&kept_cells, &frame_cells}) {
        for (std::size_t i = start; i + end < p_cells->size(); ++i) {
            const sf::Vector2f pixel = (*p_cells)[i].pixel;
            area = {std::min(area.left, pixel.x - margin), std::min(area.top, pixel.y - margin),
                    std::max(area.right, pixel.x + margin),
                    std::max(area.bottom, pixel.y + margin)};
        }
    }
    return area.left <= area.right;
}

void DisplayManager::addToChecksum(Vector view_pos, char ch) {
    // FNV-1a over the bits of the position, the character and the colour.
    const auto mix = [this](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            frame_checksum = (frame_checksum ^ ((value >> (8 * i)) & 0xFF)) * FNV_PRIME;
        }
    };
    const float x = view_pos.getX();
    const float y = view_pos.getY();
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    mix(bits, 4);
    std::memcpy(&bits, &y, sizeof bits);
    mix(bits, 4);
    mix(static_cast<unsigned char>(ch), 1);
    mix(static_cast<std::uint32_t>(glyph_color), 1);
}

int DisplayManager::swapBuffers() {
    if (p_window == nullptr && !headless) {
        return -1;
    }
    shown_checksum = frame_checksum;
    frame_checksum = FNV_OFFSET;
    if (headless) {
        return 0;
    }
    fitPicture();
    detail::GlyphCover::Edges area{};
    if (cell_by_cell) {
        beginFrame();  // an empty frame is black
    } else if (!picture_kept || frame_begun) {
        beginFrame();
        gatherCells(cells_drawn, frame_cells.size());
        drawGathered();
    } else if (changedArea(area)) {
        // Only the changed part of the kept picture is drawn again: cleared, and drawn by the
        // cells that reach into it, in their order; the scissor keeps every other pixel as it is.
        // The cells are gathered first: a glyph new to the font may grow the font's page, which
        // the windowing library copies in a way the scissor would cut.
        gatherCells(0, frame_cells.size(), &area);
        const sf::Vector2i top_left = p_window->mapCoordsToPixel({area.left, area.top});
        const sf::Vector2i bottom_right = p_window->mapCoordsToPixel({area.right, area.bottom});
        const int window_height = static_cast<int>(p_window->getSize().y);
        p_window->setActive(true);
        glEnable(GL_SCISSOR_TEST);
        glScissor(top_left.x - 1, window_height - bottom_right.y - 1,
                  bottom_right.x - top_left.x + 2, bottom_right.y - top_left.y + 2);
        p_window->clear(FRAME_CLEAR_COLOR);
        drawGathered();
        glDisable(GL_SCISSOR_TEST);
    }
    presenter.present(*p_window);
    // The next frame starts from this one's picture where the back buffer keeps it whole.
    picture_kept = presenter.keepsBackBuffer() && !cell_by_cell && !window_drawn_on;
    kept_cells.swap(frame_cells);
    frame_cells.clear();
    cells_drawn = 0;
    frame_begun = false;
    window_drawn_on = false;
    return 0;
}

void DisplayManager::fitPicture() {
    const sf::Vector2u size = p_window->getSize();
    if (size == fitted_size || size.x == 0 || size.y == 0) {
        return;
    }
    fitted_size = size;
    picture_kept = false;  // a window of another size is drawn whole, at its new size
    // The whole picture, as large as the window allows without changing its shape, in the
    // middle; the rest of the window stays black. At the picture's own size nothing changes.
    const float picture_width = static_cast<float>(window_horizontal_pixels);
    const float picture_height = static_cast<float>(window_vertical_pixels);
    const float scale = std::min(static_cast<float>(size.x) / picture_width,
                                 static_cast<float>(size.y) / picture_height);
    const float width = picture_width * scale / static_cast<float>(size.x);
    const float height = picture_height * scale / static_cast<float>(size.y);
    sf::View view(sf::FloatRect(0, 0, picture_width, picture_height));
    view.setViewport(sf::FloatRect((1 - width) / 2, (1 - height) / 2, width, height));
    p_window->setView(view);
}

void DisplayManager::setCellByCell(bool new_cell_by_cell) {
    cell_by_cell = new_cell_by_cell;
}

bool DisplayManager::isCellByCell() const {
    return cell_by_cell;
}

unsigned int DisplayManager::glyphSize() const {
    // Twice the smaller side of a cell.
    return static_cast<unsigned int>(charHeight() > charWidth() ? 2 * charWidth()
                                                                : 2 * charHeight());
}

int DisplayManager::getHorizontal() const {
    return window_horizontal_chars;
}

int DisplayManager::getVertical() const {
    return window_vertical_chars;
}

int DisplayManager::getHorizontalPixels() const {
    return window_horizontal_pixels;
}

int DisplayManager::getVerticalPixels() const {
    return window_vertical_pixels;
}

sf::RenderWindow* DisplayManager::getWindow() const {
    return p_window;
}

float DisplayManager::charWidth() const {
    return static_cast<float>(window_horizontal_pixels / window_horizontal_chars);
}

float DisplayManager::charHeight() const {
    return static_cast<float>(window_vertical_pixels / window_vertical_chars);
}

Vector DisplayManager::spacesToPixels(Vector spaces) const {
    return Vector(spaces.getX() * charHeight(), spaces.getY() * charWidth());
}

Vector DisplayManager::pixelsToSpaces(Vector pixels) const {
    return Vector(pixels.getX() / charHeight(), pixels.getY() / charWidth());
}

Vector DisplayManager::worldToView(Vector world_pos) const {
    const Vector corner = WorldManager::getInstance().getView().getCorner();
    return Vector(world_pos.getX() - corner.getX(), world_pos.getY() - corner.getY());
}

Vector DisplayManager::viewToWorld(Vector view_pos) const {
    return view_pos + WorldManager::getInstance().getView().getCorner();
}

}  // namespace lm
