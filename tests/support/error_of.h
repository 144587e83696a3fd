#pragma once

#include "core/runtime_error.h"

#include <QString>

#include <functional>

namespace mobloc::test {

// The run-time error number that `action` raises, 0 when it returns normally;
// `detail`, when given, receives the error's detail text.
inline int ErrorOf(const std::function<void()>& action, QString* detail = nullptr) {
  try {
    action();
  } catch (const RuntimeError& e) {
    if (detail != nullptr) {
      *detail = e.Detail();
    }
    return e.Number();
  }
  return 0;
}

}  // namespace mobloc::test
