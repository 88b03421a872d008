/*
 * Answers mine lookups by turning positions counted from 1 into indexes from 0.
 */
#include "game/Layout.h"

bool LayoutHasMine(const TLayout& Layout, int Row, int Column) {
    const std::string_view Line = Layout[static_cast<std::size_t>(Row - 1)];
    return Column <= static_cast<int>(Line.size()) &&
           Line[static_cast<std::size_t>(Column - 1)] == '1';
}
