#include "tables/monster_table.h"

#include "core/runtime_error.h"
#include "tables/table_records.h"

namespace mobloc {

namespace {

QStringList Column(const std::vector<MonsterEntry>& entries, std::size_t field) {
  QStringList column;
  if (entries.size() > 1) {
    column.reserve(static_cast<qsizetype>(entries.size() - 1));
    for (auto it = entries.begin() + 1; it != entries.end(); ++it) {
      column.append(it->fields[field]);
    }
  }
  return column;
}

}  // namespace

void MonsterTable::Load(const QString& path) {
  QString text;
  std::vector<MonsterEntry> entries = ReadTableRecords<MonsterEntry>(
      path, MonsterEntry::kFieldCount,
      [](MonsterEntry& entry, CommaFieldReader& reader) {
        reader.ReadFieldViews(MonsterEntry::kFieldCount, entry.fields.data());
      },
      &text);
  m_slots = std::move(entries);
  m_text = std::move(text);
}

int MonsterTable::Count() const {
  return m_slots.empty() ? 0 : static_cast<int>(m_slots.size() - 1);
}

const MonsterEntry& MonsterTable::Slot(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= m_slots.size()) {
    throw RuntimeError(err::kSubscriptOutOfRange);
  }
  return m_slots[static_cast<std::size_t>(k)];
}

QStringList MonsterTable::MonsterIds() const {
  return Column(m_slots, 0);
}
QStringList MonsterTable::MonsterNames() const {
  return Column(m_slots, 2);
}

}  // namespace mobloc
