#include "tables/map_table.h"

#include "core/runtime_error.h"
#include "tables/table_records.h"

namespace mobloc {

namespace {

constexpr int kMapFields = 5;

template <typename Member>
QStringList Column(const std::vector<MapEntry>& entries, Member member) {
  QStringList column;
  if (entries.size() > 1) {
    column.reserve(static_cast<qsizetype>(entries.size() - 1));
    for (auto it = entries.begin() + 1; it != entries.end(); ++it) {
      column.append((*it).*member);
    }
  }
  return column;
}

}  // namespace

void MapTable::Load(const QString& path) {
  QString text;
  std::vector<MapEntry> entries = ReadTableRecords<MapEntry>(
      path, kMapFields,
      [](MapEntry& entry, CommaFieldReader& reader) {
        QString f[kMapFields];
        reader.ReadFieldViews(kMapFields, f);
        entry.ScriptName = std::move(f[0]);
        entry.DisplayName = std::move(f[1]);
        entry.PictureFile = std::move(f[2]);
        entry.MaxX = std::move(f[3]);
        entry.MaxY = std::move(f[4]);
      },
      &text);
  m_slots = std::move(entries);
  m_text = std::move(text);
}

int MapTable::Count() const {
  return m_slots.empty() ? 0 : static_cast<int>(m_slots.size() - 1);
}

const MapEntry& MapTable::Slot(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= m_slots.size()) {
    throw RuntimeError(err::kSubscriptOutOfRange);
  }
  return m_slots[static_cast<std::size_t>(k)];
}

QStringList MapTable::ScriptNames() const {
  return Column(m_slots, &MapEntry::ScriptName);
}
QStringList MapTable::DisplayNames() const {
  return Column(m_slots, &MapEntry::DisplayName);
}
QStringList MapTable::PictureFiles() const {
  return Column(m_slots, &MapEntry::PictureFile);
}

}  // namespace mobloc
