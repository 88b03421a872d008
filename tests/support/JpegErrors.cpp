/*
 * Replaces libjpeg's fatal exit with a kept message and a longjmp, and later makes an exception of
 * that message.
 */
#include "tests/support/JpegErrors.h"

namespace {

[[noreturn]] void KeepMessageAndJump(j_common_ptr Info) {
    // Manager is the first member, so err also points to the whole struct; a member placed before
    // it would break this cast.
    auto* Errors = reinterpret_cast<TJpegErrorJump*>(Info->err);
    Errors->Manager.format_message(Info, Errors->Message);
    std::longjmp(Errors->Jump, 1);
}

} // namespace

jpeg_error_mgr* JumpOnError(TJpegErrorJump& Errors) {
    jpeg_error_mgr* Manager = jpeg_std_error(&Errors.Manager);
    Manager->error_exit = KeepMessageAndJump;
    Errors.Message[0] = '\0';
    return Manager;
}

std::runtime_error JpegFailure(const std::string& What, const TJpegErrorJump& Errors) {
    return std::runtime_error(What + ": " + Errors.Message);
}
