// The words of the file dialogs of the scene and whole-machine file commands, in the three
// languages: titles, field names and buttons (Qt's own dialog is told each of them).
#pragma once

#include "text/lang_text.h"

inline constexpr LangText FILE_DLG_OPEN_TITLE{"打开", "開啟", "Open"};
inline constexpr LangText FILE_DLG_SAVE_TITLE{"另存为", "另存新檔", "Save As"};
inline constexpr LangText FILE_DLG_LOOK_IN{"查找范围:", "查詢位置:", "Look in:"};
inline constexpr LangText FILE_DLG_FILE_NAME{"文件名:", "檔案名稱:", "File name:"};
inline constexpr LangText FILE_DLG_FILE_TYPE{"文件类型:", "檔案類型:", "Files of type:"};
inline constexpr LangText FILE_DLG_OPEN{"打开", "開啟", "Open"};
inline constexpr LangText FILE_DLG_SAVE{"保存", "儲存", "Save"};
inline constexpr LangText FILE_DLG_CANCEL{"取消", "取消", "Cancel"};
