/*
 * Loads the map name table and serves its records by slot or by column. Load has the shared record
 * reader fill new slots, whose fields point into the decoded text where they can. The table then
 * keeps slots and text together, since such fields are valid only while that text lives.
 */
#include "tables/map_table.h"

#include "tables/table_records.h"

namespace mobloc {

namespace {

constexpr int kMapFields = 5;

// The entry's fields in file order.
constexpr QString MapEntry::*kFields[kMapFields] = {&MapEntry::scriptName, &MapEntry::displayName,
                                                    &MapEntry::pictureFile, &MapEntry::maxX,
                                                    &MapEntry::maxY};

}  // namespace

void MapTable::Load(const QString& path) {
  QString text;
  // The null header makes a stretch field neither own nor free its characters; a made field owns
  // its own.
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
  // A throw above leaves before either member changes. Moving the text hands over its buffer
  // without relocating the characters, so the entries' pointers still hold.
  m_slots = std::move(entries);
  m_text = std::move(text);
}

int MapTable::Count() const {
  return m_slots.RecordCount();
}

const MapEntry& MapTable::Slot(int k) const {
  return m_slots.Slot(k);
}

TextColumn MapTable::ScriptNameColumn() const {
  return m_slots.Column<&MapEntry::scriptName>();
}
TextColumn MapTable::DisplayNameColumn() const {
  return m_slots.Column<&MapEntry::displayName>();
}
TextColumn MapTable::PictureFileColumn() const {
  return m_slots.Column<&MapEntry::pictureFile>();
}

}  // namespace mobloc
