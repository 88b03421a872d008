// Components: what an owner frees, the reference a form is created into, and
// the conversion of a sender.

#include "tests/toolkit/ControlFixture.h"
#include "toolkit/Label.h"

#include <gtest/gtest.h>

namespace {

// Counts destructor runs across all instances; the test sets it back to 0 so that a repeated run
// in the same process starts afresh.
int Freed = 0;
struct CountedImage : TImage {
    using TImage::TImage;
    ~CountedImage() override { ++Freed; }
};

TEST(Ownership, OwnerFreesItsComponentsAndAParentGoneFirstLeavesNoDanglingChild) {
    Freed = 0;
    auto* Owner = new TForm(Application);
    auto* Host = new TForm(Application);
    auto* Image = new CountedImage(Owner);
    new CountedImage(Owner);
    // Owned by one form and shown on another, so that deleting Host must clear the parent without
    // freeing the image.
    Image->SetParent(Host);
    EXPECT_EQ(Owner->ComponentCount(), 2);
    delete Host;
    EXPECT_EQ(Image->Parent(), nullptr);
    EXPECT_EQ(Freed, 0);
    delete Owner;
    EXPECT_EQ(Freed, 2);
}

struct TProbe;
TProbe* Probe = nullptr;
struct TProbe : TForm {
    explicit TProbe(TComponent* Owner) : TForm(Owner) {
        // Reads the global when the event runs, so a form stored only afterwards would leave
        // SeenInCreate null.
        OnCreate = [this](TObject*) { SeenInCreate = Probe; };
    }
    TProbe* SeenInCreate = nullptr;
};

TEST(Ownership, CreateFormStoresTheReferenceBeforeOnCreateRuns) {
    Application->CreateForm(Probe);
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->SeenInCreate, Probe);
    delete Probe;
}

TEST(Conversion, SenderOfAnotherClassRaisesInvalidCast) {
    TForm Form(Application);
    // Declared after its owner and so destroyed before it; otherwise the form would free an object
    // on the stack.
    TLabel Label(&Form);
    EXPECT_THROW(As<TImage>(&Label), EInvalidCast);
    EXPECT_EQ(As<TLabel>(&Label), &Label);
}

} // namespace
