#pragma once

#include "ui/map_window/map_host.h"

#include <QHash>
#include <QStringList>

namespace mobloc {

// Records what the map window does to the main window: every placement write as
// "index=text" (the box's position among X, Y, X range, Y range), in order, and how often it
// asked for the focus in Text1(0).
class FakeMapHost : public MapHost {
 public:
  void SetPlacementText(PlacementBox box, const QString& text) override {
    m_writes.append(QString::number(static_cast<int>(box)) + QLatin1Char('=') + text);
  }
  QString MaxYText() const override { return m_maxYText; }
  QString MonsterNameOf(const QString& monsterId) const override {
    return m_monsterNames.value(monsterId);
  }
  void FocusSpawnX() override { ++m_focusRequests; }

  QStringList m_writes;
  QString m_maxYText;
  QHash<QString, QString> m_monsterNames;  // by ID
  int m_focusRequests = 0;
};

}  // namespace mobloc
