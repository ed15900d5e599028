// CWinWIFI_User: the choice of a WiFi unit.
#include "pages/wifi/ui/wifi_unit_choice.h"

#include "device/wifi/wifi_clients.h"
#include "pages/common/dialog_units.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/wifi/wifi_choice_texts.h"
#include "text/text_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include <string>

std::string FormatClientIp(std::uint32_t address)
{
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

CWinWIFI_User::CWinWIFI_User(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    SetDialogSizeInUnits(this, 163, 110);
    SetWindowText(TXT_WIFI_TITLE.Get());

    m_btnOk = new QPushButton(QString::fromUtf8(Text(TXT_OK)), this);
    m_btnOk->setDefault(true);
    // Sizes are in dialog units, which SetDialogSizeInUnits and PlaceInDialogUnits convert for the
    // current font.
    PlaceInDialogUnits(m_btnOk, {73, 7, 50, 14});
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });

    // The table has no rows and one column until OnInitDialog fills it. Its cells cannot be
    // edited, and at most one row can be selected.
    m_listClients = new QTableWidget(0, 1, this);
    PlaceInDialogUnits(m_listClients, {7, 7, 149, 95});
    m_listClients->verticalHeader()->hide();
    m_listClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listClients->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events reach the viewport rather than the table itself, so the filter is installed
    // there to catch double clicks.
    m_listClients->viewport()->installEventFilter(this);
    // The button was laid out first and stays on top of the list, where the template puts it.
    m_btnOk->raise();
}

CWinWIFI_User::~CWinWIFI_User() = default;

BOOL CWinWIFI_User::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnOwner(this);
    raise();
    activateWindow();

    // Full-row selection and grid lines; one left-aligned column as wide as the list.
    m_listClients->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listClients->setShowGrid(true);
    auto* header = new QTableWidgetItem(QString::fromUtf8(TXT_WIFI_CLIENT_IP.Get()));
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_listClients->setHorizontalHeaderItem(0, header);
    m_listClients->horizontalHeader()->setStretchLastSection(true);
    // Any rows from an earlier opening are dropped before the list is filled again.
    m_listClients->clearContents();
    m_listClients->setRowCount(0);

    // The copy keeps row k matched to m_clients[k] even if the discovery list changes later.
    m_clients = GetWifiClients().addresses;
    m_listClients->setRowCount(static_cast<int>(m_clients.size()));
    for (std::size_t k = 0; k < m_clients.size(); ++k) {
        // Setting the address on every pass leaves the last listed one chosen by default. With an
        // empty list the value stays as it was, initially 0.
        m_nClientIp = m_clients[k];
        auto* item = new QTableWidgetItem(QString::fromStdString(FormatClientIp(m_clients[k])));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_listClients->setItem(static_cast<int>(k), 0, item);
    }
    return TRUE;
}

bool CWinWIFI_User::eventFilter(QObject* watched, QEvent* event)
{
    // A double click elsewhere, or with another button, goes on to CDialog.
    if (watched == m_listClients->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            // rowAt gives -1 below the last row, and OnNMDblclkClientList ignores that case.
            OnNMDblclkClientList(m_listClients->rowAt(mouse->position().toPoint().y()));
            // The event is consumed so that the table does not also handle the double click.
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

std::uint32_t CWinWIFI_User::AddressOfRow(int row) const
{
    // Callers must pass a row of at least 0 and a non-empty list, because size() - 1 would wrap
    // when empty. A larger row is clamped: with 3 addresses, row 5 takes index 2.
    return m_clients[std::min(static_cast<std::size_t>(row), m_clients.size() - 1)];
}

void CWinWIFI_User::OnNMDblclkClientList(int row)
{
    // A double click on empty space, or on an empty list, neither picks a unit nor closes the
    // dialog.
    if (row < 0 || m_clients.empty())
        return;
    m_nClientIp = AddressOfRow(row);
    EndDialog(IDOK);
}

void CWinWIFI_User::OnOK()
{
    // OK connects to the unit the user selected in the list, not to another one.
    const QModelIndexList selected = m_listClients->selectionModel()->selectedRows();
    // Unless exactly one row is selected, m_nClientIp keeps the last listed address set in
    // OnInitDialog.
    if (selected.size() == 1 && selected.front().row() >= 0 && !m_clients.empty())
        m_nClientIp = AddressOfRow(selected.front().row());
    // The dialog ends with IDOK whether or not a row was selected.
    EndDialog(IDOK);
}
