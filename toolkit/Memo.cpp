#include "toolkit/Memo.h"

#include "toolkit/Native.h"

#include <QPlainTextEdit>
#include <QTextBlock>

using namespace toolkit_detail;

namespace {

QPlainTextEdit* EditOf(QWidget* Widget) {
    return static_cast<QPlainTextEdit*>(Widget);
}

// The lines of a memo, read from and written to its text box.
class MemoLines : public TStrings {
  public:
    explicit MemoLines(QPlainTextEdit* Edit) : Edit(Edit) {}

    int Count() const override {
        const QTextDocument* Document = Edit->document();
        // An empty box holds one empty block, which is a line only once one
        // was added.
        if (!HasLines && Document->isEmpty())
            return 0;
        return Document->blockCount();
    }

    String Strings(int Index) const override {
        if (Index < 0 || Index >= Count())
            throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
        return Edit->document()->findBlockByNumber(Index).text().toStdString();
    }

    void Add(const String& Line) override {
        if (Count() == 0)
            Edit->setPlainText(QString::fromStdString(Line));
        else
            Edit->appendPlainText(QString::fromStdString(Line));
        HasLines = true;
    }

    void Clear() override {
        Edit->clear();
        HasLines = false;
    }

  private:
    QPointer<QPlainTextEdit> Edit;
    bool HasLines = false; // a line was added since the last clear
};

} // namespace

TMemo::TMemo(TComponent* Owner)
    : TWinControl(Owner, std::make_unique<WinControlNative>(new QPlainTextEdit)) {
    LinesPtr = std::make_unique<MemoLines>(EditOf(WidgetOf(this)));
    SetBounds(0, 0, 185, 89);
    SetTabOrder(0);
    SetWordWrap(true);
}

TMemo::~TMemo() = default;

void TMemo::SetWordWrap(bool Value) {
    WrapOn = Value;
    EditOf(WidgetOf(this))
        ->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetFont(const TFont& Value) {
    WidgetOf(this)->setFont(ToQFont(Value));
}
