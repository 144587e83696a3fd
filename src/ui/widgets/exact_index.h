#pragma once

#include "core/text_column.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <memory>

namespace mobloc {

// The exact-match index of a list's texts: each case-folded text (Unicode case folding: A-Z,
// full-width letters and the other cased letters alike) to the first row holding it, so that
// a search costs the same for 3 texts as for 32,767.
//
// The index is built on first use on the caller's thread, or ahead of it on a thread of the
// global thread pool (BuildInBackground) over a copy of the texts, which shares them instead of
// copying. A search that comes while the build runs waits for it, and runs it itself when it
// has not begun. Any change of the texts cancels a build and waits for it to stop, so an
// index built from earlier texts never answers; so does the destructor. The index, and the
// build, hold the column they read, and with it whatever the column keeps alive (a shared table).
//
// Used from one thread; only a build runs on another.
class ExactIndex {
 public:
  ExactIndex();
  ~ExactIndex();
  ExactIndex(const ExactIndex&) = delete;
  ExactIndex& operator=(const ExactIndex&) = delete;

  // The texts the index is built from; none at first.
  void SetTexts(const TextColumn& texts);

  // Starts building the index of the current texts on a thread of the pool, unless one is built
  // or being built. While every thread of the pool is busy, the build waits for one, or for the
  // first Find.
  void BuildInBackground();

  // The first row whose text equals `text` case-folded, or -1.
  int Find(const QString& text);

 private:
  struct Table;
  using TablePromise = QPromise<std::shared_ptr<const Table>>;
  // The index of `texts`; null when `promise` (if any) is canceled before it is complete.
  static std::shared_ptr<const Table> Build(const TextColumn& texts, const TablePromise* promise);
  void CancelBuild();

  TextColumn m_texts;
  std::shared_ptr<const Table> m_table;  // null while no index of m_texts is at hand
  QFuture<std::shared_ptr<const Table>> m_build;
  bool m_building = false;  // m_build is a build of the index of m_texts
};

}  // namespace mobloc
