#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

class QWidget;

namespace mobloc::bench {

// Wall-clock milliseconds that `work` takes.
double ElapsedMs(const std::function<void()>& work);

// The median of `samples` (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> samples);

// Runs `work` `runs` times and gives the median of the times.
double MedianMs(int runs, const std::function<void()>& work);

// Shows the window and processes events until the window system reports it exposed, then
// once more so that the first paint is done.
void ShowAndWaitExposed(QWidget& window);

// Runs this program again with `arguments` and gives the positive number it prints; a child
// that fails or prints none ends the benchmark (status 2).
double ChildNumber(const QStringList& arguments);

// The process's peak resident set size (VmHWM) in kilobytes; -1 when it cannot be read.
qint64 PeakResidentKb();
// The process's resident set size now (VmRSS) in kilobytes; -1 when it cannot be read.
qint64 ResidentKb();

}  // namespace mobloc::bench
