#pragma once

// Convert's window lives in a library of its own beside the program
// (kWindowLibrary), loaded only to show the dialog; the program itself
// links Qt Core alone, so that a command-line use starts fast.

// The library's file name, in the program's folder.
inline constexpr char kWindowLibrary[] = "keldo-convert-window.so";
// The function the library exports: runs the dialog over the program's
// arguments and returns the exit status.
inline constexpr char kWindowEntry[] = "KeldoConvertWindow";
using ConvertWindowMain = int (*)(int argc, char** argv);

// Loads the window library and runs the dialog; when the library cannot be
// loaded, tells why on stderr, as `command`, and returns 1.
[[nodiscard]] int RunConvertWindow(int argc, char** argv, const char* command);
