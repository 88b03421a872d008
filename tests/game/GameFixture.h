#pragma once

#include "game/Game.h"
#include "tests/support/RulesModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// Stands in for the window: keeps what each cell shows and both texts, and
// records every call in order. A picture named in Failing fails to load as
// the window's does: the call raises and the cell keeps what it showed.
class TRecordingView : public TBoardView {
  public:
    struct TCall {
        enum TKind { Place, Picture, LivesText, CellsLeftText } Kind;
        TCellPos Cell; // for a place and a picture
        String Text;   // the picture's file name or the text

        bool operator==(const TCall&) const = default;
    };

    void PlaceCell(TCellPos Cell) override;
    void ShowPicture(TCellPos Cell, const String& FileName) override;
    void SetLivesText(const String& Text) override;
    void SetCellsLeftText(const String& Text) override;

    std::set<String> Failing;
    std::vector<TCall> Calls; // every call, the failed ones too
    TBoardTable<String> Pictures;
    String LivesText;
    String CellsLeftText;
};

void PrintTo(const TRecordingView::TCall& Call, std::ostream* Out);

// Lines of a layout, as many as given, each as long as given.
TLayout LayoutOf(const std::vector<std::string>& Lines);

// A game over a recording view, started as the window starts it.
class GameTest : public ::testing::Test {
  protected:
    // Reads the layout and starts a game as the window does. Where IsMine
    // holds is a mine.
    void Start(const std::function<bool(int Row, int Column)>& IsMine);
    void Start(const Model::TBoard& Board);

    // The game and the view as the model describes a game.
    Model::TSnapshot Snapshot() const;

    TRecordingView View;
    TGame Game{View};
    std::vector<std::string> Lines; // the layout read last
};
