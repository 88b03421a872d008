#include "game/Layout.h"

bool LayoutHasMine(const TStrings& Layout, int Row, int Column) {
    if (Row < 1 || Row > Layout.Count() || Column < 1)
        return false;
    const String Line = Layout[Row - 1];
    return Column <= static_cast<int>(Line.size()) && Line[Column - 1] == '1';
}
