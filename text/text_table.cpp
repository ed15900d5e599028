/*
 * Builds, at compile time, a table from each TextId to its LangText rows. Single texts point into
 * kSingle at the index equal to their id, and the three multi-row ids point at their own arrays.
 * TextRow checks both the id and the row and returns the shared kNone entry when either is out of
 * range, so a lookup always yields a valid reference. Text picks the string in a given language or
 * in the current one. TranslateConnectionCaption runs the lookup backwards to re-caption the
 * connection button in a new language.
 */
#include "text/text_table.h"

#include <array>

namespace {

// Texts are stored exactly as shown: spacing, capitals and punctuation are part of them.
constexpr LangText kSingle[] = {
    // Main window, top bar and menus
    {"程序已经在运行!", "程序已經在運行!", "The Program is Running!"},
    {"恢复出厂设置", "恢復出廠設置", "RESET"},
    {"关于(A)", "關於(A)", "About(A)"},
    {"主音源衰减-比例", "主音源衰減-比例", "Master SRC Attenuation ratio"},
    {"开机默认音源", "開機默認音源", "Boot default source"},
    {"输入EQ", "輸入EQ", "Input EQ"},
    {"音量组", "音量組", "VolGroup"},
    {"高低通组", "高低通組", "HiLoGroup"},
    {"延时联调", "延時聯調", "DelayLink"},
    {"提示!", "提示!", "Tip!"},
    {"是否退出程序!", "是否退出程序!", "Whether to exit the program!"},
    {"此操作将恢复出厂设置", "此操作將恢復出廠設置", "This operation will restore factory Settings"},
    {"无文件。", "無文件。", "No files."},
    {"当前数据已加密", "當前數據已加密", "Current data is encrypted"},
    {"输入音量", "輸入音量", "InPutVOL"},
    {"警告!", "警告", "Warning"},
    {"总音量", "總音量", "Volume"},
    {"OPT/COX", "OPT/COX", "OPT/COX"},
    {"场景", "場景", "Memory"},
    {"选项", "選項", "Option"},
    {"混音混频", "混音混頻", "Mixer"},
    {"音效", "音效", "Audio"},
    {"主音源", "主音源", "Master source"},
    {"混音音源", "混音音源", "Mix source"},
    {"高电平", "高電平", "Hi Level"},
    {"同轴", "同軸", "COAX"},
    {"测试设置", "測試設置", "Test Set"},
    {"开始测试", "開始測試", "Start Test"},
    {"停止测试", "停止測試", "Stop Test"},
    {"   记忆", "   記憶", "   Mem"},
    {"噪声门", "噪聲門", "Noise Gate"},
    {"加载 机器预置场景", "加載 機器預置場景", "Load machine preset scenarios"},
    {"另存为 机器预置场景", "另存為 機器預置場景", "Save as machine preset scenarios"},
    {"加载电脑上的场景文件", "加載電腦上的場景文件", "Load the scene file on your computer"},
    {"另存为电脑上的场景文件", "另存為電腦上的場景文件", "Save it as scene file on your computer"},
    {"加载整机场景", "加載整機場景", "Loading machine scene"},
    {"保存整机场景", "保存整機場景", "Save machine scene"},
    {"加密", "加密", "Encrypt"},
    {"解密", "解密", "Decryption"},
    // Output-channel page
    {"分频EQ联调", "分頻EQ聯調", "Link Out"},
    {"丽音", "麗音", "3D"},
    {"低音", "低音", "DBB"},
    {"单位", "單位", "Unit"},
    {"复位输出", "復位輸出", "Reset Out"},
    {"毫秒", "毫秒", "Ms"},
    {"厘米", "厘米", "Cm"},
    {"英寸", "英寸", "Inch"},
    {"延时:", "延時:", "Delay:"},
    {"锁定输出", "鎖定輸出", "Lock Out"},
    {"立体声", "立體聲", "Stereo"},
    {"桥接", "橋接", "Bridge"},
    {"已锁定输出", "已鎖定輸出", "LockedOut"},
    // Speaker-role names
    {"空", "空", "Null"},
    {"前置", "前置", "Front"},
    {"后置", "後置", "Rear"},
    {"中置", "中置", "Center"},
    {"低音炮", "低音炮", "Subwoofer"},
    {"环绕", "環繞", "Surround"},
    {"左环绕", "左環繞", "L-SURR"},
    {"右环绕", "右環繞", "R-SURR"},
    {"左", "左", "Left"},
    {"右", "右", "Right"},
    {"高音", "高音", "Tweeter"},
    {"中音", "中音", "Midrange"},
    {"低音", "低音", "Woofer"},
    {"中高音", "中高音", "Midrange Tweeter"},
    {"中低音", "中低音", "Midrange Woofer"},
    {"全频", "全頻", "Full"},
    {"左低音炮", "左低音炮", "L-Subwoofer"},
    {"右低音炮", "右低音炮", "R-Subwoofer"},
    {"前左高音", "前左高音", "FL-Tweeter"},
    {"前左中音", "前左中音", "FL-MID"},
    {"前左低音", "前左低音", "FL-Woofer"},
    {"前左中高音", "前左中高音", "FL-M & T"},
    {"前左中低音", "前左中低音", "FL-M & WF"},
    {"前左全频", "前左全頻", "FL-Full"},
    {"前右高音", "前右高音", "FR-Tweeter"},
    {"前右中音", "前右中音", "FR-MID"},
    {"前右低音", "前右低音", "FR-Woofer"},
    {"前右中高音", "前右中高音", "FR-M & T"},
    {"前右中低音", "前右中低音", "FR-M & WF"},
    {"前右全频", "前右全頻", "FR-Full"},
    {"后左高音", "後左高音", "RL-Tweeter"},
    {"后左中音", "後左中音", "RL-MID"},
    {"后左中低音", "後左中低音", "RL-M & WF"},
    {"后左低音", "後左低音", "RL-Woofer"},
    {"后左全频", "後左全頻", "RL-Full"},
    {"后右高音", "後右高音", "RR-Tweeter"},
    {"后右中音", "後右中音", "RR-MID"},
    {"后右中低音", "後右中低音", "RR-M & WF"},
    {"后右低音", "後右低音", "RR-Woofer"},
    {"后右全频", "後右全頻", "RR-Full"},
    {"前中置高音", "前中置高音", "FC-Treble"},
    {"前中置中音", "前中置中音", "FC-Midrange"},
    {"后中置高音", "後中置高音", "RC-Treble"},
    {"后中置中音", "後中置中音", "RC-Midrange"},
    // Channel dialogs
    {"选择以哪个通道为基准", "選擇以哪個通道為基準", "Choose what channel as a benchmark"},
    {"从左复制到右。", "從左複製到右。", "Copy from left to right."},
    {"从右复制到左。", "從右複製到左。", "Copy from right to left."},
    {"确定", "確定", "OK"},
    {"退出", "退出", "exit"},
    // EQ and crossover page
    {"是否复位EQ", "是否復位EQ", "Whether to reset EQ"},
    {"是否把图示均衡模式转换为参量均衡模式?", "是否把圖示均衡模式轉換為參量均衡模式?",
     "Whether the G.EQ mode convert to P.EQ mode?"},
    {"是否把参量均衡模式转换为图示均衡模式?", "是否把參量均衡模式轉換為圖示均衡模式?",
     "Whether the P.EQ mode convert to G.EQ mode?"},
    {"图示均衡", "圖示均衡", "GEQ"},
    {"参量均衡", "參量均衡", "PEQ"},
    {"高通", "高通", "High-pass"},
    {"频率:", "頻率:", "Freq:"},
    {"类型:", "類型:", "Type:"},
    {"斜率:", "斜率:", "Oct:"},
    {"低通", "低通", "Low-pass"},
    {"限幅器", "限幅器", "Limiter"},
    {"限幅电平:", "限幅電平:", "DBu:"},
    {"响应时间:", "響應時間:", "At.Time:"},
    {"释放时间:", "釋放時間:", "Re.Time:"},
    {"序号", "序號", "ID"},
    {"频率", "頻率", "Freq"},
    {"Q", "Q", "Q"},
    {"增益", "增益", "Gain"},
    {"复位EQ", "復位EQ", "Reset EQ"},
    {"恢复EQ", "恢復EQ", "RestoreEQ"},
    {"巴特沃斯", "巴特沃斯", "Butter_w"},
    {"贝塞尔", "貝塞爾", "Bessel"},
    {"宁克-锐", "甯克-銳", "Link_Ril"},
    // Preset manager
    {"保存场景", "保存場景", "Save the scene"},
    {"新建场景", "新建場景", "New scene"},
    {"修改场景名称", "修改場景名稱", "ModifyName"},
    {"删除场景", "刪除場景", "Delete scene"},
    {"加载场景", "加載場景", "Load the scene"},
    {"保存到电脑", "保存到電腦", "save to pc"},
    {"删除", "刪除", "delete"},
    {"上传模式至设备", "上傳模式至設備", "load to DSP"},
    {"查找电脑内模式", "查找電腦內模式", "browser"},
    {"是否删除场景?", "是否刪除場景?", "Delete the scene or not?"},
    {"请输入文件名!", "請輸入文件名!", "Please enter the file name!"},
    {"文件已存在!\n是否覆盖!", "文件已存在!\n是否覆蓋!", "File already exists!\n Whether or not covered!"},
    {"删除失败。\n无文件!", "刪除失敗。\n無文件!", "Delete failed.\n no files!"},
    {"无设备!", "無設備!", "No Device!"},
};
// MakeEntry indexes kSingle with the id itself, so kSingle must list exactly the ids before
// TXT_EQ_CURVE, in enum order. This assert checks only the count, so a new text must be added at
// the same position in both the enum and this array.
static_assert(sizeof(kSingle) / sizeof(kSingle[0]) == TXT_EQ_CURVE, "one text per single entry");

// Rows follow EQ_CURVE_NORM through EQ_CURVE_ROCK, the menu order.
constexpr LangText kEqCurve[EQ_CURVE_ROWS] = {
    {"标准", "標準", "NORM"}, {"低音", "低音", "BASS"}, {"古典", "古典", "CLASSIC"},
    {"爵士", "爵士", "JAZZ"}, {"流行", "流行", "POP"},  {"摇滚", "搖滾", "ROCK"},
};

// Row order must match CONNECTION_*. TranslateConnectionCaption also scans this array directly,
// not through the table.
constexpr LangText kConnection[CONNECTION_ROWS] = {
    {"已连接", "已連接", "connected"},
    {"未连接", "未連接", "unconnected"},
    // Paused by the user: what a click on the button does, in the button's width.
    {"暂停·点击连接", "暫停·點擊連接", "click to connect"},
};

// Indexed by PHASE_NORMAL and PHASE_INVERTED.
constexpr LangText kPhase[PHASE_ROWS] = {
    {"正相", "正相", "0'"},
    {"反相", "反相", "180'"},
};

// Returned by reference for any bad id or row, so it must have static storage like the other
// arrays.
constexpr LangText kNone{"", "", ""};

// Gives one id its rows. For example, TXT_OK gives &kSingle[TXT_OK] with a count of 1, and
// TXT_PHASE gives kPhase with a count of PHASE_ROWS.
constexpr TextEntry MakeEntry(int id)
{
    switch (id) {
    case TXT_EQ_CURVE:
        return {kEqCurve, EQ_CURVE_ROWS};
    case TXT_CONNECTION:
        return {kConnection, CONNECTION_ROWS};
    case TXT_PHASE:
        return {kPhase, PHASE_ROWS};
    default:
        // Reached only for ids below TXT_EQ_CURVE, because the three multi-row ids are the last
        // ones before TEXT_ENTRY_COUNT. A new multi-row id needs its own case above.
        return {&kSingle[id], 1};
    }
}

constexpr std::array<TextEntry, TEXT_ENTRY_COUNT> BuildTable()
{
    // Value-initialised so the array can be built in a constant expression, then every one of the
    // TEXT_ENTRY_COUNT slots is assigned in the loop.
    std::array<TextEntry, TEXT_ENTRY_COUNT> table{};
    for (int id = 0; id < TEXT_ENTRY_COUNT; ++id)
        table[id] = MakeEntry(id);
    return table;
}

}  // namespace

// Constant-initialised: usable from any static initialiser and any thread.
const std::array<TextEntry, TEXT_ENTRY_COUNT> g_TextTable = BuildTable();

const LangText& TextRow(TextId id, int row)
{
    // TextId is int-based, so a cast value can be negative or past the end, and both give kNone.
    if (id < 0 || id >= TEXT_ENTRY_COUNT)
        return kNone;
    const TextEntry& entry = g_TextTable[id];
    // A single entry accepts only row 0. For example, TXT_CONNECTION with row 3 (CONNECTION_ROWS)
    // gives kNone.
    if (row < 0 || row >= entry.rowCount)
        return kNone;
    return entry.rows[row];
}

// A lang outside 0..2 falls back to English through LangText's operator[].
const char* Text(TextId id, int row, int lang) { return TextRow(id, row)[lang]; }

// Reads g_Language at the moment of the call. A caption set before a switch keeps the old language
// until it is set again, which is why WM_REFRESH_TEXT exists.
const char* Text(TextId id, int row) { return TextRow(id, row).Get(); }

std::string TranslateConnectionCaption(std::string_view caption, int lang)
{
    // An empty caption counts as never connected and gets the unconnected row in the target
    // language.
    if (caption.empty())
        return Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, lang);
    // Scans languages first and rows second, and the first exact byte match wins. For example,
    // "connected" matches at from 2, row 0, and kConnection[0][lang] is returned. A caption with
    // extra spaces or different case matches nothing.
    for (int from = 0; from < LANG_COUNT; ++from)
        for (int row = 0; row < CONNECTION_ROWS; ++row)
            if (caption == kConnection[row][from])
                return kConnection[row][lang];
    // An unmatched caption, such as one set by other code, comes back as a copy, unchanged.
    return std::string(caption);
}
