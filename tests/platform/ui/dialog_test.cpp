// Dialogs: modal runs end with EndDialog, Enter and Escape, and a dialog that ends while it
// initialises is never shown; Create embeds or owns without running a loop.
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Counts OnInitDialog calls; a non-negative endInInit makes the dialog end itself with that code
// while initialising, and -1 leaves it running.
class Probe : public CDialog {
public:
    int inits = 0;
    int endInInit = -1;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        if (endInInit >= 0)
            EndDialog(endInInit);
        return TRUE;
    }
};

// Installs the modal hook for one scope and clears it on destruction, so a hook never outlives the
// test or loop iteration that set it.
class HookGuard {
public:
    explicit HookGuard(CDialog::ModalHook hook) { CDialog::SetModalHookForTesting(std::move(hook)); }
    ~HookGuard() { CDialog::SetModalHookForTesting(nullptr); }
};

void Key(QWidget& w, int key)
{
    // Only a key press is sent, synchronously through sendEvent; no release follows.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

}  // namespace

TEST(Dialog, ModalRunsEndWithTheResultTheyWereGiven)
{
    struct Case {
        const char* name;
        std::function<void(CDialog&)> drive;
        int expected;
    };
    const Case cases[] = {
        {"EndDialog", [](CDialog& d) { d.EndDialog(42); }, 42},
        {"Escape", [](CDialog& d) { Key(d, Qt::Key_Escape); }, IDCANCEL},
        {"Enter", [](CDialog& d) { Key(d, Qt::Key_Return); }, IDOK},
        {"close box", [](CDialog& d) { d.close(); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        bool shownInLoop = false;
        // The hook runs inside DoModal; it first records that the dialog is visible and in its
        // modal loop, then ends the run the case's way.
        HookGuard guard([&](CDialog& d) {
            shownInLoop = d.isVisible() && d.IsModalRunning();
            c.drive(d);
        });
        Probe dlg;
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.name;
        EXPECT_TRUE(shownInLoop) << c.name;
        EXPECT_FALSE(dlg.isVisible()) << c.name;
        EXPECT_EQ(dlg.inits, 1) << c.name;
    }
}

TEST(Dialog, EndingWhileInitialisingIsNeverShown)
{
    bool hooked = false;
    HookGuard guard([&](CDialog&) { hooked = true; });
    Probe dlg;
    dlg.endInInit = 7;
    EXPECT_EQ(dlg.DoModal(), 7);
    // Flushes queued events so a deferred show or hook call would have run before the check.
    QApplication::processEvents();
    EXPECT_FALSE(hooked);
}

TEST(Dialog, CreateEmbedsAChildOrOwnsAPopupHidden)
{
    CDialog parent;
    Probe child, popup;
    // Create runs OnInitDialog once without a modal loop; a child becomes an embedded widget, a
    // popup a top-level window owned by the parent, and both start hidden.
    child.Create(&parent, CDialog::Style::Child);
    popup.Create(&parent, CDialog::Style::Popup);
    EXPECT_EQ(child.inits, 1);
    EXPECT_FALSE(child.isWindow());
    EXPECT_TRUE(popup.isWindow());
    EXPECT_EQ(popup.parentWidget(), &parent);
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.ShowWindow(SW_SHOW);
    EXPECT_TRUE(popup.IsWindowVisible());
    popup.close();  // a modeless window's close box hides it
    EXPECT_FALSE(popup.IsWindowVisible());
}
