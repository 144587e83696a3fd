#include "check/check_sources.h"

#include "tables/map_table.h"
#include "tables/monster_table.h"

namespace mobloc {

namespace {

constexpr qsizetype kMonsterIdLength = 4;
constexpr int kMonsterPart = 4;

// A monster field refers to the table's own text, which outlives the QString that reads it.
QStringView InPlace(const QString& field) {
  return QStringView(field.constData(), field.size());
}

}  // namespace

int MapCount(const MapTable& maps) {
  return maps.Count();
}

MapFacts MapAt(const MapTable& maps, int row) {
  const MapEntry& entry = maps.Slot(row + 1);
  return {entry.scriptName, entry.maxX, entry.maxY};
}

QStringView MapScriptNameAt(const MapTable& maps, int row) {
  return maps.Slot(row + 1).scriptName;
}

int MonsterCount(const MonsterTable& monsters) {
  return monsters.Count();
}

QStringView MonsterIdAt(const MonsterTable& monsters, int row) {
  return InPlace(monsters.Slot(row + 1).MonsterId());
}

QStringView MonsterNameAt(const MonsterTable& monsters, int row) {
  return InPlace(monsters.Slot(row + 1).MonsterName());
}

LineValues::LineValues(QStringView line) {
  if (line.isEmpty()) {
    return;  // splitting the empty text gives no pieces at all
  }
  // One walk over the characters; QStringView::indexOf costs more per call than this per
  // character.
  const QChar* const begin = line.data();
  const QChar* const end = begin + line.size();
  const QChar* start = begin;
  for (const QChar* c = begin; c != end; ++c) {
    if (*c == u',') {
      if (m_count < kPieces) {
        m_pieces[static_cast<std::size_t>(m_count)] = QStringView(start, c);
      }
      ++m_count;
      start = c + 1;
    }
  }
  if (m_count < kPieces) {
    m_pieces[static_cast<std::size_t>(m_count)] = QStringView(start, end);
  }
  ++m_count;
}

QStringView LineValues::monsterId() const {
  const QStringView part = piece(kMonsterPart);
  return part.size() <= kMonsterIdLength ? part : part.last(kMonsterIdLength);
}

std::optional<QStringView> LineValues::rangeY() const {
  const QStringView part = piece(kMonsterPart);
  if (part.isEmpty()) {
    return std::nullopt;
  }
  const qsizetype m = part.indexOf(u'm');
  const QStringView head = m < 0 ? part : part.first(m);
  if (head.isEmpty() || head.back() != u'\t') {
    return head;
  }
  return head.first(head.indexOf(u'\t'));
}

}  // namespace mobloc
