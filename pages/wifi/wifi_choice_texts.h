// The texts of the choice of a WiFi unit; its OK button is the shared "OK".
#pragma once

#include "text/lang_text.h"

inline constexpr LangText TXT_WIFI_TITLE{"选择WiFi设备", "選擇WiFi設備", "Choose a WiFi unit"};
inline constexpr LangText TXT_WIFI_CLIENT_IP{"客户端IP", "客戶端IP", "Client IP"};
