// The output-channel page on a stand-in main window: a 1279 x 728 message window with a
// background picture that records what the page sends and, like the main window, asks the
// page for the value of every WM_PAGE_VALUE while it is being sent. A plain widget under the
// page stands for the EQ page.
#pragma once

#include "controls/skins/ui/skin_painter.h"
#include "controls/ui/mem_dc.h"
#include "device/link/link_messages.h"
#include "pages/channel/ui/channel_page.h"
#include "pages/common/main_state.h"
#include "pages/page_messages.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct PageValue {
    int item;
    int value;
    friend bool operator==(const PageValue&, const PageValue&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const PageValue& v)
{
    return os << "{item " << v.item << ", value " << v.value << "}";
}

class MainStandIn : public RecordingParent {
public:
    MainStandIn() : RecordingParent(1279, 728)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        resize(1279, 728);
        m_back.CreateBitmap(1279, 728);
        QPainter p(&m_back.Image());
        QLinearGradient g(0, 0, 0, 728);
        g.setColorAt(0, SkinColours::Page.lighter(130));
        g.setColorAt(1, SkinColours::Page);
        p.fillRect(QRect(0, 0, 1279, 728), g);
        p.fillRect(QRect(0, 0, 1279, 30), SkinColours::Face.darker(130));
        p.setPen(SkinColours::FaceBorder);
        p.drawRect(QRect(4, 134, 226, 352));     // left column panel
        p.drawRect(QRect(240, 134, 1034, 590));  // EQ page area
    }

    CDC* Back() { return &m_back; }
    CWinChan* page = nullptr;
    std::vector<PageValue> values;

    std::vector<PageValue> TakeValues()
    {
        auto out = std::move(values);
        values.clear();
        return out;
    }
    // The messages of one number seen so far.
    std::vector<Notification> Seen(UINT msg) const
    {
        std::vector<Notification> out;
        for (const Notification& n : seen)
            if (n.msg == msg)
                out.push_back(n);
        return out;
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_PAGE_VALUE && page)
            values.push_back({static_cast<int>(lParam), page->GetItemValue(static_cast<int>(lParam))});
        return RecordingParent::OnMessage(msg, wParam, lParam);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_back.Image()); }

private:
    CDC m_back;
};

// The page as the main window sets it up: background and page id before Create, shown,
// moved to (0, 30) at 1279 x 456, re-texted and channel 0 selected.
class WinChanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Language = LANG_EN;
        for (int& g : g_LinkGroup)
            g = 0;
        main = MakeMain();
        eqPage = new QWidget(main.get());
        eqPage->setGeometry(0, 130, 1279, 598);
        page = std::make_unique<CWinChan>();
        main->page = page.get();
        page->m_pBackDC = main->Back();
        page->m_nPageId = static_cast<int>(CHANNEL_PAGE_ID);
        page->Create(main.get(), CDialog::Style::Child);
        page->ShowWindow(SW_SHOW);
        main->show();
        page->MoveWindow(0, 30, 1279, 456);
        QApplication::processEvents();
        for (int item = 0; item <= CHAN_TEXT_ITEM_LAST; ++item)
            page->RefreshText(item);
        page->OnSelectChannel(0, 0);
        QApplication::processEvents();
        main->seen.clear();
        main->values.clear();
    }

    // The stand-in main window; a test suite may give one that answers more.
    virtual std::unique_ptr<MainStandIn> MakeMain() { return std::make_unique<MainStandIn>(); }

    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        CWinChan::SetTypeMenuHookForTesting(nullptr);
        for (int& g : g_LinkGroup)
            g = 0;
        page.reset();
        main.reset();
    }

    // A left click in the middle of an image button; its notification is posted, so the
    // page handles it when events are pumped.
    HWND Page() const { return page->GetSafeHwnd(); }
    // The page as it shows inside the stand-in main window.
    QImage Shot() const { return main->grab().toImage(); }
    static void SaveShot(const QImage& image, const char* name)
    {
        QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
        EXPECT_TRUE(image.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name)));
    }

    std::unique_ptr<MainStandIn> main;
    QWidget* eqPage = nullptr;
    std::unique_ptr<CWinChan> page;
};
