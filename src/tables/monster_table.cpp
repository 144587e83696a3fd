#include "tables/monster_table.h"

#include "core/runtime_error.h"
#include "tables/table_records.h"

#include <limits>

namespace mobloc {

void MonsterTable::Load(const QString& path) {
  using Field = FieldScanner::Field;
  QString text;
  // The fields that are no stretch of the file's text (quoted ones with doubled quotes, say)
  // go one after another into `made`, which the table keeps after the text.
  QString made;
  TableSlots<MonsterEntry> entries = ReadTableRecords<MonsterEntry>(
      path, MonsterEntry::kFieldCount,
      [](MonsterEntry& entry, int i, const Field& field, const char16_t* chars) {
        entry.fields.m_text = chars;
        if (field.kind == Field::Kind::kStretch && field.length > 0) {
          entry.fields.m_spans[static_cast<std::size_t>(i)] = {static_cast<quint32>(field.begin),
                                                               static_cast<quint32>(field.length)};
        }
      },
      [&made](MonsterEntry& entry, int i, const QString& field, qsizetype textLength) {
        entry.fields.m_spans[static_cast<std::size_t>(i)] = {
            static_cast<quint32>(textLength + made.size()), static_cast<quint32>(field.size())};
        made += field;
      },
      &text);
  // Offsets are 32 bits; a text beyond that could not be held anyway.
  if (text.size() + made.size() > std::numeric_limits<quint32>::max()) {
    throw RuntimeError(err::kOutOfMemory, path);
  }
  if (!made.isEmpty()) {
    text += made;
    for (MonsterEntry& entry : entries) {
      entry.fields.m_text = reinterpret_cast<const char16_t*>(text.constData());
    }
  }
  m_slots = std::move(entries);
  m_text = std::move(text);
}

int MonsterTable::Count() const {
  return m_slots.RecordCount();
}

const MonsterEntry& MonsterTable::Slot(int k) const {
  return m_slots.Slot(k);
}

TextColumn MonsterTable::MonsterIdColumn() const {
  return m_slots.Column<&MonsterEntry::MonsterId>();
}
TextColumn MonsterTable::MonsterNameColumn() const {
  return m_slots.Column<&MonsterEntry::MonsterName>();
}

}  // namespace mobloc
