# Writes the reference's main page from the README, so that the two never drift apart: a short
# introduction, then the README's sections "How the engine works" and "Building a game on the
# engine", as they are. Run by the target lumora_reference:
#   cmake -DREADME=<README.md> -DOUTPUT=<main page> -DVERSION=<version> -P MainPage.cmake

# The section of the README that starts with the heading "## <title>", up to the next "## " heading
# or the end, without the heading itself.
function(readme_section readme title out)
    string(FIND "${readme}" "\n## ${title}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${README} has no section '## ${title}'")
    endif()
    string(LENGTH "\n## ${title}\n" heading)
    math(EXPR start "${start} + ${heading}")
    string(SUBSTRING "${readme}" ${start} -1 rest)
    string(FIND "${rest}" "\n## " end)
    string(SUBSTRING "${rest}" 0 ${end} section)
    set(${out} "${section}" PARENT_SCOPE)
endfunction()

file(READ "${README}" readme)
readme_section("${readme}" "How the engine works" engine_works)
readme_section("${readme}" "Building a game on the engine" building_a_game)

file(WRITE "${OUTPUT}" "# Lumora engine ${VERSION}

Lumora is a compact 2-D game engine in C++17 on SFML 2: the world is a grid of coloured character
cells, every object of the world receives every event, and a fixed loop of 33 milliseconds drives
everything, on one thread, in one window. This is the reference of what a game uses, by subsystem:

- \\ref core — the managers, the game loop, the log, the events and the input;
- \\ref world — geometry, objects, the world manager and view objects;
- \\ref display — the window and the drawing of character cells;
- \\ref resources — frames, sprites, animations, sounds and music.

What follows is the README's sections \"How the engine works\" and \"Building a game on the
engine\".

## How the engine works
${engine_works}
## Building a game on the engine
${building_a_game}")
