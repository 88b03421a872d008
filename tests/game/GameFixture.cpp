/*
 * Records what a game tells its view and sets up games for the tests. Start turns a board into
 * lines, lets the game read them and restarts it, which fills the recording view. Snapshot then
 * joins the state of game and view into one value that can be compared with the model's.
 */
#include "GameFixture.h"

#include "toolkit/Errors.h"

void TRecordingView::PlaceCell(TCellPos Cell) {
    Calls.push_back({TCall::Place, Cell, {}});
}

void TRecordingView::ShowPicture(TCellPos Cell, const String& FileName) {
    // Logged before the throw and stored after it: the header's promises about failing pictures
    // rest on this order.
    Calls.push_back({TCall::Picture, Cell, FileName});
    if (Failing.count(FileName))
        throw EFOpenError("Cannot open file \"" + FileName + "\". No such file or directory");
    Pictures[Cell] = FileName;
}

void TRecordingView::SetLivesText(const String& Text) {
    Calls.push_back({TCall::LivesText, {}, Text});
    LivesText = Text;
}

void TRecordingView::SetCellsLeftText(const String& Text) {
    Calls.push_back({TCall::CellsLeftText, {}, Text});
    CellsLeftText = Text;
}

void PrintTo(const TRecordingView::TCall& Call, std::ostream* Out) {
    // Indexed by TKind, so the names must keep the enum's order.
    static const char* const Kinds[] = {"place", "picture", "lives text", "cells left text"};
    *Out << Kinds[Call.Kind] << " \"" << Call.Text << "\"";
    if (Call.Kind == TRecordingView::TCall::Place || Call.Kind == TRecordingView::TCall::Picture)
        *Out << " on " << Call.Cell.Row << "," << Call.Cell.Column;
}

TLayout LayoutOf(const std::vector<std::string>& Lines) {
    TLayout Layout;
    for (std::size_t I = 0; I < Lines.size() && I < Layout.size(); ++I)
        Layout[I] = Lines[I];
    return Layout;
}

void GameTest::Start(const std::function<bool(int Row, int Column)>& IsMine) {
    Start(Model::TBoard([&IsMine](Model::TCell Cell) { return IsMine(Cell.first, Cell.second); }));
}

void GameTest::Start(const Model::TBoard& Board) {
    Lines = Board.Lines();
    // The layout must be read before the restart, which counts the free cells from it.
    Game.ReadLayout(LayoutOf(Lines));
    Game.Restart();
}

Model::TSnapshot GameTest::Snapshot() const {
    Model::TSnapshot Result;
    // Row by row from 1, so cell (2, 1) lands at index 27 of each list.
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            Result.Pictures.push_back(View.Pictures[Row][Column]);
            Result.Covered.push_back(Game.Covered[Row][Column]);
            Result.Flags.push_back(Game.FlagMap[Row][Column]);
        }
    Result.Lives = Game.Lives;
    Result.CellsLeft = Game.CellsLeft;
    Result.LivesText = View.LivesText;
    Result.CellsLeftText = View.CellsLeftText;
    return Result;
}
