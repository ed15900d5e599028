/*
 * With no host set, ShowMessageBox returns the answer that changes nothing for each button set. It
 * also writes one line to standard error naming the caption, that answer and the text.
 */
#include "platform/message_box_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Without a host nobody can answer: a confirmation must not accept itself.
TEST(MessageBoxHost, WithoutAHostBoxesTakeTheAnswerThatChangesNothing)
{
    // Clearing the host sends every request down the path that has no host.
    SetMessageBoxHost(nullptr);
    const struct {
        UINT type;
        int answer;
        const char* name;
    } cases[] = {
        {MB_OK, IDOK, "OK"},
        {MB_OK | MB_ICONERROR, IDOK, "OK"},
        {MB_OKCANCEL, IDCANCEL, "Cancel"},
        {MB_ABORTRETRYIGNORE, IDABORT, "Abort"},
        {MB_YESNOCANCEL | MB_ICONWARNING, IDCANCEL, "Cancel"},
        {MB_YESNO | MB_ICONQUESTION, IDNO, "No"},
        {MB_RETRYCANCEL, IDCANCEL, "Cancel"},
        {MB_CANCELTRYCONTINUE, IDCANCEL, "Cancel"},
    };
    for (const auto& c : cases) {
        MessageBoxRequest r;
        r.type = c.type;
        r.caption = "Orvan";
        r.text = "Whether to exit\nthe program!";
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ShowMessageBox(r), c.answer) << c.type;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The newline in the text is printed as a space, which keeps each box to a single line.
        EXPECT_EQ(err, std::string("Orvan: no message box can be shown; answered ") + c.name +
                           " to \"Orvan: Whether to exit the program!\"\n")
            << "one line per box";
    }
}

}  // namespace
