#include "toolkit/qt/SystemText.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace toolkit_detail {

namespace {

// Converts Text from the character set Codeset to UTF-8; "" when it cannot.
String ToUtf8(const char* Text, const char* Codeset) {
    const iconv_t Converter = iconv_open("UTF-8", Codeset);
    if (Converter == reinterpret_cast<iconv_t>(-1))
        return "";
    String Result;
    char* In = const_cast<char*>(Text);
    std::size_t InLeft = std::strlen(Text);
    char Buffer[512];
    bool Failed = false;
    while (InLeft > 0 && !Failed) {
        char* Out = Buffer;
        std::size_t OutLeft = sizeof Buffer;
        const std::size_t Done = iconv(Converter, &In, &InLeft, &Out, &OutLeft);
        Failed = Done == static_cast<std::size_t>(-1) && errno != E2BIG;
        Result.append(Buffer, static_cast<std::size_t>(Out - Buffer));
    }
    iconv_close(Converter);
    return Failed ? "" : Result;
}

} // namespace

String SystemText(int Error) {
    char Buffer[256];
    // The GNU strerror_r: safe on any thread, the text in the locale's
    // character set.
    const char* Text = strerror_r(Error, Buffer, sizeof Buffer);
    const char* Codeset = nl_langinfo(CODESET);
    if (std::strcmp(Codeset, "UTF-8") == 0)
        return Text;
    const String Converted = ToUtf8(Text, Codeset);
    return Converted.empty() ? String(Text) : Converted;
}

} // namespace toolkit_detail
