#include "app/command_line_texts.h"

#include "check/check_messages.h"
#include "core/runtime_error.h"

#include <QLocale>
#include <QTranslator>

namespace mobloc {

namespace {

// The translation of the user's language, loaded on first use; empty (translating nothing)
// where there is none.
const QTranslator& Translator() {
  static QTranslator* const translator = [] {
    auto* loaded = new QTranslator;
    for (const QString& language : QLocale::system().uiLanguages()) {
      if (language.startsWith(QLatin1String("en"))) {
        break;
      }
      if (language.startsWith(QLatin1String("ja"))) {
        if (!loaded->load(QStringLiteral(":/i18n/mobloc_ja.qm"))) {
          qWarning("mobloc: the Japanese texts of the command line are missing");
        }
        break;
      }
    }
    return loaded;
  }();
  return *translator;
}

// The length of the UTF-8 sequence that starts `bytes` at `i`, or 0 when none does.
qsizetype Utf8Sequence(const QByteArray& bytes, qsizetype i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  int trail = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    trail = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    trail = 2;
  } else if (c >= 0xF0 && c <= 0xF4) {
    trail = 3;
  } else {
    return c < 0x80 ? 1 : 0;
  }
  if (i + trail >= bytes.size()) {
    return 0;
  }
  for (int k = 1; k <= trail; ++k) {
    if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
      return 0;
    }
  }
  // Overlong forms and surrogates do not survive a round trip: the decoder says so.
  const QString decoded = QString::fromUtf8(bytes.constData() + i, trail + 1);
  return decoded.size() >= 1 && !decoded.contains(QChar(0xFFFD)) ? trail + 1 : 0;
}

}  // namespace

QString CommandLineText(const char* context, const char* source) {
  const QString translated = Translator().translate(context, source);
  return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString ErrorDescription(int number) {
  return CommandLineText("RuntimeError", RuntimeError(number).Description().toUtf8().constData());
}

QByteArray ShownName(const QByteArray& name) {
  QString text;
  qsizetype i = 0;
  while (i < name.size()) {
    const qsizetype length = Utf8Sequence(name, i);
    if (length == 0) {
      text += QStringLiteral("\\x") + QString::number(static_cast<unsigned char>(name[i]), 16)
                                          .toUpper()
                                          .rightJustified(2, u'0');
      ++i;
      continue;
    }
    text += check_messages::Shown(QString::fromUtf8(name.constData() + i, length), length + 1);
    i += length;
  }
  return text.toUtf8();
}

}  // namespace mobloc
