#pragma once

#include "toolkit/Text.h"

#include <exception>

// The root of every error the toolkit raises.
class Exception : public std::exception {
  public:
    explicit Exception(String Message) : Message(std::move(Message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    String Message;
};

// A text that is not a number.
class EConvertError : public Exception {
    using Exception::Exception;
};

// An object converted to a class it is not an instance of.
class EInvalidCast : public Exception {
    using Exception::Exception;
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A picture file whose kind is unknown or whose contents cannot be shown.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// An error of the JPEG decoder; the message carries its message number.
class EJPEG : public EInvalidGraphic {
    using EInvalidGraphic::EInvalidGraphic;
};
