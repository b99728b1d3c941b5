#pragma once

#include <QIcon>
#include <QString>

// How the desktop knows the program: the name of its desktop entry (which Wayland
// compositors and docks match windows with), the application name (which X11 window
// managers see as the window class, matched through StartupWMClass) and the icon.
inline constexpr char kDesktopFileName[] = "org.velmora.Velmora";
inline constexpr char kApplicationName[] = "Velmora";

// The program icon in the sizes packaging/icons holds, built into the program so that a
// window shows it wherever the program was started from.
QIcon ProgramIcon();

// Sets all three on the application; before the first window, since a window is named
// to the desktop when it is made.
void ApplyDesktopIdentity();
