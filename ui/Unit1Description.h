#pragma once

#include "toolkit/Graphics.h"

#include <vector>

class TForm1;
class TObject;

// Every design value of the main window, applied when it is created.
struct TControlDescription {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    String Caption;
    TFont Font;
    int TabOrder = -1; // -1 for a control that takes no focus
    void (TForm1::*OnClick)(TObject* Sender) = nullptr;
};

struct TForm1Description {
    String Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = 0;
    TFont Font;
    void (TForm1::*OnCreate)(TObject* Sender) = nullptr;
    TControlDescription Button1, Label1, Label2, Button2, Memo1;
    bool Memo1WordWrap = false;
    std::vector<String> Memo1Lines; // the mine layout: "1" marks a mine
};

const TForm1Description& Form1Description();
