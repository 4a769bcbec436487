/*
 * Shared helpers for the engine's tests: small file utilities, a scratch working folder per test,
 * the EngineTest fixture that starts and stops the log and world singletons, a Recorder that turns
 * each event into a journal string, pixel checks on captured frames, and writers for a WAV tone
 * and a rand script. ScratchFolder is a fixture member, so it is built before SetUp runs and
 * destroyed after TearDown, and files the managers write by relative name land inside it.
 */
#include "TestSupport.h"

#include "engine/DisplayManager.h"
#include "engine/EventCollision.h"
#include "engine/EventKeyboard.h"
#include "engine/EventMouse.h"
#include "engine/LogManager.h"
#include "engine/ResourceManager.h"
#include "engine/WorldManager.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace lm {

// Exact comparison of both coordinates with no tolerance, so tests must expect values that float
// arithmetic produces exactly.
bool operator==(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY();
}

// Prints as "(x, y)", the form seen in Recorder journal entries and in gtest failure messages.
std::ostream& operator<<(std::ostream& out, const Vector& v) {
    return out << "(" << v.getX() << ", " << v.getY() << ")";
}

}  // namespace lm

namespace lm_test {

Lines readLines(const std::string& path) {
    Lines lines;
    std::ifstream file(path);
    // Reading stops at the first failed getline, so a missing file gives an empty list and a final
    // newline adds no empty line.
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string readFile(const std::string& path) {
    std::ostringstream text;
    // Binary mode passes bytes unchanged; if the file cannot be opened nothing is inserted and the
    // result is empty.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // call returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::string sourcePath(const std::string& relative) {
    return std::string(LUMORA_SOURCE_DIR) + "/" + relative;
}

void putFifo(const std::string& path) {
    // The old entry is removed first because mkfifo, create_directory and create_symlink do not
    // replace an existing path.
    std::filesystem::remove(path);
    mkfifo(path.c_str(), 0644);
}

void putFolder(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
}

void putDevice(const std::string& path) {
    std::filesystem::remove(path);
    // A link to /dev/zero, so reading the path yields zero bytes without end.
    std::filesystem::create_symlink("/dev/zero", path);
}

// The old working folder is captured before it changes, so the destructor can return to it.
ScratchFolder::ScratchFolder() : previous(std::filesystem::current_path().string()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern then names the created
    // folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    folder = pattern;
    std::filesystem::current_path(folder);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads keep the destructor from throwing; the working folder is restored
    // first so the folder being removed is not the current one.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(folder, ignored);
}

// WorldManager is a singleton, so boundary, view and followed object are reset here rather than
// carried over from the previous test.
void EngineTest::SetUp() {
    lm::LogManager::getInstance().startUp();
    lm::LogManager::getInstance().setFlush(true);
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    world_manager.startUp();
    world_manager.setBoundary(lm::Box());
    world_manager.setView(lm::Box());
    world_manager.setViewFollowing(nullptr);
}

void EngineTest::TearDown() {
    lm::ResourceManager::getInstance().shutDown();  // gives back every voice before the exit
    lm::WorldManager::getInstance().shutDown();
    lm::LogManager::getInstance().shutDown();
}

Lines EngineTest::logLines() {
    return readLines(lm::LOGFILE_NAME);
}

// The type set here prefixes every journal entry; the journal is held by reference and must
// outlive the object.
Recorder::Recorder(const std::string& recorder_type, Journal& init_journal)
    : journal(init_journal) {
    setType(recorder_type);
}

int Recorder::eventHandler(const lm::Event* p_event) {
    std::ostringstream entry;
    entry << getType() << ":" << p_event->getType();
    // The casts are tried in turn; any other event type gets only the "type:event" prefix.
    if (const auto* p_collision = dynamic_cast<const lm::EventCollision*>(p_event)) {
        entry << " " << p_collision->getObject1()->getType() << ">"
              << p_collision->getObject2()->getType() << " at " << p_collision->getPosition();
    } else if (const auto* p_key = dynamic_cast<const lm::EventKeyboard*>(p_event)) {
        entry << " " << p_key->getKeyboardAction() << " " << p_key->getKey();
    } else if (const auto* p_mouse = dynamic_cast<const lm::EventMouse*>(p_event)) {
        entry << " " << p_mouse->getMouseAction() << " " << p_mouse->getMouseButton() << " "
              << p_mouse->getMousePosition();
    }
    // The entry is written before the reaction runs, so events the reaction causes are journalled
    // after it.
    journal.push_back(entry.str());
    if (reaction) {
        reaction(p_event);
    }
    return 1;
}

Bounds litBounds(const sf::Image& image) {
    const int width = static_cast<int>(image.getSize().x);
    const int height = static_cast<int>(image.getSize().y);
    // Left and top start at the size, right and bottom at -1; with no lit pixel right stays below
    // left, which anyLit tests through [2] >= 0.
    Bounds b{width, height, -1, -1};
    const sf::Uint8* p_pixel = image.getPixelsPtr();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p_pixel += 4) {
            // Alpha is ignored: a pixel is lit when red, green or blue is nonzero.
            if ((p_pixel[0] | p_pixel[1] | p_pixel[2]) != 0) {
                b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
            }
        }
    }
    return b;
}

bool sameRows(const sf::Image& a, const sf::Image& b, int first_row, int last_row) {
    constexpr unsigned int CELL_HEIGHT = 17;
    if (a.getSize() != b.getSize()) {
        return false;
    }
    const std::size_t row_bytes = std::size_t{a.getSize().x} * 4;
    const std::size_t from = first_row * CELL_HEIGHT * row_bytes;
    // With a 640-pixel-wide image, rows 1 to 2 span pixel rows 17 to 50, bytes 43520 up to 130560;
    // the end is clamped to the height, and an empty range counts as equal.
    const std::size_t to = std::min((last_row + 1) * CELL_HEIGHT, a.getSize().y) * row_bytes;
    return from >= to ||
           std::equal(a.getPixelsPtr() + from, a.getPixelsPtr() + to, b.getPixelsPtr() + from);
}

void writeTone(const std::string& path, float seconds) {
    constexpr unsigned int RATE = 22050;
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sine of amplitude 8000 advancing 0.125 radians a sample, about 439 Hz at 22050 samples
        // a second; 0.5 seconds gives 11025 samples.
        samples[i] = static_cast<sf::Int16>(8000 * std::sin(0.125f * static_cast<float>(i)));
    }
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, RATE);
    buffer.saveToFile(path);
}

void writeRandScript(const std::string& path, const std::vector<int>& values) {
    // Written beside the file and renamed over it, so that rand() never reads half a script.
    {
        std::ofstream file(path + ".new");
        for (const int value : values) {
            file << value << '\n';
        }
    }
    // The inner block has already closed and flushed the stream before the rename.
    std::filesystem::rename(path + ".new", path);
}

}  // namespace lm_test
