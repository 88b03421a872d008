#pragma once

#include "toolkit/Form.h"

// What the default error report shows.
struct TErrorReport {
    String Text;    // the message, with a full stop added where it lacks one
    String Caption; // the application's title
};

// Builds the report for an error's message.
TErrorReport MakeErrorReport(const String& Message);

// The program's application object: its forms, its message loop and its
// error report.
class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // Sets up the native toolkit; the first call of a program.
    void Initialize();

    // Makes a form of class T, stores it in Reference, then runs its
    // OnCreate. The first form made is the main form, shown by Run.
    template <class T> void CreateForm(T*& Reference) {
        auto* Form = new T(this);
        Reference = Form;
        Adopt(Form);
        Form->DoCreate();
    }

    // Runs the message loop until Terminate; then frees the forms.
    void Run();
    // Asks the loop to end once the messages already waiting are handled.
    void Terminate();
    bool Terminated() const { return TerminateAsked; }
    // Handles the messages waiting now, then returns.
    void ProcessMessages();

    // The executable's file name without folder and without everything from
    // its first "." on, each letter after the first character in lower case
    // as the system lowers it.
    const String& Title() const { return TitleText; }

    // Reports an error: by default one modal box, with the other windows
    // disabled while it is shown.
    void ShowException(const Exception& E);

    // Replaces the modal box, for tests; the box is shown while it is empty.
    std::function<void(const TErrorReport& Report)> OnShowReport;

  private:
    void Adopt(TForm* Form);

    TForm* MainFormPtr = nullptr; // the first form made; shown by Run
    bool TerminateAsked = false;
    String TitleText;
};

extern TApplication* Application;

// The title rule, for a path of an executable.
String TitleFromExecutable(const String& Path);
