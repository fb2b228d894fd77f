#include "system/ModalAnswers.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "common/ModalAnswersListener.h"

namespace {

// Two kinds of window, as small as a window's declarations can be.
struct FakeBox
{
    struct Shown
    {
        QString title;
        bool operator==(const Shown&) const = default;
    };
    using Answer = int;
    static constexpr const char* ModalKind = "FakeBox";
};

struct FakeDialog
{
    struct Shown
    {
        int page = 0;
        bool operator==(const Shown&) const = default;
    };
    using Answer = QString;
    static constexpr const char* ModalKind = "FakeDialog";
};

// What a window does when it opens: the answer it got, or nothing when it would wait for a person.
std::optional<int> openBox(const QString& title)
{
    return ModalAnswers::opening<FakeBox>(FakeBox::Shown{title});
}

TEST(ModalAnswers, EachKindTakesItsOwnAnswersInTheOrderQueued)
{
    ModalAnswers::queue<FakeBox>(2);
    ModalAnswers::queue<FakeDialog>(QStringLiteral("/tmp/a.pdf"));
    ModalAnswers::queue<FakeBox>(0);
    EXPECT_EQ(ModalAnswers::queued<FakeBox>(), 2);

    EXPECT_EQ(openBox(QStringLiteral("un")), 2);
    EXPECT_EQ(openBox(QStringLiteral("deux")), 0) << "0 is an answer, not the lack of one";
    EXPECT_EQ(openBox(QStringLiteral("trois")), std::nullopt) << "no answer left: the window waits for a person";
    EXPECT_EQ(ModalAnswers::queued<FakeDialog>(), 1) << "the box took nothing of the dialog's";

    // Every opening is recorded, answered or not.
    EXPECT_EQ(ModalAnswers::shown<FakeBox>(),
              (QList<FakeBox::Shown>{{QStringLiteral("un")}, {QStringLiteral("deux")}, {QStringLiteral("trois")}}));
    EXPECT_TRUE(ModalAnswers::shown<FakeDialog>().isEmpty());

    // An answer that leaves the window open lets it take the next one without a second record.
    ModalAnswers::queue<FakeBox>(9);
    ModalAnswers::queue<FakeBox>(1);
    EXPECT_EQ(openBox(QStringLiteral("aide")), 9);
    EXPECT_EQ(ModalAnswers::take<FakeBox>(), 1);
    EXPECT_EQ(ModalAnswers::take<FakeBox>(), std::nullopt);
    EXPECT_EQ(ModalAnswers::shown<FakeBox>().size(), 4);

    EXPECT_EQ(ModalAnswers::opening<FakeDialog>({3}), QStringLiteral("/tmp/a.pdf"));
}

TEST(ModalAnswers, UnusedListsWhatWasLeftByKindAndResetForgetsEverything)
{
    EXPECT_TRUE(ModalAnswers::unused().isEmpty());
    ModalAnswers::queue<FakeDialog>(QString());
    ModalAnswers::queue<FakeBox>(1);
    ModalAnswers::queue<FakeBox>(2);
    ModalAnswers::queue<FakeBox>(3);
    openBox(QStringLiteral("un"));
    EXPECT_EQ(ModalAnswers::unused(),
              (QList<ModalAnswers::Unused>{{QStringLiteral("FakeBox"), 2}, {QStringLiteral("FakeDialog"), 1}}));

    ModalAnswers::reset();
    EXPECT_TRUE(ModalAnswers::unused().isEmpty());
    EXPECT_TRUE(ModalAnswers::shown<FakeBox>().isEmpty());
    EXPECT_EQ(openBox(QStringLiteral("deux")), std::nullopt);
}

// The shared test main runs this listener around every test; here it is run by
// hand at the end of this test, so its failure is caught rather than counted.
TEST(ModalAnswersListener, FailsATestThatLeavesAnswersUnusedAndNamesThem)
{
    const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
    ModalAnswersListener listener;

    ModalAnswers::queue<FakeBox>(1);
    ModalAnswers::queue<FakeBox>(2);
    EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(self), "2 queued answers for FakeBox left unused");
    EXPECT_TRUE(ModalAnswers::unused().isEmpty()) << "the next test starts clean";

    ModalAnswers::queue<FakeDialog>(QString());
    EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(self), "1 queued answer for FakeDialog left unused");

    // Every answer taken: nothing to report, so this test passes.
    ModalAnswers::queue<FakeBox>(1);
    openBox(QStringLiteral("un"));
    listener.OnTestEnd(self);
}

} // namespace
