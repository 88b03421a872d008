#include "toolkit/Application.h"
#include "ui/MainWindow.h"

int main() {
    Application->Initialize();
    Application->CreateForm(MainWindow);
    Application->Run();
    return 0;
}
