#pragma once

#include <QString>
#include <QTest>

namespace mobloc::test {

// Permission bits do not stop root, so a test row about unreadable or read-only files means
// nothing when the tests run as root. Such a row runs again in a child process of this same
// test executable that has dropped to the unprivileged user and group 65534 before it
// starts; the child sets up its own working folder under the temporary folder and runs the
// one row for real.
struct UnprivilegedRun {
  enum class Status { NotNeeded, Passed, Failed, Skipped };
  Status status = Status::NotNeeded;
  QString output;  // the child's whole test log
  QString reason;  // why the row could not run unprivileged (Skipped)
};

inline constexpr char kUnprivilegedChildVariable[] = "MOBLOC_UNPRIVILEGED_CHILD";
inline constexpr int kCannotDropPrivileges = 125;

bool RunningAsRoot();

// NotNeeded when this process is not root: the row then runs here. Otherwise runs the
// current test function's current row in the unprivileged child and reports how it went.
UnprivilegedRun RunCurrentRowUnprivileged();

}  // namespace mobloc::test

// In a test row that needs permission bits to hold: when running as root, runs the row in
// the unprivileged child instead, passes or fails with it, and returns.
#define MOBLOC_RUN_ROW_UNPRIVILEGED()                                                        \
  do {                                                                                       \
    const ::mobloc::test::UnprivilegedRun unprivileged_ =                                    \
        ::mobloc::test::RunCurrentRowUnprivileged();                                         \
    using UnprivilegedStatus_ = ::mobloc::test::UnprivilegedRun::Status;                     \
    if (unprivileged_.status == UnprivilegedStatus_::Skipped) {                              \
      QSKIP(qPrintable(unprivileged_.reason));                                               \
    }                                                                                        \
    if (unprivileged_.status != UnprivilegedStatus_::NotNeeded) {                            \
      QVERIFY2(unprivileged_.status == UnprivilegedStatus_::Passed,                          \
               qPrintable(unprivileged_.reason + QLatin1Char('\n') + unprivileged_.output)); \
      return;                                                                                \
    }                                                                                        \
  } while (false)
