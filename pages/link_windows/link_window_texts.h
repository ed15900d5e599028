// The link-group windows' own texts, in the three languages.
#pragma once

#include "text/lang_text.h"

inline constexpr LangText LINK_TEXT_RESET{"重置联调", "重置聯調", "Reset Link"};
inline constexpr LangText LINK_TEXT_ASK_RESET{"是否重置联调?", "是否重置聯調?", "Reset Link?"};
inline constexpr LangText LINK_TEXT_GROUP{"联调组", "聯調組", "GROUP"};
inline constexpr LangText LINK_TEXT_HIGH{"高通", "高通", "High"};
inline constexpr LangText LINK_TEXT_LOW{"低通", "低通", "Low"};
