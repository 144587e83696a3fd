/*
 * Reruns the current test row in a child process without root rights and turns the child's exit
 * code and log into a status. The parent checks that a child can work at all, prepares its
 * environment, starts it with the row's name, and waits for its end. In the child the same call
 * finds that it is not root and returns NotNeeded, so the row's body runs there.
 */
#include "support/unprivileged_row.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

namespace mobloc::test {

bool RunningAsRoot() {
  return ::geteuid() == 0;
}

UnprivilegedRun RunCurrentRowUnprivileged() {
  UnprivilegedRun run;
  if (!RunningAsRoot()) {
    return run;
  }
  // The variable is set only for the child, so a root process that sees it is a child that kept
  // its rights. Starting another would go on without end.
  if (qEnvironmentVariableIsSet(kUnprivilegedChildVariable)) {
    // Dropping privileges did not hold: never recurse.
    run.status = UnprivilegedRun::Status::Failed;
    run.reason = QStringLiteral("the unprivileged child still runs as root");
    return run;
  }
  const QString function = QString::fromLatin1(QTest::currentTestFunction());
  const QString tag = QString::fromUtf8(QTest::currentDataTag());
  // Function "reads" with tag "locked" gives "reads:locked" as the child's argument, and
  // "::reads(locked)" as the text to look for in its log.
  const QString row = function + QLatin1Char(':') + tag;
  // How the log names the row: "PASS   : TestClass::function(tag)".
  const QString logged =
      QStringLiteral("::") + function + QLatin1Char('(') + tag + QLatin1Char(')');
  // `run` is captured by reference because its output is filled in only after the child ends.
  // Verdict and row name must be on the same line, so another function's PASS does not count.
  const auto logHas = [&run, &logged](const QString& verdict) {
    for (const QStringView line : QStringView(run.output).split(QLatin1Char('\n'))) {
      if (line.startsWith(verdict) && line.contains(logged)) {
        return true;
      }
    }
    return false;
  };
  // The child makes its working folder there.
  const QFileInfo temporary(QDir::tempPath());
  // Both bits are required: creating an entry in a folder takes write and search permission.
  if (!temporary.permission(QFileDevice::WriteOther | QFileDevice::ExeOther)) {
    run.status = UnprivilegedRun::Status::Skipped;
    run.reason = QStringLiteral("user 65534 cannot write into ") + QDir::tempPath();
    return run;
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kUnprivilegedChildVariable), QStringLiteral("1"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Root's home and runtime folders are closed to the child.
  environment.insert(QStringLiteral("HOME"), QDir::tempPath());
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(QDir::tempPath());
  child.setProcessChannelMode(QProcess::MergedChannels);
  // Runs in the child between fork and exec. The groups are dropped before the user, because after
  // setuid the process may no longer change them.
  child.setChildProcessModifier([] {
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(kCannotDropPrivileges);
    }
  });
  child.start(QCoreApplication::applicationFilePath(), {row});
  if (!child.waitForStarted(-1)) {
    run.status = UnprivilegedRun::Status::Skipped;
    run.reason = QStringLiteral("the test executable cannot be started as user 65534: ") +
                 child.errorString();
    return run;
  }
  child.waitForFinished(-1);
  run.output = QString::fromUtf8(child.readAll());
  // This exit code is checked before the general nonzero case, which would otherwise report a
  // failure to drop rights as a failed row.
  if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kCannotDropPrivileges) {
    run.status = UnprivilegedRun::Status::Skipped;
    run.reason = QStringLiteral("cannot drop privileges to user 65534");
  } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    run.status = UnprivilegedRun::Status::Failed;
  } else if (logHas(QStringLiteral("SKIP   :"))) {
    run.status = UnprivilegedRun::Status::Skipped;
    run.reason = QStringLiteral("skipped as user 65534: ") + run.output;
  } else if (logHas(QStringLiteral("PASS   :"))) {
    run.status = UnprivilegedRun::Status::Passed;
  } else {
    // A clean exit without a verdict for this row means it was not seen to run, which counts as
    // failed.
    run.status = UnprivilegedRun::Status::Failed;
  }
  return run;
}

}  // namespace mobloc::test
