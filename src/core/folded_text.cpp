#include "core/folded_text.h"

#include <QStringView>

namespace mobloc {

namespace {

bool IsAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      return false;
    }
  }
  return true;
}

// FNV-1a over the folded UTF-16 units; `foldAscii` lowers A-Z on the way.
size_t HashUnits(QStringView units, bool foldAscii, size_t seed) {
  size_t hash = 14695981039346656037ull ^ seed;
  for (const QChar c : units) {
    char16_t unit = c.unicode();
    if (foldAscii && unit >= u'A' && unit <= u'Z') {
      unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    }
    hash = (hash ^ unit) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

FoldedText::FoldedText(const QString& text) : m_text(text), m_ascii(IsAscii(text)) {}

size_t qHash(const FoldedText& key, size_t seed) {
  return key.m_ascii ? HashUnits(key.m_text, true, seed)
                     : HashUnits(key.m_text.toCaseFolded(), false, seed);
}

bool operator==(const FoldedText& a, const FoldedText& b) {
  if (a.m_ascii && b.m_ascii) {
    return a.m_text.size() == b.m_text.size() &&
           QStringView(a.m_text).compare(b.m_text, Qt::CaseInsensitive) == 0;
  }
  return a.m_text.toCaseFolded() == b.m_text.toCaseFolded();
}

}  // namespace mobloc
