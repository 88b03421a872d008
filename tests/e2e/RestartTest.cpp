#include "RunningGame.h"

#include "tests/support/FileBytes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>

namespace {

TEST(RestartTest, SpaceOnTheFocusedRestartButtonCoversEverythingAgainAndTabSpaceEndsTheGame) {
    const TBoardModel& Model = ProgramBoard();
    TPictureFolder Folder{TPictureSet::Real};
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Folder.Path());
    TRgbImage Start;
    ASSERT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Start), "");
    // The first window to compare with is the whole one: active, with the
    // restart button's focus frame drawn and nothing left to paint.
    ASSERT_TRUE(Game.Focused());
    Start = SettledScreen(Desktop);
    ASSERT_EQ(BoardDifferences(Start, Everywhere("s.jpg")), "");
    ASSERT_EQ(ControlsDifferences(Start), "");

    const TCell Corner{1, 1};
    const TCell Flagged{3, 3};
    const TCell Mine{2, 2};
    ASSERT_FALSE(Model.Mine(Flagged));
    ASSERT_TRUE(Model.Mine(Mine));
    ASSERT_FALSE(Model.Region(Corner).count(Flagged));
    const std::set<TCell> Opened = Model.Region(Corner);
    Game.Press({Corner});
    Game.Press({Flagged}, 3);
    Game.Press({Mine});
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Played(Model, Opened, {Flagged}, {Mine}), Screen), "");

    // The restart button keeps the focus it had at the start while the board is played.
    ASSERT_TRUE(Game.Focused());
    Desktop.Key("space");
    EXPECT_TRUE(Eventually([&] {
        Screen = Desktop.Capture();
        return Screen.Bytes == Start.Bytes;
    })) << "the restarted window differs from the first one at "
        << DifferingArea(Screen, Start)
        << "; on the board: " << BoardDifferences(Screen, Everywhere("s.jpg"));

    // The restart forgot the flag: a left press opens the cell.
    Game.Press({Flagged});
    EXPECT_EQ(WaitForBoard(Desktop, Played(Model, Model.Region(Flagged)), Screen), "");

    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

// Counts, by inotify, the closes after reading of the file of one name in a
// folder, as the program closes a picture after each load. Its opens are
// watched too: inotify merges an event into an equal one before it that is
// not read yet, and they come between.
class TReads {
  public:
    TReads(const std::string& Folder, std::string Name)
        : Watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), Name(std::move(Name)) {
        if (Watch.Get() < 0 ||
            inotify_add_watch(Watch.Get(), Folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            throw std::runtime_error("cannot watch " + Folder);
    }

    // Waits until Count closes in all were seen, at most Timeout; gives
    // how many were.
    int Wait(int Count, std::chrono::milliseconds Timeout) {
        const auto Deadline = std::chrono::steady_clock::now() + Timeout;
        while (Seen < Count) {
            const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
                Deadline - std::chrono::steady_clock::now());
            if (Left <= 0ms)
                break;
            pollfd Ready{Watch.Get(), POLLIN, 0};
            poll(&Ready, 1, static_cast<int>(Left.count()) + 1);
            alignas(inotify_event) char Buffer[64 * 1024];
            ssize_t Got = 0;
            while ((Got = read(Watch.Get(), Buffer, sizeof Buffer)) > 0)
                for (ssize_t At = 0; At < Got;) {
                    const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
                    if ((Event->mask & IN_CLOSE_NOWRITE) && Event->len > 0 && Name == Event->name)
                        ++Seen;
                    At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
                }
        }
        return Seen;
    }

  private:
    TFd Watch;
    std::string Name;
    int Seen = 0;
};

// Replaces the file at once: another file is written, then renamed over it.
void Replace(const std::string& File, const std::vector<unsigned char>& Bytes) {
    WriteBytes(File + ".new", Bytes);
    std::filesystem::rename(File + ".new", File);
}

// A player who restarts twice, or just clicks fast, clicks twice within the
// double-click time; each click restarts, reading the covered picture anew.
TEST(RestartTest, TwoClicks50MillisecondsApartOnTheRestartButtonRestartTwice) {
    TPictureFolder Folder{TPictureSet::Real};
    TDesktop Desktop(true);
    TRunningGame Game(Desktop, Folder.Path());
    TRgbImage Screen;
    ASSERT_EQ(WaitForBoard(Desktop, Everywhere("s.jpg"), Screen), "");
    ASSERT_TRUE(Game.Focused());
    const std::vector<unsigned char> Mine = ReadBytes(Folder.File("m.jpg"));
    constexpr int Cells = BoardSize * BoardSize;

    // The clicks go out from one xdotool, 50 ms apart. Once the first
    // click's restart has read the covered picture for its first cell, the
    // picture changes: the cells that restart read before keep the old one
    // unless the second click restarts too.
    TReads Reads(Folder.Path(), "s.jpg");
    TChild Clicks(TSpawn{{Xdotool(), "mousemove", std::to_string(RestartButtonBox.CentreX()),
                          std::to_string(RestartButtonBox.CentreY()), "click", "1", "sleep", "0.05",
                          "click", "1"},
                         Desktop.ToolEnvironment()});
    ASSERT_GE(Reads.Wait(1, 10s), 1) << "the first click did not restart";
    Replace(Folder.File("s.jpg"), Mine);
    const std::optional<int> Sent = Clicks.WaitForEnd(10s);
    ASSERT_TRUE(Sent && *Sent == 0) << "xdotool did not click";
    EXPECT_EQ(Reads.Wait(2 * Cells, 20s), 2 * Cells)
        << "the two clicks did not restart twice, each loading the covered picture into every "
           "cell";
    EXPECT_EQ(WaitForBoard(Desktop, Everywhere("m.jpg"), Screen), "");

    EXPECT_EQ(Game.QuitFromTheKeyboard(), "exit 0");
}

} // namespace
