// What the main window and the windows it opens say, as a person reads them: the paused
// link, Qt's own words in the file dialogs, the folder they open in, the titles of open
// link windows and the About box after a language switch. No unit is on the cable.
#include "app/commands.h"
#include "app/ui/about_dlg.h"
#include "controls/ui/control_support.h"
#include "pages/common/page_faces.h"
#include "platform/file_dialog_folder.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <fstream>
#include <regex>

namespace {

using namespace apptest;

constexpr const char* kLangTags[] = {"zh_cn", "zh_tw", "en"};  // by LANG_*

class MainWindowWords : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hid.Unplug();
        const char* home = std::getenv("HOME");
        savedHome = home ? home : "";
        homeWasSet = home != nullptr;
        std::filesystem::create_directories(root / "home");
        setenv("HOME", (root / "home").c_str(), 1);
        RememberChosenFile("");
    }
    void TearDown() override
    {
        RememberChosenFile("");
        if (homeWasSet)
            setenv("HOME", savedHome.c_str(), 1);
        else
            unsetenv("HOME");
        MainWindowTest::TearDown();
    }
    static void SwitchTo(COrvanDlg& w, int lang)
    {
        w.OnCommand(ID_LANG_SIMPLIFIED + lang);
        Settle();
    }
    // The connection button as drawn in the whole window.
    static QImage ConnectionPicture(COrvanDlg& w)
    {
        const QWidget& b = w.m_btnTop[TB_CONNECTION];
        return w.grab().toImage().copy(b.geometry());
    }

    std::string savedHome;
    bool homeWasSet = false;
};

// A paused link says so, and that a click connects, in every language and whole in the
// button; a missing unit still reads "unconnected".
TEST_F(MainWindowWords, APausedLinkReadsDifferentlyFromAMissingUnit)
{
    Run([&](COrvanDlg& w) {
        Settle();
        CGDI_Button& button = w.m_btnTop[TB_CONNECTION];
        for (int lang : {LANG_EN, LANG_ZH_CN, LANG_ZH_TW}) {
            SwitchTo(w, lang);
            ASSERT_EQ(Caption(button), Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, lang));
            const QImage unconnected = ConnectionPicture(w);
            Click(button, 30);
            ASSERT_EQ(g_LinkPause.load(), 1);
            EXPECT_EQ(Caption(button), Text(TXT_CONNECTION, CONNECTION_PAUSED, lang));
            EXPECT_NE(Caption(button), Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, lang));
            const QImage paused = ConnectionPicture(w);
            EXPECT_NE(paused, unconnected) << "the button looks the same paused as without a unit";
            if (lang == LANG_EN) {
                EXPECT_EQ(Caption(button), "click to connect");
            }
            const QFont face = MakeFont(PageUiFace(), 12 * w.m_dScale, 0);
            EXPECT_LE(QFontMetrics(face).horizontalAdvance(QString::fromStdString(Caption(button))), button.width())
                << "the caption is cut: " << Caption(button);
            // Pictures to look at: the window, and the button three times as large.
            const std::string tag = std::string("_") + kLangTags[lang];
            SaveShot(w, ("main_window_paused" + tag + ".png").c_str());
            EXPECT_TRUE(paused.scaled(paused.size() * 3)
                            .save(QString::fromStdString(ORVAN_TEST_OUTPUT_DIR "/connection_paused" + tag + ".png")));
            EXPECT_TRUE(
                unconnected.scaled(unconnected.size() * 3)
                    .save(QString::fromStdString(ORVAN_TEST_OUTPUT_DIR "/connection_unconnected" + tag + ".png")));
            // A switch while paused keeps it paused, in the new language.
            const int other = (lang + 1) % LANG_COUNT;
            SwitchTo(w, other);
            EXPECT_EQ(Caption(button), Text(TXT_CONNECTION, CONNECTION_PAUSED, other));
            // A link state arriving while paused does not take the word away.
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED);
            EXPECT_EQ(Caption(button), Text(TXT_CONNECTION, CONNECTION_PAUSED, other));
            SwitchTo(w, lang);
            Click(button, 30);  // resume: the next connection reads the unit as before
            ASSERT_EQ(g_LinkPause.load(), 0);
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_LINK_STATE, LINK_STATE_DISCONNECTED);
            EXPECT_EQ(Caption(button), Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, lang));
        }
    });
}

// The real file dialogs in Chinese: Qt's own column names, and its own "file not found" box
// with its button, are Chinese too; back in English they are English again. "All the files"
// shows a file without a dot, and the dialogs open in the home folder, then where the last
// file was chosen.
TEST_F(MainWindowWords, FileDialogsSpeakTheLanguageAndOpenWhereTheUserWas)
{
    unitWithoutLink = true;
    namespace fs = std::filesystem;
    const fs::path scenes = root / "scenes";
    fs::create_directories(scenes);
    std::ofstream(scenes / "car.kvb") << "x";
    std::ofstream(scenes / "notes") << "x";
    SetLanguage(LANG_ZH_CN);

    struct Seen {
        QString folder, header, warning;
        QStringList buttons, filters, shown;
    };
    // Opens the dialog of a file command and reads it. With a name given (one that is not
    // there) it types the name, takes it, reads Qt's box about it and closes both; without
    // one it cancels, after listing what "All the files" shows when asked to.
    auto fileDialog = [&](COrvanDlg& w, int command, const QString& missing, bool list = false) {
        Seen seen;
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* tree = dialog ? dialog->findChild<QTreeView*>() : nullptr;
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!tree || !name) {
                ADD_FAILURE() << "no file dialog with a file list and a name field";
                if (modal)
                    modal->close();
                return;
            }
            seen.folder = dialog->directory().absolutePath();
            seen.filters = dialog->nameFilters();
            seen.header = tree->model()->headerData(0, Qt::Horizontal).toString();
            if (missing.isEmpty()) {
                if (list) {
                    dialog->selectNameFilter(seen.filters.back());
                    WaitUntil([&] { return tree->model()->rowCount(tree->rootIndex()) >= 2; }, 5000);
                    for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r)
                        seen.shown << tree->model()->index(r, 0, tree->rootIndex()).data().toString();
                }
                dialog->reject();
                return;
            }
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box) {
                    seen.warning = box->text();
                    for (QAbstractButton* b : box->buttons())
                        seen.buttons << b->text();
                    box->accept();
                } else {
                    ADD_FAILURE() << "no box about the missing file";
                }
                QTimer::singleShot(30, dialog, &QFileDialog::reject);
            });
            name->setText(missing);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        w.OnCommand(command);
        return seen;
    };

    Run([&](COrvanDlg& w) {
        Settle();
        Seen zh = fileDialog(w, ID_SAVE_SCENE_FILE, QString());
        EXPECT_EQ(zh.folder.toStdString(), (root / "home").string()) << "at first the home folder";
        EXPECT_EQ(zh.header.toStdString(), "名称");
        EXPECT_EQ(zh.filters, (QStringList{QStringLiteral("默认文件(*.kvb)"), QStringLiteral("所有文件 (*)")}));

        // A file chosen in another folder: the next dialog opens there.
        COrvanDlg::SetFileDialogHookForTesting([&](const COrvanDlg::FileDialogRequest&) {
            return std::optional<std::string>((scenes / "a.kvs").string());
        });
        w.OnCommand(ID_SAVE_MACHINE_SCENE);
        COrvanDlg::SetFileDialogHookForTesting(nullptr);
        for (auto& slot : g_LinkRequest)
            slot = 0;

        zh = fileDialog(w, ID_SAVE_SCENE_FILE, QString(), true);
        EXPECT_EQ(zh.folder.toStdString(), scenes.string());
        EXPECT_TRUE(zh.shown.contains(QStringLiteral("notes"))) << zh.shown.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(zh.shown.contains(QStringLiteral("car.kvb")));

        zh = fileDialog(w, ID_LOAD_SCENE_FILE, QStringLiteral("gone.kvb"));
        EXPECT_EQ(zh.folder.toStdString(), scenes.string());
        EXPECT_EQ(zh.warning.toStdString(), "gone.kvb\n文件未找到。\n请检查指定的文件名是否正确。");
        EXPECT_EQ(zh.buttons, QStringList{QStringLiteral("确定")});
        EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 0) << "nothing chosen";

        SwitchTo(w, LANG_ZH_TW);
        const Seen tw = fileDialog(w, ID_LOAD_SCENE_FILE, QStringLiteral("gone.kvb"));
        EXPECT_EQ(tw.header.toStdString(), "名稱");
        EXPECT_EQ(tw.buttons, QStringList{QStringLiteral("確定")});
        SwitchTo(w, LANG_EN);
        const Seen en = fileDialog(w, ID_LOAD_SCENE_FILE, QStringLiteral("gone.kvb"));
        EXPECT_EQ(en.header.toStdString(), "Name");
        EXPECT_EQ(en.warning.toStdString(),
                  "gone.kvb\nFile not found.\nPlease verify the correct file name was given.");
        EXPECT_EQ(en.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(en.filters,
                  (QStringList{QStringLiteral("The default file(*.kvb)"), QStringLiteral("All the files (*)")}));
    });
}

// The file dialogs' list shows each file's size, type and date whole at the dialog's first
// size, in every language, and leaves room for the file's name.
TEST_F(MainWindowWords, FileDialogColumnsShowTheirTextsWhole)
{
    namespace fs = std::filesystem;
    const fs::path scenes = root / "scenes";
    fs::create_directories(scenes);
    const std::string longName = "front stage with the new tweeters.kvb";
    std::ofstream(scenes / longName) << std::string(123456, 'x');
    std::ofstream(scenes / "b.kvb") << "x";
    RememberChosenFile((scenes / "b.kvb").string());  // the dialogs open there
    hid.Plug();
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitConnected(w));
        for (int lang : {LANG_ZH_CN, LANG_ZH_TW, LANG_EN}) {
            SwitchTo(w, lang);
            QStringList shown, cut;
            int nameRoom = 0, nameNeeded = 0;
            QTimer::singleShot(50, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* list = dialog ? dialog->findChild<QTreeView*>() : nullptr;
                if (!list) {
                    ADD_FAILURE() << "no file dialog with a file list";
                    if (dialog)
                        dialog->reject();
                    return;
                }
                WaitUntil([&] { return list->model()->rowCount(list->rootIndex()) >= 2; }, 5000);
                Settle();
                for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                    shown << list->model()->index(r, 0, list->rootIndex()).data().toString();
                const QHeaderView* header = list->header();
                auto* view = static_cast<QAbstractItemView*>(list);
                for (int c = 1; c < header->count(); ++c) {
                    if (header->isSectionHidden(c))
                        continue;
                    const int needed = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
                    const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
                    if (header->sectionSize(c) < needed || right > list->viewport()->width())
                        cut << header->model()->headerData(c, Qt::Horizontal).toString();
                }
                nameRoom = header->sectionSize(0);
                nameNeeded = view->sizeHintForColumn(0);
                EXPECT_TRUE(dialog->grab().save(QString::fromStdString(ORVAN_TEST_OUTPUT_DIR "/file_dialog_" +
                                                                       std::string(kLangTags[lang]) + ".png")));
                dialog->reject();
            });
            w.OnCommand(ID_LOAD_SCENE_FILE);
            EXPECT_TRUE(shown.contains(QString::fromStdString(longName))) << shown.join(',').toStdString();
            EXPECT_TRUE(cut.isEmpty()) << kLangTags[lang] << ": " << cut.join(',').toStdString();
            EXPECT_GE(nameRoom, nameNeeded) << kLangTags[lang] << ": the names are cut";
            EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 0) << "nothing chosen";
        }
    });
}

// An open link window and the About box follow the language.
TEST_F(MainWindowWords, LinkWindowTitlesAndTheAboutBoxFollowTheLanguage)
{
    std::vector<std::string> builds;
    Run(
        [&](COrvanDlg& w) {
            Settle();
            Click(w.m_btnTop[TB_DELAY_LINK], 30);
            ASSERT_TRUE(w.m_pageDelayLink->isVisible());
            EXPECT_EQ(w.m_pageDelayLink->windowTitle().toStdString(), "DelayLink");
            for (int lang : {LANG_ZH_CN, LANG_ZH_TW, LANG_EN}) {
                SwitchTo(w, lang);
                EXPECT_EQ(w.m_pageDelayLink->windowTitle().toStdString(), Text(TXT_DELAY_LINK, 0, lang));
                EXPECT_EQ(w.m_pageVolGroup->windowTitle().toStdString(), Text(TXT_VOL_GROUP, 0, lang));
                EXPECT_EQ(w.m_pageHiLoGroup->windowTitle().toStdString(), Text(TXT_HILO_GROUP, 0, lang));
                w.OnCommand(ID_ABOUT);
            }
        },
        [&](CDialog& d) {
            if (auto* box = dynamic_cast<CAboutDlg*>(&d))
                builds.push_back(box->m_lblBuild->text().toStdString());
            d.EndDialog(IDCANCEL);
        });
    ASSERT_EQ(builds.size(), 3u);
    const std::regex date(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    EXPECT_TRUE(std::regex_search(builds[0], date)) << builds[0];
    EXPECT_EQ(builds[0].rfind("编译日期 ", 0), 0u) << builds[0];
    EXPECT_EQ(builds[1].rfind("編譯日期 ", 0), 0u) << builds[1];
    EXPECT_EQ(builds[2].rfind("Build ", 0), 0u) << builds[2];
    for (const std::string& b : builds)
        for (const char* month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
            EXPECT_EQ(b.find(month), std::string::npos) << b;
}

}  // namespace
