/*
 * Shows a column of texts as rows and leaves exact searches to an index of the same column,
 * replaced together with it so that found rows match shown ones.
 */
#include "ui/widgets/text_list_model.h"

#include "ui/widgets/exact_index.h"

namespace mobloc {

TextListModel::TextListModel(QObject* parent)
    : ListContents(parent), m_index(std::make_unique<ExactIndex>()) {}

TextListModel::~TextListModel() = default;

void TextListModel::SetTexts(const TextColumn& texts) {
  beginResetModel();
  m_texts = texts;
  // May wait for a moment: a background build over the earlier texts is canceled and has stopped
  // when this returns.
  m_index->SetTexts(m_texts);
  endResetModel();
}

void TextListModel::BuildIndexInBackground() {
  m_index->BuildInBackground();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

QString TextListModel::TextAt(int row) const {
  return m_texts.at(row);
}

int TextListModel::FindExact(const QString& text) {
  return m_index->Find(text);
}

void TextListModel::Clear() {
  SetTexts(TextColumn());
}

}  // namespace mobloc
