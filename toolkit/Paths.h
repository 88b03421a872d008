#pragma once

// The folders of a path.

#include "toolkit/Text.h"

// The separator between the folders of a path, the system's own; each
// back end defines it.
extern const char PathDelim;

// Where the path's last folder ends: its last PathDelim or "/", which every
// system reads as a separator too; npos for a path without a folder.
inline std::size_t LastFolderEnd(const String& Path) {
    for (std::size_t At = Path.size(); At-- > 0;)
        if (Path[At] == PathDelim || Path[At] == '/')
            return At;
    return String::npos;
}
