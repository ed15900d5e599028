// The preset manager's own texts.
#pragma once

#include "text/lang_text.h"

// Preset manager texts, one per language, each picked by the current language index.
inline constexpr LangText TXT_PM_MODEL{"场景", "場景", "Model"};
inline constexpr LangText TXT_PM_MODEL_NAME{"场景名称:", "場景名稱:", "Model Name"};
// PresetNumberCell shows it as "n-" plus this text in the row of the current preset, and only when
// that preset has a name.
inline constexpr LangText TXT_PM_CURRENT{"当前场景", "當前名稱:", "Current"};
// Heading of the list of presets held by the unit, which opens a menu on right-click.
inline constexpr LangText TXT_PM_MACHINE_STORAGE{"机器场景存储(鼠标右键弹出菜单)", "機器場景存儲(鼠標右鍵彈出菜單)",
                                                 "Machine mode storage(Right-click menu)"};
// Heading of the list of presets kept on the computer.
inline constexpr LangText TXT_PM_COMPUTER_STORAGE{"电脑场景存储", "電腦場景存儲", "Computer mode storage"};
inline constexpr LangText TXT_PM_COMPUTER{"通讯", "通訊", "Computer"};
inline constexpr LangText TXT_PM_NOISE_GATE{"噪声门", "噪聲門", "Noise Gate"};
// Shown after a preset has been deleted.
inline constexpr LangText TXT_PM_DELETED{"删除成功!", "刪除成功!", "Successfully delete!"};
// Asked when a preset's name was edited, before its content is saved.
inline constexpr LangText TXT_PM_NAME_CHANGED{"场景名称已经改变是否保存场景内容!", "場景名稱已經改變是否保存場景內容!",
                                              "The scene name has changed to save the scene content!"};
// The file dialog's filters; both %s are the scene extension.
inline constexpr LangText TXT_PM_FILE_FILTER{"默认文件(*%s)|*%s|所有文件 (*)|*||", "默認文件(*%s)|*%s|所有文件 (*)|*||",
                                             "The default file(*%s)|*%s|All the files (*)|*||"};
