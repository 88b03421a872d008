/*
 * Builds a form with a grid of cell images and two labels, and enters them in the tables shared
 * with the game code. A layout from a predicate fills the mine map, after which presses arrive by
 * window event or by direct call. Tests then read back tags, pictures and flags, one by one or as
 * a whole state to compare. Because those tables outlive the fixture, the destructor has to clear
 * them.
 */
#include "BoardFixture.h"

#include "game/Layout.h"
#include "game/NewGame.h"
#include "game/Press.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/Reports.h"
#include "toolkit/Label.h"

#include <array>

namespace fs = std::filesystem;

namespace {

// The order is shared by the writer and PictureName: 0.jpg at index 3 is written 4 pixels wide,
// and a width of 4 leads back to index 3.
const std::array<String, 12> PictureNames = {"s.jpg", "v.jpg", "m.jpg", "0.jpg", "1.jpg", "2.jpg",
                                             "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg"};

// Writes the pictures into Folder, before it becomes the current directory.
const fs::path& WithPictures(const TTempFolder& Folder) {
    for (std::size_t I = 0; I < PictureNames.size(); ++I)
        WriteFlatJpeg(Folder.File(PictureNames[I]), static_cast<int>(I) + 1, 1, 0x808080,
                      {TJpegKind::Grayscale});
    return Folder.Path();
}

} // namespace

// Folder is declared before Inside, so it exists when WithPictures writes into it; destruction
// runs the other way round.
TPictureFolder::TPictureFolder() : Inside(WithPictures(Folder)) {}

void TPictureFolder::Remove(const String& Name) const {
    fs::remove(Folder.Path() / Name);
}

String PictureName(const TPicture& Picture) {
    const int Width = Picture.Width();
    if (Width == 0)
        return String();
    // A size that no written picture has gives "?", which keeps the index below within the array.
    if (Width > static_cast<int>(PictureNames.size()) || Picture.Height() != 1)
        return "?";
    return PictureNames[Width - 1];
}

// Cell 1,1 becomes the first character of the first line; the result always has 27 lines of 27
// characters.
TStringList BoardLayout(const std::function<bool(int Row, int Column)>& IsMine) {
    TStringList Layout;
    for (int Row = 1; Row <= BoardSize; ++Row) {
        String Line;
        for (int Column = 1; Column <= BoardSize; ++Column)
            Line += IsMine(Row, Column) ? '1' : '0';
        Layout.Add(Line);
    }
    return Layout;
}

// The form has no owner and belongs to the unique_ptr. Labels and images are given the form as
// their owner, so the fixture keeps only plain pointers to them.
BoardTest::BoardTest() : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetClientSize(BoardSize * 12, BoardSize * 12 + 40);
    Label1Ptr = new TLabel(Form.get());
    Label1Ptr->SetParent(Form.get());
    Label1Ptr->SetBounds(0, BoardSize * 12 + 4, 100, 14);
    Label2Ptr = new TLabel(Form.get());
    Label2Ptr->SetParent(Form.get());
    Label2Ptr->SetBounds(0, BoardSize * 12 + 20, 100, 14);
    GameLabels = {Label1Ptr, Label2Ptr};
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            auto* Image = new TImage(Form.get());
            Image->SetParent(Form.get());
            // Cell 1,1 starts at 0,0 and cell 27,27 at 312,312, which ends the board at 324, just
            // above the labels.
            Image->SetBounds((Column - 1) * 12, (Row - 1) * 12, 12, 12);
            Image->OnMouseDown = [](TObject* Sender, TMouseButton Button, TShiftState, int, int) {
                CellPress(Sender, Button);
            };
            CellImages[Row][Column] = Image;
        }
    Form->Show();
    // Drops reports left by an earlier test or by showing the form.
    CapturedReports.clear();
}

BoardTest::~BoardTest() {
    // The form goes first, taking its images with it; the shared pointers would dangle if they
    // were not cleared afterwards.
    Form.reset();
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column)
            CellImages[Row][Column] = nullptr;
    GameLabels = {};
}

String BoardTest::CoveredTag(int Row, int Column) {
    return IntToStr(Row) + " " + IntToStr(Column);
}

// Every cell is reset, not only the mines, so a second game on the same form inherits no flag, tag
// or picture from the first.
void BoardTest::StartGame(const TStrings& Layout) {
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            MineMap[Row][Column] = LayoutHasMine(Layout, Row, Column);
            FlagMap[Row][Column] = false;
            CellImages[Row][Column]->SetHint(CoveredTag(Row, Column));
            ShowPicture(Row, Column, CoveredPicture);
        }
    NewGame();
}

void BoardTest::PressCell(int Row, int Column, TMouseButton Button) {
    const Testing::TPressButton Native = Button == mbLeft    ? Testing::TPressButton::Left
                                         : Button == mbRight ? Testing::TPressButton::Right
                                                             : Testing::TPressButton::Middle;
    // Row 2, column 3 is pressed at x 30, y 18, the middle of its 12 pixel square.
    Testing::Press(Form.get(), (Column - 1) * 12 + 6, (Row - 1) * 12 + 6, Native);
}

// Both ways end in CellPress; only the event way also tests that the window finds the right image.
void BoardTest::Press(int Row, int Column, TMouseButton Button, bool ByEvent) {
    if (ByEvent)
        PressCell(Row, Column, Button);
    else
        CellPress(CellImages[Row][Column], Button);
}

TBoardState BoardTest::State() const {
    // The three lists start empty and are filled in row order, so cell 2,3 is at index 29 in each.
    TBoardState Result{{}, {}, {}, Lives, CellsLeft, Label1(), Label2()};
    for (int Row = 1; Row <= BoardSize; ++Row)
        for (int Column = 1; Column <= BoardSize; ++Column) {
            Result.Tags.push_back(Tag(Row, Column));
            Result.Pictures.push_back(Picture(Row, Column));
            Result.Flags.push_back(FlagMap[Row][Column]);
        }
    return Result;
}
