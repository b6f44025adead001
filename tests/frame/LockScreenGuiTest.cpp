/*
 * Tests the LockScreen dialog through RecordingLockScreen, which records each message instead of
 * showing a box, and a Click helper that fires a button event the way a real press would. RunModal
 * shows the dialog modally and queues the test's action, so the action runs inside the dialog's
 * own loop. The dialog's return code then tells whether the password ended it, with 0 meaning
 * unlocked. The tests check the layout, right and wrong passwords, Return in the field, the
 * on-screen keyboard, a missing digest, and that Close and Escape do not end the dialog. They also
 * check that the screen is covered and that the keyboard opens above the lock box.
 */
#include "ScreenshotSaver.h"
#include "frame/LockScreen.h"
#include "frame/PasswordDigest.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <pelmora/SafeKeyboard.h>
#include <vector>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/timer.h>

namespace {

// The lock screen with its message box replaced by a record.
class RecordingLockScreen : public LockScreen
{
public:
    using LockScreen::LockScreen;
    // Sent to the button with its id and object set; a command event goes up to the dialog's
    // handlers as a real press would.
    void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    std::vector<std::pair<wxString, wxString>> messages;

protected:
    // A real message box would start its own modal loop and stall the queued action, so the pair
    // is only stored.
    void ShowMessage(const wxString& message, const wxString& caption) override
    {
        messages.emplace_back(message, caption);
    }
};

// Shows the dialog modally, runs `act` inside its loop, and gives up after
// five seconds so that a dialog that does not end cannot hang the test.
int RunModal(RecordingLockScreen& dialog, std::function<void()> act)
{
    // If the action never ends the dialog, this timer reports a failure and ends it with -1.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        ADD_FAILURE() << "the lock screen did not end";
        dialog.EndModal(-1);
    });
    guard.StartOnce(5000);
    // Queued rather than called, so that it runs after ShowModal has started its loop; ShowModal
    // then returns whatever code the action's EndModal gave.
    wxTheApp->CallAfter(std::move(act));
    return dialog.ShowModal();
}

TEST(LockScreenLayout, ShowsThePromptThePasswordFieldTheKeyboardAndTheUnlockButton)
{
    RecordingLockScreen dialog(PasswordDigest("pw"));
    EXPECT_EQ("loginPassword:", dialog.GetStaticTextPassword()->GetLabel());
    EXPECT_EQ("unlockScreen", dialog.GetButtonUnlock()->GetLabel());
    EXPECT_TRUE(dialog.GetTextCtrlPassword()->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(dialog.GetTextCtrlPassword()->HasFlag(wxTE_PROCESS_ENTER));
    const wxBitmap keyboard = dialog.GetBmpButtonKeyboard()->GetBitmapLabel();
    ASSERT_TRUE(keyboard.IsOk());
    EXPECT_EQ(wxSize(24, 24), keyboard.GetSize());
    EXPECT_FALSE(dialog.HasFlag(wxCAPTION));
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    // The same 600x200 box size is checked again while the dialog is shown.
    EXPECT_EQ(wxSize(600, 200), dialog.GetPanelBox()->GetSize());
    EXPECT_TRUE(dialog.GetTitle().empty());
    EXPECT_EQ(nullptr, dialog.GetParent());
}

TEST(LockScreenUnlock, TheLoginPasswordEndsTheDialogWithZero)
{
    RecordingLockScreen dialog(PasswordDigest("Trade#2026"));
    wxString hint;
    bool screenshot = false;
    const int result = RunModal(dialog, [&] {
        hint = dialog.GetTextCtrlPassword()->GetHint();
        // Taken inside the loop, while the dialog is actually on screen.
        screenshot = SaveWindowScreenshot(&dialog, "lock_screen.png");
        dialog.GetTextCtrlPassword()->SetValue("Trade#2026");
        dialog.Click(dialog.GetButtonUnlock());
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ("Input Password", hint);
    EXPECT_TRUE(dialog.messages.empty());
    EXPECT_TRUE(screenshot);
}

TEST(LockScreenUnlock, AWrongPasswordTellsTheUserAndKeepsTheDialogAndTheText)
{
    RecordingLockScreen dialog(PasswordDigest("right"));
    bool stillShown = false;
    wxString kept;
    const int result = RunModal(dialog, [&] {
        dialog.GetTextCtrlPassword()->SetValue("wrong");
        dialog.Click(dialog.GetButtonUnlock());
        // Still modal after the wrong password, so the failed attempt did not end the dialog.
        stillShown = dialog.IsModal();
        kept = dialog.GetTextCtrlPassword()->GetValue();
        // Return in the field unlocks as the button does.
        dialog.GetTextCtrlPassword()->SetValue("right");
        // Return only arrives as wxEVT_TEXT_ENTER because the field has wxTE_PROCESS_ENTER.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dialog.GetTextCtrlPassword()->GetId());
        enter.SetEventObject(dialog.GetTextCtrlPassword());
        dialog.GetTextCtrlPassword()->ProcessWindowEvent(enter);
    });
    EXPECT_EQ(0, result);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ("wrong", kept);
    ASSERT_EQ(1u, dialog.messages.size());
    EXPECT_EQ("password is wrong,please check again!", dialog.messages[0].first);
    EXPECT_EQ("prompt message", dialog.messages[0].second);
}

TEST(LockScreenUnlock, APasswordTypedOnTheOnScreenKeyboardUnlocksLikeATypedOne)
{
    RecordingLockScreen dialog(PasswordDigest("Ab1"));
    const int result = RunModal(dialog, [&] {
        // Shift goes on for "a" and off again, so the keys type "A", "b" and "1", which is "Ab1",
        // the digest's password.
        SafeKeyboard keyboard(&dialog, dialog.KeyboardPosition(), dialog.GetTextCtrlPassword());
        keyboard.ToggleShift();
        keyboard.TypeKey("a");
        keyboard.ToggleShift();
        keyboard.TypeKey("b");
        keyboard.TypeKey("1");
        dialog.Click(dialog.GetButtonUnlock());
    });
    EXPECT_EQ(0, result);
    EXPECT_TRUE(dialog.messages.empty());
}

TEST(LockScreenUnlock, WithoutALoginDigestNoPasswordUnlocks)
{
    // An empty buffer stands in for the digest, so even an empty password fails; one message is
    // recorded, and the action ends the dialog with 7 so the result cannot be taken for the unlock
    // code 0.
    RecordingLockScreen dialog{wxMemoryBuffer(16)};
    const int result = RunModal(dialog, [&] {
        dialog.GetTextCtrlPassword()->SetValue("");
        dialog.Click(dialog.GetButtonUnlock());
        dialog.EndModal(7);
    });
    EXPECT_EQ(7, result);
    EXPECT_EQ(1u, dialog.messages.size());
}

TEST(LockScreenUnlock, ClosingOrEscapeDoesNotGetPastThePassword)
{
    RecordingLockScreen dialog(PasswordDigest("pw"));
    bool afterClose = false;
    bool afterEscape = false;
    const int result = RunModal(dialog, [&] {
        // With false the close can be vetoed; the dialog is expected to stay modal.
        dialog.Close(false);
        afterClose = dialog.IsModal();
        // Escape is sent through the char hook, where dialogs usually turn it into a cancel.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        dialog.ProcessWindowEvent(escape);
        afterEscape = dialog.IsModal();
        dialog.GetTextCtrlPassword()->SetValue("pw");
        dialog.Click(dialog.GetButtonUnlock());
    });
    EXPECT_EQ(0, result);
    EXPECT_TRUE(afterClose);
    EXPECT_TRUE(afterEscape);
}

TEST(LockScreenKeyboard, TheScreenIsCoveredAndTheKeyboardOpensAboveTheLockBox)
{
    RecordingLockScreen dialog(PasswordDigest("pw"));
    wxRect keyboardRect;
    wxRect boxRect;
    wxRect covered;
    wxPoint asked;
    const int result = RunModal(dialog, [&] {
        asked = dialog.KeyboardPosition();
        boxRect = dialog.GetPanelBox()->GetScreenRect();
        covered = dialog.GetScreenRect();
        // The keyboard's own loop: look where it is, then close it.
        wxTheApp->CallAfter([&] {
            for(wxWindow* window : wxTopLevelWindows) {
                if(auto* keyboard = dynamic_cast<SafeKeyboard*>(window); keyboard && keyboard->IsModal()) {
                    keyboardRect = keyboard->GetScreenRect();
                    keyboard->EndModal(wxID_OK);
                }
            }
        });
        dialog.Click(dialog.GetBmpButtonKeyboard());
        dialog.GetTextCtrlPassword()->SetValue("pw");
        dialog.Click(dialog.GetButtonUnlock());
    });
    EXPECT_EQ(0, result);
    // Nothing of the terminal shows beside the lock box.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(covered.Contains(screen)) << covered.width << "x" << covered.height;
    EXPECT_EQ(wxSize(600, 200), boxRect.GetSize());
    // For example, with the box at y 440 and client height 200, the keyboard is asked at y 440 -
    // 110 - 200 = 130; a box at y 200 gives -110, which is clamped to 0.
    EXPECT_EQ(wxPoint(boxRect.x, std::max(0, boxRect.y - 110 - dialog.GetPanelBox()->GetClientSize().y)),
              asked);
    ASSERT_FALSE(keyboardRect.IsEmpty()) << "the keyboard did not open";
    // The keyboard's bottom must lie above the box's top, so it never covers the password field.
    EXPECT_LT(keyboardRect.GetBottom(), boxRect.GetTop())
        << "keyboard " << keyboardRect.x << "," << keyboardRect.y << " " << keyboardRect.width << "x"
        << keyboardRect.height << ", box at " << boxRect.x << "," << boxRect.y;
    // The keyboard must open exactly where KeyboardPosition said.
    EXPECT_EQ(asked, keyboardRect.GetPosition());
}

} // namespace
