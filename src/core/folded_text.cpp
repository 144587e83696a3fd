#include "core/folded_text.h"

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

char16_t LowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// FNV-1a over the folded UTF-16 units; `foldAscii` lowers A-Z on the way.
size_t HashUnits(QStringView units, bool foldAscii, size_t seed) {
  size_t hash = 14695981039346656037ull ^ seed;
  for (const QChar c : units) {
    const char16_t unit = foldAscii ? LowerAscii(c.unicode()) : c.unicode();
    hash = (hash ^ unit) * 1099511628211ull;
  }
  return hash;
}

QString CaseFolded(QStringView text) {
  return QString::fromRawData(text.data(), text.size()).toCaseFolded();
}

size_t Hash(QStringView text, bool ascii, size_t seed) {
  return ascii ? HashUnits(text, true, seed) : HashUnits(CaseFolded(text), false, seed);
}

bool Equal(QStringView a, bool aAscii, QStringView b, bool bAscii) {
  if (aAscii && bAscii) {
    // Letter by letter: a hash table compares a key with every key it meets on its way to
    // the right one, so this runs several times a search.
    const qsizetype size = a.size();
    if (size != b.size()) {
      return false;
    }
    const QChar* x = a.data();
    const QChar* y = b.data();
    for (qsizetype i = 0; i < size; ++i) {
      const char16_t p = x[i].unicode();
      const char16_t q = y[i].unicode();
      if (p != q && LowerAscii(p) != LowerAscii(q)) {
        return false;
      }
    }
    return true;
  }
  return CaseFolded(a) == CaseFolded(b);
}

}  // namespace

FoldedText::FoldedText(const QString& text) : m_text(text), m_ascii(IsAscii(text)) {}

size_t qHash(const FoldedText& key, size_t seed) {
  return Hash(key.m_text, key.m_ascii, seed);
}

bool operator==(const FoldedText& a, const FoldedText& b) {
  return Equal(a.m_text, a.m_ascii, b.m_text, b.m_ascii);
}

bool FoldedEqual(QStringView a, QStringView b) {
  return Equal(a, IsAscii(a), b, IsAscii(b));
}

size_t FoldedHash(QStringView text, size_t seed) {
  return Hash(text, IsAscii(text), seed);
}

}  // namespace mobloc
