#include "tables/map_table.h"

#include "core/runtime_error.h"
#include "tables/table_records.h"

namespace mobloc {

namespace {

constexpr int kMapFields = 5;

// The entry's fields in file order.
constexpr QString MapEntry::*kFields[kMapFields] = {&MapEntry::scriptName, &MapEntry::displayName,
                                                    &MapEntry::pictureFile, &MapEntry::maxX,
                                                    &MapEntry::maxY};

// Text i of the column of `member`: the field of slot i + 1.
template <QString MapEntry::*member>
QString ReadField(const void* records, qsizetype i) {
  return (static_cast<const MapEntry*>(records) + i + 1)->*member;
}

template <QString MapEntry::*member>
TextColumn InPlace(const TableSlots<MapEntry>& entries) {
  if (entries.size() <= 1) {
    return {};
  }
  return TextColumn(entries.begin(), static_cast<qsizetype>(entries.size() - 1),
                    &ReadField<member>);
}

}  // namespace

void MapTable::Load(const QString& path) {
  QString text;
  TableSlots<MapEntry> entries = ReadTableRecords<MapEntry>(
      path, kMapFields,
      [](MapEntry& entry, int i, const FieldScanner::Field& field, const char16_t* chars) {
        // A field that is one stretch of the text refers to it: QString::fromRawData.
        entry.*kFields[i] =
            field.kind == FieldScanner::Field::Kind::kNull
                ? QString()
                : QString(QString::DataPointer(nullptr, const_cast<char16_t*>(chars + field.begin),
                                               field.length));
      },
      [](MapEntry& entry, int i, QString made, qsizetype) { entry.*kFields[i] = std::move(made); },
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
  return ScriptNameColumn().ToList();
}
QStringList MapTable::DisplayNames() const {
  return DisplayNameColumn().ToList();
}
QStringList MapTable::PictureFiles() const {
  return PictureFileColumn().ToList();
}

TextColumn MapTable::ScriptNameColumn() const {
  return InPlace<&MapEntry::scriptName>(m_slots);
}
TextColumn MapTable::DisplayNameColumn() const {
  return InPlace<&MapEntry::displayName>(m_slots);
}
TextColumn MapTable::PictureFileColumn() const {
  return InPlace<&MapEntry::pictureFile>(m_slots);
}

}  // namespace mobloc
