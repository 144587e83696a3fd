#include "tables/monster_table.h"

#include "core/runtime_error.h"
#include "tables/table_records.h"

#include <limits>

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
  using Span = MonsterEntry::Fields::Span;
  QString text;
  // The fields that are no stretch of the file's text (quoted ones with doubled quotes, say)
  // go one after another into `made`, which the table keeps after the text.
  QString made;
  std::vector<MonsterEntry> entries = ReadTableRecords<MonsterEntry>(
      path, MonsterEntry::kFieldCount,
      [&made](MonsterEntry& entry, CommaFieldReader& reader) {
        QString fields[MonsterEntry::kFieldCount];
        reader.ReadFieldViews(MonsterEntry::kFieldCount, fields);
        const QStringView fileText = reader.Text();
        for (std::size_t i = 0; i < entry.fields.m_spans.size(); ++i) {
          const QString& field = fields[i];
          Span& span = entry.fields.m_spans[i];
          span.length = static_cast<quint32>(field.size());
          if (field.isEmpty()) {
            continue;
          }
          // Whether the field lies in the text: compared as addresses, since a field made
          // anew lies in memory of its own.
          const auto begin = reinterpret_cast<quintptr>(fileText.data());
          const auto at = reinterpret_cast<quintptr>(field.constData());
          if (at >= begin && at < begin + static_cast<quintptr>(fileText.size()) * sizeof(QChar)) {
            span.offset = static_cast<quint32>((at - begin) / sizeof(QChar));
          } else {
            span.offset = static_cast<quint32>(fileText.size() + made.size());
            made += field;
          }
        }
      },
      &text);
  // Offsets are 32 bits; a text beyond that could not be held anyway.
  if (text.size() + made.size() > std::numeric_limits<quint32>::max()) {
    throw RuntimeError(err::kOutOfMemory, path);
  }
  if (!made.isEmpty()) {
    text += made;
  }
  for (MonsterEntry& entry : entries) {
    entry.fields.m_text = reinterpret_cast<const char16_t*>(text.constData());
  }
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
