/*
 * RunMessageBox turns a request into a modal QMessageBox whose buttons carry ID* codes, and
 * QtMessageBoxHost::Show runs it inline on the UI thread or passes a copy to RunOnOwnerThread from
 * other threads. A UI-thread counter of those cross-thread boxes backs UnaskedBoxShowing, and
 * InstallQtMessageBoxHost registers one static host.
 */
#include "text/ui/qt_message_box_host.h"

#include "platform/ui/message_window.h"
#include "platform/ui/qt_message_queue.h"
#include "text/lang_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <memory>

namespace {

constexpr LangText kOk{"确定", "確定", "OK"};
constexpr LangText kCancel{"取消", "取消", "Cancel"};
constexpr LangText kYes{"是", "是", "Yes"};
constexpr LangText kNo{"否", "否", "No"};

// Any id other than the two Chinese ones, unknown ids included, falls back to English.
int LanguageOfId(int languageId)
{
    switch (languageId) {
    case LANGID_ZH_CN:
        return LANG_ZH_CN;
    case LANGID_ZH_TW:
        return LANG_ZH_TW;
    default:
        return LANG_EN;
    }
}

// The boxes asked for from another thread that are up now. Counted on the UI thread only:
// the request crosses as a call that runs there.
int g_unaskedBoxes = 0;

// Scans every widget for the MessageWindow with this native handle; a zero or unmatched handle
// leaves the box without a parent.
QWidget* WidgetOfHandle(HWND handle)
{
    if (handle == 0)
        return nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* mw = qobject_cast<MessageWindow*>(w); mw && mw->GetSafeHwnd() == handle)
            return mw;
    return nullptr;
}

// Only the icon bits count; any other icon value, or none, shows no icon.
QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int RunMessageBox(const MessageBoxRequest& request)
{
    const int lang = LanguageOfId(request.languageId);
    QMessageBox box(WidgetOfHandle(request.owner));
    box.setWindowTitle(QString::fromUtf8(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(request.text));
    box.setIcon(IconOf(request.type));

    struct Choice {
        QAbstractButton* button;
        int result;
    };
    // Each added button is paired with its ID* code, so the button clicked can be mapped back
    // after exec.
    std::vector<Choice> choices;
    auto add = [&](const LangText& text, QMessageBox::ButtonRole role, int result) {
        QPushButton* b = box.addButton(QString::fromUtf8(text[lang]), role);
        choices.push_back({b, result});
        return b;
    };
    int closeResult = IDOK;  // what closing the box without a button gives
    switch (request.type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        add(kOk, QMessageBox::AcceptRole, IDOK);
        box.setEscapeButton(add(kCancel, QMessageBox::RejectRole, IDCANCEL));
        closeResult = IDCANCEL;
        break;
    // No escape button is set here, so a close that clicks no listed button falls back to
    // closeResult, IDNO.
    case MB_YESNO:
        add(kYes, QMessageBox::YesRole, IDYES);
        add(kNo, QMessageBox::NoRole, IDNO);
        closeResult = IDNO;
        break;
    case MB_YESNOCANCEL:
        add(kYes, QMessageBox::YesRole, IDYES);
        add(kNo, QMessageBox::NoRole, IDNO);
        box.setEscapeButton(add(kCancel, QMessageBox::RejectRole, IDCANCEL));
        closeResult = IDCANCEL;
        break;
    default:
        box.setEscapeButton(add(kOk, QMessageBox::AcceptRole, IDOK));
        break;
    }
    // The default button (the first unless the type names another) also takes the keyboard
    // focus, so Enter and Space both press it.
    const std::size_t first = (request.type & MB_DEFMASK) >> 8;
    // The default-button bits shifted right by 8 give an index: MB_DEFBUTTON2 (0x100) gives 1, the
    // second button; an index past the added buttons falls back to the first.
    if (auto* def = qobject_cast<QPushButton*>(choices[first < choices.size() ? first : 0].button))
        box.setDefaultButton(def);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // When no listed button was clicked, no choice matches and closeResult is returned.
    for (const Choice& c : choices)
        if (box.clickedButton() == c.button)
            return c.result;
    return closeResult;
}

int QtMessageBoxHost::Show(const MessageBoxRequest& request)
{
    QtMessageQueue& ui = UiMessageQueue();
    if (ui.IsOwnerThread())
        return RunMessageBox(request);
    // Only values cross threads: a closing bridge may abandon the call while the box is up.
    auto copy = std::make_shared<const MessageBoxRequest>(request);
    // Shared ownership keeps the result slot alive for the lambda even if this frame has already
    // returned.
    auto result = std::make_shared<std::atomic<int>>(0);
    // If RunOnOwnerThread reports failure, 0 is returned in place of a button code.
    if (!RunOnOwnerThread(ui, [copy, result] {
            ++g_unaskedBoxes;
            result->store(RunMessageBox(*copy));
            --g_unaskedBoxes;
        }))
        return 0;
    return result->load();
}

bool UnaskedBoxShowing() { return g_unaskedBoxes > 0; }

void InstallQtMessageBoxHost()
{
    UiMessageQueue();
    // A function-local static, so repeated installs register the same host, which lives until
    // program exit.
    static QtMessageBoxHost host;
    SetMessageBoxHost(&host);
}
