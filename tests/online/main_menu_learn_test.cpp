/*
 * Takes the friend invitation form from opening to a sent invitation, against the suite's own
 * account service. Two refused entries come first, then a good one, which is followed frame by
 * frame until the form is empty. All steps share one panel and build on the state left by the step
 * before, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "online/main_menu_learn.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

class LearnTest : public testing::ServiceFixture {};

TEST_F(LearnTest, TheInvitationIsCheckedSentConfirmedAndTheFormEmptied) {
  LogIn("Inviter" + std::to_string(::getpid() % 1000));
  auto& learn = engine::GameObject::Create("Learn")->AddComponent<MainMenuLearn>();
  learn.Open();
  EXPECT_TRUE(learn.Topic().empty());
  EXPECT_FALSE(learn.FormShown());
  learn.ShowLearningMessage(MainMenuLearn::INVITE_FRIEND);
  ASSERT_TRUE(learn.FormShown());

  struct Case {
    const char *name, *email, *message;
  };
  // Each entry has one fault only, a one-letter name or a bad address, so each message can be
  // traced to its own check.
  for (const Case& c : {Case{"K", "friend@example.org", "Messages.InputNameFirst"},
                        Case{"Kenji", "not an address", "Messages.InvalidEmail"}}) {
    learn.friendName = c.name;
    learn.friendEmail = c.email;
    learn.InviteFriend();
    EXPECT_EQ(learn.FormMessage(), c.message);
    EXPECT_FALSE(learn.Sending());
  }

  learn.friendEmail = "kenji@example.org";
  learn.InviteFriend();
  EXPECT_TRUE(learn.Sending());
  RunUntil([&] { return learn.FormMessageIsSuccess(); });
  EXPECT_EQ(learn.FormMessage(), "Messages.InvitationSent");
  RunUntil([&] { return !learn.Sending(); });
  EXPECT_TRUE(learn.friendName.empty());
  EXPECT_TRUE(learn.friendEmail.empty());

  // The news shows once a run: opening again keeps the lesson.
  learn.Open();
  EXPECT_EQ(learn.Topic(), MainMenuLearn::INVITE_FRIEND);
}

}  // namespace
}  // namespace online
