#include "toolkit/Native.h"

#include <utility>

namespace toolkit_detail {

const char* const InkProbe = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýžAjgpqy|WMf";

const NativeFont& FontFor(const TFont& Font) {
    // A label's caption changes far more often than its font.
    static std::vector<std::pair<TFont, std::unique_ptr<NativeFont>>> Cache;
    for (const auto& [Key, Made] : Cache)
        if (Key == Font)
            return *Made;
    Cache.emplace_back(Font, MakeNativeFont(Font));
    return *Cache.back().second;
}

} // namespace toolkit_detail
