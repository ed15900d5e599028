/*
 * Maps source command indices to stored source codes and applies the clash rules between main and
 * mix source. BT, OPT, COAX and USB clash with one another (main source OTG clashes with them
 * too), while AUX, Hi Level and low level clash only with themselves. The button captions and the
 * mixer row count follow from the same codes.
 */
#include "app/sources.h"

#include "pages/common/speaker_types.h"
#include "text/text_table.h"

namespace {

bool IsDigitalSource(int code)
{
    // OTG is not counted here, so a mix source of OTG is kept whatever the main source is.
    return code == SOURCE_BT || code == SOURCE_OPT || code == SOURCE_COAX || code == SOURCE_USB;
}

}  // namespace

int SourceCommandCode(int k)
{
    constexpr int kCodes[7] = {SOURCE_AUX, SOURCE_BT, SOURCE_HI_LEVEL, SOURCE_OPT, SOURCE_COAX, SOURCE_USB, SOURCE_OFF};
    // Any k outside 0..6 gives -1, which matches no case in the functions below.
    return (k >= 0 && k < 7) ? kCodes[k] : -1;
}

int MixSourceAfterClash(int m, int x)
{
    // For example, main BT with mix USB gives OFF, main AUX with mix BT keeps BT, and an unlisted
    // main code keeps x.
    switch (m) {
    case SOURCE_AUX:
        return x == SOURCE_AUX ? SOURCE_OFF : x;
    case SOURCE_BT:
    case SOURCE_OPT:
    case SOURCE_COAX:
    case SOURCE_USB:
    case SOURCE_OTG:
        return IsDigitalSource(x) ? SOURCE_OFF : x;
    case SOURCE_HI_LEVEL:
        return x == SOURCE_HI_LEVEL ? SOURCE_OFF : x;
    case SOURCE_LOW_LEVEL:
        return x == SOURCE_LOW_LEVEL ? SOURCE_OFF : x;
    default:
        return x;
    }
}

bool MixSourceGreyed(int m, int code)
{
    // Only digital and Hi Level main sources grey anything; AUX and low level grey no item.
    switch (m) {
    case SOURCE_BT:
    case SOURCE_OPT:
    case SOURCE_COAX:
    case SOURCE_USB:
    case SOURCE_OTG:
        return IsDigitalSource(code);
    case SOURCE_HI_LEVEL:
        return code == SOURCE_HI_LEVEL;
    default:
        return false;
    }
}

std::string MainSourceCaption(int code, int lang)
{
    switch (code) {
    case SOURCE_BT:
        return "BT";
    case SOURCE_OPT:
        return "OPT";
    case SOURCE_COAX:
        return Text(TXT_COAX, 0, lang);
    case SOURCE_USB:
        return "USB";
    default:
        // Every unlisted code, including AUX, OFF and -1, takes the Hi Level text.
        return Text(TXT_HI_LEVEL, 0, lang);
    }
}

std::string MixSourceCaption(int code, int lang) { return code == SOURCE_OFF ? "OFF" : MainSourceCaption(code, lang); }

int MixerRows(int m)
{
    switch (m) {
    case SOURCE_AUX:
    case SOURCE_BT:
    case SOURCE_LOW_LEVEL:
    case SOURCE_OPT:
    case SOURCE_COAX:
    case SOURCE_USB:
    case SOURCE_OTG:
        return 2;
    default:
        return 12;
    }
}
