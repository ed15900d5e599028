// The fence the lock puts round the clipped part of a page: a fenced control takes no focus,
// key, wheel or click, however they come (Tab, a focus given in code, a control made later),
// what was typed into it is dropped, and the part left open works as before.
#include "pages/common/ui/input_fence.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using ev::CentreIn;
using ev::ClickAt;
using ev::KeyToWindow;
using ev::WheelAt;

struct Counting : QLineEdit {
    using QLineEdit::QLineEdit;
    int wheels = 0;
    void wheelEvent(QWheelEvent* e) override
    {
        ++wheels;
        e->accept();
    }
};

}  // namespace

TEST(InputFence, AFencedControlTakesNoFocusKeyWheelOrClickAndWhatWasTypedIsDropped)
{
    QWidget top;
    top.resize(400, 200);
    QWidget page(&top);  // the page: a strip at its top stays open
    page.setGeometry(0, 0, 400, 200);
    page.setFocusPolicy(Qt::ClickFocus);
    QLineEdit open(&page);
    open.setGeometry(10, 5, 100, 20);
    Counting outside(&page);
    outside.setGeometry(10, 60, 100, 20);
    QPushButton button(QStringLiteral("B"), &page);
    button.setGeometry(150, 60, 80, 24);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QWidget holder(&page);  // makes its edit only when first used, as a value box does
    holder.setGeometry(250, 60, 100, 20);
    const QRegion strip(0, 0, 400, 30);
    top.show();
    QApplication::setActiveWindow(&top);

    // The user types into the control outside the strip, then the fence goes up.
    outside.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(outside.hasFocus());
    KeyToWindow(top, Qt::Key_1);
    ASSERT_TRUE(outside.isModified());
    FenceOutside(page, strip);
    EXPECT_FALSE(outside.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), &page) << "the focus behind the fence goes to the page";
    EXPECT_FALSE(outside.isModified()) << "what was typed is dropped, not committed when the focus leaves";
    EXPECT_TRUE(IsFenced(outside));
    EXPECT_FALSE(IsFenced(open));

    // Every way in: a focus given in code, Tab around the window, clicks and the wheel.
    outside.setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(outside.hasFocus());
    auto* later = new QLineEdit(&holder);
    later->setGeometry(0, 0, 100, 20);
    later->show();
    later->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(later->hasFocus()) << "a control made behind the fence is behind it too";
    for (int i = 0; i < 8; ++i) {
        KeyToWindow(top, i % 2 ? Qt::Key_Tab : Qt::Key_Backtab);
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(!focus || !IsFenced(*focus)) << "Tab reached " << focus->metaObject()->className();
    }
    ClickAt(top, CentreIn(top, button));
    WheelAt(top, CentreIn(top, outside));
    ClickAt(top, CentreIn(top, outside));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(outside.wheels, 0);
    EXPECT_FALSE(outside.hasFocus());
    EXPECT_EQ(outside.text(), QStringLiteral("1"));

    // The strip works as before.
    ClickAt(top, CentreIn(top, open));
    EXPECT_TRUE(open.hasFocus());
    KeyToWindow(top, Qt::Key_1);
    EXPECT_EQ(open.text(), QStringLiteral("1"));

    // Lifted, everything takes input again.
    LiftFence(page);
    EXPECT_FALSE(IsFenced(outside));
    ClickAt(top, CentreIn(top, button));
    EXPECT_EQ(clicks, 1);
    WheelAt(top, CentreIn(top, outside));
    EXPECT_EQ(outside.wheels, 1);
    later->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(later->hasFocus());
}
