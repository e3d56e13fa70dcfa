// Keeps DLLs planted next to the program (a Downloads folder) from being loaded: the program
// imports only DLLs the system protects, and loads the rest from System32 by itself.
#pragma once

// Restricts the DLL search to System32; call first thing.
void RestrictDllSearch();
// Loads the common controls from System32 and registers the progress bar class.
void RegisterProgressBarClass();
