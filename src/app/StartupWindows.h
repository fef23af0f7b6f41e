#pragma once

#include <functional>

class TForm1;

// Creates the program's other windows, hidden, in their fixed start-up order after the main
// window. Each window's subsystem adds its line to the table in StartupWindows.cpp.
void createStartupWindows(TForm1 *form);

// The same windows in two parts, for the program's start. Before the main window shows: the
// windows whose creation changes what it shows (the preferences give the editor its look), in
// their order. The others are hidden until asked for, so they are created, in their order, once
// the main window has painted its first frame, or before the first input reaches the program if
// that comes sooner: no command can ask for one before it exists. then runs after them, at the
// same moment (the start's work the first frame need not wait for, such as writing the settings).
void createFirstFrameWindows(TForm1 *form);
void createRemainingWindowsAfterFirstFrame(TForm1 *form, std::function<void()> then = {});
