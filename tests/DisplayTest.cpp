// What the window shows: colours, justification, frames, displays of values, the one-call drawing
// against the cell-by-cell one, a resized window, and a window opened again.

#include "TestSupport.h"
#include "engine/DisplayManager.h"
#include "engine/Frame.h"
#include "engine/ViewObject.h"
#include "engine/WorldManager.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using lm::Vector;

class DisplayTest : public lm_test::WindowTest {
protected:
    /// Whether two drawings show the same, but for one step of a channel: the one-call drawing
    /// places between pixels a little differently.
    static bool same(const std::function<void()>& draw, const std::function<void()>& other) {
        draw();
        const sf::Image drawn = showFrame();
        other();
        return alike(drawn, showFrame());
    }
    static bool alike(const sf::Image& a, const sf::Image& b) {
        return a.getSize() == b.getSize() &&
               std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 1024 * 768 * 4, b.getPixelsPtr(),
                          [](int x, int y) { return std::abs(x - y) <= 1; });
    }
    /// The drawing of a string in green.
    std::function<void()> text(float x, float y, std::string str,
                               lm::Justification just = lm::LEFT_JUSTIFIED) {
        return [=] { EXPECT_EQ(display.drawString(Vector(x, y), str, just, lm::GREEN), 0); };
    }

    lm::DisplayManager& display = lm::DisplayManager::getInstance();
};

TEST_F(DisplayTest, GlyphsTakeTheirColourOrKeepThePreviousOneAndStandWhereTheyShould) {
    // From BLACK to WHITE the bits of a colour's value are its red, green and blue.
    const int drawn[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, lm::UNDEFINED_COLOR, 8};
    const int shown[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 2, 2};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(display.drawCh(Vector(2, 2), '#', static_cast<lm::Color>(drawn[i])), 0);
        const sf::Image frame = showFrame();
        int full = 0;  // the channels that some pixel shows at full strength
        for (std::size_t at = 0; at < std::size_t{1024} * 768 * 4; ++at) {
            full |= (frame.getPixelsPtr()[at] == 255) << at % 4;
        }
        EXPECT_EQ(full & 7, shown[i]) << drawn[i];
    }
    EXPECT_EQ(logLines(), lm_test::Lines{"DisplayManager: no color specified"});

    EXPECT_FALSE(same(text(7, 4, "abc"), text(9, 4, "abc")));
    EXPECT_TRUE(same(text(10, 4, "abc", lm::CENTER_JUSTIFIED), text(9, 4, "abc")));
    EXPECT_TRUE(same(text(10, 4, "abc", lm::RIGHT_JUSTIFIED), text(7, 4, "abc")));
    // A frame is centred on its position and stops at its string's end.
    EXPECT_TRUE(same([] { lm::Frame(3, 2, "abcdefg").draw(Vector(10, 5), lm::GREEN); },
                     [this] {
                         text(9, 4, "abc")();
                         text(9, 5, "def")();
                     }));
    EXPECT_TRUE(
        same([] { lm::Frame(4, 4, "xy").draw(Vector(10, 5), lm::GREEN); }, text(8, 3, "xy")));
    // Over the window's corner, the rows and columns that reach into it are drawn.
    EXPECT_TRUE(same([] { lm::Frame(6, 2, "W#W#W#MWMWMW").draw(Vector(2.5f, 0.6f), lm::GREEN); },
                     [this] {
                         text(-0.5f, -0.4f, "W#W#W#")();
                         text(-0.5f, 0.6f, "MWMWMW")();
                     }));
    EXPECT_EQ(lm::Frame().draw(Vector(10, 5), lm::GREEN), -1);

    // A display: its label and value between bars, at its place of the view wherever its box is.
    lm::WorldManager& world = lm::WorldManager::getInstance();
    world.setView(lm::Box(Vector(5, 7), 60, 40));
    auto* p_view = new lm::ViewObject;
    p_view->setViewString("Health");
    p_view->setColor(lm::GREEN);
    EXPECT_TRUE(same([&] { world.draw(); }, text(35, 8, "|Health 0 |")));
    p_view->setBorder(false);
    EXPECT_TRUE(same([&] { world.draw(); }, text(35, 7, "Health 0")));
    EXPECT_EQ(display.pixelsToSpaces(Vector(18, 51)), Vector(2, 3));
}

TEST_F(DisplayTest, EachOfFramesThatFollowOneAnotherShowsWhatItsCellsShowAlone) {
    // A block of text, and the frames that follow it: one cell of another character, one of
    // another colour, a row with more cells, a row fewer, a row of every character under it
    // (glyphs the font has not made yet), nothing, the block again with a rectangle drawn on the
    // window itself over it, the block alone, the block a row lower.
    const auto block = [this](int changed, lm::Color colour, int extra, int rows, float top) {
        for (int row = 0; row < rows; ++row) {
            std::string line = "The hero walks the wood; a goblin waits behind the rock.";
            line += std::string(row == 7 ? static_cast<std::size_t>(extra) : 0, '#');
            if (row == 5 && changed >= 0) {
                line[static_cast<std::size_t>(changed)] = 'W';
            }
            display.drawString(Vector(3, top + static_cast<float>(row)), line, lm::LEFT_JUSTIFIED,
                               row == 9 ? colour : lm::GREEN);
        }
    };
    const std::function<void()> frames[] = {
        [&] { block(-1, lm::GREEN, 0, 20, 2); },
        [&] { block(12, lm::GREEN, 0, 20, 2); },
        [&] { block(12, lm::RED, 0, 20, 2); },
        [&] { block(12, lm::RED, 9, 20, 2); },
        [&] { block(12, lm::RED, 9, 19, 2); },
        [&] {
            block(12, lm::RED, 9, 19, 2);
            std::string every(224, ' ');
            std::iota(every.begin(), every.end(), static_cast<char>(32));
            display.drawString(Vector(0, 30), every, lm::LEFT_JUSTIFIED, lm::CYAN);
        },
        [] {},
        [&] {
            block(-1, lm::GREEN, 0, 20, 2);
            display.drawCells();
            display.getWindow()->draw(sf::RectangleShape(sf::Vector2f(200, 120)));
        },
        [&] { block(-1, lm::GREEN, 0, 20, 2); },
        [&] { block(-1, lm::GREEN, 0, 20, 3); },
    };
    // In one call first, so that the font makes its glyphs as these frames need them.
    std::vector<sf::Image> shown;
    for (const auto& frame : frames) {
        frame();
        shown.push_back(showFrame());
    }
    display.setCellByCell(true);
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        frames[i]();
        EXPECT_TRUE(alike(shown[i], showFrame())) << "frame " << i;
    }
}

TEST_F(DisplayTest, OneDrawCallShowsWhatDrawingCellByCellShowsAndAResizedWindowShowsItWhole) {
    const auto scene = [this] {
        for (int byte = 0; byte < 256; ++byte) {
            display.drawCh(Vector(static_cast<float>(byte % 60), byte / 60.0f),
                           static_cast<char>(byte), static_cast<lm::Color>((byte + 1) % 10 - 1));
        }
        text(30.5f, 2.25f, "Overlapping", lm::CENTER_JUSTIFIED)();
        text(59.9f, 20.1f, "tab\there", lm::RIGHT_JUSTIFIED)();
        text(-2.5f, 39.7f, "off the left")();
        text(20, -0.4f, "over the top")();
        text(110.5f, 44.6f, "over the far corner")();
        display.drawCells();  // then something else, then cells over it
        display.getWindow()->draw(sf::RectangleShape(sf::Vector2f(200, 120)));
        text(3, 6, "over the overlay")();
        display.drawCh(Vector(NAN, 3), 'x', lm::WHITE);  // a cell at no number changes nothing
    };
    EXPECT_TRUE(same(scene, [&] {
        display.setCellByCell(true);
        scene();
    }));
    display.setCellByCell(false);  // one call again, which fits the picture to the window first
    // Resized, the window shows the picture whole, centred between black bars.
    scene();
    const lm_test::Bounds full = lm_test::litBounds(showFrame());
    display.getWindow()->setSize({768, 768});  // 768 x 576 of picture, 96 pixels above and below
    scene();
    const lm_test::Bounds resized = lm_test::litBounds(showFrame());
    for (int side = 0; side < 4; ++side) {
        EXPECT_NEAR(resized[side], (side % 2) * 96 + full[side] * 0.75f, 2) << side;
    }
    // Shut down and started again, it opens a new window, which shows the picture at its size.
    display.shutDown();
    ASSERT_EQ(display.startUp(), 0);
    ASSERT_TRUE(display.getWindow()->isOpen());
    scene();
    EXPECT_EQ(lm_test::litBounds(showFrame()), full);
}

}  // namespace
