#pragma once
// Where the saver's libraries come from. A saver is often run from the Downloads folder, where anyone
// can leave a file named like a library that Windows would otherwise take from the program's folder,
// the current directory or PATH before the system's own; every library the saver loads is the system's.

// Restricts the search of this process, and of the libraries the system loads on its behalf, to the
// system folder. Systems without SetDefaultDllDirectories (looked up at run time) at least lose the
// current directory; there the platform's loads name the system folder in full anyway.
// Returns true when the full restriction is in force.
bool restrictLibrarySearch();

// Loads, by their full path in the system folder, the libraries that the system's own code loads by
// bare name for the saver later on, out of reach of the narrowed search (the theme library's delayed
// import of msimg32.dll when a dialog is drawn), and keeps them: those later loads then find them loaded.
void loadLibrariesTheSystemAsksForLater();
