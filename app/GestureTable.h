#pragma once

#include <vector>

// The mouse buttons and moves the editor's gestures are made of.
enum class GestureButton { Left, Right, Wheel };
enum class GestureMotion { Click, Drag, Turn };

// One mouse gesture: which button, how it moves, with which modifier keys (AccelModifier
// bits, as the keys have them), and the string-table text saying what it does.
struct Gesture {
    GestureButton button;
    GestureMotion motion;
    unsigned modifiers;
    unsigned meaning;
};

// The gestures one editing tool takes over the map.
struct ToolGestures {
    unsigned toolCommand;  // the command that chooses the tool; its tooltip names it
    std::vector<Gesture> gestures;
};

// Every mouse gesture of the editor, for the list of keys and gestures the Help menu shows.
class GestureTable {
public:
    // Each tool's gestures, in the order of the tool commands.
    static const std::vector<ToolGestures>& Tools();
    // The gestures that act whatever the tool: picking from the palette and from the map,
    // scrolling and zooming.
    static const std::vector<Gesture>& Others();
    // The field of IDS_GESTURE_NAMES that names the gesture's button and motion.
    static unsigned TextIndex(const Gesture& gesture);
};
