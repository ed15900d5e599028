// The Windows font faces the windows name, and the faces of this system that stand in for
// them: Noto Sans CJK for the Chinese faces (and every text), DejaVu for Latin.
#pragma once

#include <span>
#include <string_view>

struct FontSubstitute {
    std::string_view face;
    std::string_view substitutes[3];
};

std::span<const FontSubstitute> FontSubstitutes();
