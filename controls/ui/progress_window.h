// The progress window the link shows while it reads or writes the whole parameter image,
// loads or saves preset files, recalls presets or resets the unit: a small borderless,
// slightly transparent, always-on-top picture with rounded corners, centred on the main
// window and whole on its screen. The user can drag it anywhere and close it; the link shows it again with its
// next operation.
//
// The window belongs to the UI thread. The link drives it through the progress sink that
// CreateProgressWindow installs: every call is queued to the UI thread in call order, so
// the picture is composed and painted on one thread.
#pragma once

#include "controls/control_types.h"
#include "controls/ui/mem_dc.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <string>

class CJinDuTiao : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 541;
    static constexpr int kHeight = 161;
    // The text line: horizontally centred, top-aligned in the band from this row down.
    static constexpr int kTextTop = 90;

    // Hidden, 541 x 161, centred on the owner's top-level window (the main window).
    explicit CJinDuTiao(QWidget* owner = nullptr);
    ~CJinDuTiao() override;

    // Formats the text for position of m_nMax, composes background, bar and text into
    // m_dcMem, re-centres the window on its owner and repaints it. Also draws while hidden.
    // A position outside 0..m_nMax counts as the nearer end; a maximum of 0 or less as empty.
    void SetPos(int position);

    QImage m_bmpBackground;  // bitmap 130, the picture before the first SetPos
    CDC m_dcMem;             // the composed picture the window shows
    QFont m_font;            // 25 points, a heavy sans-serif CJK face
    int m_nMax = 0;          // progress maximum, set by the caller before each show
    RECT m_rcDesign{0, 0, kWidth, kHeight};
    std::string m_strFormat;  // one "%W.Pf" conversion receives the percentage
    // Until the link sets its first format the window greets in the language in use.
    bool m_bGreeting = true;
    std::string m_strText;  // the text the last SetPos drew

signals:
    // After every SetPos, with the position it drew.
    void Composed(int position);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Background, bar and text at the position last set, into m_dcMem.
    void Compose();
    // The background at the window's size and its screen's ratio, into m_dcBackground.
    void MakeBackground();
    void CentreOnOwner();
    void ApplyRoundedMask();

    CDC m_dcBackground;   // m_bmpBackground at the window's ratio, what Compose starts from
    int m_nPosition = 0;  // the position last set
    bool m_bDragging = false;
    QPoint m_dragOffset;  // from the press point to the window's corner, in screen pixels
};

// The one instance, on the UI thread; null until created and after it is gone.
extern CJinDuTiao* g_ProgressDlg;

// Creates g_ProgressDlg hidden with the main window as owner (once; later calls return it)
// and lets the link drive it through the progress sink. Call on the UI thread.
CJinDuTiao* CreateProgressWindow(QWidget* owner);
// Uninstalls the sink and destroys the window. Calls the link still had queued are dropped.
void DestroyProgressWindow();
