#pragma once

// What a press of a mouse button carries.

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// What accompanies a press: ssDouble marks the second press of a double
// click.
enum TShiftStateFlag { ssDouble };

// A set of TShiftStateFlag.
class TShiftState {
  public:
    TShiftState() = default;
    TShiftState& operator<<(TShiftStateFlag Flag) {
        Bits |= 1u << Flag;
        return *this;
    }
    bool Contains(TShiftStateFlag Flag) const { return Bits & (1u << Flag); }

  private:
    unsigned Bits = 0;
};
