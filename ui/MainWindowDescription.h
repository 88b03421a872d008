#pragma once

#include "toolkit/Values.h"

class TMainWindow;
class TObject;

// Every design value of the main window, applied when it is created.
struct TControlDescription {
    int Left = 0;
    int Top = 0;
    int Width = 0; // for a label, which takes the size of its text: unused
    int Height = 0;
    String Caption;
    TFont Font;
    int TabOrder = -1; // -1 for a control that takes no focus
    void (TMainWindow::*OnClick)(TObject* Sender) = nullptr;
};

struct TMainWindowDescription {
    int ClientWidth = 0; // the window's size until it is maximized
    int ClientHeight = 0;
    TColor Color = 0;
    TFont Font;
    void (TMainWindow::*OnCreate)(TObject* Sender) = nullptr;
    TControlDescription RestartButton, LivesLabel, CellsLeftLabel, QuitButton;
    int CellSize = 0; // a cell's width and height in pixels
};

const TMainWindowDescription& MainWindowDescription();
