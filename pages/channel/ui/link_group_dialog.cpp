// CJointCH: the link-group editor.
#include "pages/channel/ui/link_group_dialog.h"

#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"
#include "pages/common/ui/dialog_frame.h"
#include "text/text_table.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Converts dialog units with the reference base units 6 x 13 of dialog_units.h, truncating. For
// example, Dlu(7, 215, 50, 14) gives x 10, y 349, width 75 and height 22.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

QString Str(TextId id) { return QString::fromUtf8(Text(id)); }

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Draws one numbered channel: a white disc ringed in the given pen at width 2, its number centred
// in black.
void DrawCircle(QPainter& p, const RECT& r, int number, const QColor& pen)
{
    p.setPen(QPen(pen, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(r.left, r.top, RectWidth(r), RectHeight(r)));
    p.setPen(Qt::black);
    p.drawText(QRect(r.left, r.top, RectWidth(r), RectHeight(r)), Qt::AlignCenter | Qt::TextSingleLine,
               QString::number(number));
}

}  // namespace

CJointCH::CJointCH(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Joint"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_btnOk = new QPushButton(this);
    m_btnOk->setGeometry(Dlu(7, 215, 50, 14));
    m_btnOk->setAutoDefault(false);
    m_btnCancel = new QPushButton(this);
    m_btnCancel->setGeometry(Dlu(285, 215, 50, 14));
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    const QRect size = Dlu(0, 0, 342, 236);
    resize(size.width(), size.height());
}

CJointCH::~CJointCH() = default;

BOOL CJointCH::OnInitDialog()
{
    CDialog::OnInitDialog();
    raise();
    activateWindow();
    // The circles are placed from the size the constructor set, before the dialog is centred on
    // its owner.
    PlaceCircles(width(), height());
    CenterOnOwner(this);
    m_btnOk->setText(Str(TXT_OK));
    m_btnCancel->setText(Str(TXT_EXIT));
    return TRUE;
}

QImage CJointCH::Render() const
{
    // At the screen's device-pixel ratio: the numbers are drawn as sharp as it shows them.
    QImage image = NewPicture(width(), height(), RatioOf(this), QColor(0xF0, 0xF0, 0xF0));
    if (image.isNull())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRed, 3));
    // The lines from each head to its members are drawn first, so the circles painted after them
    // cover the line ends.
    for (const auto& [head, member] : Links())
        p.drawLine(QPoint(CentreX(m_rcCircle[head]), CentreY(m_rcCircle[head])),
                   QPoint(CentreX(m_rcCircle[member]), CentreY(m_rcCircle[member])));
    const int n = Count();
    for (int e = 0; e < n; ++e)
        DrawCircle(p, m_rcCircle[e], e + 1, kRed);
    // The current channel's circle is painted again, in blue, over its red one.
    if (HasCurrent())
        DrawCircle(p, m_rcCircle[m_nCurrent - 1], m_nCurrent, kBlue);
    return image;
}

void CJointCH::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CJointCH::mouseReleaseEvent(QMouseEvent* event)
{
    // A left-button release joins the channel under the cursor and a right-button press takes it
    // out. The dialog repaints only when Join or Leave reports a change.
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        if (Join(at.x(), at.y()))
            update();
    }
    CDialog::mouseReleaseEvent(event);
}

void CJointCH::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->position().toPoint();
        if (Leave(at.x(), at.y()))
            update();
    }
    CDialog::mousePressEvent(event);
}

// Accepts decides the result, so groups it refuses end the dialog as a cancel and the caller keeps
// the old groups.
void CJointCH::OnBnClickedOk() { EndDialog(Accepts() ? IDOK : IDCANCEL); }
