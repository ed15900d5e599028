// CWinWIFI_User: the choice of a WiFi unit.
// Choosing one of the units that answered WiFi discovery: the list of their addresses; a
// double click (either button) on a row takes that unit and ends the dialog, and so does OK
// on the row selected in the list. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <cstdint>
#include <vector>

class QPushButton;
class QTableWidget;

class CWinWIFI_User : public CDialog {
    Q_OBJECT
public:
    explicit CWinWIFI_User(QWidget* parent = nullptr);
    ~CWinWIFI_User() override;

    // The chosen address (IPv4, host order). After the dialog ends, whatever its result, it
    // holds the unit double-clicked or selected when OK was pressed, or else the last one
    // listed (0 with an empty list).
    unsigned int m_nClientIp = 0;

    QTableWidget* ClientList() const { return m_listClients; }

protected:
    BOOL OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOK() override;

private:
    // A double click on the list at this row (-1: no row there).
    void OnNMDblclkClientList(int row);
    // The address of a listed row; a row past the list's end takes its last address.
    std::uint32_t AddressOfRow(int row) const;

    QPushButton* m_btnOk = nullptr;
    QTableWidget* m_listClients = nullptr;
    std::vector<std::uint32_t> m_clients;  // the addresses listed, in order
};

// "%d.%d.%d.%d" of an address, most significant byte first.
std::string FormatClientIp(std::uint32_t address);
