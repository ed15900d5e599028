#include "controls/ui/progress_window.h"

#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/control_support.h"
#include "controls/ui/window_placement.h"
#include "device/link/progress.h"
#include "platform/ui/qt_message_queue.h"
#include "text/lang_text.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <mutex>

CJinDuTiao* g_ProgressDlg = nullptr;

namespace {

constexpr int kOpacity = 220;        // of 255
constexpr double kCornerRadius = 5;  // 10 x 10 corner ellipses
constexpr double kFontPoints = 25;   // at 96 dots per inch
constexpr COLORREF kTextColour = RGB(255, 0, 0);
constexpr LangText kGreeting{"欢迎使用!", "歡迎使用!", "Welcome!"};

// A w x h picture at the ratio holding the background bitmap; black without it.
CDC PictureOf(const QImage& background, int w, int h, qreal ratio)
{
    CDC picture;
    picture.SelectStretched(background, w, h, ratio);
    if (picture.IsNull())
        picture.CreateBitmap(w, h, ratio);
    return picture;
}

}  // namespace

CJinDuTiao::CJinDuTiao(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Shown by the link while the user may be typing in a value box: the window showing
    // progress must not take the focus from the box (that would commit half-typed text).
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Platforms without window opacity show it opaque.
    setWindowOpacity(kOpacity / 255.0);

    m_font = MakeFont(QStringLiteral("黑体"), kFontPoints * 96 / 72, 0);
    m_bmpBackground = LoadBitmapResource(IDB_PROGRESS_BACK);
    MakeBackground();
    m_dcMem = m_dcBackground;

    CentreOnOwner();
    ApplyRoundedMask();
}

CJinDuTiao::~CJinDuTiao()
{
    if (g_ProgressDlg == this)
        g_ProgressDlg = nullptr;
}

void CJinDuTiao::SetPos(int position)
{
    const int max = m_nMax;
    const double percent = max > 0 ? std::clamp(position, 0, max) * 100.0 / max : 0.0;
    m_strText = FormatProgressText(m_bGreeting ? std::string(kGreeting.Get()) : m_strFormat, percent);
    m_nPosition = position;
    Compose();
    CentreOnOwner();
    update();
    emit Composed(position);
}

void CJinDuTiao::Compose()
{
    // Composed over a copy of the background at the screen's ratio, then handed to the paint:
    // the bar is stretched to it, the text is drawn at it.
    const int w = RectWidth(m_rcDesign), h = RectHeight(m_rcDesign);
    CDC composed = m_dcBackground;
    composed.BitBlt(0, 0, ProgressBarWidth(m_nPosition, m_nMax), h, LoadBitmapResource(IDB_PROGRESS_BAR), 0, 0);
    {
        QPainter p(&composed.Image());
        p.setFont(m_font);
        p.setPen(ColourFromRef(kTextColour));
        p.drawText(QRect(m_rcDesign.left, kTextTop, w, m_rcDesign.bottom - kTextTop),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(m_strText));
    }
    m_dcMem = composed;
}

bool CJinDuTiao::event(QEvent* e)
{
    if (IsScreenChange(e)) {
        // Made again at the ratio of the new screen.
        MakeBackground();
        if (m_strText.empty())
            m_dcMem = m_dcBackground;
        else
            Compose();
        update();
    }
    return QWidget::event(e);
}

void CJinDuTiao::MakeBackground() { m_dcBackground = PictureOf(m_bmpBackground, kWidth, kHeight, RatioOf(this)); }

void CJinDuTiao::CentreOnOwner()
{
    resize(kWidth, kHeight);
    if (parentWidget())
        CentreOverOwner(*this);
}

void CJinDuTiao::ApplyRoundedMask()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width(), height()), kCornerRadius, kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void CJinDuTiao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), m_dcMem.Image());
}

void CJinDuTiao::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ApplyRoundedMask();
}

void CJinDuTiao::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // A press anywhere drags the window: by the window manager where it offers that,
    // else by following the mouse until the button is released.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove())
        return;
    m_bDragging = true;
    m_dragOffset = e->globalPosition().toPoint() - pos();
}

void CJinDuTiao::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDragging && (e->buttons() & Qt::LeftButton))
        move(e->globalPosition().toPoint() - m_dragOffset);
    else
        QWidget::mouseMoveEvent(e);
}

void CJinDuTiao::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_bDragging = false;
    QWidget::mouseReleaseEvent(e);
}

void CJinDuTiao::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window; the link shows it again with its next operation.
    m_bDragging = false;
    CentreOnOwner();
    m_strFormat.clear();
    m_bGreeting = false;
    SetPos(0);
    QWidget::closeEvent(e);
}

namespace {

// Hands the link's calls to the window on the UI thread, in call order. The sink lives as
// long as the program, so a call racing with DestroyProgressWindow only finds no window.
class ProgressWindowSink final : public ProgressSink {
public:
    void SetWindow(CJinDuTiao* window)
    {
        // The weak pointer is made and read on the UI thread only; the link thread copies
        // the shared pointer that holds it.
        auto target = window ? std::make_shared<const QPointer<CJinDuTiao>>(window) : nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        m_target = std::move(target);
    }

    void Show(int max, const std::string& format) override
    {
        Queue([max, format](CJinDuTiao& w) {
            w.m_nMax = max;
            w.SetPos(0);  // still the previous format
            w.show();
            w.m_strFormat = format;
            w.m_bGreeting = false;
        });
    }

    void SetPos(int position) override
    {
        Queue([position](CJinDuTiao& w) { w.SetPos(position); });
    }

    void Hide() override
    {
        Queue([](CJinDuTiao& w) { w.hide(); });
    }

private:
    template <class Apply>
    void Queue(Apply apply)
    {
        std::shared_ptr<const QPointer<CJinDuTiao>> target;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            target = m_target;
        }
        if (!target)
            return;
        UiMessageQueue().Enqueue([target = std::move(target), apply = std::move(apply)] {
            if (CJinDuTiao* window = target->data())
                apply(*window);
        });
    }

    std::mutex m_lock;
    std::shared_ptr<const QPointer<CJinDuTiao>> m_target;
};

ProgressWindowSink& Sink()
{
    static ProgressWindowSink* sink = new ProgressWindowSink();
    return *sink;
}

}  // namespace

CJinDuTiao* CreateProgressWindow(QWidget* owner)
{
    if (g_ProgressDlg)
        return g_ProgressDlg;
    UiMessageQueue();  // the queue lives on this thread
    g_ProgressDlg = new CJinDuTiao(owner);
    Sink().SetWindow(g_ProgressDlg);
    SetProgressSink(&Sink());
    return g_ProgressDlg;
}

void DestroyProgressWindow()
{
    SetProgressSink(nullptr);
    Sink().SetWindow(nullptr);
    delete g_ProgressDlg;
    g_ProgressDlg = nullptr;
}
