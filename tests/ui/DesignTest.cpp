// The tests' design (tests/support/Design.h) against its mirror for the
// scripts (tests/support/design.json, built in as DesignJson).

#include "tests/support/Design.h"
#include "DesignJson.h"
#include "tests/support/RulesModel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The rules' board is the one the design draws.
static_assert(Design::Cells == Model::BoardSize);

namespace {

// The mirror's values by name: a JSON object whose values are integers or
// arrays of integers, one integer an array of one; anything else raises.
class TMirror {
  public:
    // Parses the whole text at once, so a constructed mirror is a complete one. At already holds
    // its initial 0 when the body starts. An empty object raises, since a name must follow the
    // brace.
    explicit TMirror(std::string Json) : Text(std::move(Json)) {
        Expect('{');
        do {
            const std::string Name = ReadName();
            Expect(':');
            // emplace keeps the first value and reports false for a name already there, which
            // turns a repeated name into an error.
            if (!Values.emplace(Name, ReadValue()).second)
                throw std::runtime_error("\"" + Name + "\" twice");
        } while (Take(','));
        Expect('}');
        SkipSpace();
        if (At != Text.size())
            throw std::runtime_error("text after the object at " + std::to_string(At));
    }

    std::map<std::string, std::vector<int>> Values;

  private:
    void SkipSpace() {
        while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
            ++At;
    }
    // Skips white space even when it then returns false, so a failed Take may move At, but never
    // past a character that counts.
    bool Take(char C) {
        SkipSpace();
        if (At < Text.size() && Text[At] == C) {
            ++At;
            return true;
        }
        return false;
    }
    void Expect(char C) {
        if (!Take(C))
            throw std::runtime_error(std::string("no '") + C + "' at " + std::to_string(At));
    }
    // A name runs to the next quote; a backslash is an ordinary character here, not an escape.
    std::string ReadName() {
        Expect('"');
        const std::size_t End = Text.find('"', At);
        if (End == std::string::npos)
            throw std::runtime_error("a name without its closing quote");
        std::string Name = Text.substr(At, End - At);
        At = End + 1;
        return Name;
    }
    int ReadInteger() {
        SkipSpace();
        const std::size_t Start = At;
        if (At < Text.size() && Text[At] == '-')
            ++At;
        while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])))
            ++At;
        // Catches both no digits at all and a lone minus. The first test also keeps Text[At - 1]
        // from being read when At is 0.
        if (At == Start || Text[At - 1] == '-')
            throw std::runtime_error("no integer at " + std::to_string(Start));
        return std::stoi(Text.substr(Start, At - Start));
    }
    // A bare 12 and [12] both give {12}. An empty array or a trailing comma raises, because
    // ReadInteger then finds no digit.
    std::vector<int> ReadValue() {
        if (!Take('['))
            return {ReadInteger()};
        std::vector<int> Numbers;
        do
            Numbers.push_back(ReadInteger());
        while (Take(','));
        Expect(']');
        return Numbers;
    }

    std::string Text;
    std::size_t At = 0;
};

// The order of the numbers must be the order in the mirror's arrays.
std::vector<int> Of(Design::TPoint Point) {
    return {Point.Left, Point.Top};
}
std::vector<int> Of(Design::TRectangle Box) {
    return {Box.Left, Box.Top, Box.Width, Box.Height};
}

TEST(Design, TheScriptsMirrorHoldsEveryValueOfTheTestsDesignAndNoOther) {
    const std::map<std::string, std::vector<int>> Expected = {
        {"cells", {Design::Cells}},
        {"cell_size", {Design::CellSize}},
        {"board_corner", Of(Design::BoardCorner)},
        {"cells_left_label", Of(Design::CellsLeftLabel)},
        {"lives_label", Of(Design::LivesLabel)},
        {"label_height", {Design::LabelHeight}},
        {"restart_button", Of(Design::RestartButton)},
        {"quit_button", Of(Design::QuitButton)},
        {"controls_beneath", Of(Design::ControlsBeneath)},
    };
    // Comparing whole maps makes a missing name, an extra one and a differing number all fail.
    EXPECT_EQ(TMirror(DesignJson).Values, Expected);
}

} // namespace
