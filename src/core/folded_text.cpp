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
    // Letter by letter: a hash table compares a key with every key it meets on its way to
    // the right one, so this runs several times a search.
    const qsizetype size = a.m_text.size();
    if (size != b.m_text.size()) {
      return false;
    }
    const QChar* x = a.m_text.constData();
    const QChar* y = b.m_text.constData();
    for (qsizetype i = 0; i < size; ++i) {
      char16_t p = x[i].unicode();
      char16_t q = y[i].unicode();
      if (p != q) {
        p = p >= u'A' && p <= u'Z' ? static_cast<char16_t>(p + (u'a' - u'A')) : p;
        q = q >= u'A' && q <= u'Z' ? static_cast<char16_t>(q + (u'a' - u'A')) : q;
        if (p != q) {
          return false;
        }
      }
    }
    return true;
  }
  return a.m_text.toCaseFolded() == b.m_text.toCaseFolded();
}

}  // namespace mobloc
