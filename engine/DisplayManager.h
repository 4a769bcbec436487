#pragma once

#include "Box.h"
#include "Constants.h"
#include "Manager.h"
#include "Vector.h"
#include "detail/FramePresenter.h"
#include "detail/GlyphCover.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lm {

namespace detail {
class DataFile;
}

/// Owns the game's window and draws the world as a grid of character cells: each cell is a black
/// background rectangle with one bold glyph of the font "lm-font.ttf" on top of it.
///
/// The cells of a frame are gathered and drawn with a single call when the frame is shown. Where
/// the window's back buffer keeps the frame shown (a software renderer: detail::FramePresenter),
/// only the part of the picture where the cells differ from the last frame's is drawn again, and
/// a frame whose cells are all the same is shown as it stands. Drawing each cell at once, as a
/// rectangle and a text of its own, gives the same pixels at two draw calls per cell; tests and
/// benchmarks can ask for that with setCellByCell.
///
/// Positions handed in are world positions in cells. A cell at view position (x, y) lands at pixel
/// (x * charHeight(), y * charWidth()) of the 1024 x 768 picture: columns are 9 pixels apart and
/// rows 17. A window resized by the player shows the whole picture as large as fits, centred,
/// with black bars where the shapes differ.
class DisplayManager : public Manager {
public:
    /// The one display manager, made on first use.
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    /// Opens the window and loads the font (a missing font only leaves the glyphs out). 0, also
    /// when the window is open already; -1 when no window could be made, for instance because no
    /// display is available.
    int startUp() override;

    /// Closes the window. The window object is kept, so a later startUp opens nothing.
    void shutDown() override;

    /// Draws one cell at a world position; -1 when there is no window. A glyph drawn with a colour
    /// outside BLACK to WHITE keeps the colour of the previous glyph (UNDEFINED_COLOR also writes
    /// "DisplayManager: no color specified" to the log). A cell that changes no pixel of the
    /// picture is left out.
    int drawCh(Vector world_pos, char ch, Color color);

    /// The part of the world whose cells can change the picture, in world cells: the window's
    /// picture and, around it, a margin for the glyphs and backgrounds of cells just outside it
    /// that reach in.
    Box visibleBox() const;

    /// Draws one cell per character, starting at world_pos, centred on it or ending just before
    /// it. Always 0.
    int drawString(Vector world_pos, std::string str, Justification just, Color color);

    /// Draws the cells gathered so far onto the window, without showing it, so that something
    /// drawn on the window directly next stands over them; swapBuffers does it first. The frame
    /// is then drawn whole, and so is the next. -1 when there is no window.
    int drawCells();

    /// Shows the finished frame; the next starts black. -1 when there is no window.
    int swapBuffers();

    /// Before startUp: whether the display has no window and needs no display, for runs that
    /// nobody watches (a replay checking a recording, a game's own tests). Everything is drawn as
    /// ever, into the frames' checksums alone; the font is still read.
    void setHeadless(bool new_headless = true);
    /// Whether the display has no window, drawing into the frames' checksums alone.
    bool isHeadless() const;

    /// The checksum of the frame last shown by swapBuffers: the view position, character and
    /// colour of every cell drawn into it, in drawing order. Equal frames drawn alike have equal
    /// checksums, in a window or headless.
    std::uint64_t getFrameChecksum() const;

    /// Whether each cell is drawn at once, with its own draw calls, rather than with the frame.
    void setCellByCell(bool new_cell_by_cell);
    /// Whether each cell is drawn at once, with its own draw calls.
    bool isCellByCell() const;

    /// Size of the cell grid: 60 across, 80 down.
    int getHorizontal() const;
    /// Rows of the cell grid: 80.
    int getVertical() const;

    /// Size of the window: 1024 x 768 pixels.
    int getHorizontalPixels() const;
    /// Height of the window: 768 pixels.
    int getVerticalPixels() const;

    /// The window, or null before startUp.
    sf::RenderWindow* getWindow() const;

    /// Window pixels divided by cells, in integer division: 1024 / 60 = 17 and 768 / 80 = 9.
    float charWidth() const;
    /// Window height in pixels divided by the rows of the grid: 768 / 80 = 9.
    float charHeight() const;

    /// View cells to window pixels, (x * charHeight(), y * charWidth()), and back.
    Vector spacesToPixels(Vector spaces) const;
    /// Window pixels to view cells: (x / charHeight(), y / charWidth()).
    Vector pixelsToSpaces(Vector pixels) const;

    /// A world position relative to the view's corner, and back.
    Vector worldToView(Vector world_pos) const;
    /// A position relative to the view's corner to a world position.
    Vector viewToWorld(Vector view_pos) const;

private:
    DisplayManager();

    /// Reads the font, saying so in the log when it cannot.
    void loadFont();
    /// Adds a cell to the checksum of the frame being drawn.
    void addToChecksum(Vector view_pos, char ch);
    /// The character size of every glyph.
    unsigned int glyphSize() const;
    /// How far, in pixels, a cell's glyph and background can reach from its position: no farther
    /// than two glyph sizes.
    float reach() const;
    /// A cell of the frame: where its position falls in the picture, its glyph's colour and
    /// character.
    struct Cell {
        sf::Vector2f pixel;
        sf::Color color;
        char ch;
        bool operator==(const Cell& other) const {
            return pixel == other.pixel && color == other.color && ch == other.ch;
        }
    };

    /// Scales the picture to the window's size, when that has changed, keeping its shape.
    void fitPicture();
    /// Clears the whole window for the frame, unless this frame has begun on it already.
    void beginFrame();
    /// Makes the triangles of the frame's cells from first to last, but for those that do not
    /// reach into the area when one is given: their backgrounds only over their own earlier glyphs
    /// (or whole, when the window was drawn on).
    void gatherCells(std::size_t first, std::size_t last,
                     const detail::GlyphCover::Edges* p_area = nullptr);
    /// Draws the triangles gathered, with one call.
    void drawGathered();
    /// Where the frame's cells differ from those of the picture the window keeps, with the reach
    /// of their glyphs; false when nowhere.
    bool changedArea(detail::GlyphCover::Edges& area) const;
    /// Where the background of a cell at the pixel has its corner: a tenth of a cell left of the
    /// glyph, a fifth of a cell lower.
    sf::Vector2f backgroundCorner(sf::Vector2f pixel) const;
    /// Where the glyph of a cell at the pixel stands: half a cell higher than its cell.
    sf::Vector2f glyphPosition(sf::Vector2f pixel) const;
    /// Adds the two triangles of an axis-aligned quad to the frame.
    void addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                 sf::Vector2f texture_top_left, sf::Vector2f texture_bottom_right);
    /// Adds a cell's background and glyph to the triangles, as the rectangle and the text of the
    /// cell-by-cell method would draw them.
    void addCell(const Cell& cell);

    std::unique_ptr<detail::DataFile> font_file;  // the font's source, for the font's life
    sf::Font font;                                // glyphs of every cell
    sf::RenderWindow* p_window;                   // owned; null until startUp; closed by shutDown
    int window_horizontal_pixels;                 // window width
    int window_vertical_pixels;                   // window height
    int window_horizontal_chars;                  // width of the cell grid
    int window_vertical_chars;                    // height of the cell grid

    sf::Vector2u fitted_size;          // of the window, when the picture was last fitted to it
    Color glyph_color;                 // of the last glyph drawn: an undefined colour keeps it
    bool headless;                     // no window: frames go into their checksums alone
    std::uint64_t frame_checksum;      // of the cells drawn into the frame so far
    std::uint64_t shown_checksum;      // of the frame last shown
    bool cell_by_cell;                 // draw each cell at once instead of with the frame
    detail::FramePresenter presenter;  // how a frame reaches the window
    std::vector<Cell> frame_cells;     // the frame's cells so far, in drawing order
    std::vector<Cell> kept_cells;      // those of the picture the back buffer keeps
    bool picture_kept;        // the back buffer holds kept_cells' picture alone, at the fitted size
    bool frame_begun;         // the back buffer is cleared, or drawn on, for this frame
    bool window_drawn_on;     // drawCells came in this frame: something else may stand on it
    std::size_t cells_drawn;  // of frame_cells, those on the back buffer already
    std::vector<sf::Vertex> frame_vertices;   // triangles of cells to draw; reused every frame
    detail::GlyphCover glyph_cover;           // where the glyphs being drawn lie
    std::array<sf::Uint32, 256> code_points;  // the font's character for each byte

    // For the cell-by-cell method, one background and one glyph serve every cell.
    sf::RectangleShape cell_background;
    sf::Text cell_glyph;
};

}  // namespace lm
