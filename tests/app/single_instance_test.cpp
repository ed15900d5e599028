#include "app/single_instance.h"
#include "support/stale_lock_file.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace {

// Lock and socket live in a runtime folder of the test's own; the other instance is a
// process of its own (tests/app/instance_probe.cpp).
class SingleInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "single_instance_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("orvan-instance-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Starts `probe hold NAME` and waits for its "first".
    void StartHolder(QProcess& holder)
    {
        holder.start(ORVAN_INSTANCE_PROBE, {"hold", kName});
        ASSERT_TRUE(holder.waitForStarted(5000));
        ASSERT_TRUE(holder.waitForReadyRead(5000));
        ASSERT_EQ(holder.readLine().trimmed(), "first");
    }
    static QByteArray Ask()
    {
        QProcess probe;
        probe.start(ORVAN_INSTANCE_PROBE, {"ask", kName});
        probe.waitForFinished(5000);
        return probe.readAllStandardOutput().trimmed();
    }

    static constexpr const char* kName = "TALO XR480";
    std::filesystem::path dir;
};

TEST_F(SingleInstanceTest, SecondStartIsRefusedAndRaisesTheFirst)
{
    QProcess holder;
    StartHolder(holder);
    SingleInstance second;
    EXPECT_EQ(second.TryClaim(kName), SingleInstance::Claim::Running);
    EXPECT_TRUE(SingleInstance::AskFirstToRaise(kName));
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    EXPECT_EQ(holder.readLine().trimmed(), "raised");
    EXPECT_EQ(Ask(), "running asked");

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(5000));
    // An orderly end leaves neither lock nor socket in the way.
    EXPECT_FALSE(std::filesystem::exists(SingleInstance::SocketPathFor(kName)));
    EXPECT_EQ(second.TryClaim(kName), SingleInstance::Claim::First);
}

TEST_F(SingleInstanceTest, NoStaleLockAfterACrash)
{
    QProcess holder;
    StartHolder(holder);
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(5000));
    ASSERT_TRUE(std::filesystem::exists(SingleInstance::SocketPathFor(kName))) << "the crash left its socket";

    SingleInstance next;
    ASSERT_EQ(next.TryClaim(kName), SingleInstance::Claim::First);
    int raised = 0;
    ASSERT_TRUE(next.Listen([&] { ++raised; }));
    EXPECT_EQ(Ask(), "running asked");
    for (int i = 0; i < 200 && raised == 0; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(raised, 1);
}

// A lock file left behind names a process id that now belongs to a live process (in a
// container, a sandbox, or after the ids wrapped): that says nothing about a running program.
TEST_F(SingleInstanceTest, AStaleLockFileNamingALiveProcessDoesNotRefuseTheStart)
{
    ASSERT_TRUE(testsupport::LeaveStaleLockFile(kName));
    SingleInstance first;
    ASSERT_EQ(first.TryClaim(kName), SingleInstance::Claim::First);
    ASSERT_TRUE(first.Listen([] {}));
    // A live holder still refuses every other start: this one holds now.
    EXPECT_EQ(Ask(), "running asked");
    SingleInstance second;
    EXPECT_EQ(second.TryClaim(kName), SingleInstance::Claim::Running);
    first.Release();
    EXPECT_EQ(Ask(), "first");
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoRaise)
{
    EXPECT_FALSE(SingleInstance::AskFirstToRaise(kName));
    SingleInstance first;
    ASSERT_EQ(first.TryClaim(kName), SingleInstance::Claim::First);
    EXPECT_FALSE(SingleInstance::AskFirstToRaise(kName)) << "claimed but not listening";
    // A runtime folder too deep for a socket address: the program runs on without raising.
    const auto deep = dir / std::string(120, 'd');
    std::filesystem::create_directories(deep);
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    SingleInstance other;
    ASSERT_EQ(other.TryClaim("deep"), SingleInstance::Claim::First);
    EXPECT_FALSE(other.Listen([] {}));
    EXPECT_FALSE(SingleInstance::AskFirstToRaise("deep"));
}

}  // namespace
