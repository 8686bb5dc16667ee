/*
 * Checks who gets a back press: an open quit prompt closes first, then the game may close a popup,
 * then the prompt opens, and with no prompt the press goes unhandled. The hooks are static state
 * shared by all tests, and the table clears them before each case. Each hook adds a letter to a
 * string, so both the choice and the order are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/facilities/BackAction.hpp"

using platform::BackAction;

namespace {

// One back press in every state of the game's popups and the quit prompt.
TEST(BackActionTest, ClosesThePromptThenTheGamesPopupThenAsksToQuit) {
    struct Case {
        const char* name;
        bool promptInstalled;
        bool promptOpen;
        bool gameClosesAPopup;
        bool handled;
        const char* calls;  // hooks run, in order: g(ame) o(pen) c(lose)
    };
    const Case cases[] = {
        {"no popup and no prompt: the back end quits", false, false, false, false, "g"},
        {"the game closes its popup", false, false, true, true, "g"},
        {"no popup: the prompt opens", true, false, false, true, "go"},
        {"a popup closes before the prompt is asked", true, false, true, true, "g"},
        {"an open prompt closes first, the game is not asked", true, true, true, true, "c"},
        {"an open prompt closes with no popup either", true, true, false, true, "c"},
    };
    for (const Case& c : cases) {
        // The hooks of the previous case refer to its locals, which no longer exist.
        BackAction::Clear();
        std::string calls;
        bool open = c.promptOpen;
        BackAction::SetGameHandler([&] {
            calls += 'g';
            return c.gameClosesAPopup;
        });
        // The three hooks are, in order, is it open, open it and close it.
        if (c.promptInstalled)
            BackAction::SetQuitPrompt({[&] { return open; },
                                       [&] {
                                           calls += 'o';
                                           open = true;
                                       },
                                       [&] {
                                           calls += 'c';
                                           open = false;
                                       }});
        EXPECT_EQ(BackAction::Handle(), c.handled) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(BackActionTest, APromptMissingAHookIsNotInstalled) {
    bool opened = false;
    // The missing hook is the one that tells whether the prompt is open. The open hook must then
    // not run, and the press counts as unhandled.
    BackAction::SetQuitPrompt({nullptr, [&] { opened = true; }, [] {}});
    EXPECT_FALSE(BackAction::Handle());
    EXPECT_FALSE(opened);
}

TEST(BackActionTest, AHookMayRemoveTheHooksWhileItRuns) {
    int asked = 0;
    BackAction::SetGameHandler([&] {
        ++asked;
        // Clearing drops the handler that is running now, so Handle must keep it alive until it
        // returns. The first press still reports true; the second finds no hook.
        BackAction::Clear();
        return true;
    });
    EXPECT_TRUE(BackAction::Handle());
    EXPECT_FALSE(BackAction::Handle());
    EXPECT_EQ(asked, 1);
}

}  // namespace
