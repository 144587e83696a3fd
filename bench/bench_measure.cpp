#include "bench_measure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace mobloc::bench {

double ElapsedMs(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> samples) {
  if (samples.empty()) {
    return 0.0;
  }
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(runs));
  for (int run = 0; run < runs; ++run) {
    samples.push_back(ElapsedMs(work));
  }
  return Median(std::move(samples));
}

void ShowAndWaitExposed(QWidget& window) {
  window.show();
  QElapsedTimer guard;
  guard.start();
  while (guard.elapsed() < 10000) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isExposed()) {
      break;
    }
    // One pass of the event loop at a time, as the program's own loop runs: the exposure is
    // seen as soon as it comes, and not after a slice of the work queued behind it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  QCoreApplication::processEvents();
}

namespace {

// A field of /proc/self/status in kilobytes ("VmHWM:", "VmRSS:"); -1 when it cannot be read.
qint64 StatusKb(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return -1;
  }
  // /proc files report no size, so read them whole rather than testing for the end.
  const QList<QByteArray> lines = status.readAll().split('\n');
  for (const QByteArray& line : lines) {
    if (line.startsWith(field)) {
      bool ok = false;
      const qint64 kb = line.mid(field.size()).trimmed().split(' ').value(0).toLongLong(&ok);
      return ok ? kb : -1;
    }
  }
  return -1;
}

}  // namespace

double ChildNumber(const QStringList& arguments) {
  const auto fail = [&arguments](const QString& why) {
    QTextStream(stderr) << "mobloc_bench: the child run " << arguments.join(QLatin1Char(' ')) << " "
                        << why << Qt::endl;
    std::exit(2);
  };
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(120000) || child.exitCode() != 0) {
    fail(QStringLiteral("failed: ") + QString::fromLocal8Bit(child.readAllStandardError()));
  }
  bool ok = false;
  const QString answer = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
  const double number = answer.toDouble(&ok);
  if (!ok || number <= 0.0) {
    fail(QStringLiteral("gave no number: ") + answer);
  }
  return number;
}

qint64 PeakResidentKb() {
  return StatusKb("VmHWM:");
}

qint64 ResidentKb() {
  return StatusKb("VmRSS:");
}

}  // namespace mobloc::bench
