#include "check/script_encoding.h"

#include "check/check_messages.h"
#include "core/code_page.h"
#include "script/script_store.h"

#include <QByteArrayView>

#include <algorithm>

namespace mobloc {

namespace msg = check_messages;

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool AllAscii(QByteArrayView bytes) {
  for (const char c : bytes) {
    if ((static_cast<unsigned char>(c) & 0x80) != 0) {
      return false;
    }
  }
  return true;
}

// How `bytes` read as UTF-8: not at all, with none but one- and two-byte characters, or with a
// longer one.
enum class Utf8 { Invalid, Short, Long };

Utf8 AsUtf8(QByteArrayView bytes) {
  bool anyLong = false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char c = *p;
    int trail = 0;
    unsigned least = 0;  // the least value of that length: shorter forms are invalid
    if (c < 0x80) {
      ++p;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      trail = 1;
      least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      trail = 2;
      least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      trail = 3;
      least = 0x10000;
    } else {
      return Utf8::Invalid;
    }
    if (end - p <= trail) {
      return Utf8::Invalid;
    }
    unsigned value = c & (0x3F >> trail);
    for (int k = 1; k <= trail; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        return Utf8::Invalid;
      }
      value = value << 6 | (p[k] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return Utf8::Invalid;
    }
    anyLong = anyLong || trail >= 2;
    p += trail + 1;
  }
  return anyLong ? Utf8::Long : Utf8::Short;
}

// A decoded line can hold no bytes without a mapping unless it holds one of the two
// characters that such bytes become.
bool MayHoldUnmappedBytes(const QString& text) {
  return text.contains(QChar(0xFFFD)) || text.contains(QChar(0x1A));
}

// The first character of `text` that code page 932 cannot hold; empty when there is none.
QString FirstUnwritable(const QString& text) {
  if (EncodeCp932(text)) {
    return {};
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView character = QStringView(text).sliced(i, length);
    if (!EncodeCp932(character)) {
      return character.toString();
    }
    i += length - 1;
  }
  return {};
}

}  // namespace

EncodingFindings CheckEncoding(const ScriptStore& store, int count) {
  EncodingFindings found;
  const auto whole = [&](int slot, QString message) {
    found.wholeFile = true;
    found.lines = {
        Finding::Of(slot + 1, store.FileLine(slot), FindingKind::Encoding, std::move(message))};
    return found;
  };
  if (count > 0 && store.FileLine(0) == 1 && store.OriginalBytes(0).startsWith(kUtf8Bom)) {
    return whole(0, msg::StartsWithUtf8Bom());
  }

  // UTF-8 first: its lines would each give findings of their own.
  int firstUtf8 = -1;
  bool utf8 = true;
  bool telling = false;  // a line that only UTF-8 explains
  for (int i = 0; i < count && utf8; ++i) {
    const QByteArrayView bytes = store.OriginalBytes(i);
    if (AllAscii(bytes)) {
      continue;
    }
    switch (AsUtf8(bytes)) {
      case Utf8::Invalid:
        utf8 = false;
        break;
      case Utf8::Long:
        telling = true;
        [[fallthrough]];
      case Utf8::Short:
        firstUtf8 = firstUtf8 < 0 ? i : firstUtf8;
        telling = telling || !IsCp932(bytes);
        break;
    }
  }
  if (utf8 && firstUtf8 >= 0 && telling) {
    return whole(firstUtf8, msg::SavedAsUtf8());
  }

  int firstUnmapped = -1;
  int unmappedLines = 0;
  for (int i = 0; i < count; ++i) {
    const QString& text = store.LineText(i);
    if (!store.IsChanged(i)) {
      if (MayHoldUnmappedBytes(text) && !IsCp932(store.OriginalBytes(i))) {
        firstUnmapped = firstUnmapped < 0 ? i : firstUnmapped;
        ++unmappedLines;
      }
    } else if (const QString character = FirstUnwritable(text); !character.isEmpty()) {
      found.lines.append(
          Finding::Of(i + 1, store.FileLine(i), FindingKind::Encoding, msg::Unwritable(character)));
    }
  }
  if (firstUnmapped >= 0) {
    const auto before = std::find_if(found.lines.begin(), found.lines.end(), [&](const Finding& f) {
      return f.number > firstUnmapped + 1;
    });
    found.lines.insert(
        before, Finding::Of(firstUnmapped + 1, store.FileLine(firstUnmapped), FindingKind::Encoding,
                            msg::NotCp932(unmappedLines - 1)));
  }
  return found;
}

}  // namespace mobloc
