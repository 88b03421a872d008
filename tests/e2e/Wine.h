#pragma once

#include "Desktop.h"
#include "Tools.h"

#include <string>
#include <vector>

// The Windows build's folder, its probe of the Win32 API
// (tests/wine/Probe.cpp), and the tool that unpacks its zip.
inline const std::string WindowsBuild = MINY_WINDOWS_BUILD;
inline const std::string WineProbe = MINY_WINE_PROBE;
inline constexpr TTool Unzip{MINY_UNZIP, "unzip"};

// Runs a Windows program under Wine on the desktop, in the Wine prefix of
// the desktop's programs, to its end; gives what it wrote and raises unless
// it exited with status 0.
std::string RunWindows(const TDesktop& Desktop, const std::vector<std::string>& Arguments,
                       std::chrono::milliseconds Timeout = 60s);

// The probe's report of the shown message box with the caption: its text
// and its owner's state; "" while no such box shows.
std::string MessageBoxReport(const TDesktop& Desktop, const std::string& Caption);

// The Unix path of a Windows path, as Wine maps it, and the other way.
std::string UnixPath(const TDesktop& Desktop, const std::string& Path);
std::string WindowsPath(const TDesktop& Desktop, const std::string& Path);

// What FormatMessageW gives under this Wine for ERROR_FILE_NOT_FOUND, and
// the reason the box shows for it: without the line breaks and the
// system's full stop, ended by the box's own.
inline const std::string WineFileNotFoundWords = "File not found.\r\n";
inline const std::string FileNotFoundShown = "File not found.";

// The text of the box that reports the file at the Unix path Path as not
// opened, Reason as the box shows it after the Windows path.
std::string CannotOpenText(const TDesktop& Desktop, const std::string& Path,
                           const std::string& Reason);

// How many pixels of the window's area on the screen are strongly red, as
// the error icon is.
int RedPixels(const TRgbImage& Screen, const TGeometry& Area);
