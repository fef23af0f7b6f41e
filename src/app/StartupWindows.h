#pragma once

class TForm1;

// Creates the program's other windows, hidden, in their fixed start-up order after the main
// window. Each window's subsystem adds its line to the table in StartupWindows.cpp.
void createStartupWindows(TForm1 *form);
