#include "controls/ui/mem_dc.h"
#include "controls/ui/value_box.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 5024;
using Seen = std::vector<Notification>;

class ValueBoxWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg.show();
        box.Create(&dlg, RECT{103, 109, 151, 129}, kId);
        box.SetTextStyle(12, QStringLiteral("DejaVu Sans"), 0xFAFAFF);
        box.SetIndex(4);
        box.SetRange(-600, 0);
        box.SetDivisor(10);
        box.SetFormat(QStringLiteral("%0.1fdB"));
        box.SetDisplayType(DISPLAY_OFF_AT_MIN);
        box.SetRawValue(-205);
        box.Compose();
    }

    void Type(const QString& text) { ev::Type(box.Edit(), text); }

    RecordingParent dlg;
    CMy_Edit_0 box;
};

TEST_F(ValueBoxWidget, ShowsTheFormattedValueInTheEditAndThePicture)
{
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-20.5dB"));
    const QImage& picture = box.ComposedImage();
    EXPECT_EQ(ev::Rgb(picture, 0, 0), 0x6F7279u) << "frame in the border colour";
    EXPECT_EQ(ev::Rgb(picture, 1, 1), 0x33363Du) << "normal background";
    box.SetRawValue(50);  // written by a dialog outside the range
    box.Compose();
    EXPECT_EQ(box.RawValue(), 0);
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("0.0dB"));
    box.SetRawValue(-600);
    box.Compose();
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("OFF"));
}

TEST_F(ValueBoxWidget, WheelStepsFromTheTypedValue)
{
    ev::Wheel(box.Edit(), 120);
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -204}})) << "sent during the wheel";
    Type(QStringLiteral("-30"));
    ev::Wheel(box.Edit(), -120);
    ev::Wheel(box.Edit(), 0);  // no vertical step: ignored
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -301}}));
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-30.1dB"));
    // A step against the end of the range changes nothing and reports nothing.
    box.SetValue(0.0);
    ev::Wheel(box.Edit(), 120);
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(box.RawValue(), 0);
}

TEST_F(ValueBoxWidget, EnterAndArrowKeysCommitTheTypedText)
{
    Type(QStringLiteral("-12.3"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    Type(QStringLiteral("-12.3dB"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Up));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Down));
    Type(QStringLiteral("99"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Enter));
    Type(QStringLiteral("OFF"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -123}, {kId, 4, -122}, {kId, 4, -123}, {kId, 4, 0}, {kId, 4, -600}}));
    ev::Key(box.Edit(), Qt::Key_5);  // other keys go on to the edit
    EXPECT_TRUE(dlg.seen.empty());
    // Enter, and a step against the end of the range, on the value as shown report nothing:
    // the page may store more than the box shows.
    box.SetValue(0.0);
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Up));
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Down));
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -1}}));
    Type(QStringLiteral("0"));  // typed, even as the value it holds: the user's commit
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, 0}}));
}

// Taking the focus is no edit, however it comes: the box tells its page where the user is,
// and its parent hears of nothing. Leaving commits only what the user typed.
TEST_F(ValueBoxWidget, TakingTheFocusReportsNothingAndLeavingCommitsOnlyTypedText)
{
    int taken = 0;
    box.onFocusTaken = [&taken] { ++taken; };
    for (const Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason,
                                         Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        ev::Focus(box.Edit(), true, reason);
        EXPECT_EQ(box.Focused(), 1);
        ev::Focus(box.Edit(), false, reason);
    }
    EXPECT_EQ(taken, 5);
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(box.RawValue(), -205);

    ev::Focus(box.Edit(), true);
    box.Redraw();
    box.Compose();
    EXPECT_EQ(ev::Rgb(box.ComposedImage(), 1, 1), 0x000000u) << "focused background";
    // A value the dialog wrote while the box had the focus, not yet drawn: leaving keeps it.
    box.SetRawValue(-300);
    ev::Focus(box.Edit(), false);
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(box.RawValue(), -300);
    ev::Focus(box.Edit(), true);
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-30.0dB")) << "the focus shows the value it has";
    Type(QStringLiteral("-7"));
    ev::Focus(box.Edit(), false);
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -70}}));
    EXPECT_EQ(box.Focused(), 0);
}

// What the user is typing stays theirs while the box is shown again: a value arriving for it,
// a layout pass and a click on its frame update the stored value and the picture, not the
// typed text. Enter then commits what was typed.
TEST_F(ValueBoxWidget, TypedTextSurvivesAShownValueALayoutPassAndAClickOnTheFrame)
{
    struct Case {
        const char* name;
        std::function<void()> happen;
        int rawAfter;  // the stored value the box holds afterwards
    };
    const Case cases[] = {
        {"a value shown again", [this] { box.SetValue(-30.0); }, -300},
        {"a value written by the page", [this] { box.SetRawValue(-300); }, -300},
        {"a resize", [this] { box.resize(box.width() + 6, box.height() + 2); }, -205},
        {"a click on the frame",
         [this] {
             ev::Press(&box, QPoint(0, 0));
             ev::Release(&box, QPoint(0, 0));
         },
         -205},
        {"a new text style", [this] { box.SetTextStyle(13, QStringLiteral("DejaVu Sans"), 0xFAFAFF); }, -205},
    };
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetRawValue(-205);
        box.Edit()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box.Edit()->hasFocus());
        dlg.Take();
        Type(QStringLiteral("-7.5"));

        c.happen();
        ev::Pump(2);  // the box paints (and so composes) again
        box.Compose();
        EXPECT_EQ(box.RawValue(), c.rawAfter) << "the stored value follows";
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5")) << "the typed text stays";
        EXPECT_TRUE(box.Edit()->isModified());
        EXPECT_TRUE(dlg.seen.empty()) << "nothing committed yet";

        EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
        EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -75}})) << "Enter commits what was typed";
        EXPECT_EQ(box.RawValue(), -75);
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("-7.5dB"));
        box.Edit()->clearFocus();
    }

    // Leaving commits what was typed as well; without typed text a shown value is shown.
    box.Edit()->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("-9"));
    box.SetValue(-30.0);
    box.Edit()->clearFocus();
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -90}}));
    box.Edit()->setFocus(Qt::MouseFocusReason);
    box.SetValue(-30.0);
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-30.0dB"));
    box.Edit()->clearFocus();
    EXPECT_TRUE(dlg.seen.empty());
}

// Escape cancels typing: the edit shows the box's value again and nothing is committed, then
// or when the box is left. Without typed text Escape goes on to the window.
TEST_F(ValueBoxWidget, EscapeCancelsTypedTextAndOtherwiseGoesOnToTheWindow)
{
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    box.Edit()->setFocus(Qt::MouseFocusReason);
    dlg.Take();
    Type(QStringLiteral("-7"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Escape)) << "consumed by the box";
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-20.5dB"));
    EXPECT_FALSE(box.Edit()->isModified());
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    box.Edit()->clearFocus();
    EXPECT_TRUE(dlg.seen.empty()) << "nothing committed";
    EXPECT_EQ(box.RawValue(), -205);

    box.Edit()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ev::Key(box.Edit(), Qt::Key_Escape)) << "on to the window";
    // The real edit still commits.
    Type(QStringLiteral("-7"));
    EXPECT_TRUE(ev::Key(box.Edit(), Qt::Key_Return));
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -70}}));
}

TEST_F(ValueBoxWidget, ABoxThatCannotBeEditedIgnoresInputAndFocus)
{
    box.SetEditable(false);
    box.Compose();
    const QColor border = QColor::fromRgb(box.ComposedImage().pixel(0, 0));
    EXPECT_NE(ev::Rgb(box.ComposedImage(), 0, 0), 0x6F7279u) << "dimmed";
    EXPECT_NEAR(border.red(), (0x33 * 0xA0 + 0x6F * 0x5F) / 255, 2);
    ev::Wheel(box.Edit(), 120);
    EXPECT_FALSE(ev::Key(box.Edit(), Qt::Key_Up));
    ev::Press(box.Edit(), QPoint(5, 5));
    ev::Press(&box, QPoint(0, 0));
    EXPECT_TRUE(dlg.seen.empty());
    ev::Focus(box.Edit(), true);
    box.Edit()->setText(QStringLiteral("-1"));  // not the user's: the edit takes no typing
    ev::Focus(box.Edit(), false);
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(box.RawValue(), -205);
}

// A locked page writes m_bEditable 0: the box is then passed over by Tab and clicks, and no
// key, paste or wheel reaches it, whether or not it was repainted after the lock.
TEST_F(ValueBoxWidget, ABoxThatCannotBeEditedTakesNoFocusAndNoInput)
{
    QLineEdit before(&dlg), after(&dlg);
    before.setGeometry(10, 109, 80, 20);
    after.setGeometry(160, 109, 80, 20);
    QWidget::setTabOrder(&before, box.Edit());
    QWidget::setTabOrder(box.Edit(), &after);
    before.show();
    after.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    before.setFocus();
    dlg.Take();  // the activation may have focused the box first
    QApplication::clipboard()->setText(QStringLiteral("7"));

    for (const bool repainted : {true, false}) {
        SCOPED_TRACE(repainted ? "repainted after the lock" : "not repainted yet");
        box.SetEditable(true);
        box.Compose();
        before.setFocus();
        box.SetEditable(false);
        if (repainted)
            box.Compose();

        QTest::keyClick(&before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &after) << "Tab passes over the box";
        QTest::keyClick(&after, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), &before) << "so does Shift+Tab";
        QTest::mouseClick(box.Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseDClick(box.Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(QApplication::focusWidget(), &before) << "a click gives it no focus";

        QTest::keyClicks(box.Edit(), QStringLiteral("5"));
        QTest::keySequence(box.Edit(), QKeySequence::SelectAll);
        QTest::keySequence(box.Edit(), QKeySequence::Paste);
        QTest::keyClick(box.Edit(), Qt::Key_Up);
        QTest::keyClick(box.Edit(), Qt::Key_Return);
        ev::Wheel(box.Edit(), 120);
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("-20.5dB"));
        QTest::keyClick(&before, Qt::Key_Tab);
        EXPECT_EQ(dlg.seen, Seen{}) << "nothing stored or notified";
        EXPECT_EQ(box.RawValue(), -205);
        dlg.Take();
    }

    // Editable again, it takes the focus from Tab and the typed value on leaving.
    box.SetEditable(true);
    box.Compose();
    before.setFocus();
    QTest::keyClick(&before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.Edit());
    QTest::keyClicks(box.Edit(), QStringLiteral("-5"));
    QTest::keyClick(box.Edit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &after);
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -50}}));
}

// Counts the key presses that pass through it.
class KeyWatcher : public QObject {
public:
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        keys += e->type() == QEvent::KeyPress;
        return false;
    }
};

// A page's boxes get their edits only when the user comes to them: until then the box holds
// the edit's place in the focus chain, steps with the wheel and shows its value itself.
TEST_F(ValueBoxWidget, TheEditIsMadeWhenTheBoxFirstTakesTheFocus)
{
    QLineEdit before(&dlg), after(&dlg);
    before.setGeometry(10, 109, 80, 20);
    after.setGeometry(160, 109, 80, 20);
    CMy_Edit_0 locked;
    locked.Create(&dlg, RECT{103, 140, 151, 160}, kId + 1);
    locked.SetEditable(false);
    locked.Compose();
    QWidget::setTabOrder(&before, &box);
    QWidget::setTabOrder(&box, &locked);
    QWidget::setTabOrder(&locked, &after);
    KeyWatcher page;
    box.WatchEdit(&page);
    before.show();
    after.show();
    locked.show();
    EXPECT_FALSE(box.HasEdit());

    ev::Wheel(&box, 120);
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -204}})) << "the wheel steps the shown value";
    EXPECT_FALSE(box.HasEdit());

    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    before.setFocus();
    dlg.Take();
    QTest::keyClick(&before, Qt::Key_Tab);
    ASSERT_TRUE(box.HasEdit());
    EXPECT_EQ(QApplication::focusWidget(), box.Edit());
    EXPECT_EQ(box.Edit()->text(), QStringLiteral("-20.4dB"));
    EXPECT_TRUE(dlg.Take().empty()) << "taking the focus reports nothing";
    QTest::keyClick(box.Edit(), Qt::Key_Up);
    EXPECT_EQ(page.keys, 1) << "a watcher given before the edit was made";
    EXPECT_EQ(dlg.Take(), (Seen{{kId, 4, -203}}));

    QTest::keyClick(box.Edit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &after) << "the edit sits where the box was; the locked box is passed";
    EXPECT_FALSE(locked.HasEdit());
    QTest::keyClick(&after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box.Edit());
    QTest::keyClick(box.Edit(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &before);
    EXPECT_TRUE(dlg.Take().empty());
}

TEST_F(ValueBoxWidget, EmptyFormatShowsAnEmptyBox)
{
    box.SetFormat(QString());
    box.Compose();
    EXPECT_TRUE(box.Edit()->text().isEmpty());
}

TEST_F(ValueBoxWidget, DelayBoxesTakeMillisecondsAndPaintWhileHidden)
{
    CMy_Edit_0 delay;
    delay.Create(&dlg, RECT{54, 432, 102, 452}, 6024);
    delay.hide();
    delay.SetRange(0, 960);
    delay.SetFormat(QStringLiteral("%0.2f"));
    delay.SetDisplayType(DISPLAY_SAMPLES_CM);
    delay.SetValue(1.0);  // one millisecond
    EXPECT_EQ(delay.RawValue(), 48);
    EXPECT_EQ(delay.Edit()->text(), QStringLiteral("34.60"));
    EXPECT_DOUBLE_EQ(delay.GetValue(), 1.0005);
    CMemDcClass page;
    page.Create(nullptr, 0, 0, 200, 500);
    delay.PaintTo(&page.m_dc);
    EXPECT_EQ(page.m_dc.GetPixelRgb(54, 432), 0x6F7279u);

    CMy_Edit_0 empty;
    empty.Create(&dlg, RECT{0, 0, 0, 0}, 1);
    empty.PaintTo(&page.m_dc);
    EXPECT_TRUE(empty.ComposedImage().isNull());
}

// The edit draws itself only while the user types into it: otherwise what the box shows on
// screen is its own picture, and the edit takes the box's font and colours with the focus.
TEST_F(ValueBoxWidget, TheEditDrawsOnlyWhileItHasTheFocus)
{
    QLineEdit elsewhere(&dlg);
    elsewhere.setGeometry(10, 10, 60, 20);
    elsewhere.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    elsewhere.setFocus();  // the activation may have focused the box first
    box.Compose();
    const QImage resting = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(resting, box.ComposedImage().convertToFormat(QImage::Format_RGB32)) << "the box's picture, text and all";

    box.Edit()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box.Edit()->hasFocus());
    EXPECT_EQ(box.Edit()->font(), box.Font());
    box.Compose();  // the focused look
    EXPECT_EQ(box.Edit()->palette().color(QPalette::Base).rgb() & 0xFFFFFFu, 0x000000u) << "focused background";
    EXPECT_EQ(box.Edit()->palette().color(QPalette::Text).rgb() & 0xFFFFFFu, 0xFFFAFAu) << "the box's text colour";
    box.Edit()->selectAll();
    const QImage typing = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(typing, box.ComposedImage().convertToFormat(QImage::Format_RGB32)) << "the edit, with its selection";

    elsewhere.setFocus();
    box.Compose();
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32),
              box.ComposedImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
