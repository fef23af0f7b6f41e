#pragma once

class TTidy;

// The option values stored with the main window's Tidy component `ATidy`, applied once after it
// is created, in the stored order (the library's defaults remain only for the two text options).
void applyATidyValues(TTidy *tidy);
