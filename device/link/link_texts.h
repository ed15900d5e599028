// The link's own texts: progress formats and result boxes.
#pragma once

#include "text/lang_text.h"

inline constexpr LangText LINK_TXT_EQUIPMENT_OCCUPIED{"设备已占用!", "設備已佔用!", "Equipment occupied!"};
inline constexpr LangText LINK_TXT_CALL{"调用模式", "調用模式", "Call"};
inline constexpr LangText LINK_TXT_RESET{"恢复出厂设置", "恢復出廠設置", "RESET"};
inline constexpr LangText LINK_TXT_CALL_FAILED{"调用模式失败!", "調用模式失敗!", "Invocation pattern of failure!"};
inline constexpr LangText LINK_TXT_SAVE_OK{"保存成功!", "保存成功!", "Save successfully!"};
inline constexpr LangText LINK_TXT_SAVE_FAILED{"保存失败!", "保存失敗!", "Save Failed!"};
inline constexpr LangText LINK_TXT_DELETE_OK{"删除成功!", "刪除成功!", "Successfully delete!"};
inline constexpr LangText LINK_TXT_READ_DEVICE{"读取设备参数:%5.0f %%", "讀取設備參數:%5.0f %%",
                                               "Read Device Data:%5.0f %%"};
inline constexpr LangText LINK_TXT_UPDATE_DISPLAY{"更新界面显示内容:%5.0f %%", "更新界面顯示內容:%5.0f %%",
                                                  "Update Display Data:%5.0f %%"};
inline constexpr LangText LINK_TXT_UPDATE_SCENE{"更新场景参数:%5.0f %%", "更新場景參數:%5.0f %%",
                                                "Update Scene Data:%5.0f %%"};
inline constexpr LangText LINK_TXT_READ_ALL_SCENES{"读取整机场景:%5.0f %%", "讀取整機場景:%5.0f %%",
                                                   "Read all scenarios:%5.0f %%"};
inline constexpr LangText LINK_TXT_UPDATE_ALL_SCENES{"更新整机场景:%5.0f %%", "更新整機場景:%5.0f %%",
                                                     "Update all scenarios:%5.0f %%"};
inline constexpr LangText LINK_TXT_ENCRYPTED{"加密模式无法读取!", "加密模式無法讀取!",
                                             "Unable to read encrypted mode!"};
inline constexpr LangText LINK_TXT_READ_FAILED{"读数据失败!", "讀數據失敗!", "Read Data Failed!"};
inline constexpr LangText LINK_TXT_WRITE_FAILED{"写数据失败!", "寫數據失敗!", "Write Data Failed!"};
inline constexpr LangText LINK_TXT_ENTER_FILE_NAME{"请输入文件名!", "請輸入文件名!", "Please enter the file name!"};
inline constexpr LangText LINK_TXT_NO_FILES{"无文件。", "無文件。", "No files."};
// A file that opens but does not hold a scene (another kind of file, or a damaged one),
// naming the file ("%s").
inline constexpr LangText LINK_TXT_NOT_SCENE_FILE{"%s 不是场景文件。", "%s 不是場景文件。", "%s is not a scene file."};
inline constexpr LangText LINK_TXT_HAS_PASSWORD{"数据有密码。", "數據有密碼。", "The data has a password."};
inline constexpr LangText LINK_TXT_WRONG_VERSION{"文件版本不对。", "文件版本不對。", "Wrong file version."};
inline constexpr LangText LINK_TXT_MACHINE_SAVED{"整机场景保存成功!", "整機場景保存成功!",
                                                 "The whole machine scene was saved successfully!"};
inline constexpr LangText LINK_TXT_MACHINE_SAVE_FAILED{"整机场景保存失败!", "整機場景保存失敗!",
                                                       "Save the whole machine scene failed!"};
inline constexpr LangText LINK_TXT_MACHINE_LOADED{"整机场景加载成功!", "整機場景加載成功!",
                                                  "The whole machine scene loaded successfully!"};
inline constexpr LangText LINK_TXT_MACHINE_LOAD_FAILED{"整机场景加载失败!", "整機場景加載失敗!",
                                                       "Complete machine scene loading failed!"};
// A file load the unit took only in part: "%s" is the number of the file's values it did not
// take; for those it keeps its own.
inline constexpr LangText LINK_TXT_SCENE_LOAD_PARTIAL{
    "场景文件未完整加载：设备未接受其中 %s 个参数，这些参数保持设备原值。",
    "場景文件未完整加載：設備未接受其中 %s 個參數，這些參數保持設備原值。",
    "The scene file was not loaded whole: the unit did not take %s of its values and keeps its own for them.",
};
inline constexpr LangText LINK_TXT_MACHINE_LOAD_PARTIAL{
    "整机场景未完整加载：设备未接受其中 %s 个参数，这些参数保持设备原值。",
    "整機場景未完整加載：設備未接受其中 %s 個參數，這些參數保持設備原值。",
    "The whole machine scene was not loaded whole: the unit did not take %s of its values and keeps its own for "
    "them.",
};
inline constexpr LangText LINK_TXT_UPGRADE{"升级设备:%0.0f %%", "升級設備:%0.0f %%", "Updown Device:%0.0f %%"};

// Shown when the link thread cannot be started; the program runs on without a link.
inline constexpr LangText LINK_TXT_THREAD_FAILED{"创建串口发送线程失败！", "創建串口發送線程失敗！",
                                                 "Failed to create the serial send thread!"};

// Shown when the unit is present but the user may not open its HID interface.
inline constexpr LangText LINK_TXT_NO_PERMISSION{
    "无权访问 USB 设备。请安装 udev 规则 70-talo-xr480.rules 后重新插入设备。",
    "無權存取 USB 裝置。請安裝 udev 規則 70-talo-xr480.rules 後重新插入裝置。",
    "No permission to open the USB device. Install the udev rule 70-talo-xr480.rules and plug the unit in again."};

// A request whose connection ended before the link could start it: "%s" is the operation.
inline constexpr LangText LINK_TXT_NOT_RUN{
    "%s未执行：与设备的连接在开始前已断开。请连接设备后重新选择。",
    "%s未執行：與設備的連接在開始前已斷開。請連接設備後重新選擇。",
    "%s did not run: the connection to the unit ended before it could start. Connect the unit and choose it again.",
};
// A request the lock closes, taken after the unit reported its data locked: "%s" is the
// operation.
inline constexpr LangText LINK_TXT_NOT_RUN_LOCKED{
    "%s未执行：设备的数据已锁定（当前数据已加密）。",
    "%s未執行：設備的數據已鎖定（當前數據已加密）。",
    "%s did not run: the unit's data is locked (Current data is encrypted).",
};
// A factory reset the unit did not confirm. Its lock, written open before the reset command,
// was written back; the second text when that too failed.
inline constexpr LangText LINK_TXT_RESET_FAILED{
    "恢复出厂设置失败：设备未确认。设备的数据和锁定保持原样。",
    "恢復出廠設置失敗：設備未確認。設備的數據和鎖定保持原樣。",
    "The factory reset failed: the unit did not confirm it. Its data and its lock are as they were.",
};
inline constexpr LangText LINK_TXT_RESET_FAILED_UNLOCKED{
    "恢复出厂设置失败：设备未确认，且未能恢复其锁定：设备的数据现在未加密。",
    "恢復出廠設置失敗：設備未確認，且未能恢復其鎖定：設備的數據現在未加密。",
    "The factory reset failed: the unit did not confirm it, and its lock could not be written back: the unit's "
    "data is now unlocked.",
};
// A second request of a kind the link has not yet taken up.
inline constexpr LangText LINK_TXT_REQUEST_WAITING{
    "上一个同类操作仍在等待设备执行，请在其完成后再试。",
    "上一個同類操作仍在等待設備執行，請在其完成後再試。",
    "The previous request of this kind is still waiting for the unit. Try again when it is done.",
};
// The operations of the request slots, as LINK_TXT_NOT_RUN names them.
inline constexpr LangText LINK_TXT_OP_SAVE_SCENE_FILE{"保存场景文件", "保存場景文件", "Saving the scene file"};
inline constexpr LangText LINK_TXT_OP_LOAD_SCENE_FILE{"加载场景文件", "加載場景文件", "Loading the scene file"};
inline constexpr LangText LINK_TXT_OP_RECALL_PRESET{"调用模式", "調用模式", "Recalling the preset"};
inline constexpr LangText LINK_TXT_OP_UPGRADE{"升级设备", "升級設備", "The firmware upgrade"};
inline constexpr LangText LINK_TXT_OP_SAVE_PRESET_NAME{"保存模式名称", "保存模式名稱", "Saving the preset name"};
inline constexpr LangText LINK_TXT_OP_CALL_ALT{"调用备用模式", "調用備用模式", "Recalling the alternative preset"};
inline constexpr LangText LINK_TXT_OP_SAVE_ALT{"保存备用模式", "保存備用模式", "Saving the alternative preset"};
inline constexpr LangText LINK_TXT_OP_FACTORY_RESET{"恢复出厂设置", "恢復出廠設置", "The factory reset"};
inline constexpr LangText LINK_TXT_OP_DELETE_PRESET{"删除模式", "刪除模式", "Deleting the preset"};
inline constexpr LangText LINK_TXT_OP_SAVE_MACHINE_FILE{"保存整机场景", "保存整機場景",
                                                        "Saving the whole machine scene"};
inline constexpr LangText LINK_TXT_OP_LOAD_MACHINE_FILE{"加载整机场景", "加載整機場景",
                                                        "Loading the whole machine scene"};
inline constexpr LangText LINK_TXT_OP_CHECK_BLOCK{"写入校验块", "寫入校驗塊", "Writing the check block"};
