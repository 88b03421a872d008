#include "toolkit/Application.h"
#include "ui/Unit1.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
