/*
 * Runs Windows programs under Wine and turns their answers into strings that tests can compare.
 * Each command goes through MinyRunner with the desktop's environment, so path questions and
 * probes see the same Wine prefix. The translated paths in turn build the expected text of error
 * boxes.
 */
#include "Wine.h"

std::string RunWindows(const TDesktop& Desktop, const std::vector<std::string>& Arguments,
                       std::chrono::milliseconds Timeout) {
    std::vector<std::string> Command{MinyRunner};
    Command.insert(Command.end(), Arguments.begin(), Arguments.end());
    return RunChecked(Command, Desktop.Environment(), Timeout);
}

std::string MessageBoxReport(const TDesktop& Desktop, const std::string& Caption) {
    // Run, not RunChecked: a failing probe is an ordinary answer here, so callers can poll until
    // the box appears or goes.
    const TRunResult Report =
        Run({MinyRunner, WineProbe, "message-box", Caption}, Desktop.Environment(), 30s);
    return Report.Status == 0 ? Report.Output : "";
}

namespace {

// winepath's answer without its line break.
std::string WinePath(const TDesktop& Desktop, const std::string& Option, const std::string& Path) {
    std::string Answer = RunWindows(Desktop, {"winepath", Option, Path});
    // A line break left on would land inside the quotes of CannotOpenText.
    while (!Answer.empty() && (Answer.back() == '\n' || Answer.back() == '\r'))
        Answer.pop_back();
    return Answer;
}

} // namespace

std::string UnixPath(const TDesktop& Desktop, const std::string& Path) {
    return WinePath(Desktop, "-u", Path);
}

std::string WindowsPath(const TDesktop& Desktop, const std::string& Path) {
    return WinePath(Desktop, "-w", Path);
}

std::string CannotOpenText(const TDesktop& Desktop, const std::string& Path,
                           const std::string& Reason) {
    return "Cannot open file \"" + WindowsPath(Desktop, Path) + "\". " + Reason;
}

int RedPixels(const TRgbImage& Screen, const TGeometry& Area) {
    int Red = 0;
    for (int Y = Area.Top; Y < Area.Top + Area.Height && Y < Screen.Height; ++Y)
        for (int X = Area.Left; X < Area.Left + Area.Width && X < Screen.Width; ++X) {
            const std::uint32_t Colour = Screen.At(X, Y);
            // 0xC81E1E splits into 200, 30 and 30 and counts; orange 0xFF8000 does not, its green
            // being 128.
            Red += (Colour >> 16) > 180 && ((Colour >> 8) & 0xFF) < 100 && (Colour & 0xFF) < 100;
        }
    return Red;
}
