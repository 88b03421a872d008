#pragma once

// Used only by the encoder and the decoder here.

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

// After <cstdio>: jpeglib.h uses FILE.
#include <jpeglib.h>

// libjpeg ends its work on a fatal error by calling error_exit, which must
// not return: this one keeps the message and jumps back to the setjmp of the
// function that started the work. That function holds nothing with a
// destructor, so the jump skips no cleanup.
struct TJpegErrorJump {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// Sets Errors up to jump; the result goes into the libjpeg object's err.
jpeg_error_mgr* JumpOnError(TJpegErrorJump& Errors);

// The error to raise once the jump has landed and the object is destroyed.
std::runtime_error JpegFailure(const std::string& What, const TJpegErrorJump& Errors);
